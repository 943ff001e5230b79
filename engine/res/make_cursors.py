#!/usr/bin/env python3
"""Draws the shapes' four mouse cursors and the editing view's tool and hover
cursors into cursors/: 32 x 32 monochrome .cur files, white figures with a
black outline (or black lines with a white rim) so that they show on any
background. The files are kept in the tree; run this again only to change a
cursor."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "cursors")
SIZE = 32

# Pixel art: '.' transparent, 'X' black, 'o' white.

# A closed (grabbing) hand seen from the back, curled fingers on top; the
# hot spot (15, 15) lies in the middle of the fist.
GRAB_HAND = (8, 8, [
    "....XX.XX.XX....",
    "...XooXooXooXX..",
    "...XooXooXooXoX.",
    ".XXXooXooXooXoX.",
    "XooXooooooooooX.",
    "XoooooooooooooX.",
    ".XooooooooooooX.",
    "..XoooooooooooX.",
    "..XooooooooooX..",
    "...XoooooooooX..",
    "...XoooooooooX..",
    "....XooooooooX..",
    "....XXXXXXXXXX..",
])

# A hand pointing up with the index finger; the hot spot (6, 0) is the tip.
POINT_HAND = (0, 0, [
    ".....XXX............",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooX...........",
    "....XoooXXXX........",
    "....XoooXoooXXXX....",
    "....XoooXoooXoooXXX.",
    ".XXXXoooXoooXoooXooX",
    "XoooXoooXoooXoooXooX",
    "XoooooooXoooXoooXooX",
    ".XoooooooooooooooooX",
    ".XoooooooooooooooooX",
    "..XooooooooooooooooX",
    "..XooooooooooooooooX",
    "...XoooooooooooooooX",
    "...XooooooooooooooX.",
    "....XooooooooooooX..",
    "....XooooooooooooX..",
    "....XXXXXXXXXXXXXX..",
])


def blank():
    return [["."] * SIZE for _ in range(SIZE)]


def from_art(art):
    left, top, rows = art
    grid = blank()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            grid[top + y][left + x] = c
    return grid


def with_rim(black):
    """Black pixels with a one-pixel white rim around them."""
    grid = blank()
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                    grid[y + dy][x + dx] = "o"
    for x, y in black:
        grid[y][x] = "X"
    return grid


def thin_cross():
    """One-pixel lines crossing at the hot spot (8, 8), 8 pixels each way."""
    c, arm = 8, 8
    black = {(c, y) for y in range(c - arm, c + arm + 1)}
    black |= {(x, c) for x in range(c - arm, c + arm + 1)}
    return with_rim(black)


def rotate_arrows():
    """Two arcs round the hot spot (10, 10), each ending in an arrow head,
    both turning clockwise."""
    cx = cy = 10.5  # the centre of pixel (10, 10)
    r = 7.0
    black = set()

    def in_triangle(p, a, b, c):
        def side(p1, p2, p3):
            return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
        d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))

    heads = []
    for start, end in ((35, 165), (215, 345)):
        # The head sits at the arc's clockwise end (its smaller angle).
        t = math.radians(start)
        at = (cx + r * math.cos(t), cy - r * math.sin(t))
        ahead = (math.sin(t), math.cos(t))      # clockwise along the circle
        out = (math.cos(t), -math.sin(t))       # away from the centre
        base = (at[0] - ahead[0], at[1] - ahead[1])
        heads.append(((at[0] + 3 * ahead[0], at[1] + 3 * ahead[1]),
                      (base[0] + 3.5 * out[0], base[1] + 3.5 * out[1]),
                      (base[0] - 3.5 * out[0], base[1] - 3.5 * out[1])))
        for y in range(SIZE):
            for x in range(SIZE):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                angle = math.degrees(math.atan2(-dy, dx)) % 360
                if abs(math.hypot(dx, dy) - r) <= 0.5 and start <= angle <= end:
                    black.add((x, y))
    for y in range(SIZE):
        for x in range(SIZE):
            if any(in_triangle((x + 0.5, y + 0.5), *h) for h in heads):
                black.add((x, y))
    return with_rim(black)


def write_cur(path, grid, hot_spot):
    """A one-image .cur: 1-bit colour (XOR) mask, then the AND mask, bottom
    row first. Black is AND 0 / XOR 0, white AND 0 / XOR 1, transparent AND 1
    / XOR 0."""
    def mask(bit_of):
        data = bytearray()
        for y in range(SIZE - 1, -1, -1):
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | bit_of(grid[y][x])
            data += bits.to_bytes(SIZE // 8, "big")
        return bytes(data)

    xor = mask(lambda c: 1 if c == "o" else 0)
    and_ = mask(lambda c: 1 if c == "." else 0)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + colours + xor + and_
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


# --- the editing view's cursors ---
# A drawing tool's cursor is a small cross whose centre, the hot spot, is
# where the tool puts its point, with a picture of the tool below right of it.

CROSS_AT = 7


def line_pixels(x0, y0, x1, y1):
    """The pixels of a one-pixel line (Bresenham)."""
    pts = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pts.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return pts
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def polyline(points, closed=False):
    pts = set()
    ring = list(points) + ([points[0]] if closed else [])
    for a, b in zip(ring, ring[1:]):
        pts |= line_pixels(a[0], a[1], b[0], b[1])
    return pts


def rect_outline(l, t, r, b):
    return polyline([(l, t), (r, t), (r, b), (l, b)], closed=True)


def ellipse_outline(l, t, r, b, steps=96):
    cx, cy, rx, ry = (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2
    ring = [(round(cx + rx * math.cos(2 * math.pi * i / steps)), round(cy + ry * math.sin(2 * math.pi * i / steps)))
            for i in range(steps)]
    return polyline(ring, closed=True)


def bezier(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((round(u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]),
                    round(u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])))
    return polyline(pts)


def cross(c=CROSS_AT, arm=6):
    black = {(c, y) for y in range(c - arm, c + arm + 1)}
    black |= {(x, c) for x in range(c - arm, c + arm + 1)}
    return black


def filled(l, t, r, b):
    return {(x, y) for x in range(l, r + 1) for y in range(t, b + 1)}


def arrow_heads(cx, cy, reach):
    """Four arrows from (cx, cy) out to reach pixels each way."""
    black = line_pixels(cx - reach, cy, cx + reach, cy) | line_pixels(cx, cy - reach, cx, cy + reach)
    for i in range(1, 4):
        for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            tip = (cx + sx * reach, cy + sy * reach)
            if sx:
                black |= {(tip[0] - sx * i, tip[1] - i), (tip[0] - sx * i, tip[1] + i)}
            else:
                black |= {(tip[0] - i, tip[1] - sy * i), (tip[0] + i, tip[1] - sy * i)}
    return black


LETTER_A = ["...XX...", "..X..X..", ".X....X.", ".X....X.", ".XXXXXX.", ".X....X.", ".X....X.", ".X....X."]


def letter_a(left, top):
    return {(left + x, top + y) for y, row in enumerate(LETTER_A) for x, c in enumerate(row) if c == "X"}


def pen():
    """A pencil lying from its tip at the hot spot (1, 30) up to the right."""
    black = set()
    for k in range(-2, 3):
        black |= line_pixels(4 + k, 27 + k, 24 + k, 7 + k) if abs(k) == 2 else set()
    black |= line_pixels(1, 30, 2, 25) | line_pixels(1, 30, 6, 29)
    black |= line_pixels(24 - 2, 7 - 2, 24 + 2, 7 + 2) | line_pixels(20 - 2, 11 - 2, 20 + 2, 11 + 2)
    grid = with_rim(black)
    # The wood between the edges is white.
    for i in range(4, 22):
        for k in (-1, 0, 1):
            x, y = i + k, 31 - i + k - 4
            if 0 <= x < SIZE and 0 <= y < SIZE and grid[y][x] == ".":
                grid[y][x] = "o"
    return grid


def magnifier(plus):
    """A lens round the hot spot (10, 10) with its handle down right; a plus
    in the lens when the tool is armed."""
    black = ellipse_outline(3, 3, 17, 17) | line_pixels(15, 15, 27, 27) | line_pixels(16, 15, 28, 27) \
        | line_pixels(15, 16, 27, 28)
    if plus:
        black |= line_pixels(7, 10, 13, 10) | line_pixels(10, 7, 10, 13)
    return with_rim(black)


def speed_hand():
    grid = from_art(GRAB_HAND)
    for y in (12, 16, 20):
        for x in range(1, 6):
            grid[y][x] = "X"
    return grid


# id: (file name, picture, hot spot)
def view_cursors():
    c = CROSS_AT
    glyph = lambda extra: with_rim(cross() | extra)
    return {
        28177: ("editpoint.cur", glyph(filled(15, 15, 19, 19)), (c, c)),
        28178: ("deletepoint.cur", glyph(rect_outline(15, 15, 19, 19) | line_pixels(22, 17, 27, 17)), (c, c)),
        28197: ("placeitem.cur", glyph(rect_outline(15, 17, 25, 27) | polyline([(15, 17), (18, 14), (28, 14), (25, 17)])
                                       | line_pixels(28, 14, 28, 24) | line_pixels(28, 24, 25, 27)), (c, c)),
        28225: ("move.cur", with_rim(arrow_heads(15, 15, 11)), (15, 15)),
        28230: ("moving.cur", with_rim(arrow_heads(15, 15, 11) | rect_outline(11, 11, 19, 19)), (15, 15)),
        28285: ("pen.cur", pen(), (1, 30)),
        28293: ("box.cur", glyph(rect_outline(15, 16, 28, 25)), (c, c)),
        28309: ("text.cur", glyph(letter_a(17, 16)), (c, c)),
        28313: ("link.cur", glyph(rect_outline(14, 14, 18, 18) | rect_outline(24, 24, 28, 28)
                                  | polyline([(18, 16), (21, 16), (21, 26), (24, 26)])), (c, c)),
        28322: ("ellipse.cur", glyph(ellipse_outline(14, 16, 29, 27)), (c, c)),
        28342: ("polygon.cur", glyph(polyline([(15, 27), (18, 15), (28, 18), (25, 28)], closed=True)), (c, c)),
        28343: ("closedbezier.cur", glyph(bezier((15, 22), (14, 10), (31, 14), (26, 22))
                                          | bezier((26, 22), (22, 30), (16, 30), (15, 22))), (c, c)),
        28344: ("line.cur", glyph(line_pixels(15, 28, 28, 15)), (c, c)),
        28345: ("bezier.cur", glyph(bezier((14, 28), (14, 12), (28, 30), (28, 14))), (c, c)),
        28346: ("polyline.cur", glyph(polyline([(14, 28), (18, 16), (23, 26), (28, 14)])), (c, c)),
        28357: ("panning.cur", speed_hand(), (15, 15)),
        28371: ("zoombox.cur", magnifier(False), (10, 10)),
        28372: ("zoomarmed.cur", magnifier(True), (10, 10)),
        29000: ("anchor.cur", glyph({(x, y) for x in range(14, 25) for y in range(14, 25)
                                     if abs(x - 19) + abs(y - 19) <= 4}), (c, c)),
        29001: ("port.cur", glyph(rect_outline(16, 16, 24, 24) | line_pixels(16, 16, 24, 24) | line_pixels(16, 24, 24, 16)),
                (c, c)),
        29002: ("spot.cur", with_rim(cross() | ellipse_outline(c - 4, c - 4, c + 4, c + 4)), (c, c)),
        29003: ("scurve.cur", glyph(bezier((14, 28), (22, 28), (21, 14), (29, 14))), (c, c)),
        29004: ("dimline.cur", glyph(line_pixels(15, 22, 28, 22) | line_pixels(15, 18, 15, 26) | line_pixels(28, 18, 28, 26)
                                     | line_pixels(16, 22, 18, 20) | line_pixels(16, 22, 18, 24)
                                     | line_pixels(27, 22, 25, 20) | line_pixels(27, 22, 25, 24)), (c, c)),
    }



if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_cur(os.path.join(OUT, "grabhand.cur"), from_art(GRAB_HAND), (15, 15))
    write_cur(os.path.join(OUT, "thincross.cur"), thin_cross(), (8, 8))
    write_cur(os.path.join(OUT, "pointhand.cur"), from_art(POINT_HAND), (6, 0))
    write_cur(os.path.join(OUT, "rotate.cur"), rotate_arrows(), (10, 10))
    for name, grid, hot_spot in view_cursors().values():
        write_cur(os.path.join(OUT, name), grid, hot_spot)
