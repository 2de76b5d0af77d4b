#!/usr/bin/env python3
"""Writes the flat neon signs drawn here (content/templates/neon/<Name>.json) and the collection
picture of every sign (content/sprites/neon/<Name>.png), the sprite the neon-sets window shows.

A sign is a list of parts, one colour each; a part is a list of strokes, and a stroke is a row of
points in the sign's plane (x right, y up, about -1.2..1.2). Each part becomes one tube renderer whose
bones are the points, with a break where a new stroke starts, so every sign has tube paths of its own.
The pictures are read back from the templates (the signs made here and the hand-made ones alike), so
a picture always shows the tubes the sign really has: white strokes with a soft glow on a clear
ground, tinted by the collection window (locked, collected, claimed).

Run from anywhere: python3 tools/make_neon_signs.py. Only the standard library is used.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
TEMPLATES = os.path.join(ROOT, "templates", "neon")
SPRITES = os.path.join(ROOT, "sprites", "neon")
PICTURE_SIZE = 160


def arc(cx, cy, r, start, end, steps=None, ry=None):
    """Points on a circle (or an ellipse with ry) from angle `start` to `end`, in degrees."""
    ry = r if ry is None else ry
    steps = steps or max(4, int(abs(end - start) / 15))
    return [(round(cx + r * math.cos(math.radians(start + (end - start) * i / steps)), 3),
             round(cy + ry * math.sin(math.radians(start + (end - start) * i / steps)), 3))
            for i in range(steps + 1)]


def line(*points):
    """A polyline; long spans get points in between so the tube stays straight along them."""
    out = [points[0]]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / 0.3))
        out += [(round(ax + (bx - ax) * i / n, 3), round(ay + (by - ay) * i / n, 3)) for i in range(1, n + 1)]
    return out


def sparkle(cx, cy, s):
    return [line((cx - s, cy), (cx + s, cy)), line((cx, cy - s), (cx, cy + s))]


# name: (colours, parts); each part a list of strokes.
SIGNS = {
    "Bulb": (["Yellow", "White", "Cyan"], [
        [line((-0.3, -0.55), (-0.36, -0.25)) + arc(0, 0.3, 0.68, 235, -55)[1:] + line((0.36, -0.25), (0.3, -0.55))[1:]],
        [line((-0.16, -0.5), (-0.16, 0.05), (-0.08, 0.25), (0.0, 0.05), (0.08, 0.25), (0.16, 0.05), (0.16, -0.5))],
        [line((-0.32, -0.7), (0.32, -0.7)), line((-0.3, -0.86), (0.3, -0.86)), line((-0.16, -1.02), (0.16, -1.02))],
    ]),
    "Battery": (["White", "Green", "Red"], [
        [line((-0.95, -0.5), (0.8, -0.5), (0.8, -0.2), (0.98, -0.2), (0.98, 0.2), (0.8, 0.2), (0.8, 0.5),
              (-0.95, 0.5), (-0.95, -0.5))],
        [line((-0.72, -0.3), (-0.72, 0.3)), line((-0.45, -0.3), (-0.45, 0.3)), line((-0.18, -0.3), (-0.18, 0.3))],
        [line((0.22, 0.0), (0.58, 0.0)), line((0.4, -0.18), (0.4, 0.18))],
    ]),
    "Moon": (["Yellow", "White"], [
        [arc(0, 0, 0.95, 40, 320, 20) + arc(0.25, 0, 0.776, -52, -308, 16)[1:]],
        sparkle(0.75, 0.75, 0.16) + sparkle(0.95, -0.35, 0.11) + sparkle(0.35, -0.95, 0.09),
    ]),
    "Note": (["Magenta", "Cyan"], [
        [arc(-0.62, -0.62, 0.26, 0, 360, 16, ry=0.19), line((-0.36, -0.6), (-0.36, 0.7)),
         arc(0.48, -0.42, 0.26, 0, 360, 16, ry=0.19), line((0.74, -0.4), (0.74, 0.9))],
        [line((-0.36, 0.7), (0.74, 0.9)), line((-0.36, 0.42), (0.74, 0.62))],
    ]),
    "Diamond": (["Cyan", "White"], [
        [line((-0.5, 0.6), (0.5, 0.6), (0.95, 0.15), (0.0, -0.95), (-0.95, 0.15), (-0.5, 0.6))],
        [line((-0.95, 0.15), (0.95, 0.15)), line((-0.5, 0.6), (-0.3, 0.15), (0.0, -0.95)),
         line((0.5, 0.6), (0.3, 0.15), (0.0, -0.95)), line((-0.3, 0.15), (0.0, 0.6), (0.3, 0.15))],
    ]),
    "Crown": (["Yellow", "White", "Magenta"], [
        [line((-0.85, -0.5), (-1.0, 0.5), (-0.5, 0.05), (0.0, 0.75), (0.5, 0.05), (1.0, 0.5), (0.85, -0.5),
              (-0.85, -0.5))],
        [line((-0.85, -0.78), (0.85, -0.78))],
        [arc(-1.0, 0.68, 0.12, 0, 360, 10), arc(0.0, 0.95, 0.13, 0, 360, 10), arc(1.0, 0.68, 0.12, 0, 360, 10)],
    ]),
    "Cocktail": (["Cyan", "Magenta", "Green"], [
        [line((-0.85, 0.75), (0.85, 0.75), (0.0, -0.1), (-0.85, 0.75)), line((0.0, -0.1), (0.0, -0.85)),
         line((-0.5, -0.9), (0.5, -0.9))],
        [line((-0.55, 0.45), (0.55, 0.45))],
        [arc(0.3, 0.95, 0.15, 0, 360, 10), line((0.18, 0.85), (-0.2, 0.3))],
    ]),
}


def template(name, colours, parts):
    part_names = ["Part%d" % i for i in range(len(parts))]
    children = []
    for part_name, colour, strokes in zip(part_names, colours, parts):
        bones, breaks = [], []
        for stroke in strokes:
            if bones:
                breaks.append(len(bones))
            bones += stroke
        tube = {"type": "TubeRenderer", "radius": 0.05, "sides": 10, "subdivisions": 2,
                "materials": ["NeonFlat_" + colour],
                "bones": ["Sign/%s/B%d" % (part_name, i) for i in range(len(bones))]}
        if breaks:
            tube["breaks"] = breaks
        children.append({"name": part_name, "components": [tube],
                         "children": [{"name": "B%d" % i, "position": [x, y, 0]} for i, (x, y) in enumerate(bones)]})
    children += [{"name": "Start", "position": [0, -1.2, 0]}, {"name": "End", "position": [0, 1.2, 0]}]
    # The idle animation runs each part alone, with the whole sign lit in between.
    whole = {"renderersSet": ["Sign/" + p for p in part_names]}
    queue = [group for p in part_names for group in ({"renderersSet": ["Sign/" + p]}, whole)]
    rod = lambda side: {"name": "Rod" + side, "position": [-1.15 if side == "Left" else 1.15, 3.8, 0],
                        "components": [{"type": "MeshRenderer", "shape": "Cylinder", "size": [0.05, 6, 0.05],
                                        "materials": ["NeonRod"]}]}
    sway = [[0, [0, 0, 0]], [2, [0, 5, 0]], [4, [0, 0, 0]], [6, [0, -5, 0]], [8, [0, 0, 0]]]
    return {
        "name": name,
        "components": [
            {"type": "NeonView", "neonColors": colours},
            {"type": "NeonAnimationController"},
            {"type": "Animator", "parameters": [{"name": "Speed", "kind": "Float", "defaultFloat": 0}],
             "states": [{"name": "Idle", "loop": True, "speedParameter": "Speed",
                         "tracks": [{"path": "Sign", "property": "Rotation", "keys": sway}]}]},
        ],
        "children": [
            {"name": "Sign", "components": [
                {"type": "NeonSignFlat"},
                {"type": "NeonSignFlatAnimationController", "delayTime": 0.33, "renderersQueue": queue},
                {"type": "NeonSignFlatFadeController", "start": "Sign/Start", "end": "Sign/End"}],
             "children": children},
            {"name": "Backplate", "position": [0, 0, 0.14], "components": [
                {"type": "MeshRenderer", "shape": "RoundedBox", "size": [2.9, 2.9, 0.08], "roundness": 0.04,
                 "materials": ["NeonBackplate"]}]},
            {"name": "Pole", "components": [{"type": "NeonPoleSupport", "poleTransform": "Pole/Rods"}],
             "children": [{"name": "Rods", "position": [0, 2.2, 0.2], "children": [rod("Left"), rod("Right")]}]},
            {"name": "Light", "position": [0, 0, -0.7], "components": [
                {"type": "Light", "lightType": "Point", "intensity": 1.6, "range": 7}, {"type": "NeonPointLight"}]},
            {"name": "Sparks", "position": [0, 0.78, -0.2], "components": [
                {"type": "ParticleSystem",
                 "main": {"duration": 0.2, "loop": False, "startLifetime": 1.1, "startSpeed": 2.4, "startSize": 0.06,
                          "gravityModifier": 0.35, "maxParticles": 128},
                 "emission": {"burstCount": 40}, "shape": {"radius": 0.3, "coneAngle": 180}},
                {"type": "NeonFinishedParticleSystem"}]},
        ],
    }


def strokes_of(node, offset=(0.0, 0.0)):
    """The tube strokes of a sign template, as rows of points in the sign's plane."""
    pos = node.get("position", [0, 0, 0])
    origin = (offset[0] + pos[0], offset[1] + pos[1])
    found = []
    by_name = {c.get("name"): c for c in node.get("children", [])}
    for component in node.get("components", []):
        if component.get("type") != "TubeRenderer":
            continue
        points = []
        for bone in component["bones"]:
            p = by_name[bone.split("/")[-1]].get("position", [0, 0, 0])
            points.append((origin[0] + p[0], origin[1] + p[1]))
        starts = [0] + list(component.get("breaks", [])) + [len(points)]
        found += [points[a:b] for a, b in zip(starts, starts[1:]) if b - a > 1]
    for child in node.get("children", []):
        found += strokes_of(child, origin)
    return found


def dist_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(ax + t * dx - px, ay + t * dy - py)


def picture(strokes):
    xs = [x for s in strokes for x, _ in s]
    ys = [y for s in strokes for _, y in s]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 1.22
    segments = [(a, b) for s in strokes for a, b in zip(s, s[1:])]
    size = PICTURE_SIZE
    core = 0.07  # half a tube's drawn width, in sign units: a little bolder than the tube, for small icons
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            x = cx + ((i + 0.5) / size - 0.5) * span
            y = cy - ((j + 0.5) / size - 0.5) * span
            d = min(dist_segment(x, y, a[0], a[1], b[0], b[1]) for a, b in segments)
            px = span / size
            ink = max(0.0, min(1.0, 0.5 - (d - core) / px))
            glow = 0.45 * math.exp(-(max(d - core, 0.0) / 0.12) ** 2)
            a = max(ink, glow)
            row += [255, 255, 255, round(255 * a)]
        rows.append(row)
    return png(size, size, rows)


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    for name, (colours, parts) in SIGNS.items():
        assert len(colours) == len(parts), name
        path = os.path.join(TEMPLATES, name + ".json")
        with open(path, "w") as f:
            f.write(json.dumps(template(name, colours, parts), indent=1) + "\n")
        print(os.path.relpath(path))
    os.makedirs(SPRITES, exist_ok=True)
    for file in sorted(os.listdir(TEMPLATES)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(TEMPLATES, file)) as f:
            strokes = strokes_of(json.load(f))
        if not strokes:
            continue
        path = os.path.join(SPRITES, file[:-5] + ".png")
        with open(path, "wb") as f:
            f.write(picture(strokes))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
