#!/usr/bin/env python3
"""Draws the engine's bitmaps into bitmaps/: the thirty fill textures, the
line-end picture strip and the small spare bitmap. The files are kept in the
tree; run this again only to change a picture."""
import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "bitmaps")


def write_bmp8(path, width, height, palette, pixels):
    """8-bit BMP; pixels[y][x] are palette indexes, top row first."""
    row_size = (width + 3) & ~3
    image = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(pixels[y])
        image += row + b"\0" * (row_size - width)
    colours = bytearray()
    for r, g, b in palette:
        colours += bytes((b, g, r, 0))
    colours += b"\0" * (4 * (256 - len(palette)))
    offset = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(image), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + colours + image)


def gradient(stops):
    """256 colours through the given (position 0-255, (r, g, b)) stops."""
    out = []
    for i in range(256):
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= i <= p1:
                t = (i - p0) / max(1, p1 - p0)
                out.append(tuple(int(a + (b - a) * t) for a, b in zip(c0, c1)))
                break
    return out


class Noise:
    """Value noise that wraps at the picture size, so textures tile."""

    def __init__(self, seed, size, cells):
        rnd = random.Random(seed)
        self.size, self.cells = size, cells
        self.grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx = x * self.cells / self.size
        fy = y * self.cells / self.size
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        c = self.cells
        g = self.grid
        a = g[y0 % c][x0 % c] + (g[y0 % c][(x0 + 1) % c] - g[y0 % c][x0 % c]) * tx
        b = g[(y0 + 1) % c][x0 % c] + (g[(y0 + 1) % c][(x0 + 1) % c] - g[(y0 + 1) % c][x0 % c]) * tx
        return a + (b - a) * ty


def fractal(seed, size, octaves=4, base=4):
    layers = [Noise(seed + i, size, base << i) for i in range(octaves)]

    def f(x, y):
        total, weight, amp = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(x, y) * amp
            weight += amp
            amp *= 0.5
        return total / weight
    return f


def clamp(v):
    return max(0, min(255, int(v)))


def texture(kind, seed, size):
    """One 0-255 value per pixel for each texture style."""
    n = fractal(seed, size)
    tau = 2 * math.pi
    if kind == "wood":
        return lambda x, y: clamp(128 + 127 * math.sin(tau * (x / size * 6 + n(x, y) * 3)))
    if kind == "marble":
        return lambda x, y: clamp(128 + 127 * math.sin(tau * (x + y) / size * 2 + n(x, y) * 8))
    if kind == "granite":
        rnd = random.Random(seed)
        speck = [[rnd.random() for _ in range(size)] for _ in range(size)]
        return lambda x, y: clamp(n(x, y) * 200 + speck[y][x] * 55)
    if kind == "weave":
        return lambda x, y: clamp(110 + 90 * ((x // 4 + y // 4) % 2) * abs(math.sin(tau * (x if (x // 4 + y // 4) % 2 else y) / 8)) + n(x, y) * 50)
    if kind == "bricks":
        def brick(x, y):
            row = y // 16
            mortar = y % 16 == 0 or (x + (8 if row % 2 else 0)) % 32 == 0
            return 30 if mortar else clamp(120 + n(x, y) * 130)
        return brick
    if kind == "ripples":
        return lambda x, y: clamp(128 + 127 * math.sin(tau * 3 * math.hypot(x - size / 2, y - size / 2) / size * 4 + n(x, y) * 4))
    if kind == "twill":
        return lambda x, y: clamp(128 + 80 * math.sin(tau * (x - y) / 8) + n(x, y) * 60 - 30)
    if kind == "sand":
        rnd = random.Random(seed)
        grain = [[rnd.random() for _ in range(size)] for _ in range(size)]
        return lambda x, y: clamp(90 + grain[y][x] * 100 + n(x, y) * 60)
    if kind == "clouds":
        return lambda x, y: clamp(n(x, y) * 300 - 30)
    if kind == "checks":
        return lambda x, y: clamp((160 if (x // 16 + y // 16) % 2 else 70) + n(x, y) * 90)
    if kind == "cells":
        rnd = random.Random(seed)
        points = [(rnd.randrange(size), rnd.randrange(size)) for _ in range(24)]

        def cell(x, y):
            d = min(min(abs(x - px), size - abs(x - px)) ** 2 + min(abs(y - py), size - abs(y - py)) ** 2 for px, py in points)
            return clamp(math.sqrt(d) * 9)
        return cell
    if kind == "streaks":
        return lambda x, y: clamp(128 + 110 * math.sin(tau * (y / size * 12 + n(x, y) * 2)) * n(x * 3 % size, y))
    if kind == "parquet":
        def parquet(x, y):
            horizontal = (x // 32 + y // 32) % 2 == 0
            t = y if horizontal else x
            return clamp(128 + 100 * math.sin(tau * (t / 10 + n(x, y) * 2)) - (60 if (x % 32 == 0 or y % 32 == 0) else 0))
        return parquet
    if kind == "mesh":
        return lambda x, y: clamp(200 - 150 * (x % 8 < 2 or y % 8 < 2) + n(x, y) * 50)
    return lambda x, y: clamp(n(x, y) * 255)


TEXTURES = [
    ("wood", [(0, (120, 70, 30)), (255, (200, 140, 80))]),
    ("marble", [(0, (80, 80, 90)), (255, (235, 235, 240))]),
    ("granite", [(0, (40, 40, 40)), (255, (200, 190, 180))]),
    ("weave", [(0, (150, 130, 90)), (255, (240, 225, 190))]),
    ("bricks", [(0, (90, 80, 70)), (40, (120, 40, 30)), (255, (200, 90, 60))]),
    ("ripples", [(0, (20, 60, 140)), (255, (140, 200, 250))]),
    ("twill", [(0, (20, 40, 90)), (255, (90, 120, 180))]),
    ("sand", [(0, (170, 140, 90)), (255, (245, 225, 170))]),
    ("noise", [(0, (150, 100, 50)), (255, (220, 170, 110))]),
    ("noise", [(0, (215, 210, 195)), (255, (255, 252, 240))]),
    ("checks", [(0, (110, 110, 100)), (255, (210, 205, 190))]),
    ("clouds", [(0, (70, 130, 210)), (255, (255, 255, 255))]),
    ("checks", [(0, (150, 30, 30)), (255, (240, 200, 200))]),
    ("cells", [(0, (60, 30, 10)), (255, (160, 100, 50))]),
    ("cells", [(0, (200, 230, 255)), (255, (40, 90, 170))]),
    ("streaks", [(0, (170, 140, 40)), (255, (250, 230, 140))]),
    ("marble", [(0, (10, 70, 40)), (255, (150, 220, 170))]),
    ("wood", [(0, (90, 20, 20)), (255, (170, 70, 60))]),
    ("parquet", [(0, (130, 80, 40)), (255, (220, 170, 110))]),
    ("clouds", [(0, (120, 160, 230)), (255, (230, 240, 255))]),
    ("marble", [(0, (190, 110, 120)), (255, (255, 225, 230))]),
    ("wood", [(0, (150, 100, 50)), (255, (230, 190, 130))]),
    ("wood", [(0, (170, 130, 80)), (255, (240, 210, 160))]),
    ("wood", [(0, (60, 35, 20)), (255, (130, 90, 60))]),
    ("granite", [(0, (150, 140, 120)), (255, (240, 235, 220))]),
    ("cells", [(0, (20, 50, 60)), (255, (120, 190, 200))]),
    ("mesh", [(0, (70, 30, 100)), (255, (200, 160, 230))]),
    ("twill", [(0, (110, 80, 40)), (255, (190, 160, 110))]),
    ("marble", [(0, (200, 200, 200)), (255, (255, 255, 255))]),
    ("bricks", [(0, (60, 60, 60)), (40, (100, 100, 110)), (255, (190, 190, 200))]),
]


def texture_file(t):
    return "texture%02d.bmp" % t


def draw_textures():
    for t, (kind, stops) in enumerate(TEXTURES):
        size = 42 if t == 29 else 128
        f = texture(kind, 1000 + t, size)
        pixels = [[f(x, y) for x in range(size)] for y in range(size)]
        write_bmp8(os.path.join(OUT, texture_file(t)), size, size, gradient(stops), pixels)


# Line ends: T is the tip, u points from the tail to the tip, n across.
# Each entry: points as (a, b) meaning T + a*L*u + b*W*n, then the figure.
LINE_ENDS = {
    1: ([(0, 0), (-1, 1), (-1, -1)], [("seg", 0, 1), ("seg", 0, 2)]),
    2: ([(0, 0), (-2, 1), (-1, 0), (-2, -1)], [("path", 0, 1, 2, 3, 0)]),
    3: ([(0, 0), (-2, 1), (-1, 0), (-2, -1)], [("fill", 0, 1, 2, 3)]),
    4: ([(0, 0), (-1, 1), (-1, -1)], [("path", 0, 1, 2, 0)]),
    5: ([(0, 0), (-1, 1), (-1, -1)], [("fill", 0, 1, 2)]),
    6: ([(-1, 0), (0, 1), (0, -1)], [("path", 0, 1, 2, 0)]),
    7: ([(-1, 0), (0, 1), (0, -1)], [("fill", 0, 1, 2)]),
    8: ([(-1, 1), (-1, -1), (0, -1), (0, 1)], [("path", 0, 1, 2, 3, 0)]),
    9: ([(-1, 1), (-1, -1), (0, -1), (0, 1)], [("fill", 0, 1, 2, 3)]),
    10: ([(0, 0)], [("circle", 0, "W")]),
    11: ([(0, 0)], [("circle", 0, "W")]),
    12: ([(0, 0), (-0.5, 1), (-1, 0), (-0.5, -1)], [("path", 0, 1, 2, 3, 0)]),
    13: ([(0, 0), (-0.5, 1), (-1, 0), (-0.5, -1)], [("fill", 0, 1, 2, 3)]),
    14: ([(-1, 1), (-1, -1)], [("seg", 0, 1)]),
    15: ([(-1, 1), (-1, -1)], [("seg", 0, 1)]),
    16: ([(-0.5, 1), (-0.5, -1), (-1, 1), (-1, -1)], [("seg", 0, 1), ("seg", 2, 3)]),
    17: ([(-1 / 3, 1), (-1 / 3, -1), (-2 / 3, 1), (-2 / 3, -1), (-1, 1), (-1, -1)],
         [("seg", 0, 1), ("seg", 2, 3), ("seg", 4, 5)]),
    18: ([(-1, 0), (0, 1), (0, -1)], [("seg", 0, 1), ("seg", 0, 2)]),
    19: ([(-1, 0), (0, 1), (0, -1), (-1, 1), (-1, -1)], [("seg", 0, 1), ("seg", 0, 2), ("seg", 3, 4)]),
    20: ([(-1, 0), (0, 1), (0, -1), (-1.5, 0)], [("seg", 0, 1), ("seg", 0, 2), ("circle", 3, "L/2")]),
    21: ([(-0.75, 1), (-0.75, -1), (-1.5, 0)], [("seg", 0, 1), ("circle", 2, "L/2")]),
    22: ([(0, 0), (-1, 1), (-1, -1)], [("circle", 0, "L/2"), ("seg", 1, 2)]),
    23: ([(0, 0), (-1, 1), (-1, -1), (-0.75, 1), (-0.75, -1)], [("circle", 0, "L/2"), ("seg", 1, 2), ("seg", 3, 4)]),
    24: ([(0, 0), (-1, 1), (-1, -1), (-2 / 3, 1), (-2 / 3, -1), (-5 / 6, 1), (-5 / 6, -1)],
         [("circle", 0, "L/2"), ("seg", 1, 2), ("seg", 3, 4), ("seg", 5, 6)]),
    25: ([(0, 0), (-0.5, 0), (-1, 1), (-1.5, 0), (-1, -1)], [("circle", 0, "L/2"), ("path", 1, 2, 3, 4, 1)]),
    26: ([(0, 0), (-1, 1), (-1, -1)], [("circle", 0, "L/2"), ("seg", 1, 2)]),
    27: ([(0, 0), (-1, 1), (-1, -1), (-0.75, 1), (-0.75, -1)], [("circle", 0, "W"), ("seg", 1, 2), ("seg", 3, 4)]),
    28: ([(0, 0), (-1, 1), (-1, -1), (-2 / 3, 1), (-2 / 3, -1), (-5 / 6, 1), (-5 / 6, -1)],
         [("circle", 0, "W"), ("seg", 1, 2), ("seg", 3, 4), ("seg", 5, 6)]),
    29: ([(0, 0), (-0.5, 0), (-1, 1), (-1.5, 0), (-1, -1)], [("circle", 0, "W"), ("path", 1, 2, 3, 4, 1)]),
    30: ([(0, 0), (-0.5, 1), (-0.5, -1), (-0.5, 0), (-1, 1), (-1, -1)], [("path", 0, 1, 2, 0), ("path", 3, 4, 5, 3)]),
    31: ([(0, 0), (-0.5, 1), (-0.5, -1), (-0.5, 0), (-1, 1), (-1, -1)], [("path", 0, 1, 2, 0), ("path", 3, 4, 5, 3)]),
    32: ([(0, 0), (-1, 1), (-1, -1), (-1.2, 2 / 3), (-1.2, -2 / 3)], [("seg", 0, 1), ("seg", 0, 2), ("seg", 3, 4)]),
    33: ([(0, 0), (-1, 1), (-1, -1), (-0.75, 0), (-1.5, 1), (-1.5, -1), (-1.75, 2 / 3), (-1.75, -2 / 3)],
         [("seg", 0, 1), ("seg", 0, 2), ("seg", 3, 4), ("seg", 3, 5), ("seg", 6, 7)]),
    34: ([(0, 0), (-0.5, 0), (-1, 1), (-1, -1)], [("circle", 0, "W"), ("path", 1, 2, 3, 1)]),
    35: ([(0, 0), (-0.5, 0), (-1, 1), (-1, -1)], [("circle", 0, "W"), ("path", 1, 2, 3, 1)]),
    36: ([(0, 0), (-0.5, 1), (-0.5, -1), (-1, 0)], [("circle", 0, "L/2"), ("path", 1, 2, 3, 1)]),
    37: ([(0, 0), (-0.5, 1), (-0.5, -1), (-1, 0)], [("circle", 0, "W"), ("path", 1, 2, 3, 1)]),
    38: ([(-1, 1), (-1, -1), (0, -1), (0, 1)], [("path", 2, 1, 0, 3)]),
    39: ([(0, 1), (0, -1)], [("seg", 0, 1)]),
}


def draw_line_ends():
    cell, count = 20, 40
    white, black = 0, 1
    pixels = [[white] * (cell * count) for _ in range(cell)]

    def plot(x, y):
        if 0 <= x < cell * count and 0 <= y < cell:
            pixels[y][x] = black

    def line(a, b):
        (x0, y0), (x1, y1) = a, b
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            plot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))

    def fill(points):
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(xa), math.floor(xb) + 1):
                    plot(x, y)
        for a, b in zip(points, points[1:] + points[:1]):
            line(a, b)

    def circle(c, r):
        for i in range(64):
            t = 2 * math.pi * i / 64
            plot(round(c[0] + r * math.cos(t)), round(c[1] + r * math.sin(t)))

    length, width = 5, 3
    for index in range(count):
        left = index * cell
        tip = (left + 17, 10)
        line((left + 1, 10), tip)
        if index not in LINE_ENDS:
            continue
        offsets, figure = LINE_ENDS[index]
        pts = [(tip[0] + int(a * length), tip[1] + int(b * width)) for a, b in offsets]
        for step in figure:
            if step[0] == "seg":
                line(pts[step[1]], pts[step[2]])
            elif step[0] == "path":
                for i, j in zip(step[1:], step[2:]):
                    line(pts[i], pts[j])
            elif step[0] == "fill":
                fill([pts[i] for i in step[1:]])
            elif step[0] == "circle":
                circle(pts[step[1]], width if step[2] == "W" else length // 2)
    write_bmp8(os.path.join(OUT, "lineends.bmp"), cell * count, cell, [(255, 255, 255), (0, 0, 0)], pixels)


def draw_bullets():
    """Bitmap 28071: eight 90 x 90 pictures of three text lines, each a
    bullet of type i and grey strokes, on cyan (transparent)."""
    cell, count = 90, 8
    cyan, black, grey, white = 0, 1, 2, 3
    pixels = [[cyan] * (cell * count) for _ in range(cell)]

    def put(x, y, c=black):
        if 0 <= x < cell * count and 0 <= y < cell:
            pixels[y][x] = c

    def bullet(kind, cx, cy):
        for dy in range(-6, 7):
            for dx in range(-6, 7):
                if kind == 1:
                    on = dx * dx + dy * dy <= 25
                elif kind == 2:
                    on = abs(dx) <= 4 and abs(dy) <= 4
                elif kind == 3:
                    on = abs(dx) + abs(dy) <= 5
                elif kind == 4:
                    on = max(abs(dx), abs(dy)) in (4, 5)
                elif kind == 5:
                    on = 0 <= dx + 3 <= 8 and abs(dy) <= (8 - (dx + 3)) // 2 + 1 and dx >= -3
                elif kind == 6:
                    on = dx * dx + dy * dy <= 4
                else:
                    on = any(abs(dx - ox) + abs(dy - oy) <= 2 for ox, oy in ((-3, 0), (3, 0), (0, -3), (0, 3)))
                if on:
                    put(cx + dx, cy + dy)

    for i in range(count):
        left = i * cell
        if i == 0:
            # No bullet: one large crossed circle in place of the lines.
            for t in range(360):
                a = math.radians(t)
                for r in (20, 21):
                    put(round(left + 45 + r * math.cos(a)), round(45 + r * math.sin(a)))
            for d in range(-15, 16):
                put(left + 45 + d, 45 - d)
                put(left + 46 + d, 45 - d)
            continue
        for line in range(3):
            y = 20 + line * 25
            bullet(i, left + 16, y)
            for x in range(left + 28, left + 80):
                for dy in (-1, 0, 1):
                    put(x, y + dy, grey)
    write_bmp8(os.path.join(OUT, "bullets.bmp"), cell * count, cell,
               [(0, 255, 255), (0, 0, 0), (128, 128, 128), (255, 255, 255)], pixels)


def draw_spare():
    size = 16
    pixels = [[1 if x in (0, size - 1) or y in (0, size - 1) or x == y else 0 for x in range(size)] for y in range(size)]
    write_bmp8(os.path.join(OUT, "spare.bmp"), size, size, [(255, 255, 255), (0, 0, 128)], pixels)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    draw_textures()
    draw_line_ends()
    draw_bullets()
    draw_spare()
