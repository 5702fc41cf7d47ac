#!/usr/bin/env python3
"""Writes a generated class of the delivered lesson for dalp-klas: one folder
per student with the files the player leaves (task saves in both forms, exit
reports, activity records), and the mix of answers a lab gives: about half the
same correct program, some variants of it, some wrong, some that do not
compile, a few missing. The same arguments give the same class.

    python3 scripts/make-class.py LESSON_DIR/Dalp_Zad OUT STUDENTS TASKS
"""
import os, random, sys

lesson, out, students, tasks = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
random.seed(20261213)

def items(name):
    with open(os.path.join(lesson, name), encoding='utf-8') as f:
        text = f.read()
    return text[:-1].split('\n') if text.endswith('\n') else text.split('\n')

NAMES = ['Мария Иванова', 'Георги Петров', 'Елена Димитрова', 'Иван Стоянов', 'Десислава Николова',
         'Николай Георгиев', 'Виктория Тодорова', 'Александър Илиев', 'Йоана Христова', 'Мартин Колев',
         'Габриела Атанасова', 'Даниел Ангелов', 'Симона Маринова', 'Калоян Василев', 'Никол Петкова']

def student_name(student):
    return NAMES[(student - 1) % len(NAMES)] + ('' if student <= len(NAMES) else ' %d' % student)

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
              '2026-12-13 09:00:05\t\tученик\t' + student_name(student)]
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
        name = 'UKO_%02d.TXT' % n
        if random.random() < 0.15:
            # Waited for the time to end and saw the author's solution; some save it.
            record.append('%s\t%d\tвреме\t' % (stamp(), n))
            record.append('%s\t%d\tрешение\t' % (stamp(), n))
            if random.random() < 0.5:
                with open(os.path.join(folder, name), 'wb') as f:
                    f.write(crlf('\n' + solution(n)).encode('cp1251'))
                record.append('%s\t%d\tзапис\t%s решение на автора' % (stamp(), n, name))
                continue
        if text is None:
            continue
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
