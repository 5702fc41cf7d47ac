#!/usr/bin/env bash
# The part of scripts/screenshots.sh that runs on the virtual display: starts
# the player in the current directory, walks through its windows with the
# keyboard and saves each window with ImageMagick's import.
set -euo pipefail
player=$1
out=$2

"$player" > player.log 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# The id of the visible window whose title matches, waiting up to 30 s for it.
window() {
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
focus() {
    xdotool windowfocus --sync "$1" 2> /dev/null || xdotool windowfocus "$1"
    sleep 0.5
}
keys() {
    xdotool key --delay 150 "$@"
    sleep 0.7
}
shot() {
    import -window "$1" "$out/$2.png"
    echo "saved $2.png"
}

lesson=$(window '^Далп - урочно')
focus "$lesson"
sleep 1

# The tasks window: Alt+Z ("Задачи/Речник") shows task 1; its hint comes after 3 s.
keys alt+z
tasks=$(window '^Далп - задачи')
focus "$tasks"
sleep 5
# Tab from the task list through the condition to the hint, scrolled down to
# the hint itself; one more Tab to the answer field, where the student types.
keys Tab Tab Next Tab
for line in 'int main()' '{' '    long long n;' '    std::cin >> n;'; do
    xdotool type --delay 40 "$line"
    xdotool key Return
done
sleep 1
shot "$tasks" tasks

# The type and difficulty window: Alt+N ("Ниво/Вид на задачи"); Escape closes it.
keys alt+n
glos=$(window '^Тип и сложност')
sleep 1
shot "$glos" type-and-difficulty
focus "$glos"
keys Escape

# Back to the lesson: Alt+W ("Връщане към урока").
focus "$tasks"
keys alt+w
lesson=$(window '^Далп - урочно')
focus "$lesson"

# The plan list (Tab from the topic field), its first point chosen with Space:
# the countdown starts and both tapes show.
keys Tab space
sleep 4
shot "$lesson" lesson

# The picture beside the point, at full size: Tab to the picture, Enter.
keys Tab Return
if viewer=$(timeout 5 xdotool search --sync --onlyvisible --name '^Пълен размер на графиката' | head -n 1); then
    sleep 1
    shot "$viewer" picture-viewer
    focus "$viewer"
    keys Escape
fi
focus "$lesson"

# The point's text full-screen: Alt+F ("Фокус").
keys alt+f
zad=$(window '^Изберете желана стойност')
sleep 1
shot "$zad" full-screen-text
focus "$zad"
keys Escape

# The colour and font window: Alt+C ("Цвят/шрифт").
focus "$lesson"
keys alt+c
colours=$(window '^Формиране на цвят')
sleep 1
shot "$colours" colour-window
focus "$colours"
keys Escape

# A message box: Alt+I ("Изход") asks before the lesson ends; Escape is "No".
focus "$lesson"
keys alt+i
box=$(window '^Електронен урок')
sleep 1
shot "$box" message-box
focus "$box"
keys Escape
echo "all windows saved"

