#!/usr/bin/env python3
"""The bench's inputs still reach what they measure: its headless frame scripts play to their screens (their
`expect` lines hold), the window script of the battle screen's opening dumps from home and then from the
battle, the function its callgrind count is cut at names one function of the game, and the bare animation
presents frames, says when it is ready and quits on a window close.
No figure is measured here. Usage: bench_scripts_check.py BENCH_PY GAME BARE"""
import fnmatch
import os
import re
import runpy
import signal
import subprocess
import sys
import tempfile
import types


def Load(path):
    """The bench's names, read from its file without running its main."""
    return types.SimpleNamespace(**runpy.run_path(path))


def FunctionsNamed(game, pattern):
    """The game's functions a callgrind name pattern matches, by their demangled names (a compiler's clone of a
    function, such as its cold part, counted with the function)."""
    names = subprocess.run(["nm", "-C", "--defined-only", game], check=True, capture_output=True, text=True).stdout
    functions = {re.sub(r" \[clone [^]]*\]$", "", line.split(" ", 2)[2]) for line in names.splitlines()
                 if line.count(" ") >= 2 and line.split(" ", 2)[1] in "tTwW"}
    return sorted(name for name in functions if fnmatch.fnmatchcase(name, pattern))


def main():
    bench_py, game, bare = sys.argv[1:4]
    bench = Load(bench_py)
    failures = []
    scripts = {
        "steady battle frames": bench.HEADLESS_TO_BATTLE + ["frames 3"],
        "home opened again": bench.HEADLESS_TO_HOME + ["frames 2"] + bench.HOME_TO_MAP + ["frames 2"] +
                             bench.MAP_TO_HOME + ["frames 1"],
    }
    with tempfile.TemporaryDirectory() as scratch:
        for n, (name, lines) in enumerate(scripts.items()):
            data = os.path.join(scratch, f"data-{n}")
            os.makedirs(data)
            with open(os.path.join(data, "VornStoryPlayerSys.json"), "w", encoding="utf-8") as f:
                bench.json.dump(bench.PLAYER, f, ensure_ascii=False)
            run = subprocess.run([game, "--headless", "--data-dir", data, "--clock", bench.CLOCK, "--seed", "5",
                                  "--script", "-"], input="\n".join(lines + ["quit"]) + "\n", text=True,
                                 capture_output=True, timeout=120)
            if run.returncode != 0:
                failures.append(f"{name}: exit {run.returncode}: {run.stderr.strip()[:300]}")

        # The window script of the battle screen's opening: its two dumps come from home and from the battle.
        data = os.path.join(scratch, "data-window")
        os.makedirs(data)
        with open(os.path.join(data, "VornStoryPlayerSys.json"), "w", encoding="utf-8") as f:
            bench.json.dump(bench.PLAYER, f, ensure_ascii=False)
        script = os.path.join(scratch, "first-battle-frame.txt")  # a window reads its script from a file
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(bench.FIRST_BATTLE_FRAME) + "\n")
        run = subprocess.run([game, "--mute", "--data-dir", data, "--clock", bench.CLOCK, "--seed", "5", "--script",
                              script], text=True, capture_output=True, timeout=120,
                             env={**os.environ, "SDL_VIDEODRIVER": "dummy"})
        screens = [bench.json.loads(line)["screen"] for line in run.stdout.splitlines() if line.startswith("{")]
        if run.returncode != 0 or screens != [2, 3]:
            failures.append(f"battle screen's opening: exit {run.returncode}, dumps from screens {screens}, not [2, 3]")

    # Each dump line must end one part of the count: a pattern naming two functions ends two, the second empty.
    dumped = FunctionsNamed(game, bench.DUMP_FUNCTION)
    if len(dumped) != 1:
        failures.append(f"callgrind's dump function {bench.DUMP_FUNCTION!r} names {dumped}, not one function")

    animation = subprocess.Popen([bare, "animate"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                 env={**os.environ, "SDL_VIDEODRIVER": "dummy"})
    ready = animation.stdout.readline().strip()
    animation.send_signal(signal.SIGTERM)
    _, errors = animation.communicate(timeout=30)
    if ready != "ready":
        failures.append(f"bare animation: first line {ready!r}, not 'ready'")
    if animation.returncode != 0 or not bench.PRESENTS.search(errors):
        failures.append(f"bare animation: exit {animation.returncode}, no present count in {errors.strip()!r}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
