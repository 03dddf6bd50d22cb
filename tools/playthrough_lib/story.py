"""Names the story chapter a line belongs to, from the story file the game plays (the first line of each chapter)."""
import json
import os

CHAPTERS = ("001", "001-2", "002", "002-2", "003", "003-2", "004", "005", "006", "007")

# The story stage a chapter shows the player has reached: a boss's chapter follows its fall.
STAGE_AFTER = {"001-2": 0, "002": 0, "004": 2, "005": 4, "006": 6, "007": 7}


def first_lines(content_dir):
    """Maps the first line each chapter shows to the chapter's name."""
    with open(os.path.join(content_dir, "story", "story.json"), encoding="utf-8") as f:
        blocks = json.load(f)
    lines = {}
    for name in CHAPTERS:
        first = next((step["text"] for step in blocks.get(name, []) if "say" in step), None)
        if first is not None:
            lines.setdefault(first, name)
    return lines
