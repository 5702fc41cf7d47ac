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
python3 - "$top/lessons/uslovno/Dalp_Zad" "$work/class" "$students" "$task_count" << 'PY'
import os, random, sys

lesson, out, students, tasks = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
random.seed(20261213)

def items(name):
    with open(os.path.join(lesson, name), encoding='utf-8') as f:
        text = f.read()
    return text[:-1].split('\n') if text.endswith('\n') else text.split('\n')

first_solution_line = items('Redowe_L.2.list')
def solution(n):
    lines = items('Uslowie_L.%d.list' % n)
    return '\n'.join(lines[int(first_solution_line[n].split()[0]):]).strip('\n')

def crlf(text):
    return text.replace('\r\n', '\n').replace('\n', '\r\n')

WRONG = [  # a few wrong programs many students share, and one of their own
    lambda s, k: s.replace('int main()', 'int unused()', 1) + '\nint main() { return 0; }',
    lambda s, k: s.replace('int main()\n{', 'int main()\n{\n    std::cout << "?";', 1).replace('#include <iostream>', '#include <iostream>\n#include <iostream>', 1),
    lambda s, k: s.replace('int main()\n{', 'int main()\n{\n    return 1;', 1),
    lambda s, k: s.replace('int main()\n{', 'int main()\n{\n    std::cout << %d;' % k, 1).replace('#include <iostream>', '#include <iostream>\n#include <iostream>', 1),
]

def answer(n, student):
    s = solution(n)
    r = random.random()
    if r < 0.55:
        return s + '\n// моето решение'                      # the same correct program
    if r < 0.70:
        return s + '\n// решение на ученик %d' % student       # a variant of it
    if r < 0.85:
        return random.choice(WRONG)(s, student)               # wrong
    if r < 0.95:
        return s.rstrip().rstrip('}') + '\n// не довърших'     # does not compile
    return None                                               # not answered

for student in range(1, students + 1):
    folder = os.path.join(out, 'pc-%02d' % student)
    os.makedirs(folder)
    record = ['DALP-DNEVNIK 1', '2026-12-13 09:00:00\t\tначало\tUKO Условно компилиране',
              '2026-12-13 09:00:05\t\tученик\tУченик %d' % student]
    report = []
    minute = 1
    for n in range(1, tasks + 1):
        text = answer(n, student)
        stamp = lambda: '2026-12-13 %02d:%02d:00' % (9 + minute // 60, minute % 60)
        record.append('%s\t%d\tзадача\t' % (stamp(), n))
        if random.random() < 0.4:
            record.append('%s\t%d\tупътване\t' % (stamp(), n))
        for _ in range(random.randint(0, 3)):
            record.append('%s\t%d\tпроверка\t0/5' % (stamp(), n))
        minute += 2
        if text is None:
            continue
        name = 'UKO_%02d.TXT' % n
        if random.random() < 0.5:
            saved, kind = 'Условие на задачата:\n\nусловие на задача %d\nПредставено решение:\n%s' % (n, text), 'условие+решение'
        else:
            saved, kind = text, 'само решение'
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(crlf(saved).encode('cp1251'))
        record.append('%s\t%d\tзапис\t%s %s' % (stamp(), n, name, kind))
        report.append('Задача  %d\n%s\n' % (n, text))
    if student % 3:
        record.append('2026-12-13 10:30:00\t\tизход\t')
        with open(os.path.join(folder, 'DALP_OTCHET.TXT'), 'wb') as f:
            f.write(crlf('Има въведен текст по следните задачи:\n' + ''.join(report)).encode('cp1251'))
    with open(os.path.join(folder, 'UKO_DNEVNIK.TXT'), 'wb') as f:
        f.write(crlf('\n'.join(record) + '\n').encode('cp1251'))
PY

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

block=$(printf '<!-- klas-bench:begin -->\n%s\n\nMade by `bash scripts/bench-klas.sh` on %s, %s cores, load average %s at the end.\n<!-- klas-bench:end -->' \
    "$table" "$(date +%Y-%m-%d)" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)")
python3 - "$doc" "$block" << 'PY'
import re, sys
path, block = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-8').read()
pattern = re.compile(r'<!-- klas-bench:begin -->.*?<!-- klas-bench:end -->', re.S)
text = pattern.sub(lambda m: block, text) if pattern.search(text) else text.rstrip('\n') + '\n\n' + block + '\n'
open(path, 'w', encoding='utf-8').write(text)
PY
echo "written to $doc"
