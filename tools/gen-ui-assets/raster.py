# Small anti-aliased rasteriser for the host artwork: shapes are inside-tests,
# filled with supersampling and composited "over" onto an RGBA canvas; the
# result is written in the host's ".rgba" format.
import math
import struct

SUPERSAMPLE = 4  # samples per axis for edge coverage


class Canvas:
    """Straight-alpha RGBA pixels as floats 0..1, row-major."""

    def __init__(self, w, h, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w = w
        self.h = h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, r, g, b, a):
        """Composites one colour over pixel (x, y)."""
        if a <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px[y * self.w + x]
        da = p[3]
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        k = da * (1.0 - a)
        p[0] = (r * a + p[0] * k) / oa
        p[1] = (g * a + p[1] * k) / oa
        p[2] = (b * a + p[2] * k) / oa
        p[3] = oa

    def to_bytes(self):
        out = bytearray(struct.pack("<II", self.w, self.h))
        for p in self.px:
            for c in p:
                out.append(max(0, min(255, int(round(c * 255.0)))))
        return bytes(out)

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.to_bytes())


def solid(color):
    """A colour function that ignores the position."""
    return lambda x, y: color


def fill(canvas, inside, color, bbox=None):
    """Fills the shape `inside(x, y)` (pixel-space floats) with `color(x, y)`.

    Pixels fully inside or outside (all four corners agree and the shape is
    smooth at pixel scale) are decided by their centre; edge pixels are
    supersampled."""
    x0, y0, x1, y1 = bbox if bbox else (0, 0, canvas.w, canvas.h)
    x0 = max(0, int(math.floor(x0)))
    y0 = max(0, int(math.floor(y0)))
    x1 = min(canvas.w, int(math.ceil(x1)))
    y1 = min(canvas.h, int(math.ceil(y1)))
    n = SUPERSAMPLE
    offs = [(i + 0.5) / n for i in range(n)]
    for y in range(y0, y1):
        for x in range(x0, x1):
            c00 = inside(x, y)
            if c00 == inside(x + 1, y) == inside(x, y + 1) == inside(x + 1, y + 1) == inside(x + 0.5, y + 0.5):
                cov = 1.0 if c00 else 0.0
            else:
                hits = 0
                for sy in offs:
                    for sx in offs:
                        if inside(x + sx, y + sy):
                            hits += 1
                cov = hits / float(n * n)
            if cov <= 0.0:
                continue
            r, g, b, a = color(x + 0.5, y + 0.5)
            canvas.blend(x, y, r, g, b, a * cov)


# ---- shapes -----------------------------------------------------------------

def circle(cx, cy, r):
    r2 = r * r
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2


def ring(cx, cy, r_out, r_in):
    o2, i2 = r_out * r_out, r_in * r_in
    return lambda x, y: i2 <= (x - cx) ** 2 + (y - cy) ** 2 <= o2


def rounded_rect(x0, y0, x1, y1, rad):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, y0 + rad), y1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return inside


def polygon(points):
    """Even-odd inside test of a closed polygon."""
    pts = list(points)

    def inside(x, y):
        c = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def thick_line(ax, ay, bx, by, half_width):
    """A segment with round caps."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    hw2 = half_width * half_width

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= hw2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def intersect(a, b):
    return lambda x, y: a(x, y) and b(x, y)


# ---- colour helpers -----------------------------------------------------------

def rgb(hexstr, a=1.0):
    v = int(hexstr.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def vertical_gradient(top, bottom, y0, y1):
    span = float(y1 - y0) or 1.0
    return lambda x, y: mix(top, bottom, (y - y0) / span)


def radial_gradient(inner, outer, cx, cy, r):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


def hash_noise(x, y, seed=0):
    """Deterministic value noise in [0, 1) per integer pixel."""
    n = (int(x) * 374761393 + int(y) * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = (n ^ (n >> 13)) * 1274126177 & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65536.0
