"""The crafting screen's and the skill book's policy: draw with the materials held, equip the best skills owned."""
import re

# Element materials (fire to dark, five grades each) decide a draw's element; crystals draw a passive skill.
ELEMENTS = range(1200, 1230)
STOCK = re.compile(r"-([\d,]+)-")   # "-1,234-"
MATERIAL = re.compile(r"craft/mat-(\d+)$")
ENTRY = re.compile(r"book/entry-(\d+)$")


def stocks(view):
    """The materials held and how many of each, as their buttons show."""
    held = {}
    for control in view.ids("craft/mat-"):
        material = MATERIAL.match(control)
        found = material and STOCK.search(view.text(control + "_amount"))
        amount = int(found.group(1).replace(",", "")) if found else 0
        if amount > 0:
            held[int(material.group(1))] = amount
    return held


def pick_pair(held):
    """Slot A: the element material held most (a crystal when none); slot B: the most held of the rest."""
    if len(held) < 2:
        return None
    by_stock = sorted(held, key=lambda m: (held[m], m), reverse=True)
    a = next((m for m in by_stock if m in ELEMENTS), by_stock[0])
    b = next(m for m in by_stock if m != a)
    return a, b


class Crafting:
    """One visit of the crafting screen: fills both slots, draws, closes each result, until fewer than two materials."""

    def __init__(self):
        self.draws = 0

    def step(self, view, game):
        """Takes one step; returns True when there is nothing left to draw."""
        for control in ("craft/continue", "craft/summary_close"):
            if view.usable(control):
                game.tap(control)
                return False
        if view.text("craft/skip").endswith("關") and view.usable("craft/skip"):
            game.tap("craft/skip")
            return False
        pair = pick_pair(stocks(view))
        if pair is None:
            return True
        a, b = pair
        if not view.text("craft/slot-a_text"):
            return self.slot(view, game, "a", a)
        if not view.text("craft/slot-b_text"):
            return self.slot(view, game, "b", b)
        draw = "craft/draw10" if view.usable("craft/draw10") else "craft/draw1"
        if not view.usable(draw):
            return True
        game.tap(draw)
        self.draws += 10 if draw.endswith("10") else 1
        return False

    @staticmethod
    def slot(view, game, slot, material):
        if not view.usable(f"craft/mat-{material}"):
            return True
        game.tap(f"craft/slot-{slot}")
        game.tap(f"craft/mat-{material}")
        return False


def owned_skills(view):
    """The skills the book lists as owned, best first: more stars, then active before passive, then the later one."""
    skills = []
    for control in view.ids("book/entry-"):
        entry = ENTRY.match(control)
        # An entry not yet found shows a "？" in place of its name.
        if not entry or view.text(control) in ("", "？"):
            continue
        number = int(entry.group(1))
        stars = view.text(control + "_class").count("★")
        skills.append((stars, number < 1100, number, view.text(control)))
    return sorted(skills, reverse=True)


class SkillBook:
    """One visit of the skill book: puts the three best skills owned into the three slots, one tap a look."""

    SLOTS = 3

    def __init__(self):
        self.chosen = None   # (skill or None, slot) the last taps chose

    def step(self, view, game):
        """Takes one step; returns True when the slots hold the best skills."""
        wanted = [name for *_, name in owned_skills(view)[:self.SLOTS]]
        equipped = [view.text(f"book/slot-{i}_name") for i in range(1, self.SLOTS + 1)]
        missing = [name for name in wanted if name not in equipped]
        free = [i + 1 for i in range(self.SLOTS) if equipped[i] not in wanted]
        if not missing or not free:
            return True
        slot = free[0]
        if equipped[slot - 1] != "未裝備":
            if self.chosen == (None, slot) and view.usable("book/unequip"):
                game.tap("book/unequip")
            else:
                game.tap(f"book/slot-{slot}")
                self.chosen = (None, slot)
            return False
        if self.chosen == (missing[0], slot) and view.usable("book/equip"):
            game.tap("book/equip")
            self.chosen = None
            return False
        entry = next(f"book/entry-{n}" for *_, n, name in owned_skills(view) if name == missing[0])
        if not view.usable(entry):
            return True
        game.tap(entry)
        game.tap(f"book/slot-{slot}")
        self.chosen = (missing[0], slot)
        return False


def equipped(view):
    return [name for name in (view.text(f"book/slot-{i}_name") for i in range(1, 4)) if name != "未裝備"]
