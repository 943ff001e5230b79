#!/usr/bin/env python3
# Draws the 24 x 24 pictures of the desk bar's tips that no tab already has:
# the drawing short-cut keys, screen drawing, spotlight, curtain, magnifier,
# full-screen zoom, monitor switch and the introduction, as 24-bit bitmaps in
# whiteboard/res/tooltip. Run from the clone's top.
import math
import os
import sys

# The bitmap writer of the desk bar's other pictures.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_deskbar_bitmaps import bmp  # noqa: E402  (after the path is set)

OUT = "whiteboard/res/tooltip"
SIZE = 24
BACK = (211, 237, 254)
INK = (30, 60, 140)


def save(name, layers):
    # layers: (shape, colour) pairs, the last one that covers a pixel wins.
    def pixel(x, y):
        colour = BACK
        for shape, fill in layers:
            if shape(x, y):
                colour = fill
        return colour
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(bmp(SIZE, SIZE, pixel))


def box(l, t, r, b):
    return lambda x, y: l <= x < r and t <= y < b


def frame(l, t, r, b, w=1):
    return lambda x, y: box(l, t, r, b)(x, y) and not box(l + w, t + w, r - w, b - w)(x, y)


def disc(cx, cy, r):
    return lambda x, y: (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: disc(cx, cy, r)(x, y) and not disc(cx, cy, r - w)(x, y)


def stroke(x0, y0, x1, y1, w):
    # A straight band of width w from (x0, y0) to (x1, y1).
    def inside(x, y):
        px, py = x + 0.5, y + 0.5
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= w / 2
    return inside


def main():
    os.makedirs(OUT, exist_ok=True)
    # 332: a key cap with a letter bar (the drawing short-cut keys).
    save("keys", [(box(3, 5, 21, 19), (250, 250, 250)), (frame(3, 5, 21, 19, 2), INK),
                  (box(8, 9, 16, 11), INK), (box(11, 9, 13, 16), INK)])
    # 333: a red pen drawn across the screen.
    save("draw", [(stroke(5, 19, 18, 6, 4), (200, 40, 40)), (stroke(3, 21, 5, 19, 2), INK),
                  (stroke(17, 7, 20, 4, 4), (120, 120, 120))])
    # 307: a spotlight: a bright circle on a dark screen.
    save("spotlight", [(box(2, 3, 22, 21), (40, 40, 40)), (disc(12, 12, 6), (255, 230, 90))])
    # 306: a curtain drawn half over a screen.
    save("curtain", [(frame(2, 3, 22, 21), INK),
                     (lambda x, y: 3 <= x < 14 and 4 <= y < 20 and x % 3 != 2, (170, 30, 40)),
                     (lambda x, y: 3 <= x < 14 and 4 <= y < 20 and x % 3 == 2, (110, 20, 25))])
    # 305: a magnifying glass.
    save("magnifier", [(disc(10, 10, 6), (250, 250, 250)), (ring(10, 10, 7, 2), INK),
                       (stroke(15, 15, 21, 21, 3), INK)])
    # 308: zoom: a frame with a plus in it.
    save("zoom", [(frame(3, 3, 21, 21, 2), INK), (box(7, 11, 17, 13), (40, 140, 60)),
                  (box(11, 7, 13, 17), (40, 140, 60))])
    # 210: two monitors side by side.
    save("monitors", [(frame(1, 5, 12, 15, 2), INK), (box(3, 7, 10, 13), (120, 170, 230)),
                      (frame(12, 9, 23, 19, 2), INK), (box(14, 11, 21, 17), (120, 170, 230)),
                      (box(5, 16, 8, 18), INK), (box(16, 20, 19, 22), INK)])
    # 274: the introduction: an "i" in a blue circle.
    save("introduction", [(disc(12, 12, 10), (30, 90, 200)), (box(11, 6, 13, 8), (255, 255, 255)),
                          (box(11, 10, 13, 18), (255, 255, 255))])


if __name__ == "__main__":
    main()
