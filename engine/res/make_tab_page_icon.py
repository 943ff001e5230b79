#!/usr/bin/env python3
"""Draws the 16 x 16 page icon a tab shows before its caption when its page
has an icon key (icons/tabpage.ico): a sheet with a folded corner and three
lines of text. The file is kept in the tree; run this again only to change
it."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 16

ROWS = [
    "................",
    "..XXXXXXXX......",
    "..XooooooXX.....",
    "..XooooooXoX....",
    "..XooooooXXXX...",
    "..XoooooooooX...",
    "..XoBBBBBBooX...",
    "..XoooooooooX...",
    "..XoBBBBBBBoX...",
    "..XoooooooooX...",
    "..XoBBBBBooooX..",
    "..XoooooooooX...",
    "..XoooooooooX...",
    "..XXXXXXXXXXX...",
    "................",
    "................",
]
COLOURS = {"X": (0, 0, 0, 255), "o": (255, 255, 255, 255), "B": (128, 0, 0, 255)}


def main():
    rows = [r[:SIZE].ljust(SIZE, ".") for r in ROWS]
    colours = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for x in range(SIZE):
            colours += bytes(COLOURS.get(rows[y][x], (0, 0, 0, 0)))
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if rows[y][x] == "." else 0)
        mask += bits.to_bytes(2, "big") + bytes(2)  # rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    image = header + colours + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    with open(os.path.join(HERE, "icons", "tabpage.ico"), "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    main()
