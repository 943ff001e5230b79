#!/usr/bin/env python3
"""Draws the two icon-editor cursors that no editing-view tool has: the fill
(a tipped paint pot, cursors/fill.cur) and the rounded rectangle
(cursors/roundbox.cur). The editor's other tools use the view's pen, line,
box and ellipse cursors and the eyedropper. The files are kept in the tree;
run this again only to change them."""
import os

from make_cursors import CROSS_AT, OUT, cross, line_pixels, polyline, with_rim, write_cur


def fill_pot():
    # A pot tipped to the right, paint running from its lip down to the hot
    # spot at the drop's tip.
    pot = polyline([(12, 8), (20, 2), (28, 10), (20, 16)], closed=True)
    pot |= line_pixels(12, 8, 10, 12) | line_pixels(20, 16, 14, 18) | line_pixels(10, 12, 14, 18)
    drop = line_pixels(6, 12, 6, 21) | {(x, y) for x in (5, 6, 7) for y in range(22, 28)} | {(6, 28)}
    return with_rim(pot | drop)


def round_box():
    l, t, r, b = 15, 16, 28, 25
    edge = line_pixels(l + 2, t, r - 2, t) | line_pixels(l + 2, b, r - 2, b)
    edge |= line_pixels(l, t + 2, l, b - 2) | line_pixels(r, t + 2, r, b - 2)
    edge |= {(l + 1, t + 1), (r - 1, t + 1), (l + 1, b - 1), (r - 1, b - 1)}
    return with_rim(cross() | edge)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_cur(os.path.join(OUT, "fill.cur"), fill_pot(), (6, 28))
    write_cur(os.path.join(OUT, "roundbox.cur"), round_box(), (CROSS_AT, CROSS_AT))
