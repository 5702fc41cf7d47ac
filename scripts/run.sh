#!/usr/bin/env bash
# Builds the lesson player and starts it in run/, next to the lesson's
# configuration file, which it writes from lessons/uslovno/UKO.settings.
# Without a display it starts the player on a virtual X display, saves a
# screenshot of the lesson window and stops the player.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"

# Always the delivered lesson, even in a build folder once set to another one.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALP_LESSON=uslovno > /dev/null
cmake --build "$top/build" -j"$(nproc)" --target dalp dalp-settings

mkdir -p "$top/run"
"$top/build/tools/settings/dalp-settings" write "$top/lessons/uslovno/UKO.settings" "$top/run/UKO.UFG"
cd "$top/run"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$top/build/src/dalp"
fi

shot="$top/run/dalp-screenshot.png"
echo "Няма графичен дисплей (DISPLAY не е зададен): урокът се пуска на виртуален X дисплей (Xvfb)."
rm -f "$shot"
xvfb-run -a -s "-noreset -screen 0 1280x800x24" bash -c '
    "$1" & player=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Далп - урочно" | head -n 1) || true
    if [ -n "$window" ]; then
        sleep 2
        import -window root "$2"
    fi
    kill "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
' player "$top/build/src/dalp" "$shot"

if [ -f "$shot" ]; then
    echo "Прозорецът на урока се отвори. Снимка на екрана: $shot"
else
    echo "Прозорецът на урока не се появи в рамките на 60 секунди." >&2
    exit 1
fi
