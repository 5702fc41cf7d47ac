#!/usr/bin/env bash
# The accessible names of the lesson player reach the desktop, and so do the
# values that change and the notices of what just happened: the real player
# runs on a virtual X display (Xvfb) in its own D-Bus session with the AT-SPI
# accessibility bus, and a Python AT-SPI client (pyatspi, what Orca uses)
# reads the lesson window's and the tasks window's trees.
#
#   atspi_names.sh PLAYER SETTINGS_TOOL CODE.settings WORK_DIR
# Exit 77 (skipped) when the AT-SPI packages are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

# The part that runs inside the virtual display and the D-Bus session.
if [ "${1:-}" = "--session" ]; then
    player=$2
    "$launcher" --launch-immediately > launcher.log 2>&1 &
    launcher_pid=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    QT_QPA_PLATFORM=xcb "$player" > player.log 2>&1 &
    player_pid=$!
    trap 'kill "$player_pid" "$launcher_pid" 2> /dev/null || true' EXIT
    # What the player said, when a check fails.
    show_log() { echo "--- player.log"; cat player.log; }

    /usr/bin/python3 "$here/atspi_tree.py" "Далп - урочно" \
        "Тема на урока" "План на урока" "Съдържание на точката" "Картина към точката" \
        "Лента на точката" "Лента на плана" || { show_log; exit 1; }

    # The values that change with time, read back, and the notices told: in
    # the tasks window (opened with Alt+Z), then back in the lesson (Alt+В),
    # where a point's countdown keeps the tasks window closed.
    /usr/bin/python3 "$here/atspi_live.py" tasks || { show_log; exit 1; }
    /usr/bin/python3 "$here/atspi_tree.py" "Далп - задачи" \
        "Задачи" "Условие на задачата" "Упътване" "Отговор" "Решение на автора" "Речник" \
        "Определение на термина" "Илюстрация" || { show_log; exit 1; }
    tasks=$(timeout 20 xdotool search --onlyvisible --name '^Далп - задачи' | head -n 1)
    xdotool windowfocus --sync "$tasks" 2> /dev/null || xdotool windowfocus "$tasks"
    xdotool key alt+w
    /usr/bin/python3 "$here/atspi_live.py" lesson || { show_log; exit 1; }
    exit 0
fi

player=$1 tool=$2 settings=$3 work=$4
if [ ! -x "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2> /dev/null; then
    echo "at-spi2-core or python3-pyatspi is not installed (bash scripts/setup.sh test)" >&2
    exit 77
fi

rm -rf "$work"
mkdir -p "$work"
# "Задачи/Речник" open from the start, so the tasks window can be read too.
# Task 1 with a short time, so its hint, its end and its solution come soon.
sed -e 's/^flag\.16 = 0/flag.16 = 1/' -e 's/^flag\.34 = 1/flag.34 = 0/' -e 's/^task\.1 = level 1, hint [0-9]*, time [0-9]*/task.1 = level 1, hint 2, time 4/' \
    "$settings" > "$work/atspi.settings"
grep -q '^task\.1 = level 1, hint 2, time 4' "$work/atspi.settings" || { echo "the settings have no line for task 1" >&2; exit 1; }
"$tool" write "$work/atspi.settings" "$work/$(basename "$settings" .settings).UFG" > /dev/null
cd "$work"

# An X server of its own: Xvfb picks a free display and writes its number to
# file descriptor 3 (no race with other tests that start X servers).
# -noreset: an X server resets when its last client leaves, and a program that
# connects during the reset is refused; short-lived clients (xdotool, xclip)
# would make the next connection a matter of luck.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 3> display 2> xvfb.log &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q . display 2> /dev/null && break
    kill -0 "$xvfb_pid" 2> /dev/null || { cat xvfb.log >&2; exit 1; }
    sleep 0.1
done
grep -q . display || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n 1 display)"
# The server answers before anything starts on it.
for _ in $(seq 100); do
    xdotool getdisplaygeometry > /dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry > /dev/null || { echo "the X server on $DISPLAY does not answer" >&2; exit 1; }

dbus-run-session -- bash "$here/atspi_names.sh" --session "$player"
