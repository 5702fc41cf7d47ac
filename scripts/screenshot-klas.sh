#!/usr/bin/env bash
# Renders the page dalp-klas writes for a generated class (scripts/make-class.py:
# 12 students × 6 tasks of the delivered lesson, a cell opened by a click) with
# headless Chromium and saves it as docs/screenshots/klas.png.
#
#   bash scripts/screenshot-klas.sh [BUILD_DIR]     (default: build/)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
tool=$build/tools/klas/dalp-klas
out=$top/docs/screenshots/klas.png
if [ ! -x "$tool" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$build" -j"$(nproc)" --target dalp-klas
fi
command -v chromium > /dev/null || { echo "chromium is needed: apt-get install -y chromium" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/scripts/make-class.py" "$top/lessons/uslovno/Dalp_Zad" "$work/class" 12 6
"$tool" "$work/class" -o "$work/out"
# The page as the teacher sees it after a click on the third student's task 2.
sed 's|</body>|<script>document.querySelector("td[data-detail=o-2-2]").click(); window.scrollTo(0, 0);</script></body>|' \
    "$work/out/klas.html" > "$work/out/shown.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1100,1400 \
    --screenshot="$out" "file://$work/out/shown.html" 2> "$work/chromium.log" \
    || { cat "$work/chromium.log" >&2; exit 1; }
mogrify -strip -define png:compression-level=9 "$out" 2> /dev/null || true
ls -l "$out"
