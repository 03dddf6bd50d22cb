#!/usr/bin/env bash
# Configures and builds one kind of build (Release with debug info unless BUILD_TYPE says otherwise):
#   tools/build.sh [KIND [CMAKE-OPTION...]]
# KIND gcc (the default) builds into build/, clang into build-clang/, and asan into build-asan/
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer and the fuzz targets. Options given
# are applied to the folder even when it was configured before.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-gcc}"
[ $# -gt 0 ] && shift
case "$kind" in
  gcc) dir=build; options=() ;;
  clang) dir=build-clang; options=(-DCMAKE_CXX_COMPILER=clang++) ;;
  asan) dir=build-asan; options=(-DCMAKE_CXX_COMPILER=clang++ -DVORN_SANITIZE=ON -DVORN_FUZZ=ON) ;;
  *) echo "unknown build kind $kind (gcc, clang or asan)" >&2; exit 2 ;;
esac
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${options[@]}" "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" "$@"
fi
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
