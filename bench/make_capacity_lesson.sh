#!/usr/bin/env bash
# Writes a lesson package at full capacity into FOLDER: 50 plan points, 35
# tasks and 255 dictionary terms, with the delivered lesson's texts, pictures
# and task files repeated where it has fewer, and its settings file beside it
# (FOLDER/UKO.settings, every task listed).
#
#   bash bench/make_capacity_lesson.sh FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
lesson="$top/lessons/uslovno"
out=$1
mkdir -p "$out"
cp -r "$lesson"/Dalp_Dis "$lesson"/Dalp_Glos "$lesson"/Dalp_Zad "$lesson"/Dalp_Gra "$out"/

points=50 tasks=35 terms=255
delivered_tasks=$(($(wc -l < "$lesson/Dalp_Zad/Uslowie_L.0.list") - 1))

# Item k of a delivered list (item 0 is its first line).
item() { sed -n "$(($2 + 1))p" "$1"; }
# The delivered task that task n repeats.
model() { echo $(( ($1 - 1) % delivered_tasks + 1 )); }

# The plan: 50 points with three-digit order codes, given in reverse order so
# that the player has to sort them; their reading times and picture numbers.
{
    item "$lesson/Dalp_Dis/Plan_Dalp.0.list" 0
    for ((k = points; k >= 1; k--)); do
        printf '%03d %d. Точка %d от плана на урока, с достатъчно дълго заглавие\n' "$k" "$k" "$k"
    done
} > "$out/Dalp_Dis/Plan_Dalp.0.list"
{
    item "$lesson/Dalp_Glos/Wremena.2.list" 0
    for ((k = 1; k <= points; k++)); do echo 12; done
} > "$out/Dalp_Glos/Wremena.2.list"
{
    item "$lesson/Dalp_Gra/Spi_GR.3.list" 0
    for ((k = 1; k <= points; k++)); do echo $(( (k - 1) % 11 + 1 )); done
} > "$out/Dalp_Gra/Spi_GR.3.list"

# 255 terms, in an order far from sorted, Cyrillic and Latin, some differing
# only in case.
words=(Препроцесор директива макрос условие константа компилатор defined ifdef Блок израз)
{
    item "$lesson/Dalp_Glos/glos_All.0.list" 0
    for ((k = 1; k <= terms; k++)); do
        j=$(( (k * 97) % 256 ))
        w=${words[$(( j % ${#words[@]} ))]}
        if (( j % 3 == 0 )); then w=${w^}; fi
        echo "$w $j"
    done
} > "$out/Dalp_Glos/glos_All.0.list"

# 35 tasks: the delivered ones, then the first ones again.
for ((n = delivered_tasks + 1; n <= tasks; n++)); do
    cp "$lesson/Dalp_Zad/Uslowie_L.$(model "$n").list" "$out/Dalp_Zad/Uslowie_L.$n.list"
done
{
    echo "$tasks"
    for ((n = 1; n <= tasks; n++)); do printf '%02d \n' "$n"; done
} > "$out/Dalp_Zad/Uslowie_L.0.list"
for list in Dalp_Glos/Wremena.0 Dalp_Glos/Wremena.1 Dalp_Glos/Wremena.4 Dalp_Glos/Wremena.6 \
            Dalp_Zad/Redowe_L.0 Dalp_Zad/Redowe_L.1 Dalp_Zad/Redowe_L.2 Dalp_Gra/Spi_GR.1 Dalp_Gra/Spi_GR.2; do
    {
        item "$lesson/$list.list" 0
        for ((n = 1; n <= tasks; n++)); do item "$lesson/$list.list" "$(model "$n")"; done
    } > "$out/$list.list"
done

# The settings: every task offered and listed, each with its model's times.
{
    grep -v -E '^(tasks|listed|task\.[0-9]+) *=' "$lesson/UKO.settings"
    echo "tasks = $tasks"
    echo "listed = $tasks"
    for ((n = 1; n <= tasks; n++)); do
        grep -E "^task\.$(model "$n") *=" "$lesson/UKO.settings" | sed -E "s/^task\.[0-9]+/task.$n/"
    done
} > "$out/UKO.settings"
