#!/usr/bin/env python3
"""Draws the page view's pictures into view/: the eraser cursor (32 x 32
monochrome) and the magnifier of the zoom-pan state (48 x 48, white as the
transparent colour). The files are kept in the tree; run this again only to
change a picture."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "view")


def write_cur(path, size, black, white, hot):
    """A monochrome cursor: AND mask 0 where drawn, XOR 1 for white."""
    def mask(bit_of):
        data = bytearray()
        for y in range(size - 1, -1, -1):
            bits = 0
            for x in range(size):
                bits = (bits << 1) | bit_of(x, y)
            data += bits.to_bytes(size // 8, "big")
        return bytes(data)
    xor = mask(lambda x, y: 1 if (x, y) in white else 0)
    and_ = mask(lambda x, y: 0 if (x, y) in black or (x, y) in white else 1)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + xor + and_
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot[0], hot[1], len(image), 22)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1) + entry + image)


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


def eraser():
    """A block eraser tilted to the left, its lower left corner the hot spot."""
    size = 32
    black, white = set(), set()

    def inside(px, py, a, b, c, d):
        def side(p1, p2):
            return (p2[0] - p1[0]) * (py - p1[1]) - (p2[1] - p1[1]) * (px - p1[0])
        s = [side(a, b), side(b, c), side(c, d), side(d, a)]
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)
    for y in range(size):
        for x in range(size):
            if inside(x + 0.5, y + 0.5, (2, 20), (14, 8), (24, 18), (12, 30)):
                white.add((x, y))
    for (x, y) in list(white):
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            if (x + dx, y + dy) not in white:
                black.add((x, y))
    for (x, y) in list(white):
        if inside(x + 0.5, y + 0.5, (2, 20), (8, 14), (18, 24), (12, 30)):
            black.add((x, y))
    white -= black
    return size, black, white, (3, 28)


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
    size, black, white, hot = eraser()
    write_cur(os.path.join(OUT, "eraser.cur"), size, black, white, hot)
    size, px = magnifier()
    write_bmp(os.path.join(OUT, "zoompan.bmp"), size, px)


if __name__ == "__main__":
    main()
