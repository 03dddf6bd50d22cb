#!/usr/bin/env python3
"""Holds the shipped content to the balance it was tuned for: the balance simulator plays a table of named
cases, each a character against a region's difficulty or a boss, and each must win a share of its runs
within the case's bounds. The characters in characters/ are ones the playthrough driver set out with:
halfway through each cycle and at its boss period."""
import concurrent.futures
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from playthrough_lib.simulator import (BOSS_SET, REGIONS, SimulatorFailed, at_boss_period,  # noqa: E402
                                       simulate)

EVERY_REGION = tuple(range(len(REGIONS)))

# name, character (None: a new game), enemy sets (each must hold), template, runs, lowest and highest share won
CASES = [
    ("a new character wins the easy runs of every region", None, EVERY_REGION, 0, 50, 0.75, 1.0),
    ("a new character loses the hardest runs of every region", None, EVERY_REGION, 3, 50, 0.0, 0.1),
    ("a new character cannot beat the first boss", None, (BOSS_SET,), 0, 20, 0.0, 0.0),
    ("halfway through the first cycle difficulty 3 is won", "cycle-1-middle", EVERY_REGION, 2, 20, 0.5, 1.0),
    ("halfway through the first cycle difficulty 4 is out of reach", "cycle-1-middle", EVERY_REGION, 3, 20, 0.0, 0.25),
] + [case for cycle in range(1, 5) for case in (
    (f"the boss of cycle {cycle} is out of reach halfway through it", f"cycle-{cycle}-middle", (BOSS_SET,),
     cycle - 1, 20, 0.0, 0.1),
    (f"the boss of cycle {cycle} falls at its period", f"cycle-{cycle}-boss", (BOSS_SET,), cycle - 1, 20, 0.75, 1.0),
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
    return (line, None) if line else (None, "the map did not offer the run")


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
        for (name, _, _, _, runs, low, high), enemy_set, job in jobs:
            line, error = job.result()
            if error:
                problems.append(f"{name}: {place(enemy_set)}: {error}")
                continue
            share = line["wins"] / line["runs"]
            if not low <= share <= high:
                problems.append(f"{name}: {place(enemy_set)} ({line['enemy']}) won {line['wins']} of {line['runs']} "
                                f"runs, expected {100 * low:.0f} % to {100 * high:.0f} %")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
