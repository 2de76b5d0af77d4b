#!/usr/bin/env python3
"""Flags plain pointer fields to scene objects in game/ headers.

A field of a component that points at a scene object (a game object, a transform or any component) is
an engine::Ref<> (the rule above Ref in engine/scene/Object.h). Plain pointers are kept only where the
target cannot go first: a component's cache of its own object or transform (`_gameObjectCached`,
`_transformCached`) and the fields listed in scripts/scene_pointer_fields.allowed (a header and a field,
or `*` for every field of a header), each with its reason.

    scripts/scene_pointer_fields.py [--root DIR]   exit 1 when a field is neither a Ref nor allowed,
                                                   or an allowed entry matches no field any more

Which classes are scene objects is read from the headers of engine/ and game/: everything that derives,
directly or not, from Component, GameObject or Transform. Interfaces and configuration assets are not.
"""
import argparse
import pathlib
import re
import sys

OWN_CACHES = {"_gameObjectCached", "_transformCached"}
ROOTS = {"Component", "GameObject", "Transform"}

CLASS_RE = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*([^{;]*))?(?:\{.*)?$")
NAMESPACE_RE = re.compile(r"^\s*namespace\b[^{]*\{")
ENUM_RE = re.compile(r"^\s*enum\b")
FIELD_RE = re.compile(r"^(?P<type>[^=;{}()]*?)\s*\b(?P<name>\w+)\s*(?:=\s*nullptr\s*|\{\s*\}\s*)?;")
# Holders that only pass pointers through (an event's arguments, a callback's parameters).
PASS_THROUGH_RE = re.compile(r"\b(?:Event|function)\s*<")


def strip_comment(line):
    return line.split("//", 1)[0].rstrip()


def scene_classes(root):
    bases = {}
    for folder in ("engine", "game"):
        for path in (root / folder).rglob("*.h"):
            for line in path.read_text(errors="replace").splitlines():
                match = CLASS_RE.match(strip_comment(line))
                if not match or not match.group(3):
                    continue
                names = [re.sub(r"<.*", "", b.split()[-1]).split("::")[-1] for b in match.group(3).split(",") if b.strip()]
                bases.setdefault(match.group(2), set()).update(names)
    found = set(ROOTS)
    changed = True
    while changed:
        changed = False
        for name, parents in bases.items():
            if name not in found and parents & found:
                found.add(name)
                changed = True
    return found


def fields(path):
    """(line number, field name, declaration) of every member declaration in a class body."""
    scopes = []
    pending = None
    for number, raw in enumerate(path.read_text(errors="replace").splitlines(), 1):
        line = strip_comment(raw)
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        in_class = bool(scopes) and scopes[-1] == "class"
        if in_class and stripped.count("{") == stripped.count("}") and "(" not in stripped:
            if not re.match(r"(using|friend|typedef|public|private|protected|static|return|template)\b", stripped):
                match = FIELD_RE.match(stripped)
                if match:
                    yield number, match.group("name"), match.group("type")
        match = CLASS_RE.match(line)
        if match and not stripped.endswith(";"):
            pending = "class"
        elif NAMESPACE_RE.match(line):
            pending = "namespace"
        elif ENUM_RE.match(line):
            pending = "enum"
        for ch in line:
            if ch == "{":
                scopes.append(pending or "block")
                pending = None
            elif ch == "}" and scopes:
                scopes.pop()
        if stripped.endswith(";"):
            pending = None


def offenders(root, classes):
    type_re = re.compile(r"\b(?:engine::|game::)?(" + "|".join(sorted(classes)) + r")\s*\*")
    for path in sorted((root / "game").rglob("*.h")):
        for number, name, declared in fields(path):
            if PASS_THROUGH_RE.search(declared) or not type_re.search(declared):
                continue
            yield path.relative_to(root).as_posix(), number, name, declared.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    args = parser.parse_args()
    root = args.root
    allowed_file = root / "scripts" / "scene_pointer_fields.allowed"
    allowed = set()
    if allowed_file.exists():
        for line in allowed_file.read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(tuple(line.split()))
    seen = set()
    bad = []
    for path, number, name, declared in offenders(root, scene_classes(root)):
        if name in OWN_CACHES:
            continue
        key = (path, name) if (path, name) in allowed else (path, "*")
        if key in allowed:
            seen.add(key)
            continue
        bad.append(f"{path}:{number}: {declared} {name}")
    stale = sorted(allowed - seen)
    for entry in stale:
        print(f"scene pointer fields: no longer needed in {allowed_file.name} (take it out): {' '.join(entry)}",
              file=sys.stderr)
    if bad:
        print("scene pointer fields: a plain pointer to a scene object, where an engine::Ref<> belongs "
              "(engine/scene/Object.h says when a plain one is kept; such a field goes into "
              f"scripts/{allowed_file.name} with its reason beside the declaration):", file=sys.stderr)
        for line in bad:
            print("  " + line, file=sys.stderr)
        return 1
    if stale:
        return 1
    print("scene pointer fields: none outside the kept kinds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
