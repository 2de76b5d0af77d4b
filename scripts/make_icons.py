#!/usr/bin/env python3
"""Draws the game's application icon at the sizes desktops ask for: packaging/icons/plugline-N.png.

The picture is the game in one glance: on a dark rounded tile, a glowing cable runs from a plug in the
lower left to a lit socket in the upper right. Everything is computed here from distances to a few
shapes (anti-aliased by distance, with a soft neon glow); the output is the same on every run.
Run from anywhere: python3 scripts/make_icons.py. Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "packaging", "icons")
SIZES = (16, 32, 48, 64, 128, 256)

TILE_TOP = (0.10, 0.12, 0.22)
TILE_BOTTOM = (0.04, 0.05, 0.10)
CABLE = (0.15, 0.95, 1.00)
GLOW = (0.10, 0.75, 1.00)
PLUG = (1.00, 0.80, 0.20)
SOCKET_RING = (1.00, 0.30, 0.75)
SOCKET_HOLE = (0.02, 0.02, 0.05)


def bezier(p0, p1, p2, p3, steps=48):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1.0 - t
        pts.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                         for a, b, c, d in zip(p0, p1, p2, p3)))
    return pts


CURVE = bezier((0.30, 0.70), (0.30, 0.35), (0.72, 0.62), (0.70, 0.32))


def dist_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


def dist_curve(x, y):
    return min(dist_segment(x, y, *CURVE[i], *CURVE[i + 1]) for i in range(len(CURVE) - 1))


def dist_round_box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def cover(d, pixel):
    """Coverage of a shape at signed distance d (negative inside), anti-aliased over one pixel."""
    return max(0.0, min(1.0, 0.5 - d / pixel))


def over(dst, colour, alpha):
    return tuple(c * alpha + o * (1.0 - alpha) for c, o in zip(colour, dst))


def pixel_colour(x, y, pixel):
    tile = dist_round_box(x, y, 0.5, 0.5, 0.47, 0.47, 0.16)
    a = cover(tile, pixel)
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple(t + (b - t) * y for t, b in zip(TILE_TOP, TILE_BOTTOM))
    # The cable: a soft glow, then its core.
    d = dist_curve(x, y)
    rgb = over(rgb, GLOW, 0.55 * math.exp(-(d / 0.07) ** 2))
    rgb = over(rgb, CABLE, cover(d - max(0.035, 0.6 * pixel), pixel))
    # The lit socket at the cable's far end: a ring with a dark hole.
    ring = math.hypot(x - 0.70, y - 0.28) - 0.11
    rgb = over(rgb, SOCKET_RING, 0.5 * math.exp(-(max(ring, 0.0) / 0.05) ** 2))
    rgb = over(rgb, SOCKET_RING, cover(ring, pixel))
    rgb = over(rgb, SOCKET_HOLE, cover(math.hypot(x - 0.70, y - 0.28) - 0.055, pixel))
    # The plug at the near end: a body and two pins.
    rgb = over(rgb, PLUG, cover(dist_round_box(x, y, 0.30, 0.76, 0.085, 0.07, 0.03), pixel))
    for px in (0.27, 0.33):
        rgb = over(rgb, PLUG, cover(dist_round_box(x, y, px, 0.86, 0.012, 0.04, 0.008), pixel))
    return rgb + (a,)


def png(size, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def draw(size):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            r, g, b, a = pixel_colour((i + 0.5) * pixel, (j + 0.5) * pixel, pixel)
            row += [round(255 * max(0.0, min(1.0, c))) for c in (r, g, b, a)]
        rows.append(row)
    return png(size, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        path = os.path.join(OUT, "plugline-%d.png" % size)
        with open(path, "wb") as f:
            f.write(draw(size))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
