#!/usr/bin/env bash
# Mutation check: do the tests notice plausible one-line slips?
#
#   bash scripts/mutants.sh [ID...]
#
# Each mutant below replaces one exact piece of a real source line with a
# slip (a boundary moved, a check dropped, a rounding turned into truncation).
# The script copies the sources into build-mutants/tree (DALP_MUTANTS_BUILD
# overrides build-mutants), builds there, checks that the named tests pass on
# the unchanged sources, then for each mutant in turn: applies it to the copy,
# rebuilds only the test programs that matter, runs them, and puts the file
# back. A mutant is "killed" when a test fails (or it does not compile) and
# "survived" when every test still passes: a survivor names a missing test.
# A mutant whose text is no longer found exactly once is "stale": update its
# line here. The working tree is never changed. Exit status 0 only when every
# mutant run was killed. Not part of CI: the first run builds the test programs
# once; after that a mutant costs one file's compile and a relink.
#
# With IDs, only those mutants run.
set -uo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
work=${DALP_MUTANTS_BUILD:-$top/build-mutants}
tree=$work/tree
build=$work/build

ids=() files=() olds=() news=() targets=() filters=()
# mutant ID FILE OLD NEW "TEST PROGRAMS" GTEST-FILTER
mutant() { ids+=("$1"); files+=("$2"); olds+=("$3"); news+=("$4"); targets+=("$5"); filters+=("$6"); }

# Boundaries tested from one side only.
mutant code-15 src/content/ConfigRecord.cpp \
    'plain.size() > kRecordTextSize' 'plain.size() >= kRecordTextSize' \
    "content_tests settings_tool_tests" '*'
mutant zero-count-space src/content/LessonConfig.cpp \
    'return (value >= 0 ?' 'return (value > 0 ?' \
    "content_tests" '*'
mutant plan-item-7 src/lesson/Dalp.cpp \
    'if (item.size() < 7) {' 'if (item.size() <= 7) {' \
    "lesson_window_tests" '*'
mutant listed-equals-tasks tools/settings/LessonSettings.cpp \
    'if (s.listed > s.tasks)' 'if (s.listed >= s.tasks)' \
    "settings_tool_tests" '*'
mutant negative-version tools/settings/LessonSettings.cpp \
    'if (version < 0 || times100 > double(kInt32Max))' 'if (times100 > double(kInt32Max))' \
    "settings_tool_tests" '*'
# The real platform code.
mutant message-box-default src/platform/SystemPlatform.cpp \
    'request.noIsDefault ? QMessageBox::No : QMessageBox::Yes' 'request.noIsDefault ? QMessageBox::Yes : QMessageBox::No' \
    "platform_tests" '*'
mutant twips-left-truncated src/platform/Twips.cpp \
    'const int left = int(std::lround(twips.left() * sx));' 'const int left = int(twips.left() * sx);' \
    "platform_tests" '*'
# Fault paths and rarer inputs.
mutant flush-check-dropped src/platform/FileWriter.cpp \
    'if (!file.flush() || file.error() != QFileDevice::NoError)' 'if (false)' \
    "platform_tests content_tests" '*'
mutant gif-refused src/content/LessonPackage.cpp \
    'if (ending != QLatin1StringView("jpg") && ending != QLatin1StringView("gif")) {' 'if (ending != QLatin1StringView("jpg")) {' \
    "content_tests" '*'
mutant tool-flag-bit0 tools/settings/LessonSettings.cpp \
    's.flags[c] = r[0].values[c] & 1;' 's.flags[c] = r[0].values[c];' \
    "settings_tool_tests" '*'
mutant case-only-order src/content/List.cpp \
    'return order != 0 ? order < 0 : a < b;' 'return order != 0 ? order < 0 : false;' \
    "content_tests" '*'
# More of the same kinds.
mutant case-only-order-sorted src/content/List.cpp \
    'return order != 0 ? order < 0 : texts[a.index] < texts[b.index];' 'return order != 0 ? order < 0 : false;' \
    "content_tests lesson_window_tests" '*'
mutant tool-listed-above-tasks-read tools/settings/LessonSettings.cpp \
    'if (s.listed < 1 || s.listed > s.tasks)' 'if (s.listed < 1 || s.listed >= s.tasks)' \
    "settings_tool_tests" '*'
mutant tool-negative-version-read tools/settings/LessonSettings.cpp \
    'if (s.versionTimes100 < 0)' 'if (s.versionTimes100 < -1)' \
    "settings_tool_tests" '*'
mutant player-flag-bit0 src/content/LessonConfig.cpp \
    '(m_record.values[c] & 1) ? QStringLiteral("1")' '(m_record.values[c] != 0) ? QStringLiteral("1")' \
    "content_tests" '*'
mutant config-length src/content/LessonConfig.cpp \
    'if (bytes.size() != kConfigFileSize)' 'if (bytes.size() < kConfigFileSize)' \
    "content_tests" '*'
mutant scramble-key src/tasks/Scrambler.cpp \
    'return char(position % kKeyModulus + kKeyOffset);' 'return char((position + 1) % kKeyModulus + kKeyOffset);' \
    "tasks_window_tests" 'Scrambl*'
mutant record-text-length src/content/ConfigRecord.cpp \
    'const int n = std::min<int>(record.textLength, kRecordTextSize);' 'const int n = int(record.textLength) % 16;' \
    "content_tests" '*'
# Findings of the fuzzers, fixed: "$" also matches before a final line feed.
mutant code-line-feed tools/settings/LessonSettings.cpp \
    'QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,15}"))' 'QStringLiteral("^[A-Za-z0-9_-]{1,15}$")' \
    "settings_tool_tests fuzz_replay_tests" '*'
mutant hex-line-feed src/tasks/Scrambler.cpp \
    'QRegularExpression::anchoredPattern(QStringLiteral("(?:[0-9A-Fa-f]{2})*"))' 'QStringLiteral("^(?:[0-9A-Fa-f]{2})*$")' \
    "tasks_window_tests" 'Scrambl*'
mutant file-name-line-feed src/content/LessonPackage.cpp \
    'QRegularExpression::anchoredPattern(QStringLiteral("([A-Za-z_]+)\\.(\\d+)\\.([a-z]+)"))' 'QStringLiteral("^([A-Za-z_]+)\\.(\\d+)\\.([a-z]+)$")' \
    "content_tests" '*'

selected=("$@")
wanted() {
    [ ${#selected[@]} -eq 0 ] && return 0
    local s
    for s in "${selected[@]}"; do [ "$s" = "$1" ] && return 0; done
    return 1
}

# The source copy. Only files whose contents changed since the last run are
# written (with a new time, so make rebuilds them); the rest keep their time.
stage=$work/stage
rm -rf "$stage"
mkdir -p "$stage" "$tree"
tar -C "$top" --exclude=./.git --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$stage" -xf -
(cd "$stage" && find . -type f) | while read -r f; do
    cmp -s "$stage/$f" "$tree/$f" || { mkdir -p "$(dirname "$tree/$f")"; cp "$stage/$f" "$tree/$f"; }
done
(cd "$tree" && find . -type f) | while read -r f; do [ -e "$stage/$f" ] || rm -f "$tree/$f"; done
rm -rf "$stage"
current=""
restore() {
    if [ -n "$current" ]; then
        cp "$top/$current" "$tree/$current"  # a new time, so the file is rebuilt
        current=""
    fi
}
trap restore EXIT
trap 'restore; exit 130' INT TERM

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" > "$work/configure.log" 2>&1 \
    || { echo "Конфигурирането не успя: $work/configure.log"; exit 2; }

run_tests() {  # TARGETS FILTER LOG: 0 when every test passes
    local t
    for t in $1; do
        (cd "$build/tests" && QT_QPA_PLATFORM=offscreen timeout 900 "./$t" --gtest_filter="$2" --gtest_brief=1) \
            >> "$3" 2>&1 || return 1
    done
}

all_targets=$(printf '%s\n' ${targets[*]} | sort -u | tr '\n' ' ')
echo "Сглобяване и проверка без мутанти: $all_targets"
cmake --build "$build" --target $all_targets -j"$(nproc)" > "$work/baseline.log" 2>&1 \
    || { echo "Не се сглобява и без мутанти: $work/baseline.log"; exit 2; }
# Each mutant's tests must pass on the unchanged sources, or its result means nothing.
declare -A checked=()
for i in "${!ids[@]}"; do
    wanted "${ids[$i]}" || continue
    for t in ${targets[$i]}; do
        [ -n "${checked[$t ${filters[$i]}]:-}" ] && continue
        checked[$t ${filters[$i]}]=1
        run_tests "$t" "${filters[$i]}" "$work/baseline.log" \
            || { echo "$t ${filters[$i]} не минава и без мутанти: $work/baseline.log"; exit 2; }
    done
done

killed=0 survived=0 stale=0
printf '%-30s %-34s %s\n' MUTANT FILE RESULT
for i in "${!ids[@]}"; do
    wanted "${ids[$i]}" || continue
    file=${files[$i]} old=${olds[$i]} new=${news[$i]}
    log=$work/${ids[$i]}.log
    : > "$log"
    text=$(cat "$tree/$file"; printf x)
    text=${text%x}
    rest=${text#*"$old"}
    if [ "$rest" = "$text" ] || [ "${rest#*"$old"}" != "$rest" ]; then
        result=stale; stale=$((stale + 1))
    else
        current=$file
        printf '%s' "${text/"$old"/"$new"}" > "$tree/$file"
        if ! cmake --build "$build" --target ${targets[$i]} -j"$(nproc)" >> "$log" 2>&1; then
            result="killed (does not compile)"; killed=$((killed + 1))
        elif run_tests "${targets[$i]}" "${filters[$i]}" "$log"; then
            result=SURVIVED; survived=$((survived + 1))
        else
            result=killed; killed=$((killed + 1))
        fi
        restore
    fi
    printf '%-30s %-34s %s\n' "${ids[$i]}" "$file" "$result"
done
# The copy's objects match the restored sources again.
cmake --build "$build" --target $all_targets -j"$(nproc)" > /dev/null 2>&1

echo "Убити: $killed, оцелели: $survived, неактуални: $stale"
[ "$survived" -eq 0 ] && [ "$stale" -eq 0 ]
