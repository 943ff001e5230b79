#!/usr/bin/env python3
# Draws the program's icon: a white board in a blue frame with a red stroke,
# 32 x 32 and 16 x 16, 32-bit with alpha. Run from the clone's top.
import struct


def image(size):
    rows = []
    for y in range(size):
        row = b""
        for x in range(size):
            edge = x < 2 or y < 2 or x >= size - 2 or y >= size - 2
            stroke = abs((size - 1 - y) - x * 3 // 4 - size // 8) <= max(1, size // 16) and size // 6 < x < size - size // 6
            if edge:
                b, g, r = 0xB0, 0x60, 0x20
            elif stroke:
                b, g, r = 0x20, 0x20, 0xD0
            else:
                b, g, r = 0xFF, 0xFF, 0xFF
            row += bytes((b, g, r, 0xFF))
        rows.append(row)
    pixels = b"".join(reversed(rows))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def main():
    images = [image(32), image(16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open("whiteboard/res/icons/quorvin.ico", "wb") as f:
        f.write(out)


main()
