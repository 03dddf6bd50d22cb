#!/usr/bin/env python3
"""The speed figures behind tools/bench.sh: each figure measured as game / bare over paired runs (a game run and
a bare run, in alternating order), printed as a table of medians and spreads and optionally written as JSON.
Run it through tools/bench.sh, which builds the programs and gives it an X server (Xvfb) of its own."""
import argparse
import json
import os
import re
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLOCK = "2026-01-02T10:00:00"
# A player well into the first month, as the screenshot tour plays one: the map offers the first place.
PLAYER = {"name": "艾琳", "RebirthTime": 1, "Hp": 120, "Mp": 70, "Stamina": 15, "Speed": 12, "Power": 14, "Luk": 9,
          "Bluemana": 1500, "Redmana": 5, "gender": 1, "Gevent": 1, "Timeline": 3, "Tips": 1}

# In a window, on the real clock: from the title to the battle, waiting for each screen to show.
WINDOW_TO_HOME = ["await title/enter 30", "tap title/enter", "await home/explore 60", "wait 1"]
WINDOW_TO_BATTLE = WINDOW_TO_HOME + ["tap home/explore", "await map/place-0 60", "wait 0.5", "tap map/place-0",
                                     "await map/explore-0 10", "tap map/explore-0", "await battle/attack 60", "wait 3"]
# The tap that opens the battle screen (its map first) between two dumps: the second comes right after the
# screen's first presented frame. Patient awaits, since under callgrind a cold start's pictures take minutes.
FIRST_BATTLE_FRAME = [re.sub(r"^(await \S+) \d+$", r"\1 900", line) for line in WINDOW_TO_HOME] + \
    ["dump", "tap home/explore", "await map/place-0 900", "dump", "quit"]
# The function a script's `dump` line runs, once a line: callgrind ends a part of its count before each call.
# It must name that one function alone (`Dump*` also named the `Dump` it calls, so each line ended two parts).
DUMP_FUNCTION = "engine::ScriptRunner::DumpTo*"
# Headless, on the virtual clock: the same way, then the battle waits for the player's tap.
HEADLESS_TO_HOME = ["tap title/enter", "wait 2"]
HOME_TO_MAP = ["tap home/explore", "wait 2"]
MAP_TO_HOME = ["key back", "wait 2", "expect home/explore 出發探索"]
HEADLESS_TO_BATTLE = HEADLESS_TO_HOME + HOME_TO_MAP + ["tap map/place-0", "tap map/explore-0", "wait 4",
                                                       "expect battle/attack 魔力彈\\nMP:1"]
FRAME_FIGURES = ["frame-steady", "frame-redraw"]
BATTLE_FRAME_FIGURES = ["first-battle-frame", "first-battle-frame-cold"]
# Where the game keeps what a start can reuse in its data folder: the pictures it drew (cache/pictures), the
# story files and pictures it found whole (cache/story-check, cache/picture-look).
CACHE = "cache"
# A present count on standard error, as the game's verbose log and the bare animation at its quit write it.
PRESENTS = re.compile(r"(\d+) frames presented in ([\d.]+) s")


class Bench:
    def __init__(self, args):
        self.args = args
        self.build = args.build
        self.game = os.path.join(self.build, "vornstory")
        self.bare = os.path.join(self.build, "tools", "vornstory-bare")
        self.bench = os.path.join(self.build, "tools", "vornstory-bench")
        self.sim = os.path.join(self.build, "vornstory-sim")
        # Saves on a memory file system, so the quit's durable saves do not stand in for the start's cost.
        base = "/dev/shm" if os.path.isdir("/dev/shm") else None
        self.scratch = tempfile.mkdtemp(prefix="vorn-bench-", dir=base)
        self.hyperfine = shutil.which("hyperfine")
        self.gnu_time = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
        self.valgrind = shutil.which("valgrind")
        self.windowed = bool(os.environ.get("DISPLAY"))
        self.counter = 0

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    # ---- the game's inputs ----

    def folder(self, player=None, primed=None):
        """A fresh data folder, with the player's record when one is given and a copy of the cache a primed folder
        kept (`primed`: the drawn pictures and the records of what was checked), as a player's folder holds it
        from the second start on."""
        self.counter += 1
        path = os.path.join(self.scratch, f"data-{self.counter}")
        os.makedirs(path)
        if primed:
            shutil.copytree(os.path.join(primed, CACHE), os.path.join(path, CACHE))
        if player:
            with open(os.path.join(path, "VornStoryPlayerSys.json"), "w", encoding="utf-8") as f:
                json.dump(player, f, ensure_ascii=False)
        return path

    def script(self, name, lines):
        path = os.path.join(self.scratch, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def game_command(self, script, data, *flags):
        return [self.game, "--data-dir", data, "--clock", CLOCK, "--seed", "5", *flags, "--script", script]

    # ---- pairs ----

    def pairs(self, count, game, bare):
        """Runs `count` pairs of measurements, game first in even pairs and bare first in odd ones."""
        results = []
        for i in range(count):
            if i % 2 == 0:
                g = game()
                b = bare()
            else:
                b = bare()
                g = game()
            results.append((g, b))
            self.progress(".")
        self.progress("\n")
        return results

    def progress(self, text):
        if not self.args.quiet:
            sys.stderr.write(text)
            sys.stderr.flush()

    def wall_pairs(self, count, game_cmd, bare_cmd, game_env=None, bare_env=None):
        """Seconds of wall time of `count` pairs of game and bare runs, through hyperfine when it is installed."""
        def once(first, second):
            if not self.hyperfine:
                return self.wall(*first), self.wall(*second)
            out = os.path.join(self.scratch, "hyperfine.json")
            commands = [self.env_command(*first), self.env_command(*second)]
            subprocess.run([self.hyperfine, "-N", "--runs", "1", "--style", "none", "--export-json", out, *commands],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(out) as f:
                return tuple(r["mean"] for r in json.load(f)["results"])

        def game():
            return game_cmd(), game_env

        def bare():
            return bare_cmd(), bare_env

        once(game(), bare())  # warms the caches of both programs
        results = []
        for i in range(count):
            if i % 2 == 0:
                results.append(once(game(), bare()))
            else:
                b, g = once(bare(), game())
                results.append((g, b))
            self.progress(".")
        self.progress("\n")
        return results

    @staticmethod
    def env_command(command, env):
        prefix = ["env"] + [f"{k}={v}" for k, v in (env or {}).items()] if env else []
        return " ".join(shlex.quote(part) for part in prefix + command)

    @staticmethod
    def wall(command, env=None):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env={**os.environ, **(env or {})})
        return time.perf_counter() - start

    # ---- the figures ----

    def primed(self, script, env, player=None, *flags):
        """A data folder after one run of the script: the pictures drawn at this window's size are kept in its cache,
        with the records of the content the start checked."""
        data = self.folder(player)
        subprocess.run(self.game_command(script, data, *flags), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env={**os.environ, **(env or {})})
        os.makedirs(os.path.join(data, CACHE), exist_ok=True)
        return data

    def start_figure(self, name, game_flags, game_env, bare_env, headless=False):
        """A start of a player who started before: each run on a fresh data folder holding the drawn pictures."""
        quit_script = self.script("quit.txt", ["quit"])
        flags = ["--headless"] if headless else []
        primed = self.primed(quit_script, game_env, None, *flags, *game_flags)

        def game():
            return self.game_command(quit_script, self.folder(primed=primed), *flags, *game_flags)

        def bare():
            return [self.bare, "start"]

        return self.ratio_row(name, self.wall_pairs(self.args.pairs, game, bare, game_env, bare_env), "s")

    def ratio_row(self, name, results, unit):
        games = [g for g, _ in results]
        bares = [b for _, b in results]
        ratios = [g / b for g, b in results if b > 0]
        return {"figure": name, "unit": unit, "pairs": len(results), "game": statistics.median(games),
                "bare": statistics.median(bares), "ratio": statistics.median(ratios) if ratios else None,
                "spread": Spread(ratios)}

    def frame_figures(self):
        """Instructions inside drawn frames against the bare frame of 50 cached labels, each as the difference of two
        runs that differ by those frames alone: the battle's steady frame (the frames after the second, once the
        snapshot of what stays holds; the first builds the textures, the second the snapshot) and a full redraw
        (the home screen opened again from the map, its pictures and labels already made: its first frame draws
        every layer over a cleared output)."""
        k = 3 if self.args.quick else 10
        toggle = "engine::OffscreenFrames::DrawFrame*"
        battle = HEADLESS_TO_BATTLE + ["frames 2"]
        steady = (self.game_frames(toggle, battle + [f"frames {k}"]) - self.game_frames(toggle, battle)) / k
        self.progress(".")
        reopen = HEADLESS_TO_HOME + ["frames 2"] + HOME_TO_MAP + ["frames 2"] + MAP_TO_HOME
        redraw = self.game_frames(toggle, reopen + ["frames 1"]) - self.game_frames(toggle, reopen)
        self.progress(".")
        bare_frames = [self.callgrind("*DrawFrame*", [self.bare, "frames", str(1 + n)]) for n in (k, 0)]
        bare = (bare_frames[0] - bare_frames[1]) / k
        self.progress("\n")
        return [{"figure": name, "unit": "instructions", "pairs": 1, "game": game, "bare": bare, "ratio": game / bare,
                 "spread": None} for name, game in (("frame-steady", steady), ("frame-redraw", redraw))]

    def game_frames(self, toggle, lines):
        """Instructions inside the toggled function over a headless run of the script `lines`."""
        script = self.script(f"frames-{self.counter}.txt", lines + ["quit"])
        return self.callgrind(toggle, self.game_command(script, self.folder(PLAYER), "--headless"))

    def callgrind(self, toggle, command):
        out = os.path.join(self.scratch, f"callgrind.{self.counter}")
        self.counter += 1
        subprocess.run([self.valgrind, "--tool=callgrind", "--collect-atstart=no", f"--toggle-collect={toggle}",
                        f"--callgrind-out-file={out}", *command], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(out) as f:
            for line in f:
                if line.startswith("totals:"):
                    return int(line.split()[1])
        raise RuntimeError(f"no totals in {out}")

    def first_battle_frame(self):
        """From the tap that starts a battle to its first presented frame: instructions under callgrind with SDL's
        dummy video driver, and wall and CPU time in a window (under Xvfb when there is one); warm, with the
        pictures an earlier run drew in the data folder, and cold, with none. The interval includes the loading
        screen's half-second pause before the battle is built, which is idle."""
        script = self.script("first-battle-frame.txt", FIRST_BATTLE_FRAME)
        dummy = {"SDL_VIDEODRIVER": "dummy"}
        window = None if self.windowed else dummy
        rows = []
        for name, warm in (("first-battle-frame", True), ("first-battle-frame-cold", False)):
            instructions = None
            if self.valgrind:
                primed = self.primed(script, dummy, PLAYER, "--mute") if warm else None
                instructions = self.callgrind_between_dumps(
                    self.game_command(script, self.folder(PLAYER, primed), "--mute"), dummy)
            self.progress(".")
            primed = self.primed(script, window, PLAYER) if warm else None
            walls, cpus = [], []
            for _ in range(self.args.pairs):
                wall, cpu = self.between_dumps(self.game_command(script, self.folder(PLAYER, primed)), window)
                walls.append(wall)
                cpus.append(cpu)
                self.progress(".")
            rows.append({"figure": name, "unit": "s", "pairs": len(walls), "game": statistics.median(walls),
                         "bare": None, "ratio": None, "spread": Spread(walls), "cpuSeconds": statistics.median(cpus),
                         "instructions": instructions})
        self.progress("\n")
        return rows

    def callgrind_between_dumps(self, command, env):
        """Instructions from the script's first `dump` line to its second, counted by callgrind parts."""
        out = os.path.join(self.scratch, f"callgrind.{self.counter}")
        self.counter += 1
        subprocess.run([self.valgrind, "--tool=callgrind", f"--dump-before={DUMP_FUNCTION}",
                        f"--callgrind-out-file={out}", *command], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env={**os.environ, **env})
        # Part 1 ends at the first dump, part 2 at the second.
        with open(f"{out}.2") as f:
            for line in f:
                if line.startswith("totals:"):
                    return int(line.split()[1])
        raise RuntimeError(f"no totals in {out}.2")

    def between_dumps(self, command, env):
        """Wall and CPU seconds (every thread of the game) between the script's two `dump` lines."""
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                env={**os.environ, **(env or {})})
        marks = []
        for line in proc.stdout:
            if line.startswith("{"):
                marks.append((time.perf_counter(), CpuSeconds(proc.pid)))
        if proc.wait() != 0 or len(marks) != 2:
            raise RuntimeError(f"the battle script exited with {proc.returncode} after {len(marks)} dumps")
        return marks[1][0] - marks[0][0], marks[1][1] - marks[0][1]

    def idle_cpu(self, name, to_state, seconds, bare_mode, game_flags=()):
        """Share of a core taken while a screen waits: CPU time over `seconds` after the screen is reached, against
        the bare program in `bare_mode` (an event-wait loop, or a small animation paced as the game paces). The
        presents a second of both go with the figure: the game counts them in its verbose log, the bare
        animation when it quits."""
        presents = {"game": [], "bare": []}

        def game():
            lines = to_state + ["dump", f"wait {seconds + 30}", "quit"]
            command = self.game_command(self.script("idle.txt", lines), self.folder(PLAYER), "--verbose", *game_flags)
            return self.cpu_share(command, lambda line: line.startswith("{"), seconds, presents["game"])

        def bare():
            return self.cpu_share([self.bare, bare_mode], lambda line: line.strip() == "ready", seconds,
                                  presents["bare"])

        row = self.ratio_row(name, self.pairs(self.args.idle_pairs, game, bare), "core")
        row["presentsPerSecond"] = {side: statistics.median(rates) if rates else None
                                    for side, rates in presents.items()}
        return row

    def cpu_share(self, command, ready, seconds, presents):
        """The CPU share over `seconds` from the ready line on; adds the presents a second the program reported
        on standard error after that line, when it did, to `presents`."""
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        counted = []  # (presents, seconds) reported after the ready line
        started = threading.Event()

        def read_counts():
            for line in proc.stderr:
                match = PRESENTS.search(line)
                if match and started.is_set():
                    counted.append((int(match[1]), float(match[2])))

        reader = threading.Thread(target=read_counts, daemon=True)
        reader.start()
        try:
            for line in proc.stdout:
                if ready(line):
                    break
            else:
                raise RuntimeError(f"{command[0]} stopped before its screen was reached")
            started.set()
            cpu0, wall0 = CpuSeconds(proc.pid), time.perf_counter()
            time.sleep(seconds)
            cpu1, wall1 = CpuSeconds(proc.pid), time.perf_counter()
            return (cpu1 - cpu0) / (wall1 - wall0)
        finally:
            proc.send_signal(signal.SIGTERM)  # SDL takes it for the window's close: the game quits and saves
            try:
                proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            reader.join(timeout=5)
            if sum(s for _, s in counted) > 0:
                presents.append(sum(n for n, _ in counted) / sum(s for _, s in counted))

    def peak_memory(self):
        """Peak resident memory in KiB: the game reaching the battle in a window, the bare program's start."""
        script = self.script("battle-memory.txt", WINDOW_TO_BATTLE + ["quit"])

        def game():
            return self.max_rss(self.game_command(script, self.folder(PLAYER)))

        def bare():
            return self.max_rss([self.bare, "start"])

        return self.ratio_row("memory-battle", self.pairs(self.args.pairs, game, bare), "KiB")

    def max_rss(self, command):
        if self.gnu_time:
            result = subprocess.run([self.gnu_time, "-v", *command], check=True, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            for line in result.stderr.splitlines():
                if "Maximum resident set size" in line:
                    return int(line.split(":")[1])
            raise RuntimeError("/usr/bin/time -v gave no peak memory")
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            raise RuntimeError(f"{command[0]} exited with {proc.returncode}")
        return usage.ru_maxrss

    def simulator(self):
        """Battle turns per CPU second: a long run less a one-run start, so loading the content is not counted."""
        runs = 200 if self.args.quick else 1000
        rates = []
        for i in range(self.args.pairs):
            long_turns, long_cpu = self.sim_run(runs, i + 1)
            short_turns, short_cpu = self.sim_run(1, i + 1)
            if long_cpu > short_cpu:
                rates.append((long_turns - short_turns) / (long_cpu - short_cpu))
            self.progress(".")
        self.progress("\n")
        return {"figure": "simulator", "unit": "turns/s", "pairs": len(rates), "game": statistics.median(rates),
                "bare": None, "ratio": None, "spread": Spread(rates)}

    def sim_run(self, runs, seed):
        proc = subprocess.Popen([self.sim, "--runs", str(runs), "--seed", str(seed)], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        out = proc.stdout.read()
        _, status, usage = os.wait4(proc.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            raise RuntimeError("vornstory-sim failed")
        return json.loads(out)["turns"], usage.ru_utime + usage.ru_stime

    def sim_results(self):
        """The simulator's lines for fixed seeds: the speed work must leave them as they are."""
        lines = []
        for seed in (1, 7, 42):
            for enemy_set in (0, 7):
                out = subprocess.run([self.sim, "--runs", "50", "--seed", str(seed), "--set", str(enemy_set)],
                                     check=True, capture_output=True, text=True).stdout
                lines.append(json.loads(out))
        return lines

    def record_save(self):
        """Microseconds of one record save against a bare durable write of the same bytes, in the same folder."""
        folder = os.path.join(self.scratch, "saves")
        os.makedirs(folder)
        # On the disk the game saves to, not in memory: the durable writes are the cost here.
        disk = tempfile.mkdtemp(prefix="vorn-bench-saves-")
        record = os.path.join(disk, "record-bytes.json")
        env = {**os.environ, "TMPDIR": disk, "VORN_BENCH_RECORD": record}
        min_time = "0.1" if self.args.quick else "0.3"

        def game():
            out = subprocess.run([self.bench, "--benchmark_filter=^BM_RecordSave", f"--benchmark_min_time={min_time}",
                                  "--benchmark_format=json"], check=True, capture_output=True, text=True, env=env)
            return json.loads(out.stdout)["benchmarks"][0]["real_time"]

        def bare():
            out = subprocess.run([self.bare, "write", record, disk, "100" if self.args.quick else "300"],
                                 check=True, capture_output=True, text=True).stdout
            return float(out.split("us_per_write")[1])

        try:
            game()  # leaves the record's bytes for the bare writes
            return self.ratio_row("record-save", self.pairs(self.args.pairs, game, bare), "us")
        finally:
            shutil.rmtree(disk, ignore_errors=True)


def CpuSeconds(pid):
    """CPU seconds of every thread of a process, from the scheduler's nanosecond counts."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended in between
    return total / 1e9


def Spread(values):
    """The middle half of the values (25th to 75th percentile), or the range of fewer than four."""
    if not values:
        return None
    if len(values) < 4:
        return [min(values), max(values)]
    q = statistics.quantiles(values, n=4)
    return [q[0], q[2]]


GOALS = {
    "start-xvfb": "<= 1.3x", "start-xvfb-mute": "<= 1.3x", "start-dummy-mute": "<= 1.5x",
    "start-headless": "<= 1.5x", "frame-steady": "<= 1.5x", "frame-redraw": "-", "battle-idle-cpu": "<= 2 % of a core",
    "home-idle-cpu": "<= 1.5x", "memory-battle": "<= 1.3x", "simulator": ">= 200 k turns/s",
    "record-save": "keep <= 1.2x", "first-battle-frame": "<= 0.5 s pause + 50 ms", "first-battle-frame-cold": "-",
}
WHAT = {
    "start-xvfb": "start to the first presented title frame, window under Xvfb",
    "start-xvfb-mute": "the same with --mute",
    "start-dummy-mute": "the same, SDL's dummy video driver, --mute",
    "start-headless": "headless start (--script with quit) / bare dummy start",
    "frame-steady": "instructions of a steady battle frame, 720x1280 / 50 cached labels",
    "frame-redraw": "instructions of a full redraw (home opened again) / 50 cached labels",
    "battle-idle-cpu": "CPU while the battle waits for a tap, window under Xvfb",
    "home-idle-cpu": "CPU on the home screen, idle / bare three-sprite animation",
    "memory-battle": "peak memory, window under Xvfb, battle / bare start",
    "simulator": "balance simulator, battle turns per CPU second",
    "record-save": "one record save / bare atomic durable write of the same bytes",
    "first-battle-frame": "tap to the battle's first presented frame, pictures drawn before",
    "first-battle-frame-cold": "the same, no picture drawn before",
}


def Show(value, unit):
    if value is None:
        return "-"
    if unit == "core":
        return f"{100 * value:.2f} %"
    if unit == "s":
        return f"{1000 * value:.1f} ms"
    if unit == "instructions":
        return f"{value / 1e6:.2f} M"
    if unit == "turns/s":
        return f"{value / 1000:.1f} k/s"
    if unit == "KiB":
        return f"{value / 1024:.1f} MiB"
    return f"{value:.1f} {unit}"


def Table(rows):
    header = ["figure", "game", "bare", "game / bare", "spread (middle half)", "pairs", "goal"]
    lines = [header]
    for row in rows:
        if "error" in row:
            lines.append([WHAT[row["figure"]], "not measured: " + row["error"], "", "", "", "", GOALS[row["figure"]]])
            continue
        ratio = f"{row['ratio']:.2f}x" if row["ratio"] is not None else "-"
        spread = row["spread"]
        if spread is None:
            spread_text = "-"
        elif row["ratio"] is not None:
            spread_text = f"{spread[0]:.2f}x - {spread[1]:.2f}x"
        else:
            spread_text = f"{Show(spread[0], row['unit'])} - {Show(spread[1], row['unit'])}"
        lines.append([WHAT[row["figure"]], Show(row["game"], row["unit"]), Show(row["bare"], row["unit"]), ratio,
                      spread_text, str(row["pairs"]), GOALS[row["figure"]]])
    widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
    out = []
    for n, line in enumerate(lines):
        out.append("| " + " | ".join(cell.ljust(widths[i]) for i, cell in enumerate(line)) + " |")
        if n == 0:
            out.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build folder with the game and the tools")
    parser.add_argument("--pairs", type=int, default=15, help="paired runs of a quick figure (default 15)")
    parser.add_argument("--idle-pairs", type=int, default=3, help="paired runs of an idle CPU figure (default 3)")
    parser.add_argument("--home-seconds", type=float, default=60, help="idle seconds on the home screen")
    parser.add_argument("--battle-seconds", type=float, default=20, help="idle seconds in the battle")
    parser.add_argument("--quick", action="store_true", help="few pairs and short idles: a rough look")
    parser.add_argument("--only", action="append", help="measure only this figure (may be repeated)")
    parser.add_argument("--json", help="also write the figures as JSON to this file")
    parser.add_argument("--quiet", action="store_true", help="no progress dots on standard error")
    args = parser.parse_args()
    if args.quick:
        args.pairs, args.idle_pairs = min(args.pairs, 3), 1
        args.home_seconds, args.battle_seconds = min(args.home_seconds, 10), min(args.battle_seconds, 5)

    bench = Bench(args)
    dummy = {"SDL_VIDEODRIVER": "dummy"}
    figures = [
        ("start-xvfb", True, lambda: bench.start_figure("start-xvfb", [], None, None)),
        ("start-xvfb-mute", True, lambda: bench.start_figure("start-xvfb-mute", ["--mute"], None, None)),
        ("start-dummy-mute", False, lambda: bench.start_figure("start-dummy-mute", ["--mute"], dummy, dummy)),
        ("start-headless", False, lambda: bench.start_figure("start-headless", [], None, dummy, headless=True)),
        ("frames", False, bench.frame_figures),
        ("first-battle-frame", False, bench.first_battle_frame),
        ("battle-idle-cpu", True, lambda: bench.idle_cpu("battle-idle-cpu", WINDOW_TO_BATTLE, args.battle_seconds, "idle")),
        ("home-idle-cpu", True, lambda: bench.idle_cpu("home-idle-cpu", WINDOW_TO_HOME, args.home_seconds,
                                                                 "animate")),
        ("memory-battle", True, bench.peak_memory),
        ("simulator", False, bench.simulator),
        ("record-save", False, bench.record_save),
    ]
    rows = []
    try:
        for name, needs_window, measure in figures:
            # the figures one measurement gives
            names = {"frames": FRAME_FIGURES, "first-battle-frame": BATTLE_FRAME_FIGURES}.get(name, [name])
            if args.only and not set(args.only) & set(names):
                continue
            bench.progress(f"{name} ")
            if needs_window and not bench.windowed:
                rows += [{"figure": figure, "error": "no X server (install xvfb)"} for figure in names]
            elif name == "frames" and not bench.valgrind:
                rows += [{"figure": figure, "error": "valgrind is not installed"} for figure in names]
            else:
                try:
                    measured = measure()
                    rows += measured if isinstance(measured, list) else [measured]
                except (subprocess.CalledProcessError, RuntimeError, OSError, ValueError, KeyError) as e:
                    rows += [{"figure": figure, "error": str(e).splitlines()[0][:120]} for figure in names]
        sim_lines = bench.sim_results() if not args.only or "simulator" in args.only else []
    finally:
        bench.close()

    print(Table(rows))
    for row in rows:
        if "presentsPerSecond" in row:
            rates = {side: "-" if rate is None else f"{rate:.1f}" for side, rate in row["presentsPerSecond"].items()}
            print(f"\n{row['figure']}: presents a second, game {rates['game']}, bare {rates['bare']}", end="")
        if "cpuSeconds" in row:
            counted = "-" if row["instructions"] is None else Show(row["instructions"], "instructions")
            print(f"\n{row['figure']}: {Show(row['cpuSeconds'], 's')} of CPU, {counted} instructions (dummy driver)",
                  end="")
    print(f"\nload average at the end: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores; "
          f"timing by {'hyperfine' if bench.hyperfine else 'the fallback loop'}")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"figures": rows, "simulatorResults": sim_lines, "loadAverage": os.getloadavg()[0],
                       "cores": os.cpu_count(), "pairs": args.pairs, "quick": args.quick}, f, ensure_ascii=False,
                      indent=1)
    return 1 if any("error" in row for row in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
