#!/usr/bin/env python3
"""Writes the picture tests' resource files: a 2 x 2 32-bit icon (top-left
pixel fully transparent, the others red, green and blue) and a 3 x 2 24-bit
BMP (top row red, green, blue; bottom row white, black, grey)."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def icon_image():
    header = struct.pack('<IiiHHIIiiII', 40, 2, 4, 1, 32, 0, 0, 0, 0, 0, 0)
    # BGRA rows, bottom row first: bottom (green, blue), top (clear, red).
    colour = bytes([0, 255, 0, 255, 255, 0, 0, 255]) + bytes([0, 0, 0, 0, 0, 0, 255, 255])
    # AND mask rows, bottom first, 4 bytes each: only the top-left bit set.
    mask = bytes([0, 0, 0, 0]) + bytes([0x80, 0, 0, 0])
    return header + colour + mask


def icon_file():
    image = icon_image()
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', 2, 2, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def bmp_file():
    stride = 12  # 3 pixels x 3 bytes, padded to 4
    bottom = bytes([255, 255, 255, 0, 0, 0, 128, 128, 128]) + bytes(3)
    top = bytes([0, 0, 255, 0, 255, 0, 255, 0, 0]) + bytes(3)
    rows = bottom + top
    info = struct.pack('<IiiHHIIiiII', 40, 3, 2, 1, 24, 0, len(rows), 0, 0, 0, 0)
    offset = 14 + len(info)
    head = struct.pack('<HIHHI', 0x4D42, offset + len(rows), 0, 0, offset)
    return head + info + rows


if __name__ == '__main__':
    with open(os.path.join(here, 'test.ico'), 'wb') as f:
        f.write(icon_file())
    with open(os.path.join(here, 'test.bmp'), 'wb') as f:
        f.write(bmp_file())
