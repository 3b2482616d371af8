#!/usr/bin/env python3
"""Writes the skin's glyph pictures (32-bit RGBA PNG, 96 dpi) from their pixel tables.

Usage: make_glyphs.py OUTPUT_DIR
"""
import os
import struct
import sys
import zlib

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)

# Check-box field: colour by column + row (0..20), top-left to bottom-right.
FIELD = [0xDEDFD6, 0xE0E0D8, 0xE2E2DA, 0xE4E4DC, 0xE7E6DF, 0xE9E8E1, 0xEBE9E3, 0xEDEBE5, 0xF0EDE8,
         0xF2EFEA, 0xF4F1EC, 0xF7F3EF, 0xF7F4F0, 0xF8F5F1, 0xF9F6F3, 0xF9F7F4, 0xFAF8F6, 0xFBF9F7,
         0xFCFAF9, 0xFCFBFA, 0xFDFCFC]
TICK = [(9, 3), (8, 4), (9, 4), (3, 5), (7, 5), (8, 5), (9, 5), (3, 6), (4, 6), (6, 6), (7, 6), (8, 6),
        (3, 7), (4, 7), (5, 7), (6, 7), (7, 7), (4, 8), (5, 8), (6, 8), (5, 9)]


def rgb(value, alpha=255):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, alpha)


def check_box(frame, tick):
    pixels = [[frame] * 13 for _ in range(13)]
    for j in range(11):
        for i in range(11):
            pixels[1 + j][1 + i] = rgb(FIELD[i + j])
    for x, y in tick:
        pixels[y][x] = rgb(0x246E75)
    return pixels


def arrow(width, height, rows):
    """rows: per row the (first, last) opaque x."""
    pixels = [[CLEAR] * width for _ in range(height)]
    for y, (first, last) in enumerate(rows):
        for x in range(first, last + 1):
            pixels[y][x] = BLACK
    return pixels


def dialog_close():
    """38 x 18: a white cross on the diagonals of x 14..22, y 4..12, ringed in dark grey."""
    pixels = [[CLEAR] * 38 for _ in range(18)]
    white = set()
    for i in range(9):
        white.add((14 + i, 4 + i))
        white.add((22 - i, 4 + i))
    for x, y in white:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in white:
                    pixels[y + dy][x + dx] = rgb(0x404040)
    for x, y in white:
        pixels[y][x] = rgb(0xFFFFFF)
    return pixels


# Caption buttons: near-white strokes over a soft dark shadow on a faint white ground that
# covers the whole button.
CAPTION_GROUND = (255, 255, 255, 24)
CAPTION_STROKE = (248, 248, 248, 255)
CAPTION_SHADOW = (16, 16, 16, 110)


def outline(x0, y0, x1, y1, top=1):
    """Pixels of a rectangle outline, its top edge `top` pixels thick."""
    points = set()
    for x in range(x0, x1 + 1):
        for t in range(top):
            points.add((x, y0 + t))
        points.add((x, y1))
    for y in range(y0, y1 + 1):
        points.add((x0, y))
        points.add((x1, y))
    return points


def caption_glyph(width, strokes):
    pixels = [[CAPTION_GROUND] * width for _ in range(18)]
    for x, y in strokes:
        sx, sy = x + 1, y + 1
        if (sx, sy) not in strokes and sx < width and sy < 18:
            pixels[sy][sx] = CAPTION_SHADOW
    for x, y in strokes:
        pixels[y][x] = CAPTION_STROKE
    return pixels


def caption_minimize():
    return caption_glyph(26, {(x, y) for x in range(9, 17) for y in (11, 12)})


def caption_maximize():
    return caption_glyph(26, outline(8, 4, 17, 13, top=2))


def caption_restore():
    front = outline(7, 7, 14, 14, top=2)
    inside_front = {(x, y) for x in range(7, 15) for y in range(7, 15)}
    back = outline(10, 3, 18, 10, top=2) - inside_front
    return caption_glyph(26, front | back)


def caption_close():
    strokes = set()
    for i in range(8):
        for t in (0, 1):
            strokes.add((15 + i + t, 5 + i))
            strokes.add((22 - i + t, 5 + i))
    return caption_glyph(38, strokes)


def caption_help():
    bubble = outline(7, 3, 18, 11) - {(7, 3), (18, 3), (7, 11), (18, 11)}
    tail = {(10, 12), (11, 12), (10, 13), (9, 14)}
    mark = {(11, 5), (12, 5), (13, 5), (14, 6), (13, 7), (12, 8), (12, 10)}
    return caption_glyph(26, bubble | tail | mark)


def caption_main_menu():
    window = outline(7, 3, 18, 14, top=2)
    lines = {(x, y) for x in range(9, 15) for y in (7, 9, 11)}
    mark = {(17, 11), (16, 12), (17, 12), (15, 13), (16, 13), (17, 13)}
    return caption_glyph(26, window | lines | mark)


GLYPHS = {
    "check_box_off.png": check_box(rgb(0x030303, 230), []),
    "check_box_on.png": check_box(rgb(0x185184), TICK),
    "arrow_up.png": arrow(7, 4, [(3, 3), (2, 4), (1, 5), (0, 6)]),
    "arrow_down.png": arrow(7, 4, [(0, 6), (1, 5), (2, 4), (3, 3)]),
    "arrow_left.png": arrow(4, 7, [(3, 3), (2, 3), (1, 3), (0, 3), (1, 3), (2, 3), (3, 3)]),
    "arrow_right.png": arrow(4, 7, [(0, 0), (0, 1), (0, 2), (0, 3), (0, 2), (0, 1), (0, 0)]),
    "dialog_close.png": dialog_close(),
    "caption_help.png": caption_help(),
    "caption_main_menu.png": caption_main_menu(),
    "caption_minimize.png": caption_minimize(),
    "caption_maximize.png": caption_maximize(),
    "caption_restore.png": caption_restore(),
    "caption_close.png": caption_close(),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    dots_per_metre = 3780  # 96 dpi: GDI+ draws the picture at its natural size
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", dots_per_metre, dots_per_metre, 1))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, pixels in GLYPHS.items():
        data = png(pixels)
        path = os.path.join(out, name)
        # Leave an unchanged file alone, so the resources are not rebuilt for nothing.
        if os.path.exists(path) and open(path, "rb").read() == data:
            continue
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
