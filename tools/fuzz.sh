#!/usr/bin/env bash
# Runs the fuzz targets for longer than CI does, all at once:
#   tools/fuzz.sh [SECONDS [TARGET...]]
# SECONDS for each target (600 by default); TARGET one of records, json, content, script (all by
# default). Builds build-asan/ first (clang, sanitizers, libFuzzer). Each target grows its corpus in
# build-asan/fuzz/corpus/TARGET; an input that breaks it is kept in build-asan/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
[ $# -gt 0 ] && shift
pattern="^fuzz_"
[ $# -gt 0 ] && pattern="^fuzz_($(IFS='|'; echo "$*"))\$"

tools/setup.sh
tools/build.sh asan
status=0
VORN_FUZZ_SECONDS="$seconds" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L fuzz -R "$pattern" -j "$(nproc)" --timeout $((seconds + 300)) \
  --output-on-failure || status=$?
grep -h '^-- fuzz ' build-asan/Testing/Temporary/LastTest.log || true
exit "$status"
