#!/usr/bin/env python3
"""The include graph of game/ by feature folder, and the includes that run back up.

A feature is a folder right under game/ (game/levels/ui counts as levels). Each edge A -> B counts the
#include lines in A's files that name a file of B. An include "runs back up" when it goes against the
layering: B also reaches A through includes, so the two folders sit in one knot (a strongly connected
group of folders) and neither is below the other. Those includes are listed one by one.
Run from anywhere: python3 scripts/include_graph.py [--dot]
"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/[^"]*"')


def feature_of(path):
    return path.split("/")[1]


def read_edges():
    edges = collections.defaultdict(list)  # (a, b) -> [(file, line)]
    for folder, _, files in os.walk(os.path.join(ROOT, "game")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, ROOT).replace(os.sep, "/")
            a = feature_of(rel)
            with open(full, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) != a:
                        edges[(a, m.group(1))].append((rel, number, line.strip()))
    return edges


def knots(nodes, edges):
    """Tarjan's strongly connected components; returns node -> component id."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on, comp, counter = {}, {}, [], set(), {}, [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            while True:
                w = stack.pop()
                on.discard(w)
                comp[w] = v
                if w == v:
                    break

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return comp


def main():
    edges = read_edges()
    nodes = {n for e in edges for n in e}
    comp = knots(nodes, edges)
    if "--dot" in sys.argv:
        print("digraph game {")
        for (a, b), where in sorted(edges.items()):
            style = ' color="red"' if comp[a] == comp[b] else ""
            print('  "%s" -> "%s" [label="%d"%s];' % (a, b, len(where), style))
        print("}")
        return
    total = sum(len(w) for w in edges.values())
    print("game/ include graph: %d folders, %d folder-to-folder edges, %d cross-folder includes" %
          (len(nodes), len(edges), total))
    for (a, b), where in sorted(edges.items()):
        print("  %-10s -> %-10s %3d%s" % (a, b, len(where), "  (in a knot)" if comp[a] == comp[b] else ""))
    groups = collections.defaultdict(list)
    for n, c in comp.items():
        groups[c].append(n)
    knotted = [sorted(g) for g in groups.values() if len(g) > 1]
    back = [(a, b, w) for (a, b), ws in sorted(edges.items()) if comp[a] == comp[b] for w in ws]
    print("knots (folders that reach each other): %s" % ("; ".join(", ".join(k) for k in knotted) or "none"))
    print("includes inside knots: %d" % len(back))
    # The fewest includes to remove to untie each pair: for every two folders that include each other
    # directly, the lighter direction is the one that runs back up.
    upward = []
    for (a, b), ws in sorted(edges.items()):
        other = edges.get((b, a))
        if other and (len(ws), a) < (len(other), b):
            upward += [(a, b, w) for w in ws]
    print("includes running back up (the lighter side of each two-way pair): %d" % len(upward))
    for a, b, (file, number, text) in upward:
        print("  %s:%d  %s" % (file, number, text))


if __name__ == "__main__":
    main()
