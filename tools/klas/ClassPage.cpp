/*
 * Renders a ClassSummary, students by tasks, in two forms: a semicolon-separated table for
 * spreadsheets (csvText) and an HTML page (htmlPage) with its style and script inline. Both take
 * their per-cell strings from figuresOf, so the CSV columns and the HTML data attributes carry the
 * same values. In the page each task cell points by id to a hidden div built by detailOf, which
 * the embedded script copies into the detail box on click, and the header buttons sort rows by
 * data attributes written on each row.
 */
#include "ClassPage.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace klas {

namespace {

const QString kNoRecord = QStringLiteral("—");

// An unknown value, nullopt, shows as a dash, kept apart from a known "не".
QString yesNo(std::optional<bool> value)
{
    if (!value)
        return kNoRecord;
    return *value ? QStringLiteral("да") : QStringLiteral("не");
}

// A field as RFC 4180 writes it: quoted when it holds the separator, a quote
// or a line break, its quotes doubled. A name from a student's files that a
// spreadsheet would take for a formula ("=…", "+…", "-…", "@…") gets a leading
// apostrophe, so opening the table never runs what a student typed.
QString csvField(const QString &field)
{
    // Tab and CR are in the formula set as well. Example: =1+1 becomes '=1+1 and stays unquoted,
    // while a"b;c becomes "a""b;c" because it holds a quote and the separator.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    const QString text = !field.isEmpty() && formulaStart.contains(field.front()) ? QLatin1Char('\'') + field : field;
    static const QString special = QStringLiteral(";\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Fields are joined with ';', the separator csvField quotes for, and each line ends in CRLF.
QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The td classes ok, part, bad, author and none are the ones cellClass returns; the sticky thead
// keeps column heads in view while scrolling.
const char *const kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1.5em; color: #1a1a1a; }
h1 { font-size: 1.4em; margin-bottom: 0.2em; }
p.about { margin-top: 0; color: #444; }
table { border-collapse: collapse; }
th, td { border: 1px solid #aaa; padding: 0.25em 0.45em; vertical-align: top; }
thead th { background: #e8e8e8; position: sticky; top: 0; }
tbody th { text-align: left; font-weight: normal; }
tbody th small, .problem { color: #555; display: block; }
.problem { color: #a00000; max-width: 28em; }
td.cell { cursor: pointer; text-align: center; min-width: 4.2em; white-space: nowrap; }
td.cell:hover, td.cell:focus { outline: 2px solid #1f5fbf; }
td.ok { background: #d9f2d9; }
td.part { background: #fff2c2; }
td.bad { background: #f8d4d4; }
td.author { background: #dde4f5; }
td.none { color: #888; cursor: default; }
td.total, tfoot td { text-align: center; font-weight: bold; }
tfoot td { font-weight: normal; font-size: 0.9em; }
.marks { font-size: 0.8em; color: #333; }
button.sort { font: inherit; font-weight: bold; background: none; border: 0; cursor: pointer; padding: 0; }
button.sort::after { content: " ⇅"; color: #777; }
#detail { margin-top: 1em; border: 1px solid #888; padding: 0.5em 1em; max-width: 60em; }
#detail pre { background: #f4f4f4; padding: 0.5em; white-space: pre-wrap; }
.legend { font-size: 0.9em; color: #333; max-width: 60em; }
)";

// Cells with data-detail copy the inner HTML of the hidden div of that id into #detail, on click
// or on Enter or Space, since cells take focus through tabindex. Sorting reads the row attribute
// named by the button's data-key (name or total); total sorts numerically, higher first, name by
// Bulgarian collation. tbody's data-sorted remembers the last key and direction, so a second click
// on the same button reverses the order and a third restores it; re-appending the rows moves them
// into place.
const char *const kScript = R"(
(function () {
  var box = document.getElementById('detail');
  document.querySelectorAll('td[data-detail]').forEach(function (cell) {
    function show() {
      box.innerHTML = document.getElementById(cell.dataset.detail).innerHTML;
      box.hidden = false;
      box.scrollIntoView({block: 'nearest'});
    }
    cell.addEventListener('click', show);
    cell.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); show(); }
    });
  });
  var body = document.querySelector('#klas tbody');
  document.querySelectorAll('button.sort').forEach(function (button) {
    button.addEventListener('click', function () {
      var key = button.dataset.key, numeric = key === 'total';
      var down = body.dataset.sorted === key + '-up';
      body.dataset.sorted = key + (down ? '-down' : '-up');
      var rows = Array.prototype.slice.call(body.rows);
      rows.sort(function (a, b) {
        var x = a.dataset[key], y = b.dataset[key];
        var order = numeric ? Number(y) - Number(x) : x.localeCompare(y, 'bg');
        return down ? -order : order;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
})();
)";

// Checks run in order: no answer, then the author's solution whatever its result, then no result
// or zero passed tests, so 0/0 is bad; 5/5 is ok and 3/5 part.
QString cellClass(const TaskCell &cell)
{
    if (!cell.answered())
        return QStringLiteral("none");
    if (cell.authorsSolution)
        return QStringLiteral("author");
    if (!cell.result || cell.result->passed == 0)
        return QStringLiteral("bad");
    return cell.result->passed == cell.result->total ? QStringLiteral("ok") : QStringLiteral("part");
}

// What the cell shows: the counts on the first line, below them "У" (hint
// seen), "Р" (solution seen) and the number of checks.
QString cellText(const TaskCell &cell, const CellFigures &f)
{
    // Example: an own answer that solved() rejects, passing 3 of 5 tests, with hintBefore true and
    // two checks, shows ✘ 3/5 and below it У П2; with no result the counts read ?.
    QString text;
    if (!cell.answered())
        text = QStringLiteral("—");
    else
        text = (cell.authorsSolution ? QStringLiteral("А ") : cell.solved() ? QStringLiteral("✔ ") : QStringLiteral("✘ "))
               + (f.tests.isEmpty() ? QStringLiteral("?") : f.passed + QLatin1Char('/') + f.tests);
    QStringList marks;
    if (cell.hintBefore.value_or(false))
        marks << QStringLiteral("У");
    if (cell.solutionBefore.value_or(false))
        marks << QStringLiteral("Р");
    if (cell.checks.value_or(0) > 0)
        marks << QStringLiteral("П%1").arg(*cell.checks);
    if (!marks.isEmpty())
        text += QStringLiteral("<br><span class=\"marks\">") + marks.join(QLatin1Char(' ')) + QStringLiteral("</span>");
    return text;
}

QString cellTitle(const CellFigures &f)
{
    return QStringLiteral("отговор: %1; верни тестове: %2 от %3; упътване видяно: %4; решение видяно: %5; проверки: %6")
        .arg(f.answered, f.passed.isEmpty() ? QStringLiteral("?") : f.passed, f.tests.isEmpty() ? QStringLiteral("?") : f.tests,
             f.hint, f.solution, f.checks);
}

// The student's name and the answer are HTML-escaped; the verdict is the stored result text, or a
// not-checked note when there is none.
QString detailOf(const StudentRow &row, int task, const TaskCell &cell)
{
    QString html = QStringLiteral("<h2>%1 — задача %2</h2>").arg(escaped(row.name), QString::number(task));
    if (!cell.answered())
        return html + QStringLiteral("<p>Няма отговор.</p>");
    html += cell.from == AnswerFrom::Report ? QStringLiteral("<p>Отговорът е от отчета при изход.</p>")
                                            : QStringLiteral("<p>Отговорът е от записа на задачата.</p>");
    if (cell.authorsSolution)
        html += QStringLiteral("<p><b>Това е решението на автора.</b></p>");
    html += QStringLiteral("<pre>") + escaped(cell.answer) + QStringLiteral("</pre>");
    html += QStringLiteral("<h3>Проверка сега</h3><pre>")
            + escaped(cell.result ? cell.result->verdict : QStringLiteral("Не е проверен."))
            + QStringLiteral("</pre>");
    return html;
}

// The foot of a task's column: how many answered, solved, saw the hint or the
// solution, and the checks of the class.
QString taskTotals(const ClassSummary &summary, int task)
{
    // Booleans add as 0 or 1, and checks count only where the record gives a number.
    int answered = 0, solved = 0, hints = 0, solutions = 0, checks = 0;
    for (const StudentRow &row : summary.students) {
        const TaskCell &cell = row.cell(task);
        answered += cell.answered();
        solved += cell.solved();
        hints += cell.hintBefore.value_or(false);
        solutions += cell.solutionBefore.value_or(false);
        checks += cell.checks.value_or(0);
    }
    return QStringLiteral("<td data-task=\"%1\" data-answered=\"%2\" data-solved=\"%3\" title=\"отговорили: %2; решили: %3; "
                          "видели упътването: %4; видели решението: %5; проверки: %6\">%2 отг.<br>%3 реш.<br>"
                          "<span class=\"marks\">У%4 Р%5 П%6</span></td>")
        .arg(task)
        .arg(answered)
        .arg(solved)
        .arg(hints)
        .arg(solutions)
        .arg(checks);
}

} // namespace

// The shared strings behind the CSV row and a cell's data attributes: passed and tests stay empty
// when the answer has no check result, and cellText and cellTitle turn that empty into ?.
CellFigures figuresOf(const TaskCell &cell)
{
    CellFigures f;
    f.answered = !cell.answered()       ? QStringLiteral("не")
                 : cell.authorsSolution ? QStringLiteral("решение на автора")
                                        : QStringLiteral("да");
    if (cell.result) {
        f.passed = QString::number(cell.result->passed);
        f.tests = QString::number(cell.result->total);
    }
    f.hint = yesNo(cell.hintBefore);
    f.solution = yesNo(cell.solutionBefore);
    f.checks = cell.checks ? QString::number(*cell.checks) : kNoRecord;
    return f;
}

// The six heads must stay in the order csvText appends a cell's figures: answered, passed, tests,
// hint, solution, checks.
QStringList columnHeads(int task)
{
    const QString prefix = QStringLiteral("задача %1: ").arg(task);
    QStringList heads;
    for (const char *head : {"отговор", "верни тестове", "тестове", "упътване видяно", "решение видяно", "проверки"})
        heads << prefix + QString::fromUtf8(head);
    return heads;
}

QByteArray csvText(const ClassSummary &summary)
{
    QStringList heads{QStringLiteral("папка"), QStringLiteral("ученик"), QStringLiteral("решени задачи"),
                      QStringLiteral("бележка")};
    for (int task : summary.tasks)
        heads << columnHeads(task);
    QString text = csvLine(heads);
    for (const StudentRow &row : summary.students) {
        // Each row starts with four fixed fields matching the four first heads, the problems
        // joined by '; ', which csvField then quotes.
        QStringList fields{row.folder, row.name, QString::number(row.solved()), row.problems.join(QStringLiteral("; "))};
        for (int task : summary.tasks) {
            const CellFigures f = figuresOf(row.cell(task));
            fields << f.answered << f.passed << f.tests << f.hint << f.solution << f.checks;
        }
        text += csvLine(fields);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray htmlPage(const ClassSummary &summary, const QDateTime &made)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    html += QStringLiteral("<title>Класът: %1</title>\n<style>%2</style>\n</head>\n<body>\n")
                .arg(escaped(summary.topic), QString::fromUtf8(kStyle));
    // Counts students with at least one problem for the summary line.
    int withProblems = 0;
    for (const StudentRow &row : summary.students)
        withProblems += !row.problems.isEmpty();
    html += QStringLiteral("<h1>Класът: %1</h1>\n<p class=\"about\">Урок %2. Ученици: %3 (с непрочетени файлове: %4). "
                           "Отговорите са проверени отново на %5 с всички тестове на задачите.</p>\n")
                .arg(escaped(summary.topic), escaped(summary.lessonCode), QString::number(summary.students.size()),
                     QString::number(withProblems),
                     QLocale(QLocale::Bulgarian).toString(made, QStringLiteral("d MMMM yyyy, HH:mm")));
    html += QStringLiteral(
        "<p class=\"legend\">В клетката: ✔ — всички тестове са верни, ✘ — не всички, А — записано е решението на "
        "автора; след това колко теста от всички минава отговорът сега. У — ученикът е видял упътването, Р — "
        "решението на автора, преди да запише отговора (без отговор: изобщо); П — колко пъти е натиснал "
        "„Провери“. Щракнете върху клетка, за да видите отговора и проверката му.</p>\n");
    // The data-key values name and total match the data-name and data-total attributes each row
    // carries, which the script reads through dataset.
    html += QStringLiteral("<table id=\"klas\">\n<thead><tr><th><button type=\"button\" class=\"sort\" data-key=\"name\">"
                           "Ученик</button></th><th><button type=\"button\" class=\"sort\" data-key=\"total\">Решени"
                           "</button></th>");
    for (int task : summary.tasks)
        html += QStringLiteral("<th>Задача %1</th>").arg(task);
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    QString details;
    // The index i goes into each detail id, o-i-task, so ids stay distinct even when two students
    // share a folder name or a name.
    for (std::size_t i = 0; i < summary.students.size(); ++i) {
        const StudentRow &row = summary.students[i];
        html += QStringLiteral("<tr data-folder=\"%1\" data-name=\"%2\" data-total=\"%3\"><th>%2<small>%1</small>")
                    .arg(escaped(row.folder), escaped(row.name), QString::number(row.solved()));
        for (const QString &problem : row.problems)
            html += QStringLiteral("<span class=\"problem\">") + escaped(problem) + QStringLiteral("</span>");
        html += QStringLiteral("</th><td class=\"total\">%1</td>").arg(row.solved());
        for (int task : summary.tasks) {
            const TaskCell &cell = row.cell(task);
            const CellFigures f = figuresOf(cell);
            const QString id = QStringLiteral("o-%1-%2").arg(i).arg(task);
            html += QStringLiteral("<td class=\"cell %1\" tabindex=\"0\" data-detail=\"%2\" data-task=\"%3\" "
                                   "data-answered=\"%4\" data-passed=\"%5\" data-tests=\"%6\" data-hint=\"%7\" "
                                   "data-solution=\"%8\" data-checks=\"%9\" title=\"")
                        .arg(cellClass(cell), id, QString::number(task), f.answered, f.passed, f.tests, f.hint,
                             f.solution, f.checks)
                    + cellTitle(f) + QStringLiteral("\">") + cellText(cell, f) + QStringLiteral("</td>");
            // Detail divs are gathered apart and written after the table, hidden, so the table
            // markup holds only the cells.
            details += QStringLiteral("<div hidden id=\"%1\">").arg(id) + detailOf(row, task, cell) + QStringLiteral("</div>\n");
        }
        html += QStringLiteral("</tr>\n");
    }
    // The footer's first total is the sum of every student's solved count; the task totals follow
    // in the order of the header.
    html += QStringLiteral("</tbody>\n<tfoot><tr><th>Общо</th><td class=\"total\">%1</td>")
                .arg(std::accumulate(summary.students.begin(), summary.students.end(), 0,
                                     [](int sum, const StudentRow &row) { return sum + row.solved(); }));
    for (int task : summary.tasks)
        html += taskTotals(summary, task);
    html += QStringLiteral("</tr></tfoot>\n</table>\n<div id=\"detail\" hidden></div>\n") + details;
    // The script comes last in the body so the cells, buttons and detail box already exist when it
    // runs.
    html += QStringLiteral("<script>%1</script>\n</body>\n</html>\n").arg(QString::fromUtf8(kScript));
    return html.toUtf8();
}

} // namespace klas
