"""One dump of the game read as a player reads the screen: which controls show, what they say, what can be tapped."""
import re

TAG = re.compile(r"</?color[^>]*>")

# The sixteen period labels the status bars show, January's start to April's.
PERIODS = [f"{month}月\n{part}" for month in (1, 2, 3) for part in ("初", "上旬", "中旬", "下旬", "尾")] + ["4月\n初"]


def plain(text):
    return TAG.sub("", text)


def number(text):
    """The first whole number in a text, commas allowed; None when it holds none."""
    found = re.search(r"-?\d[\d,]*", plain(text))
    return int(found.group().replace(",", "")) if found else None


class View:
    """The controls of one dump by id (the first of each id), plus every text of repeated ids such as log lines."""

    def __init__(self, dump):
        self.screen = dump["screen"]
        self.controls = {}
        self.texts = {}
        for control in dump["controls"]:
            self.controls.setdefault(control["id"], control)
            self.texts.setdefault(control["id"], []).append(plain(control["text"]))

    def shows(self, control_id):
        return control_id in self.controls

    def usable(self, control_id):
        return self.controls.get(control_id, {}).get("interactable", False)

    def text(self, control_id):
        return plain(self.controls.get(control_id, {}).get("text", ""))

    def value(self, control_id):
        return number(self.text(control_id))

    def ids(self, prefix):
        return [i for i in self.controls if i.startswith(prefix)]

    def period(self, control_id):
        """The Timeline a period label shows, or None."""
        text = self.text(control_id)
        return PERIODS.index(text) if text in PERIODS else None

    def signature(self):
        return (self.screen, tuple((i, c["text"], c["interactable"]) for i, c in self.controls.items()))
