"""The player: looks at each dump, takes the step the policy names for that screen, and reports its milestones."""
import json
import sys

from .creation import Creation
from .game import GameStopped
from .story import STAGE_AFTER
from . import training
from .workshop import Crafting, SkillBook, equipped

TITLE, STORY, HOME, BATTLE, CRAFTING, BOOK = range(6)
STEP = 0.25            # game seconds between looks while nothing asks for a tap
STALL_SECONDS = 600    # game seconds a screen may stay unchanged before the run counts as stuck
HOME_WAIT = 120        # game seconds spent on the home screen each visit, for training payouts and bubbles
AWAY_SECONDS = 7200    # the real time the player puts the phone down after a sitting (the offline reward's cap)
SESSION = 4            # explorations played in one sitting before the phone goes down
SOUL_RED_BELOW = 41   # a slot's bonus in percent under which the crystal die (41 % and up two times in three) is rolled
# The story stage each boss's fall sets, by the name its button shows.
BOSS_STAGES = {"荊棘守衛": 2, "墮落樹靈": 4, "時之看守者": 6, "鳥籠之主": 7}
FINAL_BOSS = "鳥籠之主"
REGIONS = 7
TOWER_BATTLE_LIMIT = 180   # game seconds one tower battle may last before the player ends the run
TOWERS = ("map/skytower", "map/groundtower")
DIFFICULTIES = 4
ATTRIBUTE_IDS = {"hp": "home/hp", "mp": "home/mp", "stamina": "home/stamina", "speed": "home/speed",
                 "power": "home/power", "luk": "home/luk"}


class Stuck(Exception):
    """The run cannot go on; the message names the screen, and the last dump goes with it."""


class Finished(Exception):
    """The run reached where it was asked to stop."""


class Player:
    """Owns the run's progress as the screens showed it and the one open creation visit."""

    def __init__(self, game, chapters, until, max_seconds, out=sys.stdout, session=SESSION):
        self.game = game
        self.session = session
        self.chapters = chapters
        self.until = until
        self.max_seconds = max_seconds
        self.out = out
        self.on_cycle_start = None  # told the cycle's number when a cycle's first home screen shows
        self.on_setting_out = None  # told the cycle and the explorations so far as each home visit ends
        self.cycle = 0
        self.gevent = 0
        self.timeline = 0
        self.explorations = 0
        self.won = 0
        self.lost = 0
        self.currencies = {}
        self.attributes = {}
        self.skills = []
        self.chapter = None
        self.chapters_seen = []
        self.skipped_line = None
        self.creation = None
        self.workshop = None
        self.leaving = None
        self.creations = 0
        self.run = None
        self.pending = {}
        self.visit = None
        self.difficulty = 0
        self.cycle_started = None
        self.towers_tried_at = None
        self.regrouping = False   # the final boss won the last run: grow a while before the next attempt
        self.towers_tried = set()
        self.tower_opened = None
        self.signature = None
        self.unchanged_since = 0.0

    # ------------------------------------------------------------------ the loop

    def play(self):
        """Plays until the goal or a stop; returns the exit status."""
        try:
            while True:
                view = self.game.look()
                self.watch_for_stall(view)
                if self.game.game_seconds() > self.max_seconds:
                    self.milestone("budget", note="the game-time budget ran out")
                    return 0
                self.act(view)
        except Finished:
            return 0
        except Stuck as e:
            self.milestone("stuck", note=str(e))
            print(f"playthrough: stuck: {e}\nlast dump: {self.game.last_dump}", file=sys.stderr)
            return 1
        except GameStopped as e:
            self.milestone("stopped", note=str(e))
            print(f"playthrough: the game stopped: {e}\nlast dump: {self.game.last_dump}", file=sys.stderr)
            return 1

    def watch_for_stall(self, view):
        signature = view.signature()
        now = self.game.game_seconds()
        if signature != self.signature:
            self.signature, self.unchanged_since = signature, now
        elif now - self.unchanged_since > STALL_SECONDS:
            raise Stuck(f"screen {view.screen} has not changed for {STALL_SECONDS} s of game time")

    def act(self, view):
        handler = {TITLE: self.on_title, STORY: self.on_story, HOME: self.on_home, BATTLE: self.on_battle,
                   CRAFTING: self.on_crafting, BOOK: self.on_book}.get(view.screen)
        if handler is None:
            raise Stuck(f"screen {view.screen} is not one this player knows")
        if self.leaving == view.screen:
            self.idle()
            return
        self.leaving = None
        if not self.dismiss(view):
            handler(view)

    def dismiss(self, view):
        """Closes what covers any screen (a notice, a help tip); True when it tapped."""
        for control in ("notice/ok", "help/shade"):
            if view.usable(control):
                self.game.tap(control)
                self.game.wait(STEP)
                return True
        return False

    def idle(self, seconds=STEP):
        self.game.wait(seconds)

    # ------------------------------------------------------------------ screens

    def on_title(self, view):
        if view.usable("title/enter"):
            self.game.tap("title/enter")
        self.idle(0.5)

    def on_story(self, view):
        if view.usable("story/skip_yes"):  # the skip asked first; the line typed on under the question
            self.skipped_line = view.text("story/line")  # stays on screen after the skip, seen no more
            self.game.tap("story/skip_yes")
            self.idle()
            return
        if view.text("story/line") != self.skipped_line:
            self.note_chapter(view)
        if view.shows("create/panel"):
            self.on_creation(view)
            return
        self.creation = None
        for control in ("story/skip", "story/choice-1", "story/next"):
            if view.usable(control):
                self.game.tap(control)
                break
        self.idle()

    def note_chapter(self, view):
        shown = view.text("story/line")
        if len(shown) < 6:
            return
        matches = {name for line, name in self.chapters.items() if line.startswith(shown) or shown.startswith(line)}
        if len(matches) == 1:
            chapter = matches.pop()
            if chapter != self.chapter:
                self.chapter = chapter
                self.chapters_seen.append(chapter)
                self.gevent = STAGE_AFTER.get(chapter, self.gevent)
                self.milestone("chapter", chapter=chapter)

    def on_creation(self, view):
        if self.creation is None:
            self.creation = Creation()
        if self.creation.step(view, self.game):
            # The opening's character is the prologue's, cycle 0; each later one starts a cycle.
            self.creations += 1
            self.cycle = self.creations - 1
            self.milestone("creation", rolls=self.creation.rolls, releases=self.creation.released)
            self.creation = None
        self.idle(0.1)

    def on_home(self, view):
        for control in ("offline/claim", "home/tip_next"):
            if view.usable(control):
                self.game.tap(control)
                self.idle()
                return
        if view.shows("offline/panel") or view.shows("home/tip"):
            self.idle()
            return
        self.read_home(view)
        if self.until == "first-home":
            self.milestone("first-home")
            raise Finished()
        if self.cycle_started != self.cycle:
            self.cycle_started = self.cycle
            self.milestone("cycle-start")
            if self.on_cycle_start:
                self.on_cycle_start(self.cycle)
        if self.gevent == 7 and "007" in self.chapters_seen:
            self.milestone("ending")
            raise Finished()
        if self.visit is None:
            self.visit = {"waited": 0.0, "trained": False, "crafted": False, "equipped": False, "souls": False}
        if not self.visit["crafted"]:
            self.visit["crafted"] = True
            self.switch("home/crafting")
            self.idle(0.5)
        elif not self.visit["equipped"]:
            self.visit["equipped"] = True
            self.switch("home/book")
            self.idle(0.5)
        elif not self.visit["souls"]:
            self.souls(view)
        elif not self.visit["trained"]:
            self.train(view)
        elif self.visit["waited"] < HOME_WAIT and (self.timeline != 15 or self.regrouping):
            self.wait_home(view)
        elif view.usable("home/explore"):
            if self.on_setting_out:
                self.on_setting_out(self.cycle, self.explorations)
            self.switch("home/explore")
            self.visit = None
            self.idle(0.5)
        else:
            self.idle()

    def train(self, view):
        if not view.shows("train/panel"):
            if view.usable("home/training"):
                self.game.tap("home/training")
            self.idle(0.3)
            return
        mana = view.value("home/bluemana") or 0
        buy = training.next_buy(view, mana, self.payouts_per_period() * (15 - (self.timeline or 0)))
        if buy:
            self.game.tap(buy)
        else:
            self.game.tap("train/close")
            self.visit["trained"] = True
        self.idle(0.1)

    def payouts_per_period(self):
        """Payouts a mana level earns before the next exploration: the wait, and a share of a sitting's
        offline reward (its 30 % of the time away)."""
        return HOME_WAIT / 30 + 0.3 * AWAY_SECONDS / 30 / self.session

    def souls(self, view):
        """Unlocks the soul slots it can afford; an empty slot gets the mana die, a weak one the crystal die."""
        if not view.shows("soul/panel"):
            self.game.tap("home/souls")
            self.idle(0.3)
            return
        for i in range(3):
            bonus = view.value(f"soul/slot-{i}")
            for control, wanted in ((f"soul/unlock-{i}", True), (f"soul/blue-{i}", bonus is None),
                                    (f"soul/red-{i}", bonus is not None and bonus < SOUL_RED_BELOW)):
                if wanted and view.usable(control):
                    self.game.tap(control)
                    self.milestone("soul", control=control)
                    self.idle(0.3)
                    return
        self.game.tap("soul/close")
        self.visit["souls"] = True
        self.idle(0.3)

    def wait_home(self, view):
        """Waits on the home screen for the payouts, tapping the bubbles that rise as a player would."""
        bubbles = [i for i in view.ids("home/bubble-") if view.usable(i)]
        if bubbles:
            self.game.tap(bubbles[0])
        self.game.wait(1.0)
        self.visit["waited"] += 1.0

    def on_battle(self, view):
        if view.usable("battle/story_next"):
            self.game.tap("battle/story_next")
        elif view.usable("battle/go_but"):
            if self.run is not None:
                self.end_boss_run(view)
            self.switch("battle/go_but")
        elif view.usable("battle/normal_but"):
            if self.run is not None:
                self.end_exploration(view)
                if self.explorations % self.session == 0:
                    self.game.away(AWAY_SECONDS)
            self.switch("battle/normal_but")
        elif view.shows("battle/attack"):
            if self.run is None:
                self.run = {"boss": self.pending.get("boss", ""), "place": self.pending.get("place"),
                            "difficulty": self.pending.get("difficulty"), "tower": self.pending.get("tower")}
            self.watch_tower_battle(view)
            if view.text("battle/auto_state") == "關" and view.usable("battle/auto"):
                self.game.tap("battle/auto")
        else:
            self.on_map(view)
        self.idle(0.5)

    def watch_tower_battle(self, view):
        """Ends a tower run whose battle has gone on too long: the high floors' keepers take one point a hit."""
        stage, now = view.text("battle/stage"), self.game.game_seconds()
        if stage != self.run.get("stage"):
            self.run["stage"], self.run["since"] = stage, now
        elif self.run.get("tower") and now - self.run["since"] > TOWER_BATTLE_LIMIT \
                and view.usable("battle/endtravel"):
            self.milestone("tower-ended", place=self.run.get("place"), stageText=stage)
            self.game.tap("battle/endtravel")

    def on_map(self, view):
        self.timeline = view.period("status/time")
        tower = self.next_tower(view)
        if view.shows("tower/panel"):
            self.in_tower_panel(view)
        elif self.gevent == 0 or (self.timeline == 15 and not (self.regrouping and tower)):
            self.regrouping = False
            self.start_boss_run(view)
        elif (self.explorations % 2 == 1 or self.regrouping) and tower:
            self.tower_opened = tower
            self.game.tap(tower)
        else:
            self.explore(view)

    def in_tower_panel(self, view):
        """Starts the tower's first open stage, or closes the panel and remembers the tower had none."""
        stage = next((s for s in ("element", "cube") if view.usable(f"tower/{s}")), None)
        if stage:
            self.pending = {"tower": stage, "place": view.text("tower/title")}
            self.game.tap(f"tower/{stage}")
        else:
            self.towers_tried.add(self.tower_opened)
            self.game.tap("tower/close")

    def next_tower(self, view):
        """The tower to look into for an attempt this exploration: the sky tower once open, then the ground tower."""
        if self.towers_tried_at != self.explorations:
            self.towers_tried_at, self.towers_tried = self.explorations, set()
        return next((t for t in TOWERS if t not in self.towers_tried and view.usable(t)), None)

    def explore(self, view):
        """Opens this period's region and starts its run at the difficulty the last runs earned."""
        place = self.explorations % REGIONS
        wanted = view.text(f"map/place-{place}_name")
        if view.shows("map/panel") and view.text("map/title") != wanted and view.usable("map/close"):
            self.game.tap("map/close")
        elif view.usable(f"map/explore-{self.difficulty}") and view.text("map/title") == wanted:
            self.pending = {"place": wanted, "difficulty": self.difficulty + 1}
            self.game.tap(f"map/explore-{self.difficulty}")
        elif view.usable(f"map/place-{place}"):
            self.game.tap(f"map/place-{place}")

    def on_crafting(self, view):
        if self.workshop is None:
            self.workshop = Crafting()
        if self.workshop.step(view, self.game):
            if self.workshop.draws:
                self.milestone("crafting", draws=self.workshop.draws)
            self.workshop = None
            self.leave(view, "craft/home")
        else:
            self.idle(0.1)

    def on_book(self, view):
        if self.workshop is None:
            self.workshop = SkillBook()
        if self.workshop.step(view, self.game):
            self.workshop = None
            if equipped(view) != self.skills:
                self.skills = equipped(view)
                self.milestone("equipped")
            self.leave(view, "book/home")
        else:
            self.idle(0.1)

    def leave(self, view, control):
        if view.usable(control):
            self.switch(control)
        self.idle(0.5)

    def switch(self, control):
        """Taps a control that leaves the screen; the looks until the next screen shows only wait."""
        self.game.tap(control)
        self.leaving = self.game.screen

    # ------------------------------------------------------------------ runs

    def start_boss_run(self, view):
        bosses = [i for i in view.ids("map/boss-") if view.usable(i)]
        if bosses:
            self.pending = {"boss": view.text(bosses[0]).split("\n")[-1]}
            self.game.tap(bosses[0])

    def end_boss_run(self, view):
        hp = view.text("battle/enemy_hp")
        fell = hp.startswith("0 /")
        if fell:
            self.gevent = BOSS_STAGES.get(self.run.get("boss"), self.gevent)
        self.won += 1 if fell else 0
        self.lost += 0 if fell else 1
        self.milestone("boss", boss=self.run.get("boss", ""), won=fell, enemyHp=hp)
        if not fell and self.run.get("boss") == FINAL_BOSS:
            # Only the final boss can be fought again at once; the player ends the sitting, and comes back to
            # the offline reward, a home visit and a tower run before the next attempt.
            self.regrouping = True
            self.game.away(AWAY_SECONDS)
        self.run = None

    def end_exploration(self, view):
        """Counts the run's battles from its stage label and the last enemy's HP, and sets the next difficulty."""
        stage = view.value("battle/stage") or 1
        fell = view.text("battle/enemy_hp").startswith("0 /")
        won, lost = stage - 1 + (1 if fell else 0), 0 if fell else 1
        self.won += won
        self.lost += lost
        run, self.run = self.run, None
        self.explorations += 1
        self.timeline = view.period("status/time")
        if run.get("tower"):
            self.milestone("exploration", place=run.get("place"), stage=run["tower"], won=won, lost=lost)
            return
        self.difficulty = min(self.difficulty + 1, DIFFICULTIES - 1) if not lost else max(self.difficulty - 1, 0)
        self.milestone("exploration", place=run.get("place"), difficulty=run.get("difficulty"), won=won, lost=lost)

    # ------------------------------------------------------------------ what the home screen shows

    def read_home(self, view):
        self.timeline = view.period("home/time")
        self.currencies = {"bluemana": view.value("home/bluemana"), "redmana": view.value("home/redmana")}
        self.attributes = {name: view.value(control) for name, control in ATTRIBUTE_IDS.items()}
        self.gevent = self.stage_shown(view)

    @staticmethod
    def stage_shown(view):
        """The story stage the home screen shows: the ending's goal, else the boss the goal names plus the replays."""
        if view.text("home/target") == "<結局>":
            return 7
        replays = sum(1 for i in range(1, 5) if view.shows(f"home/story-{i}"))
        bosses = tuple(BOSS_STAGES)
        goal = view.text("home/target")
        boss = next((i for i, name in enumerate(bosses) if goal.endswith(name)), 0)
        return boss + replays

    # ------------------------------------------------------------------ report

    def milestone(self, kind, **extra):
        seconds = self.game.seconds
        line = {"milestone": kind, "cycle": self.cycle, "Gevent": self.gevent, "Timeline": self.timeline,
                "explorations": self.explorations, "battlesWon": self.won, "battlesLost": self.lost,
                "taps": self.game.taps,
                "seconds": {"battle": round(seconds["battle"], 2), "home": round(seconds["home"], 2),
                            "other": round(seconds["other"], 2)},
                "awaySeconds": self.game.away_seconds, "currencies": self.currencies, "attributes": self.attributes, "skills": self.skills, **extra}
        print(json.dumps(line, ensure_ascii=False), file=self.out, flush=True)
