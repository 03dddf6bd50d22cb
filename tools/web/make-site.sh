#!/usr/bin/env bash
# Writes the site folder from the browser build's output: the page and its script, the game's three
# files, the icons made from the game's own icon, the manifest, and the offline worker stamped with
# the site's version (a hash of every other file) and its file list.
#   tools/web/make-site.sh BUILD-DIR SITE-DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
site="$2"
page="$root/tools/web/site"

rm -rf "$site"
mkdir -p "$site"
cp "$page/index.html" "$page/shell.js" "$page/manifest.webmanifest" "$site/"
cp "$build/vornstory.js" "$build/vornstory.wasm" "$build/vornstory.data" "$site/"
icon="$root/content/art/ui/icon.svg"
for size in 192 512; do rsvg-convert -w "$size" -h "$size" "$icon" -o "$site/icon-$size.png"; done
# A maskable icon keeps its picture inside the middle 80 %: the icon on a plain field of its own colour.
rsvg-convert -w 410 -h 410 "$icon" -o "$site/icon-inner.png"
cat > "$site/maskable.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512">
  <rect width="512" height="512" fill="#0E1526"/>
  <image x="51" y="51" width="410" height="410" xlink:href="icon-inner.png"/>
</svg>
SVG
(cd "$site" && rsvg-convert -w 512 -h 512 maskable.svg -o icon-maskable-512.png && rm maskable.svg icon-inner.png)

files=$(cd "$site" && ls | LC_ALL=C sort)
version=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)
sed -e "s/__VERSION__/$version/" -e "s|__FILES__|[$list]|" "$page/sw.js" > "$site/sw.js"
echo "site: $site (version $version)"
