#!/usr/bin/env python3
"""Draws the Image dialog's eyedropper: the cursor shown while the user
picks a colour from the screen (cursors/eyedropper.cur, hot spot at the
tip) and two 32 x 32 icons for the dialog's icon control: the eyedropper
ready to be dragged (icons/eyedropper.ico) and the empty holder shown while
it is being dragged (icons/picking.ico). The files are kept in the tree;
run this again only to change them."""
import os
import struct

from make_cursors import SIZE, blank, write_cur

HERE = os.path.dirname(os.path.abspath(__file__))


def dropper():
    """A pipette from the bottom-left tip (1, 30) up to a bulb at the top
    right: a black outline with a white inside."""
    grid = blank()
    black, white = set(), set()
    for i in range(22):
        x, y = 2 + i, 29 - i
        black |= {(x - 1, y - 1), (x + 1, y + 1)}
        white.add((x, y))
    for y in range(3, 12):
        for x in range(20, 29):
            d = (x - 24) ** 2 + (y - 7) ** 2
            if d <= 16:
                (white if d <= 9 else black).add((x, y))
    black.add((1, 30))
    for x, y in white:
        grid[y][x] = "o"
    for x, y in black - white:
        grid[y][x] = "X"
    return grid


def holder():
    """The dashed square the dropper sits in while it is being dragged."""
    grid = blank()
    for i in range(4, 28):
        if (i // 2) % 2 == 0:
            for x, y in ((i, 4), (i, 27), (4, i), (27, i)):
                grid[y][x] = "X"
    return grid


def write_ico(path, grid):
    """A one-image 32-bit icon with alpha: black, white or clear pixels."""
    colours = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for x in range(SIZE):
            c = grid[y][x]
            colours += {"X": bytes((0, 0, 0, 255)), "o": bytes((255, 255, 255, 255))}.get(c, bytes(4))
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if grid[y][x] == "." else 0)
        mask += bits.to_bytes(SIZE // 8, "big")
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    image = info + bytes(colours) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    write_cur(os.path.join(HERE, "cursors", "eyedropper.cur"), dropper(), (1, 30))
    write_ico(os.path.join(HERE, "icons", "eyedropper.ico"), dropper())
    write_ico(os.path.join(HERE, "icons", "picking.ico"), holder())
