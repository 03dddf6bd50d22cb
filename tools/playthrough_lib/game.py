"""The pipe to one headless game: commands in, dumps out, with the taps and the game seconds it spent counted."""
import collections
import json
import os
import subprocess

from .view import View

# Which account a `wait` sent on a screen is booked to; the battle screen's map and result count as battle.
WAIT_ACCOUNTS = {2: "home", 3: "battle"}


class GameStopped(Exception):
    """The game process ended or refused a command; the message holds its last words."""


class Game:
    """Owns the game process and the counters of what the driver sent it."""

    def __init__(self, binary, data_dir, flags, log_path, trace=None):
        self.trace = trace
        self.log = open(log_path, "w+", encoding="utf-8")
        self.proc = subprocess.Popen([binary, "--headless", "--data-dir", data_dir, *flags, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True, encoding="utf-8")
        self.taps = 0
        self.seconds = collections.Counter()
        self.away_seconds = 0   # real time the phone lay down, which is not game time
        self.screen = -1
        self.last_dump = ""

    def send(self, line):
        if self.trace and line != "dump":
            print(f"[screen {self.screen}] {line}", file=self.trace, flush=True)
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise GameStopped(self.last_words())

    def look(self):
        """The screen as a dump shows it now."""
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            raise GameStopped(self.last_words())
        self.last_dump = line.strip()
        view = View(json.loads(line))
        self.screen = view.screen
        return view

    def tap(self, control_id):
        self.taps += 1
        self.send(f"tap {control_id}")

    def hold(self, control_id, seconds):
        """A finger held still on a control for `seconds`, then lifted (the buttons that repeat while held)."""
        self.taps += 1
        self.seconds[WAIT_ACCOUNTS.get(self.screen, "other")] += seconds
        self.send(f"hold {control_id} {seconds:g}")

    def type(self, control_id, text):
        self.send(f"type {control_id} {text}")

    def wait(self, seconds):
        """Lets game time pass on the current screen, booked to that screen's account."""
        self.seconds[WAIT_ACCOUNTS.get(self.screen, "other")] += seconds
        self.send(f"wait {seconds:g}")

    def away(self, seconds):
        """The player puts the phone down: the real clock moves on while the game waits."""
        self.away_seconds += seconds
        self.send(f"clock +{seconds:g}")

    def game_seconds(self):
        return sum(self.seconds.values())

    def last_words(self):
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.seek(0)
        text = self.log.read().strip().splitlines()
        return text[-1] if text else f"the game stopped with status {self.proc.returncode}"

    def close(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
        except (GameStopped, BrokenPipeError, OSError):
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()
        return self.proc.returncode
