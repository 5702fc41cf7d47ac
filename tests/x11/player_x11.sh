#!/usr/bin/env bash
# The real player on a real X server of its own (Xvfb), driven from outside as
# a student would: xdotool finds windows by their titles and presses keys and
# buttons, xclip plays another program that copies and pastes.
#
#   player_x11.sh CASE PLAYER SETTINGS_TOOL SETTINGS WORK_ROOT
#
# CASE is one of:
#   no-config        message 1 without a configuration file, then the lesson window
#   clipboard-lesson foreign clipboard and primary-selection text is emptied
#                    while the lesson window is shown
#   clipboard-tasks  the same while a task's countdown runs in the tasks window
#   exit-report      "Изход" → "Да" writes the report and ends with status 0
#   paste            text another program copied is pasted into every text field
#                    of every window, by keys and middle click, many times; the
#                    player lives and ends normally
#
# The working directory is made under WORK_ROOT: the player writes only to a
# fixed or removable disk, never to a RAM disk (tmpfs), and /tmp often is one.
# Exit status 77 means skipped (CTest's SKIP_RETURN_CODE), with the reason on stderr.
set -uo pipefail

case_name=$1 player=$2 tool=$3 settings=$4 work_root=$5

lesson_title='Далп - урочно съдържание.'
tasks_title='Далп - задачи [+] речник'   # titles are matched as regular expressions
message_title='Електронен урок'
colour_title='Формиране на цвят/избор на шрифт'
full_screen_title='Изберете желана стойност за размер на шрифта'
report=DALP_OTCHET.TXT   # feature flag 31 is off in the delivered settings
deadline=30              # seconds to wait for a window; generous for slow or sanitized builds

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
note() { echo "$*"; }

for program in Xvfb xdotool xclip iconv; do
    command -v "$program" > /dev/null || fail "$program is not installed (scripts/setup.sh test installs it)"
done

mkdir -p "$work_root"
work=$(mktemp -d "$work_root/$case_name.XXXXXX")
xvfb_pid='' player_pid=''
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2> /dev/null && wait "$player_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- the X server ------------------------------------------------------------

# Xvfb picks a free display itself and writes its number to file descriptor 3.
# -noreset: an X server resets when its last client leaves, and a program that
# connects during the reset is refused; short-lived clients (xdotool, xclip)
# would make the next connection a matter of luck.
start_x() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    local waited=0
    until [ -s "$work/display" ] && grep -q . "$work/display"; do
        kill -0 "$xvfb_pid" 2> /dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -lt $((deadline * 10)) ] || fail "Xvfb gave no display number"
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
    note "X server on $DISPLAY"
}

# --- the player --------------------------------------------------------------

# Writes the configuration file with the settings tool; extra arguments are
# "key = value" lines that replace the delivered ones. The activity record is
# off, so no name is asked before the lesson window (player_starts answers it).
write_config() {
    local changed="$work/lesson.settings"
    cp "$settings" "$changed"
    local line key
    for line in "flag.34 = 0" "$@"; do
        key=${line%% =*}
        sed -i "s/^$key = [^#]*/$line    /" "$changed"
        grep -q "^$line " "$changed" || fail "the settings have no line for $key"
    done
    "$tool" write "$changed" "$work/UKO.UFG" > /dev/null || fail "the settings tool could not write UKO.UFG"
    rm "$changed"
}

start_player() {
    (cd "$work" && QT_QPA_PLATFORM=xcb exec "$player" > "$work/player.log" 2>&1) &
    player_pid=$!
}

player_running() { kill -0 "$player_pid" 2> /dev/null; }

# Prints the id of the visible window whose title starts with $1, waiting for it.
find_window() {
    local id
    id=$(timeout "$deadline" xdotool search --sync --onlyvisible --name "^$1" 2> /dev/null | head -n 1)
    [ -n "$id" ] || { cat "$work/player.log" >&2; fail "no window titled \"$1…\" appeared"; }
    echo "$id"
}

# Presses keys in a window. There is no window manager: the window is given
# the input focus directly, then the keys go through the X test extension as
# from a keyboard.
press() {
    local window=$1
    shift
    timeout 10 xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers "$@"
}

# Prints the x coordinate of the middle of each menu bar item of the window
# $1, from the left. There is no keyboard way into a Qt menu bar here (the
# Fusion style has no Alt navigation), so the items are found on the screen:
# the menu bar is the window's first row, light grey with dark captions, and
# its items are the runs of columns holding dark pixels, with wider gaps
# between items than between the words of one caption.
menu_items() {
    for program in import; do
        command -v "$program" > /dev/null || fail "$program (imagemagick) is not installed"
    done
    import -window "$1" -crop 0x14+0+2 -colorspace gray -depth 8 txt:- | awk -F'[,:]' '
        NR > 1 { x = $1 + 0; v = $0; sub(/.*gray\(/, "", v); v += 0
                 if (!(x in darkest) || v < darkest[x]) darkest[x] = v
                 if (x > width) width = x }
        END { start = -1
              for (x = 0; x <= width + 1; x++) {
                  if (x <= width && darkest[x] < 150) { if (start < 0) start = x; end = x; gap = 0 }
                  else if (start >= 0 && ++gap >= 8) { print int((start + end) / 2); start = -1 }
              } }'
}

# Clicks item $2 (counted from 1) of the menu bar of window $1, which has $3 items.
click_menu_item() {
    local window=$1 item=$2 count=$3 items tries=0
    # A window just shown may not be painted yet.
    until items=($(menu_items "$window")) && [ ${#items[@]} -eq "$count" ]; do
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "the menu bar shows ${#items[@]} items where $count were expected: ${items[*]}"
        sleep 0.1
    done
    xdotool mousemove --window "$window" "${items[$((item - 1))]}" 10 click 1
}

# Clicks at a point of window $1 given in hundredths of its width and height.
# Both main windows lay their fields out in proportion to the window's size.
click_at() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$1" $((WIDTH * $2 / 100)) $((HEIGHT * $3 / 100)) click 1
}

# Menu bars: the lesson window's "Изход Фокус Цвят/шрифт Задачи/Речник
# Информация за урока Автори", the tasks window's "Връщане към урока
# Ниво/Вид на задачи Фокус + N задачи Запис Провери".
open_tasks_window() {
    click_menu_item "$1" 4 6
    find_window "$tasks_title"
}

# "Изход", answered with the preselected button (Enter), then with "Да".
exit_and_confirm() {
    local lesson=$1 box
    click_menu_item "$lesson" 1 6
    box=$(find_window "$message_title\$") || exit 1
    press "$box" Return
    sleep 0.5
    player_running || fail "Enter in the exit question ended the lesson: \"Не\" must be preselected"
    [ -z "$(xdotool search --onlyvisible --name "^$message_title\$" 2> /dev/null)" ] \
        || fail "the exit question is still open after Enter"
    [ ! -e "$work/$report" ] || fail "the report was written although the student stayed"
    click_menu_item "$lesson" 1 6
    box=$(find_window "$message_title\$") || exit 1
    # Two buttons: Tab moves from the preselected "Не" to "Да", Space presses it.
    press "$box" Tab space
}

# Waits until the player ends; returns its exit status.
wait_for_exit() {
    local waited=0
    while player_running; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -lt $((deadline * 10)) ] || fail "the player did not end"
    done
    wait "$player_pid"
    local status=$?
    player_pid=''
    return $status
}

# --- the clipboard -----------------------------------------------------------

# What another program pastes from the clipboard or the primary selection ($1).
paste() { timeout 5 xclip -o -selection "$1" 2> /dev/null; }

# Another program copies $2 to $1. xclip stays to serve the text (its id is
# left in $copier) and ends when another program takes the selection over.
copy() {
    printf '%s' "$2" | xclip -quiet -selection "$1" > /dev/null 2>&1 &
    copier=$!
}

# Before the player runs: what xclip copies, xclip pastes, so the check below
# would see the text if it stayed.
check_copy_and_paste_work() {
    local mode waited
    for mode in clipboard primary; do
        copy "$mode" "проба $mode"
        waited=0
        until [ "$(paste "$mode")" = "проба $mode" ]; do
            sleep 0.05
            waited=$((waited + 1))
            [ $waited -lt 100 ] || fail "without the player, text copied to the $mode selection could not be pasted"
        done
    done
}

# Text that another program copies must be gone soon (the player empties the
# clipboard every 100 ms): its owner has lost the selection and what is pasted
# now is not the text. 2 s is a generous deadline, not the promise.
check_foreign_text_is_emptied() {
    local where=$1 mode text i gone
    for mode in clipboard primary; do
        text="чужд текст 😀 $mode $RANDOM"
        copy "$mode" "$text"
        gone=''
        for i in $(seq 40); do
            sleep 0.05
            if ! kill -0 "$copier" 2> /dev/null && [ "$(paste "$mode")" != "$text" ]; then
                gone=yes
                break
            fi
        done
        [ -n "$gone" ] || fail "text copied to the $mode selection was still there after 2 s ($where)"
        # It stays gone: no late owner brings it back.
        sleep 0.3
        [ -z "$(paste "$mode")" ] || fail "the $mode selection held text again ($where)"
        note "text copied to the $mode selection was emptied ($where)"
    done
}

# Pastes into the text field of window $1 at the point $2 $3 (hundredths of
# the window's width and height), named $4, for $paste_rounds rounds. Each
# round another program copies text to the clipboard and the primary
# selection, and it is pasted at once, while the player may be taking the
# selection over: Ctrl+V and Shift+Insert (clipboard), middle click (primary
# selection). The field may be read-only; it still takes the keys.
paste_rounds=20
paste_into_field() {
    local window=$1 x=$2 y=$3 field=$4 round WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    x=$((WIDTH * x / 100)) y=$((HEIGHT * y / 100))
    timeout 10 xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    for round in $(seq "$paste_rounds"); do
        copy clipboard "чужд текст $round"
        copy primary "избран текст $round"
        xdotool key --clearmodifiers ctrl+v
        xdotool key --clearmodifiers shift+Insert
        xdotool mousemove --window "$window" "$x" "$y" click 2
        player_running || { cat "$work/player.log" >&2; fail "the player ended on a paste into $field (round $round)"; }
    done
    # The last paste has been handled when the player answers again.
    sleep 0.2
    player_running || { cat "$work/player.log" >&2; fail "the player ended on a paste into $field"; }
    note "$paste_rounds rounds of pastes into $field"
}

# --- the cases ---------------------------------------------------------------

case $case_name in
no-config)
    start_x
    start_player
    box=$(find_window "$message_title\$") || exit 1
    # The lesson window waits behind the message.
    [ -z "$(xdotool search --onlyvisible --name "^$lesson_title" 2> /dev/null)" ] \
        || fail "the lesson window was shown before the message was answered"
    # Only messages 1 and 3 can come before the lesson window, and 3 needs a
    # configuration file. (The text itself cannot be read from outside; the
    # start-up tests check it.)
    [ ! -e "$work/UKO.UFG" ] || fail "the working directory holds a configuration file"
    press "$box" Return
    find_window "$lesson_title" > /dev/null || exit 1
    player_running || fail "the player ended after the message"
    note "the lesson window opened after OK"
    ;;
clipboard-lesson)
    start_x
    check_copy_and_paste_work
    write_config
    start_player
    find_window "$lesson_title" > /dev/null || exit 1
    # With its configuration file the lesson starts without a message.
    [ -z "$(xdotool search --onlyvisible --name "^$message_title\$" 2> /dev/null)" ] \
        || fail "a message box came with the lesson window although UKO.UFG is there"
    check_foreign_text_is_emptied "lesson window"
    ;;
clipboard-tasks)
    start_x
    check_copy_and_paste_work
    # "Задачи/Речник" is open from the start (feature flag 16).
    write_config "flag.16 = 1"
    start_player
    lesson=$(find_window "$lesson_title") || exit 1
    open_tasks_window "$lesson" > /dev/null || exit 1
    check_foreign_text_is_emptied "tasks window, task countdown running"
    ;;
exit-report)
    fs=$(stat -f -c %T "$work")
    case $fs in
    tmpfs | ramfs) skip "the working directory $work is on $fs, a RAM disk, where the player writes no report" ;;
    esac
    start_x
    write_config "flag.16 = 1"
    start_player
    lesson=$(find_window "$lesson_title") || exit 1
    # An answer to task 1, typed in the answer field (the lowest field of the
    # tasks window), taken back to the lesson with "Връщане към урока".
    tasks=$(open_tasks_window "$lesson") || exit 1
    click_at "$tasks" 50 84
    answer='if (n % 2 == 0) puts("even");'
    xdotool type --delay 20 "$answer"
    click_menu_item "$tasks" 1 6
    find_window "$lesson_title" > /dev/null || exit 1
    exit_and_confirm "$lesson"
    wait_for_exit
    status=$?
    [ $status -eq 0 ] || fail "the player ended with status $status"
    [ -f "$work/$report" ] || fail "no report $report in the working directory"
    expected=$(printf 'Има въведен текст по следните задачи:\r\nЗадача  1\r\n%s\r\n' "$answer")
    actual=$(iconv -f WINDOWS-1251 -t UTF-8 "$work/$report") || fail "the report is not in Windows-1251"
    [ "$actual" = "$expected" ] || fail "the report holds: $actual"
    note "the report $report holds task 1 and its answer; the player ended with status 0"
    ;;
paste)
    start_x
    check_copy_and_paste_work
    write_config "flag.16 = 1"
    start_player
    lesson=$(find_window "$lesson_title") || exit 1
    paste_into_field "$lesson" 50 10 "the topic (lesson window)"
    paste_into_field "$lesson" 55 55 "the point's text (lesson window)"
    press "$lesson" alt+c
    colour=$(find_window "$colour_title") || exit 1
    paste_into_field "$colour" 35 94 "the font sample (colour window)"
    press "$colour" Escape
    press "$lesson" alt+f
    full=$(find_window "$full_screen_title") || exit 1
    paste_into_field "$full" 50 50 "the point's text (full-screen window)"
    press "$full" Escape
    press "$lesson" alt+z
    tasks=$(find_window "$tasks_title") || exit 1
    paste_into_field "$tasks" 65 25 "the term's definition (tasks window)"
    paste_into_field "$tasks" 55 40 "the task's condition (tasks window)"
    paste_into_field "$tasks" 55 49 "the hint (tasks window)"
    paste_into_field "$tasks" 50 64 "the author's solution (tasks window)"
    paste_into_field "$tasks" 50 84 "the answer (tasks window)"
    # "Фокус" shows the field that had the focus last, the answer, editable.
    press "$tasks" alt+f
    full=$(find_window "$full_screen_title") || exit 1
    paste_into_field "$full" 50 50 "the answer (full-screen window)"
    press "$full" Escape
    press "$tasks" alt+w
    find_window "$lesson_title" > /dev/null || exit 1
    exit_and_confirm "$lesson"
    wait_for_exit
    status=$?
    [ $status -eq 0 ] || fail "the player ended with status $status"
    note "the player ended with status 0"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
