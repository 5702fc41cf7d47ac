#!/usr/bin/env bash
# Measures "Провери": from the click to the verdict for tasks with all their
# tests, beside the compile time of the same program alone, and a second check
# of the unchanged program; prints the table and writes it into
# docs/performance.md (between its "judge-bench:begin" and "judge-bench:end"
# lines). Not part of the test suite.
#
#   bash scripts/bench-judge.sh [TASK ...]     (default: tasks 1 and 11)
#
# Environment: BENCH_ROUNDS (default 9), BENCH_BUILD (default build-bench/),
# BENCH_NO_DOC=1 (print only).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${BENCH_ROUNDS:-9}
build=${BENCH_BUILD:-$top/build-bench}
doc="$top/docs/performance.md"
tasks=("$@")
[ ${#tasks[@]} -gt 0 ] || tasks=(1 11)

bash "$top/scripts/setup.sh" bench
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALP_BENCH=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target judge_bench

table=$(
    first=1
    for task in "${tasks[@]}"; do
        if [ $first = 1 ]; then
            "$build/bench/judge_bench" "$task" "$rounds"
            first=0
        else
            "$build/bench/judge_bench" "$task" "$rounds" | tail -n 1
        fi
    done
)
echo "$table"
[ "${BENCH_NO_DOC:-}" = 1 ] && exit 0

body=$(printf '%s\n\nMade by `bash scripts/bench-judge.sh %s` (BENCH_ROUNDS=%s) on %s, %s cores.' \
    "$table" "${tasks[*]}" "$rounds" "$(date +%Y-%m-%d)" "$(nproc)")
python3 "$top/scripts/write-doc-block.py" "$doc" judge-bench "$body"
echo "written to $doc"
