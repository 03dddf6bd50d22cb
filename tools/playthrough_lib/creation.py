"""The creation panel's policy: a name, a look, limit releases bought with the red crystals, a roll worth keeping."""
import re

from .view import number

NAME = "旅人"
ATTRIBUTES = 6
# Limit releases go first to proficiency (the damage of every hit), then HP, reaction, stamina, MP and luck.
RELEASE_ORDER = (4, 0, 3, 2, 1, 5)
# A roll is kept once its six values stand on average this far up their ranges, or after this many rolls.
GOOD_ROLL = 0.65
MAX_ROLLS = 40
# The release buttons buy while held: the first level after 0.2 s, the next at 0.4 s.
HOLD_ONE_LEVEL = 0.3
RANGE = re.compile(r"\(([\d,]+)~([\d,]+)\)")   # the game groups digits: "(1,150~1,750)"


def roll_score(view):
    """How far up its range each attribute's value stands, summed (0 at every low end, 6 at every high end)."""
    score = 0.0
    for i in range(ATTRIBUTES):
        found = RANGE.search(view.text(f"create/level-{i}"))
        value = number(view.text(f"create/value-{i}"))
        if not found or value is None:
            return 0.0
        low, high = (int(found.group(k).replace(",", "")) for k in (1, 2))
        score += (value - low) / max(high - low, 1)
    return score


def next_release(view):
    """The limit-release button to press next, or None when the crystals buy none."""
    crystals = view.value("create/redmana") or 0
    levels = {i: number(view.text(f"create/level-{i}").replace("解放L", "")) or 1 for i in RELEASE_ORDER}
    for i in sorted(RELEASE_ORDER, key=lambda i: (levels[i], RELEASE_ORDER.index(i))):
        price = view.value(f"create/price-{i}")
        if price is not None and price <= crystals and view.usable(f"create/limit-{i}"):
            return f"create/limit-{i}"
    return None


class Creation:
    """One visit of the creation panel: the steps taken so far, so each look takes the next one."""

    def __init__(self):
        self.rolls = 0
        self.released = 0
        self.named = False

    def step(self, view, game):
        """Takes one step on the panel; returns True when "done" was pressed."""
        if view.usable("create/confirm_yes"):
            game.tap("create/confirm_yes")
            self.named = True
            return False
        if not self.named:
            game.type("create/name", NAME)
            game.tap("create/name_ok")
            return False
        release = next_release(view)
        if release:
            game.hold(release, HOLD_ONE_LEVEL)
            self.released += 1
            return False
        if self.rolls < MAX_ROLLS and roll_score(view) < GOOD_ROLL * ATTRIBUTES:
            game.tap("create/roll")
            self.rolls += 1
            return False
        if view.usable("create/done"):
            game.tap("create/done")
            return True
        return False
