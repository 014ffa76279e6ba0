#!/usr/bin/env python3
# Generates the host's interface artwork as ".rgba" files: the window icon,
# the two side bezels, the touch-pad images and the bitmap OSD font.
# Usage: gen_ui_assets.py [OUTPUT_DIR]   (default: assets/ui of the repository)
# Only the Python standard library is used; the output is deterministic.
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean of __pycache__

import bezels  # noqa: E402
import font5x8
from raster import (Canvas, circle, fill, intersect, mix, polygon, radial_gradient, rgb, ring,
                    rounded_rect, solid, subtract, thick_line, union, vertical_gradient)

# The palette of the host's interface (the OSD box uses the same cyan).
CYAN = rgb("00d2ff")
CYAN_DEEP = rgb("00a8e0")
WHITE = rgb("ffffff")
PANEL_TOP = rgb("2a3446", 0.80)
PANEL_BOTTOM = rgb("10151f", 0.80)
GOLD = rgb("e8b04a")


def draw_text(canvas, text, cx, cy, scale, color=WHITE, spacing=1):
    """Pixel-font text centred on (cx, cy), each font pixel a scale x scale block."""
    w = len(text) * (font5x8.WIDTH + spacing) * scale - spacing * scale
    h = 7 * scale
    x0 = int(round(cx - w / 2.0))
    y0 = int(round(cy - h / 2.0))
    for i, ch in enumerate(text):
        rows = font5x8.GLYPHS[ch]
        gx = x0 + i * (font5x8.WIDTH + spacing) * scale
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit != "#":
                    continue
                for py in range(scale):
                    for px in range(scale):
                        canvas.blend(gx + rx * scale + px, y0 + ry * scale + py, *color)


# ---- touch pad ---------------------------------------------------------------

def round_button(label=None, size=128):
    c = Canvas(size, size)
    m = size / 2.0
    r = m - 3
    fill(c, circle(m, m, r), vertical_gradient(PANEL_TOP, PANEL_BOTTOM, m - r, m + r))
    fill(c, ring(m, m, r, r - 5), vertical_gradient(CYAN, CYAN_DEEP, 0, size))
    fill(c, ring(m, m, r - 9, r - 11), solid(rgb("ffffff", 0.12)))
    if label:
        draw_text(c, label, m, m + 1, 8 if len(label) == 1 else 5)
    return c


def chevron_button(pointing_left, size=128):
    c = round_button(None, size)
    m = size / 2.0
    d = -1 if pointing_left else 1
    arms = union(thick_line(m - 10 * d, m - 24, m + 12 * d, m, 7), thick_line(m + 12 * d, m, m - 10 * d, m + 24, 7))
    fill(c, arms, solid(WHITE))
    return c


def eye_button(open_eye, size=128):
    c = round_button(None, size)
    m = size / 2.0
    # An almond: the overlap of two large circles above and below the centre.
    almond = intersect(circle(m, m + 30, 48), circle(m, m - 30, 48))
    outline = subtract(almond, intersect(circle(m, m + 30, 42), circle(m, m - 30, 42)))
    fill(c, outline, solid(WHITE))
    fill(c, circle(m, m, 12), solid(CYAN))
    fill(c, circle(m, m, 5), solid(rgb("0b1018")))
    if not open_eye:
        fill(c, thick_line(m - 34, m + 30, m + 34, m - 30, 6), solid(rgb("10151f")))
        fill(c, thick_line(m - 32, m + 28, m + 32, m - 28, 3.5), solid(WHITE))
    return c


def rect_button(label, w=240, h=100):
    c = Canvas(w, h)
    fill(c, rounded_rect(3, 3, w - 3, h - 3, 30), vertical_gradient(PANEL_TOP, PANEL_BOTTOM, 0, h))
    rim = subtract(rounded_rect(3, 3, w - 3, h - 3, 30), rounded_rect(8, 8, w - 8, h - 8, 25))
    fill(c, rim, vertical_gradient(CYAN, CYAN_DEEP, 0, h))
    draw_text(c, label, w / 2.0, h / 2.0 + 1, 5)
    return c


def dpad_base(size=256):
    c = Canvas(size, size)
    m = size / 2.0
    fill(c, circle(m, m, m - 2), radial_gradient(rgb("1a2230", 0.55), rgb("0c1016", 0.70), m, m, m))
    fill(c, ring(m, m, m - 2, m - 5), solid(rgb("00d2ff", 0.55)))
    arm_w = 44
    cross = union(rounded_rect(m - arm_w, 18, m + arm_w, size - 18, 16),
                  rounded_rect(18, m - arm_w, size - 18, m + arm_w, 16))
    fill(c, cross, vertical_gradient(rgb("3a4658", 0.92), rgb("1a212d", 0.92), 18, size - 18))
    inner = union(rounded_rect(m - arm_w + 5, 23, m + arm_w - 5, size - 23, 12),
                  rounded_rect(23, m - arm_w + 5, size - 23, m + arm_w - 5, 12))
    fill(c, subtract(cross, inner), solid(rgb("00d2ff", 0.65)))
    fill(c, circle(m, m, 20), solid(rgb("0c1016", 0.6)))
    t = 20  # half-width of the arm arrows
    arrows = [
        [(m, 34), (m - t, 34 + t), (m + t, 34 + t)],
        [(m, size - 34), (m - t, size - 34 - t), (m + t, size - 34 - t)],
        [(34, m), (34 + t, m - t), (34 + t, m + t)],
        [(size - 34, m), (size - 34 - t, m - t), (size - 34 - t, m + t)],
    ]
    for tri in arrows:
        fill(c, polygon(tri), solid(rgb("dfe8f5", 0.9)))
    return c


def dpad_arrow_active(size=64):
    """The held arm's arrow, pointing up; the platform rotates it."""
    c = Canvas(size, size)
    m = size / 2.0
    fill(c, circle(m, m, m - 1), radial_gradient(rgb("00d2ff", 0.55), rgb("00d2ff", 0.0), m, m, m - 1))
    fill(c, polygon([(m, 8), (8, size - 14), (size - 8, size - 14)]), solid(CYAN))
    fill(c, polygon([(m, 18), (18, size - 19), (size - 18, size - 19)]), solid(WHITE))
    return c


def button_glow(size=128):
    c = Canvas(size, size)
    m = size / 2.0

    def glow(x, y):
        d = ((x - m) ** 2 + (y - m) ** 2) ** 0.5 / m
        peak = max(0.0, 1.0 - abs(d - 0.74) / 0.26) ** 1.6
        return (CYAN[0], CYAN[1], CYAN[2], min(1.0, 0.85 * peak + 0.22 * max(0.0, 1.0 - d)))

    fill(c, circle(m, m, m), glow)
    return c


# ---- icon and font -------------------------------------------------------------

def app_icon(size=128):
    c = Canvas(size, size)
    fill(c, rounded_rect(4, 4, size - 4, size - 4, 26), vertical_gradient(rgb("1b2940"), rgb("0a0f18"), 4, size - 4))
    fill(c, subtract(rounded_rect(4, 4, size - 4, size - 4, 26), rounded_rect(9, 9, size - 9, size - 9, 21)),
         vertical_gradient(CYAN, CYAN_DEEP, 0, size))
    # A "V" of two blades meeting at the bottom, with a gold gem above.
    v = union(polygon([(30, 34), (46, 34), (66, 92), (62, 102)]), polygon([(98, 34), (82, 34), (62, 92), (66, 102)]))
    fill(c, v, vertical_gradient(rgb("f4f8ff"), rgb("9fb3cc"), 34, 102))
    fill(c, polygon([(64, 22), (74, 34), (64, 46), (54, 34)]), vertical_gradient(rgb("ffd884"), GOLD, 22, 46))
    return c


OSD_CELL_W = 22
OSD_CELL_H = 36
OSD_SCALE = 4


def font_osd():
    """16 x 6 cells of 22 x 36 for ASCII 32..126 (the last cell stays empty)."""
    c = Canvas(16 * OSD_CELL_W, 6 * OSD_CELL_H)
    shadow = (0.0, 0.0, 0.0, 0.65)
    for code in range(32, 127):
        i = code - 32
        x0 = (i % 16) * OSD_CELL_W + 1
        y0 = (i // 16) * OSD_CELL_H + 2
        rows = font5x8.GLYPHS[chr(code)]
        for layer, (dx, colour) in enumerate(((1, shadow), (0, WHITE))):
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit != "#":
                        continue
                    for py in range(OSD_SCALE):
                        for px in range(OSD_SCALE):
                            c.blend(x0 + rx * OSD_SCALE + px + dx, y0 + ry * OSD_SCALE + py + dx, *colour)
    return c


def assets():
    """Name -> function producing the image."""
    return {
        "app_icon": app_icon,
        "font_osd": font_osd,
        "dpad_base": dpad_base,
        "dpad_arrow_active": dpad_arrow_active,
        "btn_5": lambda: round_button("5"),
        "btn_1": lambda: round_button("1"),
        "btn_3": lambda: round_button("3"),
        "btn_7": lambda: round_button("7"),
        "btn_9": lambda: round_button("9"),
        "btn_rsk_round": lambda: round_button("0"),
        "btn_menu": lambda: rect_button("MENU"),
        "btn_map": lambda: rect_button("MAPA"),
        "btn_back": lambda: rect_button("VOLTAR"),
        "btn_prev": lambda: chevron_button(True),
        "btn_next": lambda: chevron_button(False),
        "btn_eye_open": lambda: eye_button(True),
        "btn_eye_closed": lambda: eye_button(False),
        "btn_glow": button_glow,
        "bezel_zare": bezels.bezel_zare,
        "bezel_slate": bezels.bezel_slate,
    }


def main(argv):
    font5x8.check()
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "ui")
    only = set(argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    for name, make in assets().items():
        if only and name not in only:
            continue
        path = os.path.join(out_dir, name + ".rgba")
        img = make()
        data = img if isinstance(img, (bytes, bytearray)) else img.to_bytes()
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        print("wrote %s" % os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
