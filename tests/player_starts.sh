#!/usr/bin/env bash
# Starts the real player on a virtual X display in a folder with the delivered
# configuration file: the small window asks the student's name, and once it is
# answered the lesson window appears with its caption and the activity record
# holds the name. (Latin letters: xdotool drops Cyrillic ones it has to map
# to spare keys when the machine is busy.)
set -euo pipefail
player=$1 tool=$2 settings=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" write "$settings" "$work/UKO.UFG"
cd "$work"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
    QT_QPA_PLATFORM=xcb "$1" & player=$!
    stop() { kill "$player" 2>/dev/null || true; wait "$player" 2>/dev/null || true; }
    name_box=$(timeout 30 xdotool search --sync --onlyvisible --name "^Електронен урок\$" | head -n 1) || true
    if [ -z "$name_box" ]; then
        stop
        echo "no window asked for the student'"'"'s name" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$name_box" type --delay 20 "Maria Ivanova"
    xdotool key Return
    title="Далп - урочно съдържание. Условно компилиране  Версия  1 от  20261213"
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
    stop
    if [ -z "$found" ]; then
        echo "the lesson window with the caption \"$title\" did not appear" >&2
        exit 1
    fi
    echo "lesson window shown: $title"
' check "$player"
record=$(iconv -f CP1251 -t UTF-8 UKO_DNEVNIK.TXT) || { echo "no readable activity record UKO_DNEVNIK.TXT" >&2; exit 1; }
grep -qP '^DALP-DNEVNIK 1\r$' <<< "$record" || { echo "the record does not begin with its format line: $record" >&2; exit 1; }
grep -qP '^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t\tученик\tMaria Ivanova\r$' <<< "$record" \
    || { echo "the record does not hold the name typed: $record" >&2; exit 1; }
echo "the activity record holds the student's name"
