"""The balance simulator (`vornstory-sim`) called from Python, for the balance tables and the balance check:
one result line per call, and a character's save files moved to the boss period so the map offers the boss."""
import json
import os
import shutil
import subprocess

REGIONS = ("雪山", "冥界洞窟", "深林", "平原", "沙漠", "沼澤", "河岸")
BOSS_SET = 7
BOSS_PERIOD = 15
RECORD = "VornStoryPlayerSys.json"
REFUSED = 2   # the simulator's exit status when the map does not offer the run to the character


class SimulatorFailed(Exception):
    """The simulator ended with an error; the message has its status and its last words."""


def simulate(sim, content, data, enemy_set, template, runs, seed=1):
    """The simulator's line for `runs` explorations of one set and template by the character in `data` (None:
    a new game); None when the map does not offer the run."""
    command = [sim, "--set", str(enemy_set), "--template", str(template), "--runs", str(runs), "--seed", str(seed),
               "--content", content] + (["--data-dir", data] if data else [])
    done = subprocess.run(command, capture_output=True, text=True, encoding="utf-8", check=False)
    if done.returncode == REFUSED:
        return None
    if done.returncode != 0:
        raise SimulatorFailed(f"the simulator ended with status {done.returncode}: {done.stderr.strip()[-300:]}")
    return json.loads(done.stdout)


def at_boss_period(source, copy):
    """Copies the character's folder `source` to `copy` with its calendar at the boss period; returns `copy`."""
    shutil.copytree(source, copy, dirs_exist_ok=True)
    path = os.path.join(copy, RECORD)
    with open(path, encoding="utf-8") as f:
        record = json.load(f)
    record["Timeline"] = BOSS_PERIOD
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False)
    return copy
