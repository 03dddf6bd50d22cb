#!/usr/bin/env python3
"""Holds the folders of src/ to their one-way order: a file may include its own folder and the folders
before it in ORDER, never one after it. Prints each include against the order with its file, line and
the rule it breaks, and exits 1 if there is any. tests/ and tools/ are users of src/ and are not checked.

  tools/check_includes.py [SRC-DIR]      (src/ beside this tool's folder by default)
"""
import os
import re
import sys

# Lowest first (docs/ARCHITECTURE.md, "Folders and their order").
ORDER = ["engine", "content", "records", "services", "time", "battle", "navigation", "equipment",
         "crafting", "growth", "screens", "app"]
RANK = {folder: rank for rank, folder in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def included_folder(including_dir, name, src):
    """The src/ folder an include names, or None for a file outside src/ (the standard library, SDL)."""
    for base in (including_dir, src):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path) and os.path.commonpath([path, src]) == src:
            return os.path.relpath(path, src).split(os.sep)[0]
    first = name.split("/")[0]
    return first if "/" in name and first in RANK else None


def faults_in(path, src):
    folder = os.path.relpath(path, src).split(os.sep)[0]
    shown = os.path.relpath(path, os.path.dirname(src))
    if folder not in RANK:
        return [f"{shown}: folder '{folder}' has no place in the order ({' < '.join(ORDER)})"]
    faults = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = included_folder(os.path.dirname(path), match.group(1), src)
            if target is None or target == folder:
                continue
            if target not in RANK:
                faults.append(f"{shown}:{number}: includes \"{match.group(1)}\" from folder '{target}', "
                              f"which has no place in the order")
            elif RANK[target] > RANK[folder]:
                faults.append(f"{shown}:{number}: includes \"{match.group(1)}\": {folder} may not include "
                              f"{target}, which comes after it in the folder order")
    return faults


def check(src):
    src = os.path.abspath(src)
    faults = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                faults += faults_in(os.path.join(root, name), src)
    return faults


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the folder order {' < '.join(ORDER)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
