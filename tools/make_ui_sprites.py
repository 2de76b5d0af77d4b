#!/usr/bin/env python3
"""Writes the interface sprites under content/sprites/ui/.

The interface stretches a sprite over its rectangle (there is no nine-slicing), so a rounded button is
drawn with a sprite made at the button's own reference size: its corners then keep their radius at any
screen size. Sprites are white (tinted by the image colour); a button's lower edge is baked in a shade
darker so that it reads as a key that can be pressed.

Run from anywhere: python3 tools/make_ui_sprites.py
Only the standard library is used (PNG written by hand).
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "ui")

# name: (width, height, corner radius, bevel height); bevel 0 = a flat panel
SHAPES = {
    "button_760x220": (760, 220, 56, 18),
    "button_700x200": (700, 200, 52, 18),
    "button_640x180": (640, 180, 48, 16),
    "button_360x160": (360, 160, 44, 14),
    "button_250x140": (250, 140, 40, 14),
    "panel_900x640": (900, 640, 48, 0),
    "panel_190x190": (190, 190, 36, 0),
}

BEVEL_SHADE = 0.62  # brightness of the baked lower edge


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def coverage(x, y, width, height, radius):
    """How much of pixel (x, y) lies inside the rounded rectangle, antialiased over one pixel."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, radius), width - radius)
    cy = min(max(py, radius), height - radius)
    distance = math.hypot(px - cx, py - cy)
    return min(max(radius - distance + 0.5, 0.0), 1.0)


def rounded(width, height, radius, bevel):
    rows = []
    for y in range(height):  # PNG rows run top to bottom
        row = []
        shade = BEVEL_SHADE if bevel and y >= height - bevel else 1.0
        for x in range(width):
            a = coverage(x, y, width, height, radius)
            v = int(round(255 * shade))
            row += [v, v, v, int(round(255 * a))]
        rows.append(row)
    return rows


def vertical_fade(height, lead=8, tail=8):
    """Opaque near the top, clear at the bottom, eased so the end of the fade is not seen. Textures
    repeat, so both edges are kept clear (the first `lead` rows ramp up): otherwise the sampler blends
    the opaque top into the bottom edge and draws a line there. Place the image a little above the
    screen's top edge to hide the ramp."""
    rows = []
    span = height - lead - tail
    for y in range(height):
        if y < lead:
            a = y / lead
        else:
            t = min((y - lead) / span, 1.0)
            a = 1.0 - t * t * (3 - 2 * t)
        rows.append([255, 255, 255, int(round(255 * a))] * 4)
    return rows


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, (w, h, r, bevel) in SHAPES.items():
        write_png(os.path.join(ROOT, name + ".png"), w, h, rounded(w, h, r, bevel))
    write_png(os.path.join(ROOT, "fade_down.png"), 4, 256, vertical_fade(256))
    print("wrote", len(SHAPES) + 1, "sprites to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
