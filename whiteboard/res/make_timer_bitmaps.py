#!/usr/bin/env python3
# Draws the meeting-timer pane's two button pictures (Start: a green
# triangle; Break: a red square) as 24-bit bitmaps in whiteboard/res/timer,
# on the button face grey. Run from the clone's top.
import os

from make_deskbar_bitmaps import bmp

OUT = "whiteboard/res/timer"
FACE = (240, 240, 240)


def save(name, width, height, pixel):
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(bmp(width, height, pixel))


def start(x, y):
    # A triangle pointing right, from column 4 to 12, rows 2 to 13.
    if 4 <= x <= 12 and abs(y - 7.5) <= (12 - x) * 0.7:
        return (0, 150, 0)
    return FACE


def stop(x, y):
    return (200, 0, 0) if 3 <= x <= 12 and 3 <= y <= 12 else FACE


os.makedirs(OUT, exist_ok=True)
save("start", 16, 16, start)
save("break", 16, 16, stop)
