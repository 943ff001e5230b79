#!/usr/bin/env python3
# Draws the pictures of the desk bar's navigator, quick-launch and music
# panes: their tool-bar strips (16 x 16 per button, grey 192 transparent),
# the play list's row picture and the play and pause pictures, as 24-bit
# bitmaps in whiteboard/res/navpanes. Run from the clone's top.
import os

from make_deskbar_bitmaps import bmp

OUT = "whiteboard/res/navpanes"
GREY = (192, 192, 192)


def save(name, width, height, pixel):
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(bmp(width, height, pixel))


# Glyphs on a 16 x 16 cell.
def plus(x, y):
    return (6 <= x <= 9 and 2 <= y <= 13) or (2 <= x <= 13 and 6 <= y <= 9)


def minus(x, y):
    return 2 <= x <= 13 and 6 <= y <= 9


def page(x, y):
    return (x in (3, 12) and 1 <= y <= 14) or (y in (1, 14) and 3 <= x <= 12)


def caption(x, y):
    return (y in (3, 12) and 2 <= x <= 13) or (x == 7 and 3 <= y <= 12)


def fill(x, y):
    return 2 <= x <= 13 and 2 <= y <= 13


def export(x, y):
    return (x - y == 0 or x - y == 1) and 2 <= x <= 13 or (y == 2 and 8 <= x <= 13) or (x == 13 and 2 <= y <= 7)


def globe(x, y):
    return 20 <= (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 40 or x == 7 or y == 7


def up(x, y):
    return y >= 3 and abs(x - 7.5) <= (y - 3) / 1.4 and y <= 12


def down(x, y):
    return y <= 12 and abs(x - 7.5) <= (12 - y) / 1.4 and y >= 3


def note(x, y):
    return (10 <= x <= 11 and 2 <= y <= 11) or ((x - 7) ** 2 + (y - 11) ** 2 <= 6) or (10 <= x <= 14 and 2 <= y <= 3)


def play(x, y):
    return 3 <= x <= 12 and abs(y - 7.5) <= (x - 3) * 0.6


def pause(x, y):
    return (3 <= x <= 6 or 9 <= x <= 12) and 2 <= y <= 13


def strip(glyphs, colour, back=GREY):
    def pixel(x, y):
        g = glyphs[x // 16]
        return colour if g(x % 16, y) else back
    return len(glyphs) * 16, pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    bars = {
        "navigator": [plus, minus, caption, fill, export],
        "tasks": [plus, globe, minus, up, down],
        "music": [plus, minus, up, down],
    }
    for name, glyphs in bars.items():
        width, pixel = strip(glyphs, (30, 60, 140))
        save(name, width, 16, pixel)
        width, pixel = strip(glyphs, (40, 120, 230))
        save(name + "_hot", width, 16, pixel)
    save("music_row", 16, 16, lambda x, y: (30, 90, 200) if note(x, y) else (0, 0, 255))
    save("play", 16, 16, lambda x, y: (30, 140, 60) if play(x, y) else (236, 233, 216))
    save("pause", 16, 16, lambda x, y: (30, 60, 140) if pause(x, y) else (236, 233, 216))


main()
