#!/usr/bin/env bash
# Measures the game's speed figures against a bare SDL2 + SDL2_ttf program (game / bare, median and spread of
# paired runs) and prints them as a table; see docs/BENCHMARKS.md. Builds what is missing first.
#   tools/bench.sh [--quick] [--pairs N] [--idle-pairs N] [--only FIGURE]... [--json FILE]
# The windowed figures run under an Xvfb server of their own (720x1280x24).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh" --bench
"$root/tools/build.sh" >/dev/null  # ninja rebuilds only what changed
bench=(python3 "$root/tools/bench/bench.py" --build "$root/build" "$@")
if command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 720x1280x24" "${bench[@]}"
fi
echo "xvfb-run is missing: the windowed figures are left out" >&2
exec env -u DISPLAY "${bench[@]}"
