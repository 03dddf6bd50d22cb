#!/usr/bin/env bash
# Compiles every source file of src/ with em++ the way the browser build does (C++20, no exceptions,
# -Wall -Wextra -Werror) and lists the ones that fail:
#   tools/web/check-portable.sh [-v] [FILE...]
# Each file is compiled to object code, so limits of the WebAssembly code generator show too (a call
# that must be a tail call needs wasm tail calls); VORN_WEB_OPT sets the optimisation, -O0 by default,
# where no such call is optimised away.
# FILE limits the check to those files; -v prints each failure's compiler output. Files that only
# exist on the desktop (listed below) are left out. Files that include SDL need SDL2 headers built
# for emscripten: VORN_WEB_SDL_INCLUDE names their folder (the one holding SDL.h), by default
# build-web/deps/include/SDL2; without it those files are skipped and named. Exits 1 on a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Desktop-only platform code the browser build replaces with its own.
desktop_only=(
  src/engine/CurlHttp.cpp    # libcurl
  src/engine/CurlLibrary.cpp # libcurl
  src/engine/FontLocator.cpp # fontconfig
)

verbose=0
if [ "${1:-}" = "-v" ]; then verbose=1; shift; fi
command -v em++ >/dev/null || { echo "em++ not found (Debian package emscripten)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# nlohmann/json is header-only; /usr/include itself must stay out, it would bring the host's libc.
mkdir -p "$work/include"
ln -s /usr/include/nlohmann "$work/include/nlohmann"

sdl="${VORN_WEB_SDL_INCLUDE:-build-web/deps/include/SDL2}"
[ -f "$sdl/SDL.h" ] || sdl=""

if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(find src -name '*.cpp' | sort); fi
compile=()
skipped=()
for file in "${files[@]}"; do
  if printf '%s\n' "${desktop_only[@]}" | grep -qx "$file"; then continue; fi
  if [ -z "$sdl" ] && grep -q '#include <SDL' "$file"; then skipped+=("$file"); continue; fi
  compile+=("$file")
done

flags=(-std=c++20 -fno-exceptions "${VORN_WEB_OPT:--O0}" -Wall -Wextra -Werror -Isrc -isystem "$work/include"
       -DVORN_VERSION=\"web\" -DVORN_SOURCE_CONTENT_DIR=\"content\" -DVORN_INSTALLED_CONTENT_DIR=\"content\")
[ -n "$sdl" ] && flags+=(-isystem "$sdl")

# One em++ per file, a few at a time; each failure leaves its output in $work/log.
export work
mkdir -p "$work/log"
# shellcheck disable=SC2016  # the script's variables are its own, expanded when it runs
printf '%s\n' "${compile[@]}" | xargs -P "${JOBS:-4}" -I{} sh -c '
  file="$1"; shift
  log="$work/log/$(echo "$file" | tr / _).txt"
  em++ "$@" -c "$file" -o /dev/null >"$log" 2>&1 && rm "$log" || true
' sh {} "${flags[@]}"

failed=()
for file in "${compile[@]}"; do
  log="$work/log/$(echo "$file" | tr / _).txt"
  [ -f "$log" ] || continue
  failed+=("$file")
  echo "FAIL $file"
  if [ "$verbose" = 1 ]; then sed 's/^/    /' "$log"; fi
done
echo "${#compile[@]} files compiled, ${#failed[@]} failed"
[ ${#skipped[@]} -gt 0 ] && echo "skipped (no SDL2 headers for emscripten): ${skipped[*]}"
[ ${#failed[@]} -eq 0 ]
