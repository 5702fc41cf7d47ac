#!/usr/bin/env bash
# Measures the player's start-up, memory, idle CPU and timer ticks beside a
# bare Qt window, prints the table and writes it into docs/performance.md
# (between its "bench:begin" and "bench:end" lines) with the command that
# made it.
#
#   bash scripts/bench.sh
#
# Environment: BENCH_ROUNDS (start-ups of each program, default 21),
# BENCH_IDLE_SECONDS (default 30), BENCH_BUILD (build folder, default
# build-bench/), BENCH_NO_DOC=1 (print only).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${BENCH_ROUNDS:-21}
idle_seconds=${BENCH_IDLE_SECONDS:-30}
build=${BENCH_BUILD:-$top/build-bench}
doc="$top/docs/performance.md"
screen="-screen 0 1280x800x24"
# X servers are started with xvfb-run -a from these display numbers up, away
# from the usual :99 that test runs on the same machine start from.

bash "$top/scripts/setup.sh" bench

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALP_BENCH=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target dalp dalp-settings bare_window bench_player startup_runner tick_bench

player="$build/src/dalp"
bench_player="$build/bench/bench_player"
bare="$build/bench/bare_window"
runner="$build/bench/startup_runner"
settings_tool="$build/tools/settings/dalp-settings"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The delivered lesson's folder, and a lesson at full capacity beside it; each
# with its configuration file, so that no message box comes first.
delivered="$work/delivered"
capacity="$work/capacity"
mkdir -p "$delivered"
"$settings_tool" write "$top/lessons/uslovno/UKO.settings" "$delivered/UKO.UFG" > /dev/null
bash "$top/bench/make_capacity_lesson.sh" "$capacity"
"$settings_tool" write "$capacity/UKO.settings" "$capacity/UKO.UFG" > /dev/null
capacity_summary=$(cd "$capacity" && QT_QPA_PLATFORM=offscreen "$bench_player" --lesson "$capacity" --summary 2> /dev/null)

echo "Start-up, $rounds rounds ..." >&2
startup=$(cd "$delivered" && xvfb-run -a -n 121 -s "$screen" "$runner" startup "$rounds" \
    --variant bare "$delivered" "$bare" \
    --variant bare-text "$delivered" "$bare" --text \
    --variant player "$delivered" "$player" \
    --variant capacity "$capacity" "$bench_player" --lesson "$capacity" 2> "$work/startup.err") || { cat "$work/startup.err" >&2; exit 1; }
field() { awk -v v="$1" -v f="$2" '$1 == "RESULT" && $2 == v { print $f }' <<< "$startup"; }

echo "Idle CPU, ${idle_seconds} s each ..." >&2
# Four at once, each on an X server of its own (a player empties the clipboard
# of its display, and two would take it from each other).
idle_run() {  # name display folder program args...
    local name=$1 display=$2 dir=$3
    shift 3
    (cd "$dir" && xvfb-run -a -n "$display" -s "$screen" "$runner" idle "$idle_seconds" 2000 "$dir" "$@" \
        2> /dev/null > "$work/idle-$name")
}
idle_run floor 140 "$delivered" "$bare" --text --tick &
sleep 1
idle_run lesson 150 "$delivered" "$player" &
sleep 1
idle_run reading 160 "$delivered" "$bench_player" --read &
sleep 1
idle_run tasks 170 "$delivered" "$bench_player" --tasks &
wait
idle() { awk -v f="$2" '$1 == "IDLE" { print $f }' "$work/idle-$1"; }

echo "Timer ticks ..." >&2
ticks=$(cd "$delivered" && "$build/bench/tick_bench" \
    --benchmark_format=csv 2> /dev/null | grep -E '^"')
tick() {  # benchmark name -> CPU time in microseconds
    awk -F, -v n="\"$1\"" '$1 == n { t = $4; u = $5; gsub(/"/, "", u);
        if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; printf "%.2f", t }' <<< "$ticks"
}

instructions=""
if command -v valgrind > /dev/null; then
    echo "Instructions to the first paint (valgrind) ..." >&2
    count_run() {  # folder program args... -> instructions of the program until its first paint
        local dir=$1 log="$work/paint-$RANDOM" out="$work/cg-$RANDOM"
        shift
        (cd "$dir" || exit
         DALP_FIRST_PAINT_LOG="$log" valgrind --tool=callgrind --callgrind-out-file="$out.%p" "$@" 2> "$out.txt" &
         pid=$!
         for _ in $(seq 1 1200); do [ -s "$log" ] && break; sleep 0.1; done
         kill -TERM "$pid"; wait "$pid" || true)
        local main
        main=$(sed -n 's/^==\([0-9]*\)== Command:.*/\1/p' "$out.txt" | head -n 1)
        sed -n "s/^==$main== Collected : \([0-9]*\)/\1/p" "$out.txt"
    }
    instructions=$(xvfb-run -a -n 181 -s "$screen" bash -c "$(declare -f count_run); work='$work'
        echo bare \$(count_run '$delivered' '$bare')
        echo bare-text \$(count_run '$delivered' '$bare' --text)
        echo player \$(count_run '$delivered' '$player')
        echo capacity \$(count_run '$capacity' '$bench_player' --lesson '$capacity')" 2> /dev/null)
fi
mi() { awk -v v="$1" '$1 == v && $2 != "" { printf "%.0f M", $2 / 1e6 }' <<< "$instructions"; }
mi_ratio() { awk -v v="$1" '$1 == "bare" { b = $2 } $1 == v { x = $2 } END { if (b && x) printf "%.2f", x / b }' \
    <<< "$instructions"; }

# Verdicts against the targets.
verdict() { awk -v x="$1" -v limit="$2" 'BEGIN { print (x + 0 <= limit + 0) ? "yes" : "**no**" }'; }
below() { awk -v x="$1" -v limit="$2" 'BEGIN { print (x + 0 < limit + 0) ? "yes" : "**no**" }'; }
rss_over=$(awk -v p="$(field player 6)" -v b="$(field bare 6)" 'BEGIN { printf "%.1f", p - b }')
worst_tick=$(printf '%s\n' "$(tick 'Timer1Tick/handler/min_time:1.000')" "$(tick 'TimerNTick/handler/min_time:1.000')" \
    | sort -g | tail -n 1)

table=$(cat <<EOF
| measure | player | bare window | ratio or difference | target | met |
|---|---|---|---|---|---|
| (a) process start → first paint, median (quartiles) | $(field player 3) ms ($(field player 4)–$(field player 5)) | $(field bare 3) ms ($(field bare 4)–$(field bare 5)) | × $(field player 8) | ≤ × 1.2 | $(verdict "$(field player 8)" 1.2) |
| (a′) the same beside a bare window that shows one line of text | $(field player 3) ms | $(field bare-text 3) ms | × $(awk -v p="$(field player 8)" -v t="$(field bare-text 8)" 'BEGIN { printf "%.2f", p / t }') | — | — |
| (b) peak resident memory | $(field player 6) MiB | $(field bare 6) MiB (with text: $(field bare-text 6)) | + $rss_over MiB | ≤ + 8 MiB | $(verdict "$rss_over" 8) |
| (c) CPU over ${idle_seconds} s, lesson window, Timer1 ticking | $(idle lesson 3) % of a core | $(idle floor 3) % (a 100 ms timer that does nothing) | $(idle lesson 4) vs $(idle floor 4) wake-ups/s | < 0.05 % | $(below "$(idle lesson 3)" 0.05) |
| (c) the same while a plan point is read (tape moving) | $(idle reading 3) % | | | < 0.05 % | $(below "$(idle reading 3)" 0.05) |
| (c) tasks window, task 1's countdown, Timer_n ticking | $(idle tasks 3) % | | | < 0.05 % | $(below "$(idle tasks 3)" 0.05) |
| (d) one Timer1 tick (handler; with the repaint it causes) | $(tick 'Timer1Tick/handler/min_time:1.000') µs; $(tick 'Timer1Tick/with_repaint/min_time:1.000') µs | | | < 20 µs | $(below "$(tick 'Timer1Tick/handler/min_time:1.000')" 20) |
| (d) one Timer_n tick (handler; with the repaint it causes) | $(tick 'TimerNTick/handler/min_time:1.000') µs; $(tick 'TimerNTick/with_repaint/min_time:1.000') µs | | | < 20 µs | $(below "$(tick 'TimerNTick/handler/min_time:1.000')" 20) |
| (e) capacity lesson ($capacity_summary): start → first paint | $(field capacity 3) ms, $(field capacity 6) MiB | $(field bare 3) ms | × $(field capacity 8) | ≤ × 1.3 | $(verdict "$(field capacity 8)" 1.3) |
| instructions to the first paint (valgrind) | $(mi player); capacity $(mi capacity) | $(mi bare); with text $(mi bare-text) | × $(mi_ratio player); capacity × $(mi_ratio capacity) | — | — |
| CPU time to the first paint, median | $(field player 7) ms; capacity $(field capacity 7) ms | $(field bare 7) ms; with text $(field bare-text 7) ms | | — | — |
EOF
)
machine="$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
section=$(cat <<EOF
Made by \`bash scripts/bench.sh\` on $(date -u +%Y-%m-%d) at commit $(git -C "$top" rev-parse --short HEAD 2> /dev/null || echo unknown)
(\`BENCH_ROUNDS=$rounds\`, \`BENCH_IDLE_SECONDS=$idle_seconds\`), Xvfb 1280×800 without a window manager,
$machine.

$table

Worst tick: $worst_tick µs.
EOF
)

echo
echo "$section"

if [ "${BENCH_NO_DOC:-}" != 1 ]; then
    mkdir -p "$(dirname "$doc")"
    if [ -f "$doc" ] && grep -q '^<!-- bench:begin -->$' "$doc"; then
        SECTION="$section" awk '
            /^<!-- bench:begin -->$/ { print; print ENVIRON["SECTION"]; skipping = 1; next }
            /^<!-- bench:end -->$/ { skipping = 0 }
            !skipping { print }' "$doc" > "$doc.new"
        mv "$doc.new" "$doc"
    else
        printf '# Performance\n\n<!-- bench:begin -->\n%s\n<!-- bench:end -->\n' "$section" > "$doc"
    fi
    echo "Written to ${doc#"$top"/}." >&2
fi
