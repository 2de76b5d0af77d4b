#!/usr/bin/env python3
"""Draws the colour-blind glyphs: one symbol per palette colour, written twice with the same pixels,
as a world texture (content/textures/glyphs/) and as an interface sprite (content/sprites/glyphs/).

The three primaries each have one stroke: red a vertical bar, green a horizontal bar, blue a ring.
A mixed colour is drawn as the strokes of what it is mixed from, so it reads as its mixture:
yellow (red + green) a plus, magenta (red + blue) a ring crossed by a vertical bar, cyan (green +
blue) a ring crossed by a horizontal bar, white (all three) a ring with a plus. Black (nothing
flowing) is a small solid dot. Strokes are white on a dark rounded tile so they read on any colour.

Run from anywhere: python3 tools/make_color_glyphs.py. Only the standard library is used.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SIZE = 128

STROKES = {
    "black": ("dot",),
    "red": ("vertical",),
    "green": ("horizontal",),
    "blue": ("ring",),
    "yellow": ("vertical", "horizontal"),
    "magenta": ("vertical", "ring"),
    "cyan": ("horizontal", "ring"),
    "white": ("vertical", "horizontal", "ring"),
}

TILE = (0.04, 0.05, 0.08)
TILE_ALPHA = 0.94
INK = (1.0, 1.0, 1.0)
BAR_HALF_LENGTH = 0.35
BAR_HALF_WIDTH = 0.05
RING_RADIUS = 0.23
RING_HALF_WIDTH = 0.045


def dist_round_box(x, y, hw, hh, r):
    qx = abs(x) - hw + r
    qy = abs(y) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def stroke_distance(kind, x, y):
    if kind == "vertical":
        return dist_round_box(x, y, BAR_HALF_WIDTH, BAR_HALF_LENGTH, BAR_HALF_WIDTH)
    if kind == "horizontal":
        return dist_round_box(x, y, BAR_HALF_LENGTH, BAR_HALF_WIDTH, BAR_HALF_WIDTH)
    if kind == "ring":
        return abs(math.hypot(x, y) - RING_RADIUS) - RING_HALF_WIDTH
    if kind == "dot":
        return math.hypot(x, y) - 0.075
    raise ValueError(kind)


def cover(d, pixel):
    return max(0.0, min(1.0, 0.5 - d / pixel))


def pixel(strokes, x, y, px):
    tile = cover(dist_round_box(x, y, 0.46, 0.46, 0.14), px)
    if tile <= 0.0:
        return (0, 0, 0, 0)
    d = min(stroke_distance(s, x, y) for s in strokes)
    ink = cover(d, px)
    rgb = tuple(t * (1.0 - ink) + i * ink for t, i in zip(TILE, INK))
    alpha = TILE_ALPHA * tile * (1.0 - ink) + ink * tile
    return tuple(round(255 * max(0.0, min(1.0, c))) for c in rgb + (alpha,))


def png(size, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(strokes):
    px = 1.0 / SIZE
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            # Centred coordinates, y up (the PNG's first row is the top).
            row += pixel(strokes, (i + 0.5) * px - 0.5, 0.5 - (j + 0.5) * px, px)
        rows.append(row)
    return png(SIZE, rows)


def main():
    for name, strokes in STROKES.items():
        data = draw(strokes)
        for folder in ("textures", "sprites"):
            out = os.path.join(ROOT, folder, "glyphs")
            os.makedirs(out, exist_ok=True)
            path = os.path.join(out, name + ".png")
            with open(path, "wb") as f:
                f.write(data)
            print(os.path.relpath(path))


if __name__ == "__main__":
    main()
