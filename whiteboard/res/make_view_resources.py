#!/usr/bin/env python3
"""Draws the magnifier of the page view's zoom-pan state into view/ (48 x 48,
white as the transparent colour). The file is kept in the tree; run this
again only to change it. The view's eraser cursor is rendered by
tools/pictures/make_pictures.py."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "view")


def write_bmp(path, size, pixels):
    """A 24-bit bitmap; pixels[y][x] is (r, g, b)."""
    stride = (size * 3 + 3) & ~3
    rows = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray()
        for x in range(size):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)))
        f.write(header + rows)


def magnifier():
    """A lens with a handle; black on white, a plus in the lens."""
    size = 48
    px = [[(255, 255, 255)] * size for _ in range(size)]
    cx, cy, r = 20.5, 20.5, 12.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r - 2 <= d <= r + 1:
                px[y][x] = (0, 0, 0)
            elif d < r - 2:
                px[y][x] = (230, 240, 250)
            # The handle along the diagonal down to the right.
            t = (x + 0.5 - cx + y + 0.5 - cy) / 2
            off = abs((x + 0.5 - cx) - (y + 0.5 - cy)) / math.sqrt(2)
            if r + 1 <= t * math.sqrt(2) <= r + 14 and off <= 2.5:
                px[y][x] = (0, 0, 0)
    for i in range(-6, 7):
        px[20][20 + i] = (0, 0, 0)
        px[20 + i][20] = (0, 0, 0)
    return size, px


def main():
    os.makedirs(OUT, exist_ok=True)
    size, px = magnifier()
    write_bmp(os.path.join(OUT, "zoompan.bmp"), size, px)


if __name__ == "__main__":
    main()
