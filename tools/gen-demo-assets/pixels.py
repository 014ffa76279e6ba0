# RGBA pixel canvas with small drawing helpers, a deterministic random source and a PNG writer.
"""Pixel art helpers for the demo game's asset generator (standard library only).

Colours are (r, g, b) or (r, g, b, a) tuples; a canvas starts fully transparent.
PNG output is 8-bit RGBA, unfiltered scanlines, no ancillary chunks, so the
same canvas always produces the same bytes.
"""

import struct
import zlib


class Lcg:
    """Small linear congruential generator: identical sequences on every Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % bound

    def chance(self, num, den):
        return self.next(den) < num


def rgba(c):
    return c if len(c) == 4 else (c[0], c[1], c[2], 255)


def shade(c, amount):
    """Brighten (amount > 0) or darken (amount < 0) a colour by an absolute step."""
    c = rgba(c)
    return (max(0, min(255, c[0] + amount)), max(0, min(255, c[1] + amount)),
            max(0, min(255, c[2] + amount)), c[3])


def mix(a, b, num, den):
    a, b = rgba(a), rgba(b)
    return tuple((a[i] * (den - num) + b[i] * num) // den for i in range(4))


class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [(0, 0, 0, 0)] * (width * height)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return (0, 0, 0, 0)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = rgba(c)

    def fill(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def rect(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.set(xx, y, c)
            self.set(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.set(x, yy, c)
            self.set(x + w - 1, yy, c)

    def line(self, x1, y1, x2, y2, c):
        dx, dy = abs(x2 - x1), -abs(y2 - y1)
        sx = 1 if x2 > x1 else -1
        sy = 1 if y2 > y1 else -1
        err = dx + dy
        while True:
            self.set(x1, y1, c)
            if x1 == x2 and y1 == y2:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x1 += sx
            if e2 <= dx:
                err += dx
                y1 += sy

    def ellipse(self, cx2, cy2, rx2, ry2, c):
        """Filled ellipse; centre and radii in half pixels so even sizes centre exactly."""
        for y in range(self.h):
            for x in range(self.w):
                dx = (2 * x + 1) - cx2
                dy = (2 * y + 1) - cy2
                if dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2:
                    self.set(x, y, c)

    def blit(self, src, dx, dy, sx=0, sy=0, w=None, h=None):
        w = src.w if w is None else w
        h = src.h if h is None else h
        for y in range(h):
            for x in range(w):
                p = src.get(sx + x, sy + y)
                if p[3]:
                    self.set(dx + x, dy + y, p)

    def outline(self, c, x0=0, y0=0, w=None, h=None):
        """Draw c on every transparent pixel next to an opaque one (4-neighbourhood) in the area."""
        w = self.w if w is None else w
        h = self.h if h is None else h
        marks = []
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                if self.get(x, y)[3]:
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if x0 <= nx < x0 + w and y0 <= ny < y0 + h and self.get(nx, ny)[3]:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.set(x, y, c)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for p in self.px[y * self.w:(y + 1) * self.w]:
                raw.extend(p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
