#!/usr/bin/env python3
"""Helpers for the engine's monochrome cursors that make_eyedropper.py and
make_icon_editor_cursors.py draw: 32 x 32 pixel grids of black, white and
transparent, written as one-bit .cur files. The view's tool and hover
cursors are rendered by tools/pictures/make_pictures.py."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "cursors")
SIZE = 32
# A drawing tool's cross has its centre, the hot spot, here.
CROSS_AT = 7


def blank():
    return [["."] * SIZE for _ in range(SIZE)]


def with_rim(black):
    """Black pixels with a one-pixel white rim around them."""
    grid = blank()
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                    grid[y + dy][x + dx] = "o"
    for x, y in black:
        grid[y][x] = "X"
    return grid


def write_cur(path, grid, hot_spot):
    """A one-image .cur: 1-bit colour (XOR) mask, then the AND mask, bottom
    row first. Black is AND 0 / XOR 0, white AND 0 / XOR 1, transparent AND 1
    / XOR 0."""
    def mask(bit_of):
        data = bytearray()
        for y in range(SIZE - 1, -1, -1):
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | bit_of(grid[y][x])
            data += bits.to_bytes(SIZE // 8, "big")
        return bytes(data)

    xor = mask(lambda c: 1 if c == "o" else 0)
    and_ = mask(lambda c: 1 if c == "." else 0)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + colours + xor + and_
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def line_pixels(x0, y0, x1, y1):
    """The pixels of a one-pixel line (Bresenham)."""
    pts = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pts.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return pts
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def polyline(points, closed=False):
    pts = set()
    ring = list(points) + ([points[0]] if closed else [])
    for a, b in zip(ring, ring[1:]):
        pts |= line_pixels(a[0], a[1], b[0], b[1])
    return pts


def cross(c=CROSS_AT, arm=6):
    black = {(c, y) for y in range(c - arm, c + arm + 1)}
    black |= {(x, c) for x in range(c - arm, c + arm + 1)}
    return black
