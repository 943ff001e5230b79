#!/usr/bin/env python3
# Draws the drawing tool bar's button strips (16 x 16 per button, light grey
# 192,192,192 as the transparent colour), the format bar's strip (16 x 15)
# and the nine arrow-style pictures (64 x 22). Plain 24-bit bitmaps; run
# from the clone's top.
import struct

GREY = (192, 192, 192)
OUT = "whiteboard/res/drawtoolbar/"


def write_bmp(path, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows.append(row + bytes(stride - width * 3))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


# One glyph per button: a coloured sign on the transparent ground, told
# apart by its colour and shape (frame, disc, bar, cross).
def glyph(index, hot, size_y):
    hue = [(200, 40, 40), (40, 140, 40), (40, 60, 200), (200, 140, 0), (120, 40, 160), (0, 140, 160)][index % 6]
    if hot:
        hue = tuple(min(255, c + 50) for c in hue)
    kind = (index // 6) % 4

    def pixel(x, y):
        cx, cy = x - 7.5, y - (size_y - 1) / 2
        if kind == 0 and (2 <= x <= 13 and 2 <= y <= size_y - 3) and (x in (2, 3, 12, 13) or y in (2, 3, size_y - 4, size_y - 3)):
            return hue
        if kind == 1 and cx * cx + cy * cy <= 30:
            return hue
        if kind == 2 and abs(cx + cy) <= 1.5 and 1 <= x <= 14:
            return hue
        if kind == 3 and (abs(cx) <= 1.5 or abs(cy) <= 1.5) and 2 <= x <= 13 and 1 <= y <= size_y - 2:
            return hue
        return GREY
    return pixel


def strip(name, count, first, hot, size_y=16):
    def pixel(x, y):
        return glyph(first + x // 16, hot, size_y)(x % 16, y)
    write_bmp(OUT + name, 16 * count, size_y, pixel)


# Arrow-style pictures: a line across the middle with its ends.
def arrow(name, start, end):
    def head(kind, x, y, at_end):
        dx = (63 - x) if at_end else x  # distance from that end
        dy = abs(y - 11)
        if kind == "diamond":
            return abs(dx - 6) + dy <= 5
        if kind == "open":
            return abs(dy - dx * 0.6) <= 0.8 and dx <= 10
        if kind == "large":
            return dy <= dx * 0.6 and dx <= 12
        if kind == "triangle":
            return dy <= dx * 0.45 and dx <= 9
        if kind == "circle":
            return (dx - 5) ** 2 + dy ** 2 <= 20
        return False

    def pixel(x, y):
        if 4 <= x <= 59 and 10 <= y <= 12:
            return (0, 0, 0)
        if x < 32 and head(start, x, y, False):
            return (0, 0, 0)
        if x >= 32 and head(end, x, y, True):
            return (0, 0, 0)
        return (255, 255, 255)
    write_bmp(OUT + name, 64, 22, pixel)


def main():
    strip("tools.bmp", 17, 0, False)
    strip("tools_hot.bmp", 17, 0, True)
    strip("board.bmp", 4, 17, False)
    strip("board_hot.bmp", 4, 17, True)
    strip("format.bmp", 3, 21, False)
    strip("format_hot.bmp", 3, 21, True)
    strip("attention1.bmp", 5, 24, False)
    strip("attention1_hot.bmp", 5, 24, True)
    strip("attention2.bmp", 4, 29, False)
    strip("fontbar.bmp", 8, 33, False, 15)
    arrow("arrow_plain.bmp", None, None)
    arrow("arrow_diamond.bmp", None, "diamond")
    arrow("arrow_open.bmp", None, "open")
    arrow("arrow_large.bmp", None, "large")
    arrow("arrow_triangle.bmp", None, "triangle")
    arrow("arrow_triangles.bmp", "triangle", "triangle")
    arrow("arrow_diamonds.bmp", "diamond", "diamond")
    arrow("arrow_opens.bmp", "open", "open")
    arrow("arrow_circle.bmp", "circle", "large")


main()
