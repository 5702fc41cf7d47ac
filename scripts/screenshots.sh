#!/usr/bin/env bash
# Starts the lesson player on a virtual X display (Xvfb) in a temporary working
# directory and saves a picture of every window into docs/screenshots/: the
# lesson window during a countdown, the tasks window with a task and its hint,
# the type and difficulty window, the colour window, the full-screen text, the
# picture viewer and a message box. The player is driven from the keyboard
# (xdotool), as a student without a mouse would drive it.
#
#   bash scripts/screenshots.sh [BUILD_DIR]     (default: build/)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/docs/screenshots
player=$build/src/dalp
settings_tool=$build/tools/settings/dalp-settings

if [ ! -x "$player" ] || [ ! -x "$settings_tool" ]; then
    bash "$top/scripts/setup.sh"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$build" -j"$(nproc)" --target dalp dalp-settings
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The delivered settings with two changes for the pictures: "Задачи/Речник" is
# open from the start, and task 1's hint comes after 3 seconds, not minutes.
sed -e 's/^flag\.16 = 0/flag.16 = 1/' \
    -e 's/^task\.1 = level \([0-9]*\), hint [0-9]*,/task.1 = level \1, hint 3,/' \
    "$top/lessons/uslovno/UKO.settings" > "$work/screens.settings"
"$settings_tool" write "$work/screens.settings" "$work/UKO.UFG" > /dev/null
mkdir -p "$out"

cd "$work"
# An X server of its own: Xvfb picks a free display and writes its number to
# file descriptor 3, so other virtual displays on the machine do not get in the way.
# -noreset keeps it from resetting (and refusing connections) whenever its
# last client leaves between two shots.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 3> display 2> xvfb.log &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    grep -q . display 2> /dev/null && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 display)"
for _ in $(seq 100); do
    xdotool getdisplaygeometry > /dev/null 2>&1 && break
    sleep 0.1
done
bash "$top/scripts/screenshots-session.sh" "$player" "$out"

# Small files for the repository: 8-bit palette where it keeps the picture, best compression.
for f in "$out"/*.png; do
    mogrify -strip -define png:compression-level=9 -define png:compression-filter=5 "$f"
done
ls -l "$out"
