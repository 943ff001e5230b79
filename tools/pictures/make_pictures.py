#!/usr/bin/env python3
"""Renders the programs' tool-bar, tab, button and tip pictures and the page
view's cursors from the Fluent UI System Icons (MIT licence, see
LICENSE-fluent-system-icons.txt beside this script), and draws the pictures of our own that ship beside the
programs: the gallery's starter pictures and the pointer program's pointer
pictures.

The rendered files are kept in the tree, so a build needs none of this. To
change a picture, edit the tables below and run, from the clone's top:

    apt-get install -y --no-install-recommends librsvg2-bin python3-pil
    npm install --prefix /tmp/fluent --no-audit --no-fund @fluentui/svg-icons@1.1.343
    /usr/bin/python3 tools/pictures/make_pictures.py /tmp/fluent/node_modules/@fluentui/svg-icons

Every picture but the cursors is opaque (the programs blit them, or key out
one colour): glyphs are drawn anti-aliased over the colour their window
shows around them, and the pixels the glyph does not touch get the
picture's key or background colour exactly.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFilter

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# One palette for every picture: a dark ink for the neutral commands and a
# few accents that group the commands by what they do.
INK = (45, 50, 60)
BLUE = (0, 95, 184)
RED = (196, 43, 28)
GREEN = (16, 124, 16)
ORANGE = (202, 80, 16)
PURPLE = (120, 80, 180)
TEAL = (0, 120, 128)
PINK = (190, 50, 150)
GOLD = (200, 140, 0)
WHITE = (255, 255, 255)

KEY_GREY = (192, 192, 192)  # the tool bars' transparent colour
BUTTON_FACE = (240, 240, 240)  # what the tool bars show around a picture
DESK_TITLE = (78, 192, 255)  # the desk bar's title row
DESK_PANE = (211, 237, 254)  # the desk bar's tab and tip ground


class Glyphs:
    """Fluent glyphs by name, rendered at a size as an alpha mask."""

    def __init__(self, root):
        self.root = os.path.join(root, "icons")
        if not os.path.isdir(self.root):
            sys.exit("no icons folder in %s" % root)
        self.tmp = tempfile.mkdtemp(prefix="qv-glyphs-")

    def path(self, name, size, style):
        # The design closest in size to the picture, from below first: small
        # designs keep their strokes on whole pixels.
        sizes = sorted([10, 12, 16, 20, 24, 28, 32, 48], key=lambda s: (s < size and size - s > 4, abs(s - size)))
        for s in sizes:
            p = os.path.join(self.root, "%s_%d_%s.svg" % (name, s, style))
            if os.path.exists(p):
                return p
        sys.exit("no glyph %s (%s)" % (name, style))

    def mask(self, name, size, style="regular"):
        src = self.path(name, size, style)
        out = os.path.join(self.tmp, "%s_%d_%s.png" % (name, size, style))
        # A design made for this size is drawn as it is: its strokes lie on
        # whole pixels. Another is drawn four times larger and averaged down.
        native = src.endswith("_%d_%s.svg" % (size, style))
        scale = 1 if native else 4
        subprocess.run(["rsvg-convert", "-w", str(size * scale), "-h", str(size * scale), "-o", out, src],
                       check=True)
        im = Image.open(out).convert("RGBA")
        if scale != 1:
            im = im.resize((size, size), Image.BOX)
        # Thin diagonal strokes come out as half-covered pixels, too faint on
        # a tool bar: the coverage is raised on a curve that keeps full and
        # empty pixels as they are.
        return im.getchannel("A").point(lambda a: int(255 * (a / 255) ** 0.55 + 0.5))

    def has(self, name, style):
        return any(os.path.exists(os.path.join(self.root, "%s_%d_%s.svg" % (name, s, style)))
                   for s in (16, 20, 24))


def ink(mask, colour):
    """The glyph in one colour, with the mask as its alpha."""
    im = Image.new("RGBA", mask.size, colour + (255,))
    im.putalpha(mask)
    return im


def flatten(im, ground, key=None):
    """An opaque picture: the image over the ground colour; where a key
    colour is given, pixels the glyph barely touches become exactly the key,
    and no other pixel is left equal to it."""
    out = Image.new("RGB", im.size, ground)
    out.paste(im, (0, 0), im)
    if key is None:
        return out
    alpha = im.getchannel("A")
    px, pa = out.load(), alpha.load()
    for y in range(im.size[1]):
        for x in range(im.size[0]):
            if pa[x, y] < 48:
                px[x, y] = key
            elif px[x, y] == key:
                r, g, b = key
                px[x, y] = (r, g, max(0, b - 1))
    return out


def save_bmp(im, rel):
    path = os.path.join(TOP, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.convert("RGB").save(path, "BMP")


def save_png(im, rel):
    path = os.path.join(TOP, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.save(path, "PNG", optimize=True)


def glyph_cell(g, entry, width, height, hot=False, glyph_size=None):
    """One tool-bar cell: the glyph centred on a transparent cell."""
    name, colour = entry[0], entry[1]
    style = entry[2] if len(entry) > 2 else "regular"
    size = glyph_size or min(width, height)
    # A button under the pointer shows the filled form of its glyph, but for
    # outline shapes, whose filled form is another command's picture.
    if hot and style == "regular" and not (len(entry) > 3 and entry[3] == "outline") and g.has(name, "filled"):
        style = "filled"
    cell = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    glyph = ink(g.mask(name, size, style), colour)
    cell.paste(glyph, ((width - size) // 2, (height - size) // 2), glyph)
    return cell


def strip(g, specs, width=16, height=16, hot=False, glyph_size=None):
    """A tool-bar strip, one cell per command, light grey as the key."""
    im = Image.new("RGBA", (width * len(specs), height), (0, 0, 0, 0))
    for i, entry in enumerate(specs):
        cell = glyph_cell(g, entry, width, height, hot, glyph_size)
        im.paste(cell, (i * width, 0), cell)
    # The glyphs' soft edges are laid over the face the bar shows, then the
    # untouched pixels become the key.
    over = Image.new("RGBA", im.size, BUTTON_FACE + (255,))
    over.alpha_composite(im)
    over.putalpha(im.getchannel("A"))
    return flatten(over, BUTTON_FACE, KEY_GREY)


def on_ground(g, entry, width, height, ground, hot=False, glyph_size=None):
    cell = glyph_cell(g, entry, width, height, hot, glyph_size)
    return flatten(cell, ground)


# The floating drawing tool bar, in the order of its buttons' commands.
DRAW_TOOLS = [
    ("whiteboard", BLUE),  # open the electronic whiteboard
    ("desktop_edit", BLUE),  # switch between the windows and drawing
    ("cursor", INK),  # select
    ("pen", BLUE),  # pencil
    ("shapes", PURPLE),  # shape recognition
    ("paint_brush", ORANGE),  # brush and highlighter
    ("arrow_up_right", INK),  # straight lines and arrows
    ("arrow_trending", INK),  # polyline
    ("rectangle_landscape", TEAL, "regular", "outline"),  # rectangle
    ("oval", TEAL, "regular", "outline"),  # ellipse
    ("rectangle_landscape", TEAL, "filled"),  # solid rectangle
    ("oval", TEAL, "filled"),  # solid ellipse
    ("text_t", INK),  # text
    ("image", GREEN),  # picture
    ("eraser", PINK),  # eraser
    ("delete", RED),  # clear all
    ("keyboard", INK),  # shortcut keys
]
BOARD = [
    ("save", BLUE),  # save the screen drawing to the board
    ("arrow_export", GREEN),  # export the page as a picture
    ("arrow_undo", INK),
    ("arrow_redo", INK),
]
LINE_FORMAT = [
    ("line_thickness", INK),  # line width
    ("line_horizontal_1_dashes", INK),  # line type
    ("transparency_square", INK),  # transparency of the screen drawing
]
ATTENTION1 = [
    ("flashlight", GOLD),  # spotlight
    ("panel_left_contract", RED),  # curtain
    ("keyboard", BLUE),  # on-screen keyboard
    ("clock", BLUE),  # desktop clock
    ("arrow_up_left", RED, "filled"),  # arrow pointer
]
ATTENTION2 = [
    ("desktop_off", INK),  # blank screen
    ("search", BLUE),  # magnifier
    ("full_screen_maximize", BLUE),  # full-screen zoom
    ("screenshot", GREEN),  # screen capture
]
FONT_BAR = [
    ("text_font", INK),
    ("text_font_size", INK),
    ("text_bold", INK),
    ("text_italic", INK),
    ("text_underline", INK),
    ("text_align_left", INK),
    ("text_align_center", INK),
    ("text_align_right", INK),
]

# The desk bar's panes, by tab.
DESK_TABS = {
    "icon_timer": ("timer", ORANGE),
    "icon_hotkeys": ("keyboard", RED),
    "icon_navigator": ("whiteboard", GREEN),
    "icon_quick_launch": ("rocket", PURPLE),
    "icon_music": ("music_note_2", BLUE),
    "icon_monitor": ("desktop_arrow_right", INK),
    "icon_pointer": ("cursor_click", GOLD),
}
# The pictures of the desk bar's tips that no tab already has.
TIPS = {
    "keys": ("keyboard", INK),
    "draw": ("pen", RED),
    "spotlight": ("flashlight", GOLD),
    "curtain": ("panel_left_contract", RED),
    "magnifier": ("search", BLUE),
    "zoom": ("full_screen_maximize", BLUE),
    "monitors": ("desktop_arrow_right", INK),
    "introduction": ("info", BLUE),
}
NAV_BARS = {
    "navigator": [("slide_add", GREEN), ("delete", RED), ("rename", INK), ("paint_bucket", ORANGE),
                  ("arrow_export", BLUE)],
    "tasks": [("document_add", GREEN), ("globe_add", BLUE), ("delete", RED), ("arrow_up", INK), ("arrow_down", INK)],
    "music": [("music_note_2", GREEN), ("delete", RED), ("arrow_up", INK), ("arrow_down", INK)],
}


def shape_cell(kind, style):
    """One of the icon editor's shape tools, 16 x 15: an outline, a fill with
    an outline, or a fill alone."""
    def draw(d, s):
        box = (2 * s, 3 * s, 14 * s - 1, 12 * s - 1)
        fill = {"outline": None, "filled": (140, 185, 235, 255), "solid": BLUE + (255,)}[style]
        line = INK + (255,) if style != "solid" else None
        width = s if style != "solid" else 0
        if kind == "line":
            d.line([(2 * s, 12 * s), (13 * s, 3 * s)], fill=INK + (255,), width=int(1.5 * s))
        elif kind == "rect":
            d.rectangle(box, fill=fill, outline=line, width=width)
        elif kind == "ellipse":
            d.ellipse(box, fill=fill, outline=line, width=width)
        else:
            d.rounded_rectangle(box, radius=3 * s, fill=fill, outline=line, width=width)
    return supersampled((16, 15), draw)


def icon_editor_strip(g):
    """The icon editor's tool bar, in the order of its commands: copy, paste,
    clear, pencil, fill, colour picker, line, then the shapes as outlines,
    filled with an outline and solid."""
    cells = [glyph_cell(g, entry, 16, 15, glyph_size=16) for entry in (
        ("copy", INK), ("clipboard_paste", INK), ("delete", RED), ("edit", BLUE), ("paint_bucket", ORANGE),
        ("eyedropper", PURPLE))]
    cells.append(shape_cell("line", "outline"))
    for style in ("outline", "filled", "solid"):
        for kind in ("rect", "ellipse", "round"):
            cells.append(shape_cell(kind, style))
    im = Image.new("RGBA", (16 * len(cells), 15), (0, 0, 0, 0))
    for i, cell in enumerate(cells):
        im.paste(cell, (i * 16, 0), cell)
    over = Image.new("RGBA", im.size, BUTTON_FACE + (255,))
    over.alpha_composite(im)
    over.putalpha(im.getchannel("A"))
    return flatten(over, BUTTON_FACE, KEY_GREY)


def font_types(g):
    """The font list's two marks, 15 x 15 each on white: a scalable
    (TrueType) face, and any other face (a printer's or a raster font)."""
    im = Image.new("RGBA", (30, 15), (0, 0, 0, 0))
    back = ink(g.mask("text_t", 12, "filled"), (150, 150, 150))
    front = ink(g.mask("text_t", 12, "filled"), BLUE)
    im.paste(back, (0, 0), back)
    im.paste(front, (3, 3), front)
    printer = ink(g.mask("print", 16, "regular"), INK)
    im.paste(printer.crop((0, 0, 15, 15)), (15, 0), printer.crop((0, 0, 15, 15)))
    return flatten(im, WHITE, WHITE)


def desk_tab_icon(g, entry):
    """A 23 x 23 tab picture: the glyph on a white tile with a coloured rim,
    drawn over the tab's own ground so it sits on every tab state."""
    scale = 4
    big = Image.new("RGBA", (23 * scale, 23 * scale), DESK_PANE + (255,))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle((1 * scale, 1 * scale, 22 * scale - 1, 22 * scale - 1), radius=5 * scale,
                        fill=WHITE, outline=entry[1], width=scale)
    tile = big.resize((23, 23), Image.LANCZOS)
    glyph = ink(g.mask(entry[0], 16, "regular"), entry[1])
    tile.paste(glyph, (4, 4), glyph)
    return tile.convert("RGB")


def glass_close(g):
    """The 48 x 48 close button of the spotlight and the curtain: a red disc
    with a white cross, on the black around it."""
    scale = 4
    big = Image.new("RGBA", (48 * scale, 48 * scale), (0, 0, 0, 255))
    d = ImageDraw.Draw(big)
    d.ellipse((3 * scale, 3 * scale, 45 * scale, 45 * scale), fill=RED, outline=(235, 235, 235), width=2 * scale)
    im = big.resize((48, 48), Image.LANCZOS)
    cross = ink(g.mask("dismiss", 24, "filled"), WHITE)
    im.paste(cross, (12, 12), cross)
    return im.convert("RGB")


def tips_header():
    """The tips dialog's header band: a soft blue gradient with a light bulb
    at its left."""
    im = Image.new("RGB", (180, 24))
    for x in range(180):
        t = x / 179
        c = tuple(int(a + (b - a) * t) for a, b in zip((150, 200, 255), (245, 250, 255)))
        for y in range(24):
            im.putpixel((x, y), c)
    return im


def arrow_style(start, end):
    """A 64 x 22 arrow-style picture: a line across the middle with its ends,
    black on white."""
    scale = 4
    im = Image.new("RGB", (64 * scale, 22 * scale), WHITE)
    d = ImageDraw.Draw(im)
    cy = 11 * scale

    def head(kind, tip, direction):
        # direction +1: the head points right at x = tip; -1 points left.
        def pt(dx, dy):
            return (tip - direction * dx * scale, cy + dy * scale)
        if kind == "triangle":
            d.polygon([pt(0, 0), pt(9, -4.5), pt(9, 4.5)], fill=(0, 0, 0))
        elif kind == "large":
            d.polygon([pt(0, 0), pt(12, -7), pt(12, 7)], fill=(0, 0, 0))
        elif kind == "open":
            d.line([pt(9, -6), pt(0, 0), pt(9, 6)], fill=(0, 0, 0), width=2 * scale, joint="curve")
        elif kind == "diamond":
            d.polygon([pt(0, 0), pt(6, -5), pt(12, 0), pt(6, 5)], fill=(0, 0, 0))
        elif kind == "circle":
            c = pt(5, 0)
            d.ellipse((c[0] - 4.5 * scale, cy - 4.5 * scale, c[0] + 4.5 * scale, cy + 4.5 * scale), fill=(0, 0, 0))

    d.rectangle((4 * scale, cy - 1.5 * scale, 60 * scale, cy + 1.5 * scale), fill=(0, 0, 0))
    if start:
        head(start, 2 * scale, -1)
    if end:
        head(end, 62 * scale, 1)
    return im.resize((64, 22), Image.LANCZOS)


def supersampled(size, draw, scale=4):
    big = Image.new("RGBA", (size[0] * scale, size[1] * scale), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), scale)
    return big.resize(size, Image.LANCZOS)


def pointer_arrow(fill, rim, n):
    """A 48 x 48 pointer picture of a large arrow whose tip is at (n, n)."""
    def draw(d, s):
        pts = [(0, 0), (0, 30), (8, 23), (14, 36), (20, 33), (14, 21), (25, 21)]
        d.polygon([((x + n) * s, (y + n) * s) for x, y in pts], fill=fill + (255,), outline=rim + (255,), width=2 * s)
    return supersampled((48, 48), draw)


def pointer_pen(n):
    """A pen pointer: a pencil lying from its tip at (n, n) down to the right."""
    def draw(d, s):
        def p(x, y):
            return ((x + n) * s, (y + n) * s)
        d.polygon([p(0, 0), p(4, 12), p(12, 4)], fill=(245, 210, 150, 255), outline=(60, 40, 20, 255), width=s)
        d.polygon([p(0, 0), p(1.6, 4.8), p(4.8, 1.6)], fill=(40, 40, 40, 255))
        d.polygon([p(4, 12), p(12, 4), p(36, 28), p(28, 36)], fill=(230, 80, 40, 255), outline=(90, 30, 10, 255),
                  width=s)
        d.polygon([p(28, 36), p(36, 28), p(41, 33), p(33, 41)], fill=(240, 150, 170, 255),
                  outline=(90, 30, 10, 255), width=s)
    return supersampled((48, 48), draw)


def tool_cursor_pen():
    """The 24 x 24 picture drawn into the corner of the page view's tool
    cursors: a pen whose tip is the pixel (0, 0), the cursor's hot spot.
    The cursor is cut out of a white ground, so the pen has no white and no
    soft edge."""
    def draw(d, s):
        def p(x, y):
            return (x * s, y * s)
        d.polygon([p(0, 0), p(2, 6.5), p(6.5, 2)], fill=(245, 210, 150, 255), outline=(40, 30, 20, 255), width=s)
        d.polygon([p(0, 0), p(1, 3), p(3, 1)], fill=(30, 30, 30, 255))
        d.polygon([p(2, 6.5), p(6.5, 2), p(19, 14.5), p(14.5, 19)], fill=BLUE + (255,), outline=(10, 30, 70, 255),
                  width=s)
        d.polygon([p(14.5, 19), p(19, 14.5), p(22, 17.5), p(17.5, 22)], fill=(240, 150, 170, 255),
                  outline=(90, 30, 10, 255), width=s)
    im = supersampled((24, 24), draw, 8)
    px = im.load()
    for y in range(24):
        for x in range(24):
            r, g, b, a = px[x, y]
            px[x, y] = (min(r, 250), min(g, 250), min(b, 250), 255) if a >= 128 else (0, 0, 0, 0)
    px[0, 0] = (30, 30, 30, 255)
    return im


def bgra_rows(im):
    """The pixels of an RGBA picture as a 32-bit bitmap holds them: rows
    bottom up, each pixel blue, green, red, alpha."""
    w, h = im.size
    px = im.load()
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            rows += bytes((b, g, r, a))
    return rows


def write_ico(im, rel):
    """A 32-bit icon of one image, rows bottom up, with an empty mask: the
    alpha says what is drawn."""
    w, h = im.size
    rows = bgra_rows(im)
    mask = bytes(((w + 31) // 32) * 4 * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + rows + mask
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 22)
    path = os.path.join(TOP, rel)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + entry + image)


def pointer_ring(colour):
    """A ring with a dot, centred on the pointer."""
    def draw(d, s):
        d.ellipse((4 * s, 4 * s, 44 * s, 44 * s), outline=colour + (255,), width=5 * s)
        d.ellipse((20 * s, 20 * s, 28 * s, 28 * s), fill=colour + (255,))
    return supersampled((48, 48), draw)


def pointer_cross(colour):
    """Cross hairs centred on the pointer."""
    def draw(d, s):
        d.ellipse((8 * s, 8 * s, 40 * s, 40 * s), outline=colour + (255,), width=3 * s)
        for a, b in (((24, 2), (24, 18)), ((24, 30), (24, 46)), ((2, 24), (18, 24)), ((30, 24), (46, 24))):
            d.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=colour + (255,), width=3 * s)
        d.ellipse((22 * s, 22 * s, 26 * s, 26 * s), fill=colour + (255,))
    return supersampled((48, 48), draw)


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gallery_pictures():
    """The starter gallery: 96 x 96 pictures of our own, in three folders."""
    size = (96, 96)
    out = {}

    def arrow(colour, turn):
        def draw(d, s):
            pts = [(8, 38), (52, 38), (52, 18), (88, 48), (52, 78), (52, 58), (8, 58)]
            c = 48
            a = math.radians(turn)
            rot = [((c + (x - c) * math.cos(a) - (y - c) * math.sin(a)) * s,
                    (c + (x - c) * math.sin(a) + (y - c) * math.cos(a)) * s) for x, y in pts]
            d.polygon(rot, fill=colour + (255,), outline=tuple(int(v * 0.6) for v in colour) + (255,), width=2 * s)
        return supersampled(size, draw)

    out["Arrows/arrow_right_red.png"] = arrow(RED, 0)
    out["Arrows/arrow_left_blue.png"] = arrow(BLUE, 180)
    out["Arrows/arrow_up_green.png"] = arrow(GREEN, -90)
    out["Arrows/arrow_down_orange.png"] = arrow(ORANGE, 90)

    def tick(d, s):
        d.line([(14 * s, 52 * s), (38 * s, 76 * s), (84 * s, 22 * s)], fill=GREEN + (255,), width=14 * s,
               joint="curve")

    def cross(d, s):
        d.line([(18 * s, 18 * s), (78 * s, 78 * s)], fill=RED + (255,), width=14 * s)
        d.line([(78 * s, 18 * s), (18 * s, 78 * s)], fill=RED + (255,), width=14 * s)

    def question(d, s):
        d.ellipse((6 * s, 6 * s, 90 * s, 90 * s), fill=BLUE + (255,))
        d.arc((30 * s, 18 * s, 66 * s, 52 * s), 180, 80, fill=WHITE + (255,), width=9 * s)
        d.line([(56 * s, 48 * s), (48 * s, 56 * s), (48 * s, 62 * s)], fill=WHITE + (255,), width=9 * s)
        d.ellipse((42 * s, 68 * s, 54 * s, 80 * s), fill=WHITE + (255,))

    def exclamation(d, s):
        d.polygon([(48 * s, 6 * s), (92 * s, 86 * s), (4 * s, 86 * s)], fill=GOLD + (255,),
                  outline=(120, 80, 0, 255), width=3 * s)
        d.rectangle((43 * s, 30 * s, 53 * s, 62 * s), fill=(30, 30, 30, 255))
        d.ellipse((42 * s, 68 * s, 54 * s, 80 * s), fill=(30, 30, 30, 255))

    out["Marks/tick.png"] = supersampled(size, tick)
    out["Marks/cross.png"] = supersampled(size, cross)
    out["Marks/question.png"] = supersampled(size, question)
    out["Marks/attention.png"] = supersampled(size, exclamation)

    def star(colour, inner):
        def draw(d, s):
            d.polygon([(x * s, y * s) for x, y in star_points(48, 52, 44, inner)], fill=colour + (255,),
                      outline=tuple(int(v * 0.6) for v in colour) + (255,), width=2 * s)
        return supersampled(size, draw)

    def bubble(colour, tail_left):
        def draw(d, s):
            d.rounded_rectangle((4 * s, 10 * s, 92 * s, 66 * s), radius=16 * s, fill=WHITE + (255,),
                                outline=colour + (255,), width=4 * s)
            tail = [(22, 62), (16, 88), (42, 64)] if tail_left else [(74, 62), (80, 88), (54, 64)]
            d.polygon([(x * s, y * s) for x, y in tail], fill=WHITE + (255,), outline=colour + (255,))
            d.line([(x * s, y * s) for x, y in tail], fill=colour + (255,), width=4 * s)
            # Cover the rim between the tail and the bubble.
            a, b = (24, 63), (40, 63)
            if not tail_left:
                a, b = (56, 63), (72, 63)
            d.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=WHITE + (255,), width=4 * s)
            for i in range(3):
                x = 30 + i * 18
                d.ellipse(((x - 4) * s, 34 * s, (x + 4) * s, 42 * s), fill=colour + (255,))
        return supersampled(size, draw)

    out["Stars and Bubbles/star_gold.png"] = star(GOLD, 18)
    out["Stars and Bubbles/star_red.png"] = star(RED, 18)
    out["Stars and Bubbles/burst.png"] = supersampled(size, lambda d, s: d.polygon(
        [(x * s, y * s) for x, y in star_points(48, 48, 46, 30, 12)], fill=ORANGE + (255,)))
    out["Stars and Bubbles/speech_left.png"] = bubble(BLUE, True)
    out["Stars and Bubbles/speech_right.png"] = bubble(INK, False)
    return out


# --- The pointer program's live-zoom tool bar and its menus ---------------

# The bar's buttons, in the order of its tool-bar resource (332): Zoom Out,
# Zoom In, Live Draw, Pointer, Menu, Close.
LIVE_ZOOM_BAR = [
    ("zoom_out", BLUE),
    ("zoom_in", BLUE),
    ("pen", ORANGE),  # live draw
    ("cursor_click", GOLD),  # the pointer effect
    ("navigation", INK),  # the program's menu
    ("dismiss_circle", RED),  # close the zoom and the bar
]
# The menu commands, in the order of the menu pictures' list (331): the zoom
# modes, the pointer kinds, then the program's own commands.
LIVE_ZOOM_MENUS = [
    ("full_screen_maximize", BLUE),  # full screen
    ("window", BLUE),  # window
    ("search", BLUE),  # lens
    ("cursor", RED, "filled"),  # picture pointer
    ("highlight", GOLD),  # highlight mouse movements
    ("flashlight", GOLD),  # spotlight
    ("settings", INK),  # settings
    ("globe", BLUE),  # web site
    ("table_simple", TEAL),  # edition comparison
    ("arrow_sync", GREEN),  # check for upgrade
    ("question_circle", BLUE),  # help contents
    ("info", BLUE),  # about
    ("arrow_exit", RED),  # exit
]


def alpha_strip(g, specs, size):
    """A strip of glyphs with their coverage as alpha, for a 32-bit bitmap:
    each glyph's pixels carry its colour, the rest is the button face at
    alpha 0."""
    im = Image.new("RGBA", (size * len(specs), size), BUTTON_FACE + (0,))
    for i, entry in enumerate(specs):
        cell = glyph_cell(g, entry, size, size)
        solid = Image.new("RGBA", cell.size, BUTTON_FACE + (0,))
        px, pc = solid.load(), cell.load()
        for y in range(size):
            for x in range(size):
                if pc[x, y][3]:
                    px[x, y] = pc[x, y]
        im.paste(solid, (i * size, 0))
    return im


def save_bmp32(im, rel):
    """A 32-bit bitmap with straight alpha, rows bottom up."""
    w, h = im.size
    rows = bgra_rows(im)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    path = os.path.join(TOP, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows)


def live_zoom_pictures(g):
    """The live-zoom tool bar's 24 x 24 pictures (332) and its menus' 16 x 16
    pictures (335), both with alpha, and the opaque 16 x 16 set of every
    command for systems that cannot blend (330)."""
    lz = "pointer/res/toolbar/"
    save_bmp32(alpha_strip(g, LIVE_ZOOM_BAR, 24), lz + "livezoom24.bmp")
    save_bmp32(alpha_strip(g, LIVE_ZOOM_MENUS, 16), lz + "menus16.bmp")
    save_bmp(strip(g, LIVE_ZOOM_BAR + LIVE_ZOOM_MENUS), lz + "all16.bmp")
# --- the page view's cursors ---
# 32 x 32 colour cursors with a one-bit edge: a glyph in its tool-bar colour
# inside a white rim, so it shows on the white page and on a dark desktop
# alike. Pixels are either drawn or not (the X server's cursor shows no soft
# edge on every display); the glyph's own edges are softened into the rim.
# A drawing tool's cursor is a small black cross, whose centre is the hot
# spot and where the tool puts its point, with the tool's glyph below right.

CURSOR = 32
CROSS_AT = 7


def rimmed(mask, colour, size=CURSOR, at=(0, 0)):
    """The glyph's mask placed at `at` on a cursor, in the colour, inside a
    one-pixel white rim."""
    glyph = Image.new("L", (size, size), 0)
    glyph.paste(mask, at)
    rim = glyph.filter(ImageFilter.MaxFilter(3))
    im = Image.new("RGBA", (size, size), WHITE + (0,))
    im.putalpha(rim.point(lambda a: 255 if a >= 96 else 0))
    coloured = Image.new("RGBA", (size, size), colour + (255,))
    coloured.putalpha(glyph)
    white = Image.new("RGBA", (size, size), WHITE + (255,))
    white.alpha_composite(coloured)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(white, (0, 0), im)
    return out


def over(base, top):
    """`top`'s drawn pixels over `base`."""
    out = base.copy()
    out.paste(top, (0, 0), top.getchannel("A"))
    return out


def cursor_cross(c=CROSS_AT, arm=6):
    """One-pixel black lines crossing at (c, c), arm pixels each way, in a
    white rim."""
    mask = Image.new("L", (CURSOR, CURSOR), 0)
    d = ImageDraw.Draw(mask)
    d.line([(c - arm, c), (c + arm, c)], fill=255)
    d.line([(c, c - arm), (c, c + arm)], fill=255)
    return rimmed(mask, (0, 0, 0))


def mark_hot_spot(im, hot):
    """Where the hot spot falls on no drawn pixel (the hole of a lens or a
    ring), a black dot in a white rim shows the point."""
    if im.getpixel(hot)[3]:
        return im
    mask = Image.new("L", (CURSOR, CURSOR), 0)
    mask.putpixel(hot, 255)
    return over(im, rimmed(mask, (0, 0, 0)))


def stroke_mask(draw, size=16, scale=8):
    """A mask drawn by `draw(d, s)` with Fluent's 1.5-pixel stroke at 16."""
    big = Image.new("L", (size * scale, size * scale), 0)
    draw(ImageDraw.Draw(big), scale)
    return big.resize((size, size), Image.BOX).point(lambda a: int(255 * (a / 255) ** 0.55 + 0.5))


def bezier_points(p0, p1, p2, p3, s, steps=48):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append(((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]) * s,
                    (u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]) * s))
    return pts


def curve_line(d, s, pts):
    d.line(pts, fill=255, width=int(1.5 * s), joint="curve")
    for x, y in (pts[0], pts[-1]):
        r = 0.75 * s
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)


# Lines and curves Fluent has no glyph for, drawn with its stroke.
def line_glyph(d, s):
    curve_line(d, s, [(2 * s, 14 * s), (14 * s, 2 * s)])


def bezier_glyph(d, s):
    curve_line(d, s, bezier_points((1.5, 14), (1.5, 1), (14.5, 15), (14.5, 2), s))


def closed_bezier_glyph(d, s):
    pts = bezier_points((2, 9), (0.5, -2), (17, 1), (14, 9), s) + bezier_points((14, 9), (12, 15.5), (3, 15.5),
                                                                               (2, 9), s)
    d.line(pts + pts[1:2], fill=255, width=int(1.5 * s), joint="curve")


def s_curve_glyph(d, s):
    curve_line(d, s, bezier_points((1.5, 14), (11, 14), (5, 2), (14.5, 2), s))


def tool_cursor(g, glyph, colour, style="regular"):
    """The cross with a 16-pixel glyph below right of it; hot spot the
    cross's centre."""
    mask = stroke_mask(glyph) if callable(glyph) else g.mask(glyph, 16, style)
    return over(cursor_cross(), rimmed(mask, colour, at=(14, 14))), (CROSS_AT, CROSS_AT)


def centred_cursor(g, name, colour, size, hot, style="regular"):
    """A glyph whose centre is the hot spot."""
    at = (hot[0] - size // 2 + 1, hot[1] - size // 2 + 1) if size % 2 == 0 else (hot[0] - size // 2,
                                                                                 hot[1] - size // 2)
    return mark_hot_spot(rimmed(g.mask(name, size, style), colour, at=at), hot), hot


def pointing_cursor(g, name, colour, size, tip_of, hot, style="regular"):
    """A glyph moved so that the pixel it points with lands on the hot spot;
    `tip_of` picks that pixel from the glyph's drawn pixels."""
    mask = g.mask(name, size, style)
    px = mask.load()
    drawn = [(x, y) for y in range(size) for x in range(size) if px[x, y] >= 128]
    tx, ty = tip_of(drawn)
    return rimmed(mask, colour, at=(hot[0] - tx, hot[1] - ty)), hot


def closed_hand_cursor(g, colour, hot):
    """Fluent's open hand with its fingers curled in (the top of the glyph
    pressed down), the palm's middle on the hot spot."""
    hand = g.mask("hand_left", 28, "filled")
    fingers = hand.crop((0, 2, 28, 14)).resize((28, 6), Image.BOX)
    mask = Image.new("L", (28, 20), 0)
    mask.paste(fingers, (0, 0))
    mask.paste(hand.crop((0, 14, 28, 28)), (0, 6))
    return mark_hot_spot(rimmed(mask, colour, at=(hot[0] - 13, hot[1] - 9)), hot), hot


def view_cursors(g):
    """The page view's tool and hover cursors by resource id: (file, picture,
    hot spot)."""
    top_left = lambda drawn: min(drawn, key=lambda p: (p[1], p[0]))
    bottom_left = lambda drawn: max(drawn, key=lambda p: (p[1] - p[0], -p[0]))
    c = "engine/res/cursors/"
    table = {
        28177: ("editpoint", tool_cursor(g, "circle_small", BLUE, "filled")),
        28178: ("deletepoint", tool_cursor(g, "subtract_circle", RED)),
        28197: ("placeitem", tool_cursor(g, "toolbox", PURPLE)),
        28225: ("move", centred_cursor(g, "arrow_move", INK, 24, (15, 15))),
        28230: ("moving", centred_cursor(g, "arrow_move", BLUE, 24, (15, 15), "filled")),
        28251: ("thincross", (over(cursor_cross(8, 8), Image.new("RGBA", (CURSOR, CURSOR))), (8, 8))),
        # The pen writes with its tip, bottom left.
        28285: ("pen", pointing_cursor(g, "pen", BLUE, 24, bottom_left, (1, 30))),
        28293: ("box", tool_cursor(g, "rectangle_landscape", TEAL)),
        28303: ("rotate", centred_cursor(g, "arrow_rotate_clockwise", INK, 20, (10, 10))),
        28309: ("text", tool_cursor(g, "text_t", INK)),
        28313: ("link", tool_cursor(g, "link", BLUE)),
        28322: ("ellipse", tool_cursor(g, "oval", TEAL)),
        28342: ("polygon", tool_cursor(g, "pentagon", TEAL)),
        28343: ("closedbezier", tool_cursor(g, closed_bezier_glyph, TEAL)),
        28344: ("line", tool_cursor(g, line_glyph, INK)),
        28345: ("bezier", tool_cursor(g, bezier_glyph, INK)),
        28346: ("polyline", tool_cursor(g, "arrow_trending", INK)),
        28354: ("pointhand", pointing_cursor(g, "hand_point", INK, 24, top_left, (6, 0), "filled")),
        # The hand that grabs the page, and the same hand moving it.
        28356: ("grabhand", closed_hand_cursor(g, INK, (15, 15))),
        28357: ("panning", closed_hand_cursor(g, BLUE, (15, 15))),
        28371: ("zoombox", pointing_cursor(g, "zoom_in", BLUE, 24, lambda d: (10, 10), (10, 10), "filled")),
        28372: ("zoomarmed", pointing_cursor(g, "zoom_in", INK, 24, lambda d: (10, 10), (10, 10))),
        29000: ("anchor", tool_cursor(g, "diamond", ORANGE, "filled")),
        29001: ("port", tool_cursor(g, "plug_connected", GREEN)),
        29002: ("spot", centred_cursor(g, "point_scan", GREEN, 16, (CROSS_AT, CROSS_AT))),
        29003: ("scurve", tool_cursor(g, s_curve_glyph, INK)),
        29004: ("dimline", tool_cursor(g, "ruler", INK)),
        # The eraser rubs out what lies under its lower left corner.
        347: ("whiteboard/res/view/eraser", pointing_cursor(g, "eraser", PINK, 24, bottom_left, (2, 29),
                                                                    "filled")),
    }
    out = {}
    for cid, (name, (im, hot)) in table.items():
        rel = (name if "/" in name else c + name) + ".cur"
        out[cid] = (rel, mark_hot_spot(im, hot), hot)
    return out


def write_cur(im, hot, rel):
    """A one-image 32-bit cursor: colour rows with alpha, then the AND mask
    (for displays that ignore alpha), both bottom row first."""
    w, h = im.size
    px = im.load()
    rows = bytearray()
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = 0
        for x in range(w):
            r, g, b, a = px[x, y]
            rows += bytes((b, g, r, a)) if a else bytes(4)
            bits = (bits << 1) | (0 if a else 1)
        mask += bits.to_bytes(w // 8, "big") + bytes((-(w // 8)) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = header + rows + mask
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, hot[0], hot[1], len(image), 22)
    path = os.path.join(TOP, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 2, 1) + entry + image)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    g = Glyphs(sys.argv[1])

    dt = "whiteboard/res/drawtoolbar/"
    for name, specs, hot in (("tools", DRAW_TOOLS, True), ("board", BOARD, True), ("format", LINE_FORMAT, True),
                             ("attention1", ATTENTION1, True), ("attention2", ATTENTION2, True)):
        save_bmp(strip(g, specs), dt + name + ".bmp")
        if hot:
            save_bmp(strip(g, specs, hot=True), dt + name + "_hot.bmp")
    save_bmp(strip(g, FONT_BAR, 16, 15, glyph_size=16), dt + "fontbar.bmp")
    for name, start, end in (("plain", None, None), ("diamond", None, "diamond"), ("open", None, "open"),
                             ("large", None, "large"), ("triangle", None, "triangle"),
                             ("triangles", "triangle", "triangle"), ("diamonds", "diamond", "diamond"),
                             ("opens", "open", "open"), ("circle", "circle", "large")):
        save_bmp(arrow_style(start, end), dt + "arrow_%s.bmp" % name)

    db = "whiteboard/res/deskbar/"
    for name, entry in DESK_TABS.items():
        save_bmp(desk_tab_icon(g, entry), db + name + ".bmp")
    title_ink = (10, 50, 110)
    for name, glyph, w, h, size in (("exit", "dismiss", 16, 16, 16), ("to_tray", "arrow_minimize", 16, 16, 16),
                                    ("dock_top", "arrow_up", 12, 10, 10), ("dock_bottom", "arrow_down", 12, 10, 10),
                                    ("dock_left", "arrow_left", 12, 10, 10),
                                    ("dock_right", "arrow_right", 12, 10, 10)):
        save_bmp(on_ground(g, (glyph, title_ink, "filled"), w, h, DESK_TITLE, glyph_size=size), db + name + ".bmp")
        save_bmp(on_ground(g, (glyph, WHITE, "filled"), w, h, DESK_TITLE, glyph_size=size), db + name + "_hot.bmp")
    save_bmp(on_ground(g, ("whiteboard", WHITE, "filled"), 18, 18, DESK_TITLE, glyph_size=16), db + "logo.bmp")

    tt = "whiteboard/res/tooltip/"
    for name, entry in TIPS.items():
        save_bmp(on_ground(g, entry, 24, 24, DESK_PANE), tt + name + ".bmp")

    nv = "whiteboard/res/navpanes/"
    for name, specs in NAV_BARS.items():
        save_bmp(strip(g, specs), nv + name + ".bmp")
        save_bmp(strip(g, specs, hot=True), nv + name + "_hot.bmp")
    # The play list's row picture keys out pure blue.
    save_bmp(on_ground(g, ("music_note_2", (30, 90, 200)), 16, 16, (0, 0, 255)), nv + "music_row.bmp")
    save_bmp(on_ground(g, ("play", GREEN, "filled"), 16, 16, (236, 233, 216)), nv + "play.bmp")
    save_bmp(on_ground(g, ("pause", BLUE, "filled"), 16, 16, (236, 233, 216)), nv + "pause.bmp")

    # The meeting timer's buttons load their pictures mapping light grey to
    # the button face.
    save_bmp(on_ground(g, ("play", GREEN, "filled"), 16, 16, KEY_GREY), "whiteboard/res/timer/start.bmp")
    save_bmp(on_ground(g, ("pause", RED, "filled"), 16, 16, KEY_GREY), "whiteboard/res/timer/break.bmp")
    save_bmp(glass_close(g), "whiteboard/res/ToolClose.bmp")
    header = tips_header()
    bulb = ink(g.mask("lightbulb_filament", 20, "regular"), GOLD)
    header.paste(bulb, (4, 2), bulb)
    save_bmp(header, "whiteboard/res/TipsHeader.bmp")

    write_ico(tool_cursor_pen(), "whiteboard/res/view/toolbase.ico")
    save_bmp(icon_editor_strip(g), "engine/res/bitmaps/icontools.bmp")
    save_bmp(font_types(g), "engine/res/bitmaps/fonttypes.bmp")

    for rel, im in gallery_pictures().items():
        save_png(im, "whiteboard/content/Gallery/" + rel)
    # The pointer program reads the hot spot from the name: "-n" puts the
    # point (n, n) of the picture on the pointer; no number centres it.
    pointers = {
        "arrow_red-2": pointer_arrow(RED, (255, 255, 255), 2),
        "arrow_yellow-2": pointer_arrow((255, 220, 0), (40, 40, 40), 2),
        "arrow_blue-2": pointer_arrow(BLUE, (255, 255, 255), 2),
        "pen-2": pointer_pen(2),
        "ring": pointer_ring(RED),
        "crosshair": pointer_cross(GREEN),
    }
    for name, im in pointers.items():
        save_png(im, "pointer/content/model/pointer/%s.png" % name)

    live_zoom_pictures(g)
    for rel, im, hot in view_cursors(g).values():
        write_cur(im, hot, rel)


if __name__ == "__main__":
    main()
