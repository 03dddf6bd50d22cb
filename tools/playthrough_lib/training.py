"""The training panel's policy: the mana track while a level pays itself back this cycle, then the cheapest
level of the fighting attributes (luck is left alone)."""
import re

MANA_ROW = 0
# Rows of the panel: 0 mana, 1 HP, 2 MP, 3 stamina, 4 reaction, 5 proficiency, 6 luck.
FIGHTING_ROWS = (5, 1, 4, 3, 2)
MANA_PER_LEVEL = 100   # what one mana level pays each 30-second payout
LEVEL = re.compile(r"LV\.(\d+)")


def level(view, row):
    found = LEVEL.search(view.text(f"train/label-{row}"))
    return int(found.group(1)) if found else 0


def price(view, row):
    return view.value(f"train/price-{row * 3}")


def next_buy(view, mana, payouts_left):
    """The +1 button to press next with `mana` to spend, or None."""
    mana_price = price(view, MANA_ROW)
    if mana_price is not None and mana_price <= mana and 2 * mana_price <= MANA_PER_LEVEL * payouts_left:
        return f"train/buy-{MANA_ROW * 3}"
    rows = [r for r in FIGHTING_ROWS if price(view, r) is not None]
    if not rows:
        return None
    cheapest = min(rows, key=lambda r: (price(view, r), FIGHTING_ROWS.index(r)))
    return f"train/buy-{cheapest * 3}" if price(view, cheapest) <= mana and view.usable(f"train/buy-{cheapest * 3}") \
        else None
