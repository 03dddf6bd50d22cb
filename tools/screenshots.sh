#!/usr/bin/env bash
# Screenshot tour: builds the game if needed, then plays every screen, panel and notable state
# headless and writes one PNG each into DIR with DIR/index.md naming what each picture shows.
#   tools/screenshots.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/screenshots.sh DIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" >/dev/null  # ninja rebuilds only what changed
mkdir -p "$1"
exec python3 "$root/tools/screenshot_tour.py" "$root/build/vornstory" "$(cd "$1" && pwd)"
