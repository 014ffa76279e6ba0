#!/usr/bin/env python3
"""Converts one of our raw .rgba images (little-endian width and height, then
RGBA bytes, top row first) into a PNG file. Standard library only.
Usage: rgba_to_png.py IN.rgba OUT.png"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(src, dst):
    raw = open(src, "rb").read()
    width, height = struct.unpack("<II", raw[:8])
    pixels = raw[8:]
    if width <= 0 or height <= 0 or len(pixels) < width * height * 4:
        sys.exit("%s: not a complete %dx%d image" % (src, width, height))
    stride = width * 4
    rows = b"".join(b"\0" + pixels[y * stride : (y + 1) * stride] for y in range(height))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(dst, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
