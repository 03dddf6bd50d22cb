#!/usr/bin/python3
"""Writes the browser build's font: the Traditional Chinese face of Noto Sans CJK cut down to the
characters the game can show. The browser has no fontconfig and every byte of the font is downloaded,
so the page carries only what it needs:

  * every character of the content folder's text files and of the code's sources (the texts the
    game writes itself), so no shipped text can fall outside it;
  * printable ASCII;
  * the Big5 common characters (lead bytes A4-C6, A440 to C67E), the set a player's name will use.

A character outside the result cannot be drawn, so the name rules refuse it (the game asks the face
whether it has a glyph).

  font-subset.py --out FILE [--font TTC] [--face-index N] DIR...

Each DIR is searched for .json, .cpp and .h files. Prints one line: the characters kept and the size;
exits 1, naming them, when a character of those files has no glyph in the face.
Runs on Debian's own python3 and fonttools (python3-fonttools), not a virtual environment's.
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
TRADITIONAL_CHINESE = "Noto Sans CJK TC"
TEXT_SUFFIXES = (".json", ".cpp", ".h")


def big5_common():
    """The characters of Big5's common block, A440 to C67E."""
    chars = set()
    for lead in range(0xA4, 0xC7):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            if (lead, trail) > (0xC6, 0x7E):
                break
            try:
                chars.add(bytes([lead, trail]).decode("big5"))
            except UnicodeDecodeError:
                pass
    return chars


def text_characters(folders):
    chars = set()
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith(TEXT_SUFFIXES):
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(f.read())
    # Control characters and the line structure have no glyphs to keep.
    return {c for c in chars if ord(c) >= 0x20 and c != "\x7f"}


def face_index(collection, family):
    for i, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return i
    raise SystemExit(f"font-subset: no face named {family}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--face-index", type=int)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()

    shipped = text_characters(args.folders)
    wanted = shipped | big5_common() | {chr(c) for c in range(0x20, 0x7F)}
    collection = TTCollection(args.font)
    index = args.face_index if args.face_index is not None else face_index(collection, TRADITIONAL_CHINESE)
    font = collection.fonts[index]
    cmap = font.getBestCmap()
    kept = sorted(ord(c) for c in wanted if ord(c) in cmap)
    # A shipped text the face cannot draw would show as boxes in every build: that is an error.
    undrawable = sorted(c for c in shipped if ord(c) not in cmap and not c.isspace())
    if undrawable:
        print("font-subset: the face has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in undrawable),
              file=sys.stderr)
        return 1

    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    font.save(args.out)
    print(f"font-subset: {len(kept)} characters, {os.path.getsize(args.out)} bytes -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
