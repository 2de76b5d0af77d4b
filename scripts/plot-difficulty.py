#!/usr/bin/env python3
"""Draws the difficulty curve of the stages from the content check's table.

    build/bin/plugline-content-check --difficulty-table docs/content/difficulty.tsv
    python3 scripts/plot-difficulty.py docs/content/difficulty.tsv docs/content/difficulty.svg

Every board is a dot at its place in the play-through; the line joins each stage's mean and the bars
show each stage's hardest board. Written as plain SVG, so nothing beyond python3 is needed.
"""
import csv
import sys
from collections import OrderedDict


def read(path):
    stages = OrderedDict()
    with open(path, newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            if row["stage"] == "-":
                continue  # boards in no stage are not played through
            stages.setdefault(int(row["stage"]), []).append((row["board"].split("/")[-1], float(row["difficulty"])))
    return stages


def svg(stages):
    width, height = 1100, 440
    left, right, top, bottom = 60, 20, 40, 70
    boards = [(s, name, d) for s, rows in stages.items() for name, d in rows]
    top_value = max(d for _, _, d in boards)
    y_max = (int(top_value / 2) + 1) * 2
    plot_w, plot_h = width - left - right, height - top - bottom
    x_of = lambda i: left + plot_w * (i + 0.5) / len(boards)
    y_of = lambda v: top + plot_h * (1 - v / y_max)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="11">' % (width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15">Difficulty of every board over the play-through (score = plugs x (1 + wrong first moves) + mechanics)</text>' % left]
    for v in range(0, y_max + 1, 2):
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' % (left, width - right, y_of(v), y_of(v)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%d</text>' % (left - 6, y_of(v) + 4, v))
    i = 0
    means = []
    for s, rows in stages.items():
        first, last = i, i + len(rows) - 1
        shade = "#f3f6fb" if s % 2 else "#ffffff"
        out.append('<rect x="%.1f" y="%d" width="%.1f" height="%d" fill="%s"/>' % (
            x_of(first) - plot_w / len(boards) / 2, top, plot_w * len(rows) / len(boards), plot_h, shade))
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % ((x_of(first) + x_of(last)) / 2, height - bottom + 16, s))
        hardest = max(d for _, d in rows)
        out.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="#e07a5f" stroke-width="2"/>' % (
            x_of(first) - 4, x_of(last) + 4, y_of(hardest), y_of(hardest)))
        means.append(((x_of(first) + x_of(last)) / 2, sum(d for _, d in rows) / len(rows)))
        i += len(rows)
    out.append('<polyline fill="none" stroke="#3d5a80" stroke-width="2" points="%s"/>' % " ".join(
        "%.1f,%.1f" % (x, y_of(m)) for x, m in means))
    for i, (s, name, d) in enumerate(boards):
        out.append('<circle cx="%.1f" cy="%.1f" r="3.5" fill="#3d5a80"><title>stage %d %s: %.2f</title></circle>' % (x_of(i), y_of(d), s, name, d))
    out.append('<text x="%d" y="%d" text-anchor="middle">stage</text>' % (left + plot_w / 2, height - bottom + 36))
    out.append('<text x="%d" y="%d">dots: boards; blue line: stage mean; red bar: the stage\'s hardest board</text>' % (left, height - 12))
    out.append('</svg>')
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: plot-difficulty.py TABLE.tsv OUT.svg")
    with open(sys.argv[2], "w") as f:
        f.write(svg(read(sys.argv[1])))
