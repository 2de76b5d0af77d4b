#!/usr/bin/env python3
"""Cuts the game's font down to the glyphs its texts can show, for the browser build's download.

Every character in the content's text files (the localisation table, scenes, templates, configuration)
and in the game's sources is kept, with printable ASCII and Latin-1 for names typed by players."""
import argparse
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".json", ".csv", ".txt", ".tsv"}
SOURCE_SUFFIXES = {".cpp", ".h"}


def characters(content: pathlib.Path, sources: list) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    files = [p for p in content.rglob("*") if p.suffix.lower() in TEXT_SUFFIXES]
    for folder in sources:
        files += [p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES]
    for path in files:
        try:
            chars |= set(path.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, OSError) as error:
            sys.exit(f"web_font_subset: cannot read {path}: {error}")
    return {c for c in chars if c.isprintable() or c == "\u3000"}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", type=pathlib.Path, required=True)
    parser.add_argument("--sources", type=pathlib.Path, nargs="*", default=[])
    parser.add_argument("--font", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    # fontTools names every table it drops; only its errors matter here.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if not args.font.is_file():
        sys.exit(f"web_font_subset: no font at {args.font} (install fonts-wqy-microhei)")
    text = "".join(sorted(characters(args.content, args.sources)))
    # The same texts give the same file (no save time inside): the build packs it only when it changed.
    font = TTFont(args.font, fontNumber=0, recalcTimestamp=False)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    missing = [c for c in text if ord(c) > 0x7F and ord(c) not in font.getBestCmap()]
    font.save(args.out)
    print(f"web: font subset of {len(text)} characters ({len(missing)} not in the font): "
          f"{args.out.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
