#!/usr/bin/env bash
# Measures dalp-klas on a generated class: 30 students × 15 tasks of the
# delivered lesson, with the mix a lab gives (most answers the same correct
# program, some variants of it, some wrong, some that do not compile, a few
# missing; saves in both forms, exit reports and activity records). Prints the
# time and the time per answer and writes them into docs/performance.md
# (between its "klas-bench:begin" and "klas-bench:end" lines). Not part of the
# test suite.
#
#   bash scripts/bench-klas.sh
#
# Environment: BENCH_STUDENTS (default 30), BENCH_TASKS (default 15),
# BENCH_BUILD (default build-bench/), BENCH_TOOL (a dalp-klas already built:
# nothing is built), BENCH_NO_DOC=1 (print only).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
students=${BENCH_STUDENTS:-30}
task_count=${BENCH_TASKS:-15}
build=${BENCH_BUILD:-$top/build-bench}
doc="$top/docs/performance.md"

tool=${BENCH_TOOL:-}
if [ -z "$tool" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
    cmake --build "$build" -j"$(nproc)" --target dalp-klas
    tool=$build/tools/klas/dalp-klas
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/scripts/make-class.py" "$top/lessons/uslovno/Dalp_Zad" "$work/class" "$students" "$task_count"

# The wall-clock time; the machine is shared, so the load average goes with it.
read -r seconds summary < <(python3 - "$tool" "$work/class" "$work/out" << 'PY'
import subprocess, sys, time
start = time.monotonic()
run = subprocess.run(sys.argv[1:2] + [sys.argv[2], '-o', sys.argv[3]], stdout=subprocess.PIPE, text=True, check=True)
wall = time.monotonic() - start
print('%.1f %s' % (wall, run.stdout.strip()))
PY
)
echo "$summary"
answers=$(sed -n 's/.*отговори: \([0-9]*\),.*/\1/p' <<< "$summary")
programs=$(sed -n 's/.*различни програми: \([0-9]*\),.*/\1/p' <<< "$summary")
per_answer=$(python3 -c "print('%.0f' % (1000 * $seconds / max($answers, 1)))")
table=$(printf '| students × tasks | answers | different programs | whole run (s) | per answer (ms) | goal |\n|---|---|---|---|---|---|\n| %s × %s | %s | %s | %s | %s | under 120 s on 2 cores |' \
    "$students" "$task_count" "$answers" "$programs" "$seconds" "$per_answer")
echo "$table"
[ "${BENCH_NO_DOC:-}" = 1 ] && exit 0

body=$(printf '%s\n\nMade by `bash scripts/bench-klas.sh` on %s, %s cores, load average %s at the end.' \
    "$table" "$(date +%Y-%m-%d)" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)")
python3 "$top/scripts/write-doc-block.py" "$doc" klas-bench "$body"
echo "written to $doc"
