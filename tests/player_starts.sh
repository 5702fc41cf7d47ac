#!/usr/bin/env bash
# Starts the real player of a lesson on a virtual X display in a folder with
# the lesson's configuration file: the small window asks the student's name,
# and once it is answered the lesson window appears with the caption of its
# own lesson and the activity record holds the name. (Latin letters: xdotool
# drops Cyrillic ones it has to map to spare keys when the machine is busy.)
# Its --help, and that of its settings tool, must name its own lesson,
# programs, files and working folder.
#   player_starts.sh PLAYER SETTINGS_TOOL LESSON_DIR SETTINGS WORKING_FOLDER
set -euo pipefail
player=$1 tool=$2 lesson=$3 settings=$4 folder=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

topic=$(head -n 1 "$lesson/Dalp_Dis/Plan_Dalp.0.list")
code=$(head -n 1 "$lesson/Dalp_Gra/Spi_GR.2.list")
date=$(sed -n 's/^date *= *\([0-9]*\).*/\1/p' "$settings")
program=$(basename "$player")

env -u DISPLAY -u WAYLAND_DISPLAY "$player" --help > "$work/help"
for said in "Употреба: $program " "урок „$topic“" "файла $code.UFG" "папката ~/$folder." "$program-settings" \
        "/usr/share/doc/$program/"; do
    grep -qF "$said" "$work/help" || fail "$program --help does not say \"$said\": $(cat "$work/help")"
done
echo "--help names $program, „$topic“, $code.UFG and ~/$folder"
"$tool" --help > "$work/help"
for said in "$program-settings write " "трябва да е „$code“" "/usr/share/$program/$code.settings" "man $program-settings."; do
    grep -qF "$said" "$work/help" || fail "$(basename "$tool") --help does not say \"$said\": $(cat "$work/help")"
done
echo "the settings tool's --help names $program-settings, $code and /usr/share/$program/$code.settings"
# It writes only its own lesson's code.
sed 's/^code = [A-Za-z0-9_-]*/code = ZZZ/' "$settings" > "$work/other.settings"
! "$tool" write "$work/other.settings" "$work/ZZZ.UFG" 2> "$work/refused" || fail "the settings tool wrote the code ZZZ"
grep -qF "а трябва да е „$code“" "$work/refused" || fail "the settings tool did not name the code $code: $(cat "$work/refused")"
echo "the settings tool refuses another lesson's code"

"$tool" write "$settings" "$work/$code.UFG"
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
    title="Далп - урочно съдържание. $2  Версия .* от  $3"
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
    stop
    if [ -z "$found" ]; then
        echo "the lesson window with the caption \"$title\" did not appear" >&2
        exit 1
    fi
    echo "lesson window shown: $title"
' check "$player" "$topic" "$date"
record=$(iconv -f CP1251 -t UTF-8 "${code}_DNEVNIK.TXT") || fail "no readable activity record ${code}_DNEVNIK.TXT"
grep -qP '^DALP-DNEVNIK 1\r$' <<< "$record" || fail "the record does not begin with its format line: $record"
grep -qP '^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t\tученик\tMaria Ivanova\r$' <<< "$record" \
    || fail "the record does not hold the name typed: $record"
echo "the activity record holds the student's name"
