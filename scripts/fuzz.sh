#!/usr/bin/env bash
# Long fuzzing runs of the libFuzzer targets under fuzz/ (see fuzz/README.md).
#
#   bash scripts/fuzz.sh [TARGET|all] [RUNS] [-- LIBFUZZER-OPTIONS...]
#
# TARGET is config_reader, settings_text, settings_ufg, scrambler or
# lesson_package (default: all, one after another); RUNS the executions per
# target (default 10000000). Builds with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/; DALP_FUZZ_SANITIZERS=undefined
# builds a faster program without AddressSanitizer in build-fuzz-undefined/
# (DALP_FUZZ_BUILD overrides the folder). New interesting inputs go to
# build-fuzz/corpus/TARGET, whichever the build (DALP_FUZZ_CORPUS overrides
# it); the seeds in fuzz/corpus/TARGET are only read. A crash or a broken check leaves
# its input in fuzz/crashes/TARGET/, where the replay test of the ordinary
# suite runs it from then on. Not part of CI.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
sanitizers=${DALP_FUZZ_SANITIZERS:-address,undefined}
if [ "$sanitizers" = address,undefined ]; then
    build=${DALP_FUZZ_BUILD:-$top/build-fuzz}
else
    build=${DALP_FUZZ_BUILD:-$top/build-fuzz-${sanitizers//,/-}}
fi
corpus=${DALP_FUZZ_CORPUS:-$top/build-fuzz/corpus}
all=(config_reader settings_text settings_ufg scrambler lesson_package)
target=${1:-all}
runs=${2:-10000000}
shift $(( $# < 2 ? $# : 2 ))
[ "${1:-}" = "--" ] && shift
extra=("$@")

bash "$top/scripts/setup.sh" fuzz
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDALP_FUZZ=ON -DDALP_FUZZ_SANITIZERS="$sanitizers" -DBUILD_TESTING=OFF > /dev/null

if [ "$target" = all ]; then targets=("${all[@]}"); else targets=("$target"); fi

# Inputs longer than a target can use only slow it down.
max_len() {
    case $1 in
        config_reader|settings_ufg) echo 1000 ;;
        settings_text) echo 8192 ;;
        *) echo 4096 ;;
    esac
}

failed=()
for t in "${targets[@]}"; do
    exe=fuzz-${t//_/-}
    cmake --build "$build" --target "$exe" -j"$(nproc)" > /dev/null
    mkdir -p "$corpus/$t" "$top/fuzz/crashes/$t"
    dict=()
    [ -f "$top/fuzz/dict/$t.dict" ] && dict=(-dict="$top/fuzz/dict/$t.dict")
    echo "== $t: $runs executions ($sanitizers)"
    # Leaks are left to the sanitizer run of the test suite: clang 14's
    # LeakSanitizer crashes on the thread-local storage of libraries that Qt
    # loads at run time (image plugins).
    if ! "$build/fuzz/$exe" -runs="$runs" -max_len="$(max_len "$t")" -timeout=25 \
            -detect_leaks=0 -print_final_stats=1 "${dict[@]}" \
            -artifact_prefix="$top/fuzz/crashes/$t/" "${extra[@]}" \
            "$corpus/$t" "$top/fuzz/corpus/$t"; then
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Намерени проблеми в: ${failed[*]} (входовете са във fuzz/crashes/)"
    exit 1
fi
echo "Без намерени проблеми: ${targets[*]}"
