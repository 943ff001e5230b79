#!/usr/bin/env python3
"""Draws the shapes' four mouse cursors into cursors/: 32 x 32 monochrome
.cur files, white figures with a black outline (or black lines with a white
rim) so that they show on any background. The files are kept in the tree;
run this again only to change a cursor."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "cursors")
SIZE = 32

# Pixel art: '.' transparent, 'X' black, 'o' white.

# A closed (grabbing) hand seen from the back, curled fingers on top; the
# hot spot (15, 15) lies in the middle of the fist.
GRAB_HAND = (8, 8, [
    "....XX.XX.XX....",
    "...XooXooXooXX..",
    "...XooXooXooXoX.",
    ".XXXooXooXooXoX.",
    "XooXooooooooooX.",
    "XoooooooooooooX.",
    ".XooooooooooooX.",
    "..XoooooooooooX.",
    "..XooooooooooX..",
    "...XoooooooooX..",
    "...XoooooooooX..",
    "....XooooooooX..",
    "....XXXXXXXXXX..",
])

# A hand pointing up with the index finger; the hot spot (6, 0) is the tip.
POINT_HAND = (0, 0, [
    ".....XXX............",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooXXXX........",
    "....XoooXoooXXXX....",
    "....XoooXoooXoooXXX.",
    ".XXXXoooXoooXoooXooX",
    "XoooXoooXoooXoooXooX",
    "XoooooooXoooXoooXooX",
    ".XoooooooooooooooooX",
    ".XoooooooooooooooooX",
    "..XooooooooooooooooX",
    "..XooooooooooooooooX",
    "...XoooooooooooooooX",
    "...XooooooooooooooX.",
    "....XooooooooooooX..",
    "....XooooooooooooX..",
    "....XXXXXXXXXXXXXX..",
])


def blank():
    return [["."] * SIZE for _ in range(SIZE)]


def from_art(art):
    left, top, rows = art
    grid = blank()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            grid[top + y][left + x] = c
    return grid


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


def thin_cross():
    """One-pixel lines crossing at the hot spot (8, 8), 8 pixels each way."""
    c, arm = 8, 8
    black = {(c, y) for y in range(c - arm, c + arm + 1)}
    black |= {(x, c) for x in range(c - arm, c + arm + 1)}
    return with_rim(black)


def rotate_arrows():
    """Two arcs round the hot spot (10, 10), each ending in an arrow head,
    both turning clockwise."""
    cx = cy = 10.5  # the centre of pixel (10, 10)
    r = 7.0
    black = set()

    def in_triangle(p, a, b, c):
        def side(p1, p2, p3):
            return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
        d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))

    heads = []
    for start, end in ((35, 165), (215, 345)):
        # The head sits at the arc's clockwise end (its smaller angle).
        t = math.radians(start)
        at = (cx + r * math.cos(t), cy - r * math.sin(t))
        ahead = (math.sin(t), math.cos(t))      # clockwise along the circle
        out = (math.cos(t), -math.sin(t))       # away from the centre
        base = (at[0] - ahead[0], at[1] - ahead[1])
        heads.append(((at[0] + 3 * ahead[0], at[1] + 3 * ahead[1]),
                      (base[0] + 3.5 * out[0], base[1] + 3.5 * out[1]),
                      (base[0] - 3.5 * out[0], base[1] - 3.5 * out[1])))
        for y in range(SIZE):
            for x in range(SIZE):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                angle = math.degrees(math.atan2(-dy, dx)) % 360
                if abs(math.hypot(dx, dy) - r) <= 0.5 and start <= angle <= end:
                    black.add((x, y))
    for y in range(SIZE):
        for x in range(SIZE):
            if any(in_triangle((x + 0.5, y + 0.5), *h) for h in heads):
                black.add((x, y))
    return with_rim(black)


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


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_cur(os.path.join(OUT, "grabhand.cur"), from_art(GRAB_HAND), (15, 15))
    write_cur(os.path.join(OUT, "thincross.cur"), thin_cross(), (8, 8))
    write_cur(os.path.join(OUT, "pointhand.cur"), from_art(POINT_HAND), (6, 0))
    write_cur(os.path.join(OUT, "rotate.cur"), rotate_arrows(), (10, 10))
