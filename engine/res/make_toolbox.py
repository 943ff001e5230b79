#!/usr/bin/env python3
"""Draws the tool box's icons: the picture of a new tool-box item
(icons/toolboxitem.ico, 32 x 32: a blue block with a dark frame on white)
and the small header icon of a tool-box page (icons/toolboxpage.ico,
16 x 16: a yellow tray). The files are kept in the tree; run this again only
to change them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write_ico(path, size, colour_at):
    """A one-image 32-bit icon; colour_at(x, y) gives (r, g, b) or None for
    a clear pixel."""
    colours = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            c = colour_at(x, y)
            colours += bytes((c[2], c[1], c[0], 255)) if c else bytes(4)
            bits = (bits << 1) | (0 if c else 1)
        row = bits.to_bytes(size // 8, "big")
        mask += row + bytes((4 - len(row) % 4) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    image = info + bytes(colours) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def item(x, y):
    if 6 <= x <= 25 and 6 <= y <= 25:
        if x in (6, 25) or y in (6, 25):
            return (0, 0, 96)
        return (64, 128, 255)
    return (255, 255, 255)


def page(x, y):
    if 2 <= x <= 13 and 5 <= y <= 12:
        if x in (2, 13) or y in (5, 12):
            return (96, 64, 0)
        return (255, 220, 64)
    return None


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    write_ico(os.path.join(HERE, "icons", "toolboxitem.ico"), 32, item)
    write_ico(os.path.join(HERE, "icons", "toolboxpage.ico"), 16, page)
