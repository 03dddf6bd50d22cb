#!/usr/bin/env python3
"""Holds the shipped content to the balance it was tuned for: the balance simulator plays a table of named
cases, each a character against a region's difficulty or a boss, and each must win a share of its runs
within the case's bounds, and exploring must pay more than the home screen. The characters in characters/ are ones the
playthrough driver set out with: halfway through each cycle and at its boss period."""
import concurrent.futures
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from playthrough_lib.simulator import (BOSS_SET, RECORD, REGIONS, SimulatorFailed,  # noqa: E402
                                       at_boss_period, simulate)

EVERY_REGION = tuple(range(len(REGIONS)))

# name, character (None: a new game), enemy sets (each must hold), template, runs, lowest and highest share won,
# and bounds on the simulator's other figures
CASES = [
    ("a new character wins the easy runs of every region", None, EVERY_REGION, 0, 50, 0.75, 1.0, ()),
    ("a new character loses the hardest runs of every region", None, EVERY_REGION, 3, 50, 0.0, 0.1, ()),
    ("a new character cannot beat the first boss", None, (BOSS_SET,), 0, 20, 0.0, 0.0, ()),
    ("halfway through the first cycle difficulty 3 is won", "cycle-1-middle", EVERY_REGION, 2, 20, 0.5, 1.0, ()),
    ("halfway through the first cycle difficulty 4 is out of reach", "cycle-1-middle", EVERY_REGION, 3, 20, 0.0, 0.25,
     ()),
] + [case for cycle in range(1, 5) for case in (
    (f"the boss of cycle {cycle} is out of reach halfway through it", f"cycle-{cycle}-middle", (BOSS_SET,),
     cycle - 1, 20, 0.0, 0.1, ()),
    (f"the boss of cycle {cycle} falls at its period", f"cycle-{cycle}-boss", (BOSS_SET,), cycle - 1, 20, 0.75, 1.0,
     ()),
    (f"halfway through cycle {cycle} exploring pays more mana than the home screen's payouts",
     f"cycle-{cycle}-middle", EVERY_REGION, 3 if cycle > 1 else 2, 10, 0.0, 1.0, (("exploringOverHome", 1, None),)),
)]


def character_folder(name, enemy_set, scratch):
    """The character's save files; a boss is fought at the boss period, which is when the map offers it."""
    if name is None:
        return None
    source = os.path.join(HERE, "characters", name)
    if enemy_set != BOSS_SET:
        return source   # the simulator only reads the folder
    return at_boss_period(source, os.path.join(scratch, name))


def run_case(sim, content, folder, enemy_set, template, runs):
    """(the simulator's line, None) or (None, what went wrong)."""
    try:
        line = simulate(sim, content, folder, enemy_set, template, runs)
    except SimulatorFailed as e:
        return None, str(e)
    if not line:
        return None, "the map did not offer the run"
    if folder:
        line["exploringOverHome"] = exploring_over_home(line, folder)
    return line, None


def exploring_over_home(line, folder):
    """The mana a run pays per 30 seconds of its play over what the character's mana training pays the home
    screen every 30 seconds (100 a level)."""
    with open(os.path.join(folder, RECORD), encoding="utf-8") as f:
        level = json.load(f)["L_mana"]
    per_30_seconds = 30 * line["meanMana"] / line["meanSeconds"] if line["meanSeconds"] > 0 else 0.0
    return per_30_seconds / (100 * level) if level > 0 else float("inf")


def out_of_bounds(line, bounds):
    """What the line's figures break of (figure, lowest, highest)."""
    faults = []
    for figure, low, high in bounds:
        if low is not None and line[figure] < low:
            faults.append(f"{figure} {line[figure]:.2f}, expected at least {low}")
        if high is not None and line[figure] > high:
            faults.append(f"{figure} {line[figure]:.2f}, expected at most {high}")
    return faults


def place(enemy_set):
    return REGIONS[enemy_set] if enemy_set < len(REGIONS) else "the world tree"


def main():
    sim, content = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory(prefix="vorn-balance-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        jobs = [(case, enemy_set, pool.submit(run_case, sim, content, character_folder(case[1], enemy_set, scratch),
                                              enemy_set, case[3], case[4]))
                for case in CASES for enemy_set in case[2]]
        for (name, _, _, _, runs, low, high, bounds), enemy_set, job in jobs:
            line, error = job.result()
            if error:
                problems.append(f"{name}: {place(enemy_set)}: {error}")
                continue
            share = line["wins"] / line["runs"]
            if not low <= share <= high:
                problems.append(f"{name}: {place(enemy_set)} ({line['enemy']}) won {line['wins']} of {line['runs']} "
                                f"runs, expected {100 * low:.0f} % to {100 * high:.0f} %")
            problems += [f"{name}: {place(enemy_set)} ({line['enemy']}): {fault}"
                         for fault in out_of_bounds(line, bounds)]
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
