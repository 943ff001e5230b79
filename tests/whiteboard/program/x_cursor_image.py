#!/usr/bin/python3
# Writes the pointer picture the X display shows now, as the X server holds
# it: "width height xhot yhot", then one ARGB pixel per line in hex, rows
# from the top. The file appears whole (written beside it, then renamed).
import ctypes
import os
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def main(out):
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return 1
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        return 1
    c = image.contents
    lines = ["%d %d %d %d" % (c.width, c.height, c.xhot, c.yhot)]
    lines += ["%08x" % (c.pixels[i] & 0xFFFFFFFF) for i in range(c.width * c.height)]
    x11.XCloseDisplay(display)
    with open(out + ".part", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.rename(out + ".part", out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
