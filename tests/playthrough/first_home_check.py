#!/usr/bin/env python3
"""Runs the playthrough driver from a new game to the first cycle's home screen and checks what its lines say:
the opening fight lost, the prologue's chapters seen, and a final line standing on that home screen."""
import json
import subprocess
import sys


def main():
    driver, binary = sys.argv[1], sys.argv[2]
    done = subprocess.run([driver, "--binary", binary, "--seed", "1", "--until", "first-home"],
                          capture_output=True, text=True, encoding="utf-8", timeout=120)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    problems = []
    if done.returncode != 0:
        problems.append(f"exit status {done.returncode}: {done.stderr.strip()[-400:]}")
    final = lines[-1] if lines else {}
    expected = {"milestone": "final", "status": 0, "cycle": 1, "Gevent": 1, "Timeline": 0, "explorations": 0,
                "battlesWon": 0, "battlesLost": 1}
    for key, value in expected.items():
        if final.get(key) != value:
            problems.append(f"final line: {key} is {final.get(key)!r}, expected {value!r}")
    kinds = [line["milestone"] for line in lines]
    if "first-home" not in kinds:
        problems.append("no first-home milestone")
    chapters = [line["chapter"] for line in lines if line["milestone"] == "chapter"]
    if chapters[:2] != ["001", "002"]:
        problems.append(f"chapters seen {chapters}, expected the opening's 001 then the defeat's 002")
    bosses = [line for line in lines if line["milestone"] == "boss"]
    if len(bosses) != 1 or bosses[0]["won"]:
        problems.append(f"expected one lost boss attempt, got {bosses}")
    if not final.get("currencies", {}).get("bluemana"):
        problems.append(f"no blue mana read from the home screen: {final.get('currencies')}")
    if not all(final.get("attributes", {}).get(name) for name in ("hp", "mp", "power")):
        problems.append(f"attributes not read from the home screen: {final.get('attributes')}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
