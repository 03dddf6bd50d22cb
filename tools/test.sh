#!/usr/bin/env bash
# Sets up, builds and runs every test. Under CI (CI set, and not "false" or "0") warnings fail the
# build and two more builds are tested: clang with the sanitizers, where each fuzz target also runs
# briefly (VORN_FUZZ_SECONDS, 20 by default), and the browser build in Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

run_tests() {
  ctest --test-dir "$@" --output-on-failure -j "$(nproc)"
}

case "${CI:-}" in
  "" | 0 | false)
    tools/build.sh
    run_tests build
    ;;
  *)
    # Line tables are enough for a failure's stack trace and build in well under the time of full debug info.
    ci_flags=(-DVORN_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    tools/build.sh gcc "${ci_flags[@]}"
    run_tests build
    # The sanitized build is the clang build: one compile checks clang's warnings and runs every test.
    tools/build.sh asan "${ci_flags[@]}"
    export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
    run_tests build-asan -L fuzz
    grep -h '^-- fuzz ' build-asan/Testing/Temporary/LastTest.log
    # The end-to-end tests start the game binary of the same build, so it runs sanitized too.
    run_tests build-asan -LE fuzz
    # The browser build, warnings failing it too, played in Debian's chromium.
    VORN_WERROR=ON tools/web.sh --test
    ;;
esac
