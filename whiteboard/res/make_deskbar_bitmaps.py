#!/usr/bin/env python3
# Draws the desk bar's small pictures: the tab backgrounds and tab icons, the
# title-row buttons and the Main button, as 24-bit bitmaps in
# whiteboard/res/deskbar. Run from the clone's top.
import os
import struct

OUT = "whiteboard/res/deskbar"


def bmp(width, height, pixel):
    row_size = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = b"".join(bytes(pixel(x, y)[::-1]) for x in range(width))
        rows.append(row + bytes(row_size - len(row)))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def save(name, width, height, pixel):
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(bmp(width, height, pixel))


def tab(fill, edge):
    def pixel(x, y):
        if x == 0 or y == 0 or x == 26 or y == 32:
            return edge
        return fill
    return pixel


def glyph(colour, shape, size=16, back=(78, 192, 255)):
    def pixel(x, y):
        return colour if shape(x, y, size) else back
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    # Tab backgrounds, 27 x 33: normal, hover, selected.
    save("tab_normal", 27, 33, tab((170, 215, 245), (90, 140, 190)))
    save("tab_hover", 27, 33, tab((205, 235, 255), (90, 140, 190)))
    save("tab_selected", 27, 33, tab((211, 237, 254), (60, 110, 170)))
    # Tab icons, 23 x 23, one colour per pane.
    icons = {
        "icon_timer": (230, 120, 40), "icon_hotkeys": (200, 40, 40), "icon_navigator": (40, 140, 60),
        "icon_quick_launch": (120, 80, 170), "icon_music": (30, 90, 200), "icon_monitor": (20, 20, 20),
        "icon_pointer": (220, 190, 30),
    }
    for name, colour in icons.items():
        save(name, 23, 23, glyph(colour, lambda x, y, s: 4 <= x < s - 4 and 4 <= y < s - 4, 23, (211, 237, 254)))
    # Title-row buttons, 16 x 16.
    square = lambda x, y, s: 2 <= x < s - 2 and 2 <= y < s - 2
    cross = lambda x, y, s: abs(x - y) < 2 or abs(x + y - s + 1) < 2
    save("exit", 16, 16, glyph((190, 30, 30), cross))
    save("exit_hot", 16, 16, glyph((240, 60, 60), cross))
    save("to_tray", 16, 16, glyph((30, 60, 140), lambda x, y, s: y >= s - 5 and 2 <= x < s - 2))
    save("to_tray_hot", 16, 16, glyph((60, 100, 200), lambda x, y, s: y >= s - 5 and 2 <= x < s - 2))
    edges = {
        "dock_top": lambda x, y, s: y < 4, "dock_bottom": lambda x, y, s: y >= s - 4,
        "dock_left": lambda x, y, s: x < 4, "dock_right": lambda x, y, s: x >= s - 4,
    }
    for name, shape in edges.items():
        save(name, 12, 10, glyph((30, 60, 140), lambda x, y, s, f=shape: f(x, y * 12 // 10, s) or square(x, y, s), 12))
        save(name + "_hot", 12, 10, glyph((60, 100, 200), lambda x, y, s, f=shape: f(x, y * 12 // 10, s) or square(x, y, s), 12))
    save("logo", 18, 18, glyph((255, 255, 255), lambda x, y, s: 2 <= x < s - 2 and 3 <= y < s - 3, 18))
    save("main", 48, 18, glyph((30, 60, 140), lambda x, y, s: x in (0, 47) or y in (0, 17), 48, (211, 237, 254)))


if __name__ == "__main__":
    main()
