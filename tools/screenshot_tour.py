#!/usr/bin/env python3
"""The screenshot tour behind tools/screenshots.sh: each state is played in its own fresh data folder
seeded with the save files it needs, through the headless game's script on a pipe, and ends in one PNG.
A state that cannot be reached is listed in the index with the reason instead of a picture."""
import json
import os
import subprocess
import sys
import tempfile

CLOCK = "2026-01-02T10:00:00"
SHIPPED_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def player(gevent=1, timeline=3, **extra):
    record = {"name": "艾琳", "RebirthTime": 1, "Hp": 120, "Mp": 70, "Stamina": 15, "Speed": 12, "Power": 14,
              "Luk": 9, "Bluemana": 1500, "Redmana": 5, "gender": 1, "Gevent": gevent, "Timeline": timeline, "Tips": 1}
    record.update(extra)
    return json.dumps(record, ensure_ascii=False, separators=(",", ":"))


STRONG = {"Hp": 900000, "Mp": 90000, "Stamina": 9000, "Speed": 9000, "Power": 90000, "Luk": 900}
SKILLED = json.dumps({"Skill01": 1003, "Skill02": 0, "Skill03": 0, "M1000": 1, "M1003": 1})
BURNER = json.dumps({"Skill01": 1011, "Skill02": 0, "Skill03": 0, "M1000": 1})
CRAFTER = json.dumps({"Skill01": 0, "Skill02": 0, "Skill03": 0, "M1000": 1, "M1204": 30, "M1302": 30})


# Stands for a copy of the shipped content whose settings give the feedback form an address, so the
# title shows its feedback button; nothing is sent unless the player presses send.
FEEDBACK_CONTENT = "@feedback-content"


def feedback_content(folder, shipped):
    content = os.path.join(folder, "content")
    os.makedirs(content)
    for entry in os.listdir(shipped):
        if entry != "settings.json":
            os.symlink(os.path.join(shipped, entry), os.path.join(content, entry))
    with open(os.path.join(shipped, "settings.json"), encoding="utf-8") as f:
        settings = json.load(f)
    settings["feedbackUrl"] = "https://feedback.invalid/form"
    with open(os.path.join(content, "settings.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f)
    return content


class Unreachable(Exception):
    """The state could not be reached; the message says why."""


class Game:
    """One headless game on a data folder, driven a command at a time so the tour can look before it acts."""

    def __init__(self, binary, folder, flags):
        self.stderr = open(os.path.join(folder, "stderr.txt"), "w+")
        self.proc = subprocess.Popen([binary, "--headless", "--data-dir", os.path.join(folder, "data"), *flags,
                                      "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.stderr, text=True, encoding="utf-8")

    def send(self, *lines):
        try:
            for line in lines:
                self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Unreachable(self.error())

    def controls(self):
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            raise Unreachable(self.error())
        return {c["id"]: c for c in json.loads(line)["controls"]}

    def error(self):
        if self.stderr.closed:
            return self.err
        self.proc.wait(timeout=30)
        self.stderr.seek(0)
        return self.stderr.read().strip() or f"the game stopped with status {self.proc.returncode}"

    def wait_for(self, wanted, action=None, looks=400):
        """Waits (or taps `action` while it is usable) until a control in `wanted` shows; returns the controls."""
        for _ in range(looks):
            shown = self.controls()
            if any(w in shown for w in wanted):
                return shown
            if action and shown.get(action, {}).get("interactable"):
                self.send(f"tap {action}")
            self.send("wait 0.25")
        raise Unreachable(f"{' / '.join(wanted)} never showed")

    def finish(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
        except (Unreachable, BrokenPipeError):
            pass
        self.proc.wait(timeout=60)
        self.err = self.error()
        self.stderr.close()
        return self.proc.returncode


def fight_to_result(game):
    shown = game.wait_for(["battle/normal_but", "battle/go_but"], action="battle/attack", looks=4000)
    game.send("wait 0.6")  # the result card rises and fades in over 0.45 s
    return shown


def to_map(game):
    game.send("tap title/enter", "wait 2", "tap home/explore", "wait 2")


def to_battle(game):
    to_map(game)
    game.send("tap map/place-0", "tap map/explore-0")
    game.wait_for(["battle/attack"])


def battle_at(place, enemy=0):
    """A run from a place's panel: `place` is the map's place id, `enemy` the exploration button."""
    def play(game):
        to_map(game)
        game.send(f"tap map/place-{place}", f"tap map/explore-{enemy}")
        until_usable(game, "battle/attack")  # the foe has come out and the player's turn is on
        game.send("wait 0.2")
    return play


def until_usable(game, button):
    for _ in range(100):
        if game.controls().get(button, {}).get("interactable"):
            return
        game.send("wait 0.1")
    raise Unreachable(f"{button} never became usable")


def tower_battle(icon, stage):
    """A run from a tower's card: `icon` the tower on the map, `stage` element or cube."""
    def play(game):
        to_map(game)
        game.send(f"tap {icon}", "wait 0.3", f"tap tower/{stage}")
        until_usable(game, "battle/attack")
        game.send("wait 0.2")
    return play


def enemy_state(game):
    """A skill that burns has hit a strong foe: the enemy's states show beside it."""
    battle_at(0, enemy=2)(game)
    until_usable(game, "battle/skill1")
    game.send("tap battle/skill1")
    for _ in range(200):
        if game.controls().get("battle/enemy_status", {}).get("text"):
            game.send("wait 0.3")
            return
        game.send("wait 0.05")
    raise Unreachable("no state showed on the enemy")


def story_choice(game):
    game.send("tap title/enter", "wait 2")
    game.wait_for(["story/choice-1"], action="story/next", looks=600)


def player_turn(game, button):
    to_battle(game)
    until_usable(game, button)


def battle_hit(game, button):
    player_turn(game, button)
    game.send(f"tap {button}")
    # The hit lands after the swing: look in small steps so the number is caught while it floats.
    for _ in range(100):
        if game.controls().get("battle/damage_number", {}).get("text"):
            game.send("wait 0.1")  # a few frames into its rise, where it is fully drawn
            return
        game.send("wait 0.05")
    raise Unreachable("no floating number showed after the hit")


def offline_buy(game):
    game.send("tap title/enter", "wait 2", "tap home/training", "wait 0.2", "tap train/buy-3", "tap train/close")


def craft(game):
    game.send("tap title/enter", "wait 2", "tap home/crafting", "wait 2", "tap craft/skip",
              "tap craft/mat-1204", "tap craft/slot-b", "tap craft/mat-1302")


def steps(*lines, until=None):
    def play(game):
        game.send(*lines)
        if until:
            game.wait_for([until])
    return play


def then(*parts):
    def play(game):
        for part in parts:
            part(game)
    return play


# (file, what it shows, save files, flags, play) — `play` leaves the game on the state to photograph.
# A `before` entry runs an earlier session on the same folder first (the offline panel needs one).
STATES = [
    ("01-title.png", "title screen", {}, [], steps("wait 1")),
    ("02-title-settings.png", "title with the settings card (BGM / SFX switches)", {}, [],
     steps("wait 1", "tap title/settings", "wait 0.3", until="title/settings_card")),
    ("03-feedback.png", "title with the feedback panel (a form address set in a copy of the content)", {},
     ["--content", FEEDBACK_CONTENT],
     steps("wait 1", "tap title/feedback", "wait 0.3", until="feedback/panel")),
    ("04-story-line.png", "new game: the opening story, a line of dialogue", {}, [],
     steps("tap title/enter", "wait 2", "tap story/next", "wait 0.5", "tap story/next", "wait 1")),
    ("05-story-choice.png", "new game: the opening story at its first choice", {}, [], story_choice),
    ("06-creation.png", "character creation panel (story skipped)", {}, [],
     steps("tap title/enter", "wait 2", "tap story/skip", "tap story/skip_yes", "wait 0.5", until="create/panel")),
    ("07-home.png", "home with the speech box and a rising bubble", {"VornStoryPlayerSys.json": player()}, [],
     # A bubble starts under the stage and rises into view over a couple of seconds.
     then(steps("tap title/enter", "wait 2", until="home/bubble-1"), steps("wait 2.5"))),
    ("08-training.png", "home with the training panel", {"VornStoryPlayerSys.json": player()}, [],
     steps("tap title/enter", "wait 2", "tap home/training", "wait 0.3", until="train/panel")),
    ("09-offline.png", "offline reward panel two hours after buying a training level",
     {"VornStoryPlayerSys.json": player()}, ["--clock", "2026-01-02T12:00:05"],
     steps("tap title/enter", "wait 2", until="offline/panel"), ("--clock", CLOCK, offline_buy)),
    ("10-souls.png", "home with the souls panel", {"VornStoryPlayerSys.json": player()}, [],
     steps("tap title/enter", "wait 2", "tap home/souls", "wait 0.3", until="soul/panel")),
    ("11-world-map.png", "world map", {"VornStoryPlayerSys.json": player()}, [], then(to_map, steps("wait 0.5"))),
    ("12-place-panel.png", "world map with the first place's panel", {"VornStoryPlayerSys.json": player()}, [],
     then(to_map, steps("tap map/place-0", "wait 0.3", until="map/explore-0"))),
    ("13-tower-card.png", "world map with the sky tower card (after the ending)",
     {"VornStoryPlayerSys.json": player(gevent=7, timeline=9)}, ["--clock", CLOCK],
     then(to_map, steps("tap map/skytower", "wait 0.3", until="tower/panel"))),
    ("14-battle-start.png", "battle at its start", {"VornStoryPlayerSys.json": player()}, ["--seed", "5"],
     then(to_battle, steps("wait 0.2"))),
    ("15-floating-number.png", "battle right after a normal attack: the floating damage number",
     {"VornStoryPlayerSys.json": player()}, ["--seed", "5"], lambda g: battle_hit(g, "battle/attack")),
    ("16-skill.png", "battle right after an active skill", {"VornStoryPlayerSys.json": player(),
                                                            "VornStoryPlayerMtr.json": SKILLED},
     ["--seed", "5"], lambda g: battle_hit(g, "battle/skill1")),
    ("17-result-normal.png", "result panel of a normal run", {"VornStoryPlayerSys.json": player(**STRONG)},
     ["--seed", "5", "--clock", CLOCK], then(to_battle, fight_to_result)),
    ("18-result-boss.png", "result panel of the first boss run",
     {"VornStoryPlayerSys.json": player(timeline=15, **STRONG)}, ["--seed", "5", "--clock", CLOCK],
     then(to_map, steps("tap map/boss-1", "wait 0.5"), fight_to_result)),
    ("19-craft-result.png", "crafting after one draw: the result card",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": CRAFTER}, ["--seed", "8"],
     then(craft, steps("tap craft/draw1", "wait 3", until="craft/result"))),
    ("20-craft-summary.png", "crafting after ten draws: the summary",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": CRAFTER}, ["--seed", "8"],
     then(craft, steps("tap craft/draw10", "wait 3", until="craft/summary"))),
    ("21-rates.png", "crafting with the rates panel for two chosen materials",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": CRAFTER}, [],
     then(craft, steps("tap craft/rates", "wait 0.3", until="craft/rates_panel"))),
    ("22-skill-book.png", "skill book", {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": SKILLED}, [],
     steps("tap title/enter", "wait 2", "tap home/book", "wait 2", until="book/list")),
    ("23-advert.png", "advert card opened from a result panel", {"VornStoryPlayerSys.json": player(**STRONG)},
     ["--seed", "20260102", "--clock", CLOCK],
     then(to_battle, fight_to_result, steps("wait 3", "tap battle/ad", "wait 0.5", until="ad/card"))),
    ("24-damaged-save.png", "title with the damaged-save notice", {"VornStoryPlayerSys.json": "garbage {"}, [],
     steps("wait 0.5", until="notice/panel")),
    ("25-battle-auto.png", "battle playing itself with the auto switch on, a skill equipped",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": SKILLED}, ["--seed", "5"],
     then(to_battle, steps("tap battle/auto", "wait 4"))),
    ("26-battle-held.png", "battle on the player's turn, the attack button held down beside a usable skill",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": SKILLED}, ["--seed", "5"],
     then(lambda g: player_turn(g, "battle/attack"), steps("press battle/attack"))),
    *[(f"{26 + place}-battle-{region}.png", f"battle in the {what}: its arena and the map zoomed on it",
       {"VornStoryPlayerSys.json": player()}, ["--seed", "5"], battle_at(place))
      for place, region, what in [(1, "cave", "underworld cave"), (2, "forest", "deep forest"), (3, "plain", "plain"),
                                  (4, "desert", "desert"), (5, "swamp", "swamp"), (6, "river", "riverbank")]],
    ("33-battle-element-tower.png", "battle in the ground tower's element stage",
     {"VornStoryPlayerSys.json": player()}, ["--seed", "5", "--clock", CLOCK],
     tower_battle("map/groundtower", "element")),
    ("34-battle-crystal-tower.png", "battle in the sky tower's crystal stage (after the ending)",
     {"VornStoryPlayerSys.json": player(gevent=7, timeline=9)}, ["--seed", "5", "--clock", CLOCK],
     tower_battle("map/skytower", "cube")),
    ("35-battle-boss.png", "the first boss battle at its start, at the world tree",
     {"VornStoryPlayerSys.json": player(timeline=15)}, ["--seed", "5", "--clock", CLOCK],
     then(to_map, steps("tap map/boss-1"), lambda g: until_usable(g, "battle/attack"), steps("wait 0.2"))),
    ("36-enemy-states.png", "battle after a burning skill: the enemy's states beside it",
     {"VornStoryPlayerSys.json": player(), "VornStoryPlayerMtr.json": BURNER}, ["--seed", "5"], enemy_state),
    ("37-tip-currency.png", "home with the red crystal's help tip (a long press on its chip)",
     {"VornStoryPlayerSys.json": player()}, [],
     steps("tap title/enter", "wait 2", "hold home/redmana_chip", until="help/card")),
    ("38-tip-element.png", "place panel with an enemy element's help tip", {"VornStoryPlayerSys.json": player()}, [],
     then(to_map, steps("tap map/place-0", "wait 0.3", "hold map/explore-1", until="help/card"))),
    ("39-tip-skill-cost.png", "battle with the skill cost's help tip", {"VornStoryPlayerSys.json": player(),
                                                                        "VornStoryPlayerMtr.json": SKILLED},
     ["--seed", "5"], then(to_battle, steps("hold battle/skill1", until="help/card"))),
    ("40-quit-question.png", "title with the question the back key asks", {}, [],
     steps("wait 1", "key back", "wait 0.3", until="title/quit_card")),
    ("41-place-boss-period.png", "a place's panel while the first boss waits: no exploration, the way back open",
     {"VornStoryPlayerSys.json": player(timeline=15)}, [],
     then(to_map, steps("tap map/place-3", "wait 0.3", until="map/tree_hint"))),
]


def photograph(binary, out_dir, state):
    name, _, files, flags, play, *before = state
    with tempfile.TemporaryDirectory(prefix="vorn-tour-") as folder:
        os.makedirs(os.path.join(folder, "data"))
        for file, text in files.items():
            with open(os.path.join(folder, "data", file), "w", encoding="utf-8") as f:
                f.write(text)
        for *earlier_flags, earlier in before:
            run(binary, folder, earlier_flags, earlier)
        flags = [feedback_content(folder, SHIPPED_CONTENT) if flag == FEEDBACK_CONTENT else flag for flag in flags]
        picture = os.path.join(out_dir, name)
        if os.path.exists(picture):
            os.remove(picture)
        run(binary, folder, flags, then(play, steps(f"screenshot {picture}")))
        if not os.path.exists(picture):
            raise Unreachable("the game wrote no picture")


def run(binary, folder, flags, play):
    game = Game(binary, folder, list(flags))
    try:
        play(game)
        game.controls()  # the screenshot before it is written once the game answers again
    finally:
        status = game.finish()
    if status != 0:
        raise Unreachable(game.error())


def main():
    binary, out_dir = sys.argv[1], sys.argv[2]
    lines, skipped = [], 0
    for state in STATES:
        name, what = state[0], state[1]
        try:
            photograph(binary, out_dir, state)
            lines.append(f"- `{name}`: {what}")
        except (Unreachable, subprocess.TimeoutExpired) as e:
            skipped += 1
            reason = " ".join(str(e).split())[:200]
            lines.append(f"- skipped `{name}` ({what}): {reason}")
        print(lines[-1], flush=True)
    with open(os.path.join(out_dir, "index.md"), "w", encoding="utf-8") as f:
        f.write("# Vorn Story screenshot tour\n\n" + "\n".join(lines) + "\n")
    print(f"{len(STATES) - skipped} pictures, {skipped} skipped; index in {out_dir}/index.md")


if __name__ == "__main__":
    main()
