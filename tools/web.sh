#!/usr/bin/env bash
# The browser build. Installs the Debian packages it needs when any is missing, builds SDL2, SDL2_ttf,
# SDL2_image, harfbuzz and freetype from Debian's own source packages into the static prefix
# build-web/deps (once: again only when a package's version or a build flag changes), then the game.
#   tools/web.sh               the libraries, then the game into build-web/site/
#   tools/web.sh --check-deps  the libraries, then a small program using all of them, run in node
#   tools/web.sh --test        the libraries and the game, then the browser tests in Debian's chromium
#   tools/web.sh --serve       serves build-web/site/ on 127.0.0.1 at a free port
# The game's web build finds the libraries with pkg-config, PKG_CONFIG_LIBDIR=build-web/deps/lib/pkgconfig,
# and configures with CMAKE_FIND_ROOT_PATH=build-web/deps, without which emscripten's CMake looks for
# the archives pkg-config names only inside emscripten's own sysroot. It links with link_options below.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
deps="$out/deps"
stamp="$deps/vornstory-deps.stamp"
jobs="${JOBS:-$(nproc)}"
# Debian's emscripten finds its own node modules (acorn for the JS optimiser) only through this.
export NODE_PATH=/usr/share/nodejs

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

install_packages() {
  local packages=(emscripten binaryen fonttools python3-fonttools nodejs python3 dpkg-dev xz-utils
                  cmake ninja-build pkg-config fontconfig fonts-noto-cjk nlohmann-json3-dev librsvg2-bin)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

has_source_entry() {
  grep -qsE '^[[:space:]]*Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources ||
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Prints deb-src stanzas for the archives the machine installs from: the deb822 debian.sources
# when there is one, else the deb lines of a classic sources.list.
source_stanzas() {
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    awk -v RS= '{
        n = split($0, line, "\n"); binary = 0
        for (i = 1; i <= n; i++) if (line[i] ~ /^Types:/ && (" " line[i] " ") ~ / deb /) binary = 1
        if (!binary) next
        printf "%sTypes: deb-src\n", sep
        for (i = 1; i <= n; i++) if (line[i] ~ /^(URIs|Suites|Components|Signed-By):/) print line[i]
        sep = "\n"
      }' /etc/apt/sources.list.d/debian.sources
  else
    awk '$1 == "deb" {
        signed = ""
        if ($2 ~ /^\[/) {
          while ($2 !~ /\]$/) { if ($2 ~ /signed-by=/) signed = $2; $2 = ""; $0 = $0 }
          if ($2 ~ /signed-by=/) signed = $2
          $2 = ""; $0 = $0
        }
        sub(/.*signed-by=/, "", signed); sub(/[] ].*/, "", signed)
        printf "%sTypes: deb-src\nURIs: %s\nSuites: %s\nComponents:", sep, $2, $3
        for (i = 4; i <= NF; i++) printf " %s", $i
        printf "\n"
        if (signed != "") printf "Signed-By: %s\n", signed
        sep = "\n"
      }' /etc/apt/sources.list
  fi
}

add_source_entry() {
  has_source_entry && return 0
  local stanzas
  stanzas="$(source_stanzas)"
  [ -n "$stanzas" ] || { echo "no Debian archive found in /etc/apt to take source packages from" >&2; exit 1; }
  echo "Adding the source packages' entry /etc/apt/sources.list.d/vornstory-src.sources"
  printf '%s\n' "$stanzas" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/vornstory-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
}

# The source packages in build order, each with what CMake is told about it. Static libraries only;
# SDL without threads (the browser's threads need cross-origin isolation a plain page lacks).
packages=(freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image)
declare -A options=(
  [freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
              -DFT_DISABLE_BROTLI=ON"
  [harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
              -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON"
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_PTHREADS=OFF"
  [libsdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
  [libsdl2-image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
                   -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON
                   -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF
                   -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF
                   -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
)
common_options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
                "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUILD_SHARED_LIBS=OFF)
declare -A versions=()

# The version `apt-get source` would fetch now.
candidate_version() {
  local dsc
  dsc="$(apt-get source --print-uris "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')"
  [ -n "$dsc" ] || { echo "apt-get source finds no package $1 (is the deb-src entry there?)" >&2; exit 1; }
  dsc="${dsc%.dsc}"
  echo "${dsc#"$1"_}"
}

# What the prefix is built from; the prefix is rebuilt whenever this text changes.
stamp_text() {
  echo "emscripten $(emcc --version | head -n 1)"
  echo "common ${common_options[*]}"
  local p words
  for p in "${packages[@]}"; do
    read -ra words -d '' <<<"${options[$p]}" || true
    echo "$p ${versions[$p]} ${words[*]}"
  done
}

# The unpacked sources of package $1, fetched first when missing; prints the folder.
unpacked_source() {
  local version="${versions[$1]#*:}"
  local dir="$out/src/$1-${version%-*}"
  if [ ! -d "$dir" ]; then
    mkdir -p "$out/src"
    (cd "$out/src" && apt-get source -q "$1=${versions[$1]}" >"$out/src/$1.log" 2>&1) ||
      { cat "$out/src/$1.log" >&2; exit 1; }
  fi
  echo "$dir"
}

build_package() {
  local name="$1" source binary="$out/obj/$1" words
  source="$(unpacked_source "$name")"
  read -ra words -d '' <<<"${options[$name]}" || true
  echo -n "Building $name ${versions[$name]}"
  local start=$SECONDS
  rm -rf "$binary"
  local log="$out/obj/$name.log"
  mkdir -p "$out/obj"
  {
    emcmake cmake -S "$source" -B "$binary" -G Ninja -DCMAKE_INSTALL_PREFIX="$deps" \
      -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" "${common_options[@]}" "${words[@]}" &&
      cmake --build "$binary" -j "$jobs" && cmake --install "$binary"
  } >"$log" 2>&1 || { echo; tail -n 40 "$log" >&2; echo "building $name failed; the whole log is $log" >&2; exit 1; }
  echo " ($((SECONDS - start)) s)"
}

# SDL2_ttf and SDL2_image write a pkg-config file only for a shared library. Static ones list what
# they need under Requires rather than Requires.private, so a plain `pkg-config --libs` links it all.
write_pc_file() {
  local name="$1" description="$2" requires="$3" version="${versions[$4]#*:}"
  cat >"$deps/lib/pkgconfig/$name.pc" <<EOF
prefix=$deps
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $description
Version: ${version%%[+-]*}
Requires: $requires
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
EOF
}

build_deps() {
  local p
  for p in "${packages[@]}"; do versions[$p]="$(candidate_version "$p")"; done
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(stamp_text)" ]; then
    echo "The libraries in $deps are up to date"
  else
    local start=$SECONDS
    rm -rf "$deps" "$out/obj"
    for p in "${packages[@]}"; do build_package "$p"; done
    stamp_text >"$stamp"
    echo "Built the libraries into $deps in $((SECONDS - start)) s"
  fi
  # Written on every run, so a change to them needs no rebuild.
  write_pc_file SDL2_ttf "TrueType fonts for SDL, with harfbuzz" "sdl2 freetype2 harfbuzz" libsdl2-ttf
  write_pc_file SDL2_image "Image loading for SDL (SVG, PNG, BMP)" "sdl2" libsdl2-image
}

# Link options every program using the prefix needs: SDL's browser audio calls two of emscripten's JS
# helpers that only emscripten's own SDL port would pull in (read from a file: a `$` in a command
# line CMake writes for Ninja does not survive the shell), and emscripten's JS SDL 1 is kept out.
link_options=(-sUSE_SDL=0 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$root/tools/web/library-funcs.json")

web_pkg_config() {
  PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" PKG_CONFIG_PATH='' pkg-config "$@"
}

# A small program using SDL's video, SDL_ttf with an embedded font and SDL_image on an SVG of the
# game's art, built against the prefix and run in node.
check_deps() {
  local check="$out/check"
  mkdir -p "$check"
  local face
  face="$(fc-match -f '%{file}\n%{index}' 'Noto Sans CJK TC')"
  pyftsubset "${face%$'\n'*}" --font-number="${face#*$'\n'}" --text="開始冒險" \
    --output-file="$check/font.ttf"
  # shellcheck disable=SC2046 # pkg-config's flags are split on purpose
  em++ -std=c++20 -O2 "$root/tools/web/check.cpp" -o "$check/check.js" -sMODULARIZE=0 -sEXIT_RUNTIME=1 \
    $(web_pkg_config --cflags --libs sdl2 SDL2_ttf SDL2_image) "${link_options[@]}" \
    --embed-file "$check/font.ttf@/check/font.ttf" \
    --embed-file "$root/content/art/elements/fire.svg@/check/picture.svg"
  local helper
  for helper in autoResumeAudioContext dynCall; do
    grep -q "function $helper(" "$check/check.js" ||
      { echo "the link left out $helper, which SDL's browser audio calls" >&2; exit 1; }
  done
  # emscripten 3.1.6 fetches its .wasm whenever a global fetch exists, which node 18 and later have
  # and which cannot read a file path; without it, it reads the file.
  if node --no-experimental-fetch "$check/check.js" >"$check/check.log" 2>&1; then
    cat "$check/check.log"
    echo "The libraries work together"
  else
    cut -c 1-300 "$check/check.log" | tail -n 20 >&2
    echo "the check program failed in node; its whole output is $check/check.log" >&2
    exit 1
  fi
}

# The game: its font cut from the system's face, the same sources as the desktop's with the browser's
# platform files (cmake/WebBuild.cmake), then the site folder around them.
build_game() {
  local game="$out/game"
  mkdir -p "$game" "$deps/include/json"
  # nlohmann/json is header-only; a copy of its own folder keeps the host's other headers out of reach.
  rm -rf "$deps/include/json/nlohmann"
  cp -r /usr/include/nlohmann "$deps/include/json/nlohmann"
  /usr/bin/python3 "$root/tools/web/font-subset.py" --out "$game/NotoSansTC-game.otf" "$root/content" "$root/src"
  PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" PKG_CONFIG_PATH='' emcmake cmake -S "$root" -B "$game/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$deps" -DVORN_WEB_DEPS="$deps" \
    -DVORN_WEB_FONT="$game/NotoSansTC-game.otf" -DVORN_WERROR="${VORN_WERROR:-OFF}" >/dev/null
  cmake --build "$game/build" -j "$jobs"
  "$root/tools/web/make-site.sh" "$game/build" "$out/site"
}

# The browser tests: Debian's chromium driven through playwright-core from npm (never a downloaded browser),
# and openssl for the certificate of the tests' stand-in web host.
browser_tests() {
  local missing=()
  command -v chromium >/dev/null || missing+=(chromium)
  command -v openssl >/dev/null || missing+=(openssl)
  if [ "${#missing[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  (cd "$root/tools/web/test" && npm ci --no-audit --no-fund --loglevel=error)
  node "$root/tools/web/test/browser-test.js" "$out/site" --keep "$out/test-failures"
}

serve() {
  [ -d "$out/site" ] || { echo "no $out/site to serve: run tools/web.sh first" >&2; exit 1; }
  exec python3 "$root/tools/web/serve.py" "$out/site"
}

case "${1:-}" in
  --serve) serve ;;
  --check-deps) install_packages; add_source_entry; build_deps; check_deps ;;
  --test) install_packages; add_source_entry; build_deps; build_game; browser_tests ;;
  "") install_packages; add_source_entry; build_deps; build_game ;;
  *) echo "usage: tools/web.sh [--check-deps | --test | --serve]" >&2; exit 2 ;;
esac
