// dalp-klas, summarising a class of the delivered lesson: where each answer
// comes from, what the activity record tells of it, the judge's counts
// re-checked with the real compiler (equal programs once), and the two files
// it writes: the CSV table and the HTML page with the same figures.
#include "ClassPage.h"
#include "Summary.h"

#include "content/LessonPackage.h"
#include "tasks/Scrambler.h"
#include "tasks/TaskWork.h"
#include "support/CsvRecords.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace klas;

const QString kCorrect = QStringLiteral(
    "#include <iostream>\nint main() { long long n; std::cin >> n;\n"
    "    std::cout << (n % 2 == 0 ? \"четно\" : \"нечетно\") << \"\\n\"; }\n");
// Wrong for the negative odd numbers: -7 and -999999999 of task 1's tests.
const QString kPartly = QStringLiteral(
    "#include <iostream>\nint main() { long long n; std::cin >> n;\n"
    "    std::cout << (n > 0 && n % 2 ? \"нечетно\" : \"четно\"); }\n");
const QString kNotCompiling = QStringLiteral("int main() { return }\n");

ActivityEvent event(int second, int task, const char *what, const char *value = "")
{
    return {QDateTime(QDate(2026, 12, 13), QTime(9, 0, second)), task, QString::fromUtf8(what), QString::fromUtf8(value)};
}

const LessonTasks &lesson()
{
    static const LessonTasks tasks(content::loadLessonPackage(QStringLiteral(LESSON_DIR)).content);
    return tasks;
}

QString withCrLf(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Four students of one class, each file as the player writes it.
std::vector<StudentFiles> theClass()
{
    std::vector<StudentFiles> students(4);
    // Saved condition and answer after the hint; the solution came later; two checks.
    StudentFiles &ana = students[0];
    ana.folder = QStringLiteral("pc-01");
    ana.record = ActivityRecord{{event(0, 0, "начало", "UKO Условно компилиране"), event(1, 0, "ученик", "Ана <b>Ананиева</b>"),
                                 event(2, 1, "задача"), event(3, 1, "упътване"), event(4, 1, "проверка", "0/9"),
                                 event(5, 1, "проверка", "9/9"), event(6, 1, "запис", "UKO_01.TXT условие+решение"),
                                 event(7, 1, "време"), event(8, 1, "решение")},
                                0};
    ana.saves[1] = tasks::TaskWork::taskFileText(tasks::SaveWhat::ConditionAndAnswer, QStringLiteral("\r\nусловие\r\n"),
                                                 withCrLf(kCorrect), {});
    // The same program, with no record: nothing is known of hint, solution or checks.
    StudentFiles &bojan = students[1];
    bojan.folder = QStringLiteral("pc-02; \"ъгъл\"");
    bojan.saves[1] = kCorrect;  // with the line ends of another editor
    // The author's solution saved after it was shown; the report's answer of
    // task 2 wins over the save of task 2.
    StudentFiles &vera = students[2];
    vera.folder = QStringLiteral("pc-03");
    vera.record = ActivityRecord{{event(0, 0, "начало", "UKO"), event(1, 0, "ученик", "Вера"), event(2, 1, "решение"),
                                  event(3, 1, "запис", "UKO_01.TXT решение на автора"), event(4, 2, "упътване"),
                                  event(5, 2, "запис", "UKO_02.TXT само решение"), event(6, 2, "проверка", "0/6"),
                                  event(7, 0, "изход")},
                                 0};
    vera.saves[1] = lesson().solution(1);
    vera.saves[2] = kCorrect;
    vera.report = std::map<int, QString>{{2, withCrLf(kNotCompiling)}};
    // A partly right answer from the report, the author's text typed as task 3's
    // answer, and a hint read on a task never answered; a file that could not be read.
    StudentFiles &georgi = students[3];
    georgi.folder = QStringLiteral("pc-04");
    georgi.problems << QStringLiteral("не може да се прочете: UKO_09.TXT (не е файл)");
    georgi.record = ActivityRecord{{event(0, 0, "начало", "UKO"), event(1, 0, "ученик", ""), event(2, 4, "упътване"),
                                    event(3, 1, "упътване"), event(9, 0, "изход")},
                                   0};
    georgi.report = std::map<int, QString>{{1, withCrLf(kPartly)}, {3, lesson().solution(3).trimmed()}};
    return students;
}

struct Figures
{
    const char *folder;
    int task;
    const char *answered;
    const char *passed;
    const char *tests;
    const char *hint;
    const char *solution;
    const char *checks;
};

// The figures of theClass(), as the table and the page must give them.
const Figures kExpected[] = {
    {"pc-01", 1, "да", "9", "9", "да", "не", "2"},
    {"pc-02; \"ъгъл\"", 1, "да", "9", "9", "—", "—", "—"},
    {"pc-03", 1, "решение на автора", "9", "9", "не", "да", "0"},
    {"pc-03", 2, "да", "0", "6", "да", "не", "1"},
    {"pc-04", 1, "да", "7", "9", "да", "не", "0"},
    {"pc-04", 3, "решение на автора", "", "", "не", "не", "0"},  // the judge's counts checked below
    {"pc-04", 4, "не", "", "", "да", "не", "0"},
    // With a record, what was not done is known; without one it is not.
    {"pc-01", 2, "не", "", "", "не", "не", "0"},
    {"pc-03", 4, "не", "", "", "не", "не", "0"},
    {"pc-02; \"ъгъл\"", 2, "не", "", "", "—", "—", "—"},
};

class ClassSummaryOfTheLesson : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (tasks::ProgramCheck::compiler().isEmpty())
            return;
        summary = std::make_unique<ClassSummary>(summarise(theClass(), lesson()));
        recheck(*summary, lesson(), 2, [](int done, int all) { progress.emplace_back(done, all); });
    }
    static void TearDownTestSuite() { summary.reset(); }
    void SetUp() override
    {
        if (!summary)
            GTEST_SKIP() << "no C++ compiler on the PATH";
    }
    static const StudentRow &row(const QString &folder)
    {
        for (const StudentRow &r : summary->students)
            if (r.folder == folder)
                return r;
        throw std::runtime_error("no row " + folder.toStdString());
    }

    static std::unique_ptr<ClassSummary> summary;
    static std::vector<std::pair<int, int>> progress;
};

std::unique_ptr<ClassSummary> ClassSummaryOfTheLesson::summary;
std::vector<std::pair<int, int>> ClassSummaryOfTheLesson::progress;

TEST_F(ClassSummaryOfTheLesson, GivesEachCellItsFigures)
{
    EXPECT_EQ(summary->tasks, (std::vector<int>{1, 2, 3, 4}));
    for (const Figures &e : kExpected) {
        const TaskCell &cell = row(QString::fromUtf8(e.folder)).cell(e.task);
        const CellFigures f = figuresOf(cell);
        const std::string where = std::string(e.folder) + ", task " + std::to_string(e.task);
        EXPECT_EQ(f.answered, QString::fromUtf8(e.answered)) << where;
        if (e.task != 3) {
            EXPECT_EQ(f.passed, QString::fromUtf8(e.passed)) << where;
            EXPECT_EQ(f.tests, QString::fromUtf8(e.tests)) << where;
        }
        EXPECT_EQ(f.hint, QString::fromUtf8(e.hint)) << where;
        EXPECT_EQ(f.solution, QString::fromUtf8(e.solution)) << where;
        EXPECT_EQ(f.checks, QString::fromUtf8(e.checks)) << where;
    }
    // The author's solution passes every test of its task and is no solved task.
    const tasks::CheckResult &authors = *row(QStringLiteral("pc-04")).cell(3).result;
    EXPECT_EQ(authors.passed, authors.total);
    EXPECT_GT(authors.total, 1);
    EXPECT_EQ(row(QStringLiteral("pc-01")).solved(), 1);
    EXPECT_EQ(row(QStringLiteral("pc-03")).solved(), 0);
    EXPECT_EQ(row(QStringLiteral("pc-04")).solved(), 0);
}

TEST_F(ClassSummaryOfTheLesson, TakesTheAnswerFromTheReportElseTheLastSave)
{
    const TaskCell &fromSave = row(QStringLiteral("pc-01")).cell(1);
    EXPECT_EQ(fromSave.from, AnswerFrom::Save);
    EXPECT_EQ(fromSave.answer, withCrLf(kCorrect));  // the condition left out
    const TaskCell &fromReport = row(QStringLiteral("pc-03")).cell(2);
    EXPECT_EQ(fromReport.from, AnswerFrom::Report);
    EXPECT_EQ(fromReport.answer, withCrLf(kNotCompiling));
    EXPECT_TRUE(fromReport.result->verdict.contains(tasks::ProgramCheck::kCompileError)) << fromReport.result->verdict.toStdString();
}

TEST_F(ClassSummaryOfTheLesson, NamesTheStudentFromTheRecordElseByTheFolder)
{
    EXPECT_EQ(row(QStringLiteral("pc-01")).name, QStringLiteral("Ана <b>Ананиева</b>"));
    EXPECT_EQ(row(QStringLiteral("pc-02; \"ъгъл\"")).name, QStringLiteral("pc-02; \"ъгъл\""));
    EXPECT_EQ(row(QStringLiteral("pc-04")).name, QStringLiteral("pc-04"));  // an empty name typed
}

TEST_F(ClassSummaryOfTheLesson, ChecksEqualProgramsOnceAndTellsTheProgress)
{
    // Task 1: the correct program (twice, once with Windows line ends), the
    // author's solution, the partly right one; task 2 and task 3 one each.
    EXPECT_EQ(summary->programs, 5);
    ASSERT_EQ(progress.size(), 5u);
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], std::make_pair(int(i) + 1, 5));
    EXPECT_EQ(row(QStringLiteral("pc-01")).cell(1).result->verdict, row(QStringLiteral("pc-02; \"ъгъл\"")).cell(1).result->verdict);
}

// A lesson compiled in with its task texts scrambled (as dalp-scramble writes
// them) gives the tool the same solutions and tests as the plain lesson.
TEST(LessonOfTheTool, ReadsAScrambledCopyAsThePlainLesson)
{
    content::LessonContent plain = content::loadLessonPackage(QStringLiteral(LESSON_DIR)).content;
    content::LessonContent scrambled = plain;
    const int tasks = plain.list(u"Uslowie_L", 0).count() - 1;
    ASSERT_GT(tasks, 1);
    for (int k = 1; k <= tasks; ++k) {
        content::List &lines = scrambled.list(u"Uslowie_L", k);
        lines.setItem(1, tasks::scrambleLine(lines.item(0)).value_or(QString()));
        lines.setItem(0, QString());
        for (int i = int(scrambled.list(u"Redowe_L", 1).number(k)); i < lines.count(); ++i)
            lines.setItem(i, tasks::scrambleLine(lines.item(i)).value_or(QString()));
    }
    const LessonTasks fromPlain(plain), fromScrambled(scrambled);
    for (int k = 1; k <= tasks; ++k) {
        EXPECT_FALSE(fromPlain.solution(k).isEmpty()) << k;
        EXPECT_EQ(fromScrambled.solution(k), fromPlain.solution(k)) << k;
        const std::vector<tasks::CheckTest> a = fromPlain.tests(k), b = fromScrambled.tests(k);
        ASSERT_EQ(a.size(), b.size()) << k;
        EXPECT_EQ(b.front().input, a.front().input) << k;  // the example, from the condition
        EXPECT_EQ(b.front().expected, a.front().expected) << k;
        EXPECT_FALSE(a.front().expected.isEmpty()) << k;
    }
}

// The CSV rows by folder, and the heads.
std::map<QString, QStringList> csvRows(const QString &text, QStringList *heads)
{
    std::vector<QStringList> records = csvRecords(text);
    std::map<QString, QStringList> rows;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r == 0)
            *heads = records[r];
        else
            rows[records[r].first()] = records[r];
    }
    return rows;
}

TEST_F(ClassSummaryOfTheLesson, WritesTheTableForASpreadsheet)
{
    const QByteArray csv = csvText(*summary);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(csv.mid(3));
    EXPECT_TRUE(text.startsWith(QStringLiteral("папка;ученик;решени задачи;бележка;задача 1: отговор;задача 1: верни тестове;"
                                               "задача 1: тестове;задача 1: упътване видяно;задача 1: решение видяно;"
                                               "задача 1: проверки;задача 2: отговор;")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\"pc-02; \"\"ъгъл\"\"\";\"pc-02; \"\"ъгъл\"\"\";1;;да;9;9;—;—;—;")))
        << text.toStdString();
    QStringList heads;
    const std::map<QString, QStringList> rows = csvRows(text, &heads);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(heads.size(), 4 + 6 * 4);
    for (const Figures &e : kExpected) {
        const QStringList &fields = rows.at(QString::fromUtf8(e.folder));
        ASSERT_EQ(fields.size(), heads.size());
        const int at = 4 + 6 * (e.task - 1);
        EXPECT_EQ(heads[at], QStringLiteral("задача %1: отговор").arg(e.task));
        const QStringList expected{QString::fromUtf8(e.answered), QString::fromUtf8(e.passed), QString::fromUtf8(e.tests),
                                   QString::fromUtf8(e.hint), QString::fromUtf8(e.solution), QString::fromUtf8(e.checks)};
        QStringList got = fields.mid(at, 6);
        if (e.task == 3)
            got[1] = got[2] = QString();
        EXPECT_EQ(got, expected) << e.folder << ", task " << e.task;
    }
    EXPECT_EQ(rows.at(QStringLiteral("pc-01"))[1], QStringLiteral("Ана <b>Ананиева</b>"));
    EXPECT_EQ(rows.at(QStringLiteral("pc-01"))[2], QStringLiteral("1"));
    EXPECT_EQ(rows.at(QStringLiteral("pc-04"))[3], QStringLiteral("не може да се прочете: UKO_09.TXT (не е файл)"));
}

TEST_F(ClassSummaryOfTheLesson, WritesAPageWithTheSameFiguresEverythingEscaped)
{
    StudentFiles hostile;
    hostile.folder = QStringLiteral("<img src=x onerror=alert(1)>");
    hostile.report = std::map<int, QString>{{1, QStringLiteral("</pre><script>alert('%1')</script>")}};
    ClassSummary withHostile = *summary;
    withHostile.students.push_back(summarise({hostile}, lesson()).students.front());
    const QString page = QString::fromUtf8(htmlPage(withHostile, QDateTime(QDate(2026, 12, 13), QTime(10, 0))));

    EXPECT_EQ(page.count(QStringLiteral("<script")), 1);  // the page's own
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;/pre&gt;&lt;script&gt;alert('%1')&lt;/script&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ана &lt;b&gt;Ананиева&lt;/b&gt;")));
    // Nothing from the network.
    EXPECT_FALSE(page.contains(QStringLiteral("http:")) || page.contains(QStringLiteral("https:"))
                 || page.contains(QStringLiteral("src=\"")) || page.contains(QStringLiteral("<link")));

    static const QRegularExpression cellPattern(QStringLiteral(
        "<td class=\"cell [a-z]+\" tabindex=\"0\" data-detail=\"o-(\\d+)-(\\d+)\" data-task=\"\\d+\" data-answered=\"([^\"]*)\" "
        "data-passed=\"([^\"]*)\" data-tests=\"([^\"]*)\" data-hint=\"([^\"]*)\" data-solution=\"([^\"]*)\" "
        "data-checks=\"([^\"]*)\""));
    std::map<std::pair<QString, int>, QStringList> cells;
    for (const QRegularExpressionMatch &m : cellPattern.globalMatch(page)) {
        const QString folder = withHostile.students.at(m.captured(1).toInt()).folder;
        cells[{folder, m.captured(2).toInt()}] = QStringList{m.captured(3), m.captured(4), m.captured(5),
                                                             m.captured(6), m.captured(7), m.captured(8)};
    }
    EXPECT_EQ(cells.size(), withHostile.students.size() * withHostile.tasks.size());
    for (const Figures &e : kExpected) {
        QStringList got = cells[{QString(QString::fromUtf8(e.folder)), e.task}];
        ASSERT_EQ(got.size(), 6) << e.folder;
        if (e.task == 3)
            got[1] = got[2] = QString();
        EXPECT_EQ(got, (QStringList{QString::fromUtf8(e.answered), QString::fromUtf8(e.passed), QString::fromUtf8(e.tests),
                                    QString::fromUtf8(e.hint), QString::fromUtf8(e.solution), QString::fromUtf8(e.checks)}))
            << e.folder << ", task " << e.task;
    }
    // The answer and the verdict behind a click on a cell.
    EXPECT_TRUE(page.contains(QStringLiteral("<div hidden id=\"o-2-2\"><h2>Вера — задача 2</h2><p>Отговорът е от отчета при изход.</p>"
                                             "<pre>int main() { return }\r\n</pre><h3>Проверка сега</h3><pre>Верни тестове: 0 от 6.")));
    // The totals of task 1: answered by all five rows but none solved it
    // beside pc-01 and pc-02; the author's solution counts as no solution.
    EXPECT_TRUE(page.contains(QStringLiteral("<td data-task=\"1\" data-answered=\"5\" data-solved=\"2\"")));
}

} // namespace

// A spreadsheet takes a cell that starts with "=", "+", "-" or "@" for a
// formula; a name or folder from a student's files is written as text.
TEST(ClassTable, NamesAreNeverFormulas)
{
    ClassSummary summary;
    summary.lessonCode = QStringLiteral("UKO");
    StudentRow row;
    row.folder = QStringLiteral("-pc");
    row.name = QStringLiteral("=HYPERLINK(\"http://x\";\"y\")");
    summary.students.push_back(row);
    const QString text = QString::fromUtf8(csvText(summary).mid(3));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n'-pc;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";")))
        << text.toStdString();
}
