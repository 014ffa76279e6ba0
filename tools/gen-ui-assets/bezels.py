# The two side bezels, 1920 x 1080: only the outer 555 columns on each side
# are ever shown (stretched over the bars beside the 3:4 game image), so the
# left strip is computed per pixel, the right strip is its mirror, and the
# middle stays black.
import math
import struct

from raster import hash_noise

W, H = 1920, 1080
STRIP = 555


def smooth_noise(x, y, scale, seed):
    """Bilinearly interpolated value noise on a lattice `scale` pixels apart."""
    fx, fy = x / scale, y / scale
    ix, iy = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - ix, fy - iy
    tx = tx * tx * (3 - 2 * tx)
    ty = ty * ty * (3 - 2 * ty)
    a = hash_noise(ix, iy, seed)
    b = hash_noise(ix + 1, iy, seed)
    c = hash_noise(ix, iy + 1, seed)
    d = hash_noise(ix + 1, iy + 1, seed)
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty


def coverage(dist, half_width):
    """Anti-aliased coverage of a band `half_width` wide at distance `dist`."""
    return max(0.0, min(1.0, half_width + 0.5 - abs(dist)))


def lerp3(c0, c1, t):
    return (c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t, c0[2] + (c1[2] - c0[2]) * t)


def over(base, colour, a):
    return lerp3(base, colour, max(0.0, min(1.0, a)))


def diamond_dist(x, y, cx, cy, r):
    """Signed distance-like measure to a diamond's outline (negative inside)."""
    return (abs(x - cx) + abs(y - cy) - r) / math.sqrt(2.0)


def zare_pixel(x, y):
    """The "zare" bezel: night blue with a brushed grain and gold trim."""
    inner = STRIP - 1 - x  # distance from the edge next to the game
    t = y / (H - 1.0)
    base = lerp3((0.075, 0.105, 0.165), (0.030, 0.040, 0.070), t)
    grain = smooth_noise(x + y * 0.35, y * 0.05, 9.0, 3) - 0.5
    base = tuple(c * (1.0 + 0.22 * grain) for c in base)
    # Darker towards the screen's outer edge and the corners.
    vignette = 0.72 + 0.28 * min(1.0, x / 260.0)
    vignette *= 1.0 - 0.25 * abs(t - 0.5) ** 2
    base = tuple(c * vignette for c in base)

    gold = (0.91, 0.69, 0.29)
    gold_dim = (0.55, 0.40, 0.17)
    cyan = (0.0, 0.82, 1.0)
    # Inner shadow where the bezel meets the picture, then a double gold trim.
    if inner < 14:
        base = tuple(c * (0.35 + 0.65 * inner / 14.0) for c in base)
    base = over(base, gold, coverage(inner - 22, 1.5))
    base = over(base, gold_dim, coverage(inner - 30, 0.6))

    # The emblem in the middle of the strip: a gold diamond frame with a cyan gem,
    # and a thin spine running up and down from it.
    cx, cy = STRIP * 0.5, H * 0.5
    d_outer = diamond_dist(x, y, cx, cy, 74)
    d_inner = diamond_dist(x, y, cx, cy, 56)
    base = over(base, gold, coverage(d_outer, 2.5))
    base = over(base, gold_dim, coverage(d_inner, 1.2))
    if d_inner < -4:
        glow = max(0.0, min(1.0, -d_inner / 30.0))
        base = over(base, lerp3((0.0, 0.35, 0.5), cyan, glow), 0.85)
    for sign in (-1, 1):
        small = diamond_dist(x, y, cx, cy + sign * 330, 18)
        base = over(base, gold, coverage(small, 1.6))
        if small < -3:
            base = over(base, gold_dim, 0.8)
        span_y = abs(y - cy)
        if 110 < span_y < 306 or 352 < span_y < 470:
            base = over(base, gold_dim, coverage(x - cx, 0.6) * 0.9)
    return base


def slate_pixel(x, y):
    """The dark slate bezel: layered stone with a bevelled inner edge."""
    inner = STRIP - 1 - x
    n1 = smooth_noise(x * 0.6, y * 2.2, 14.0, 11)
    n2 = smooth_noise(x, y, 3.0, 17)
    strata = 0.5 + 0.5 * math.sin(y * 0.045 + n1 * 4.0)
    v = 0.115 + 0.035 * strata + 0.03 * (n2 - 0.5)
    base = (v * 0.92, v * 0.97, v * 1.08)
    vignette = 0.7 + 0.3 * min(1.0, x / 300.0)
    base = tuple(c * vignette for c in base)
    if inner < 10:
        base = tuple(c * (0.3 + 0.7 * inner / 10.0) for c in base)
    base = over(base, (0.36, 0.40, 0.46), coverage(inner - 14, 1.0))
    base = over(base, (0.03, 0.035, 0.04), coverage(inner - 17, 1.0))
    return base


def render(pixel):
    out = bytearray(struct.pack("<II", W, H))
    row = bytearray(W * 4)
    for y in range(H):
        for i in range(W * 4):
            row[i] = 0
        for x in range(STRIP):
            r, g, b = pixel(x, y)
            px = bytes((max(0, min(255, int(r * 255 + 0.5))), max(0, min(255, int(g * 255 + 0.5))),
                        max(0, min(255, int(b * 255 + 0.5))), 255))
            row[x * 4:x * 4 + 4] = px
            mx = W - 1 - x
            row[mx * 4:mx * 4 + 4] = px
        for x in range(STRIP, W - STRIP):
            row[x * 4 + 3] = 255
        out += row
    return bytes(out)


def bezel_zare():
    return render(zare_pixel)


def bezel_slate():
    return render(slate_pixel)
