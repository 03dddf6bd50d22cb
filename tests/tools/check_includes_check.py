#!/usr/bin/env python3
"""The folder order holds in src/, and the include check sees what it should: each case writes a tiny src/
tree and compares the check's findings. Usage: check_includes_check.py CHECK_INCLUDES_PY SRC_DIR"""
import os
import runpy
import sys
import tempfile
import types

# name, {file: text}, the findings expected (file:line and the folders named), in order
CASES = [
    ("OwnAndLowerFoldersPass",
     {"battle/A.h": '#include "battle/B.h"\n#include "content/C.h"\n#include <vector>\n#include "SDL.h"\n',
      "battle/B.h": "", "content/C.h": ""}, []),
    ("AnIncludeUpwardNamesFileLineAndRule",
     {"content/Pool.h": '#pragma once\n\n#include "crafting/Tier.h"\n', "crafting/Tier.h": ""},
     ['src/content/Pool.h:3: includes "crafting/Tier.h": content may not include crafting']),
    ("ARelativePathIsFollowed",
     {"records/R.cpp": '  #  include "../battle/M.h"\n', "battle/M.h": ""},
     ['src/records/R.cpp:1: includes "../battle/M.h": records may not include battle']),
    ("AFolderOutsideTheOrderIsAFault",
     {"extras/X.h": ""}, ["src/extras/X.h: folder 'extras' has no place in the order"]),
    ("ASubfolderBelongsToItsFolder",
     {"engine/web/W.cpp": '#include "engine/E.h"\n#include "services/S.h"\n', "engine/E.h": "", "services/S.h": ""},
     ['src/engine/web/W.cpp:2: includes "services/S.h": engine may not include services']),
]


def run_case(check, files):
    with tempfile.TemporaryDirectory() as scratch:
        src = os.path.join(scratch, "src")
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
            with open(os.path.join(src, name), "w", encoding="utf-8") as out:
                out.write(text)
        return check.check(src)


def main():
    check = types.SimpleNamespace(**runpy.run_path(sys.argv[1]))
    failures = []
    for name, files, expected in CASES:
        found = run_case(check, files)
        if len(found) != len(expected) or any(not f.startswith(e) for f, e in zip(found, expected)):
            failures.append(f"{name}: expected {expected}, found {found}")
    game = check.check(sys.argv[2])
    if game:
        failures.append("the game's own folders:\n  " + "\n  ".join(game))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
