/*
 * Tests parseTaskTests, which reads a lesson's text table of test cases into a TaskTestTable
 * holding tests grouped by task number and error messages that name their line. It also tests
 * taskTests, which looks up one task's tests in lesson content, and checks that the built-in and
 * delivered lesson packages carry tables that read without errors. The helpers shown and
 * errorLines flatten a table and its errors into short strings, so each case needs just one
 * comparison.
 */
#include "content/LessonPackage.h"
#include "content/TaskTests.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using content::TaskTest;

// One test as "task:option|option:input>expected/cerr", or
// "task:option|option:!compile error".
QString shown(int task, const TaskTest &t)
{
    // A test that expects a compile error shows "!" and the error text in place of input>expected;
    // expected cerr output, when present, follows a '/'.
    QString what = t.compileError.isEmpty() ? t.input + QLatin1Char('>') + t.expected : QLatin1Char('!') + t.compileError;
    if (t.expectedErr)
        what += QLatin1Char('/') + *t.expectedErr;
    // With no options the middle field is empty, giving for example "3::1 2>3".
    return QStringLiteral("%1:%2:%3").arg(task).arg(t.options.join(QLatin1Char('|')), what);
}

QString shown(const content::TaskTestTable &table)
{
    QStringList all;
    // The table is walked in the order it yields, and the cases expect ascending task numbers with
    // each task's tests in file order.
    for (const auto &[task, tests] : table.tests)
        for (const TaskTest &t : tests)
            all << shown(task, t);
    return all.join(QLatin1Char(';'));
}

// The line numbers the errors name, in order: "ред 4: ..." gives 4.
QString errorLines(const QStringList &errors)
{
    // Static, so the pattern is compiled once; it is anchored to match only the "ред N: " prefix
    // at the start.
    static const QRegularExpression line(QStringLiteral("^ред (\\d+): "));
    QStringList lines;
    for (const QString &e : errors) {
        const auto m = line.match(e);
        // "?" marks an error without a line prefix, so it still shows up in the comparison.
        lines << (m.hasMatch() ? m.captured(1) : QStringLiteral("?"));
    }
    return lines.join(QLatin1Char(','));
}

} // namespace

TEST(TaskTests, TableIsReadAndItsFaultsReportedByLine)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *tests;   // shown() of the table
        const char *errors;  // the lines the errors name
    };
    // Errors are not strictly in line order: a task line left without tests is reported when its
    // group ends, so "task 1" with three bad lines gives "2,3,4,1". Tasks 0, 36 and 99999999999
    // are rejected while 35 is accepted, and the cases under a rejected task line are dropped
    // without errors of their own.
    const Case cases[] = {
        {"empty", "", "", ""},
        {"comments and blank lines", "# task 9\n\n   \ntask 3\n1 2 => 3\n  # 5 => 6\n-1 => минус едно\n\n",
         "3::1 2>3;3::-1>минус едно", ""},
        {"options, cerr and an expected compile error",
         "task 4 with -DDEBUG -DLEVEL=2\n8 3 => 3\n  cerr: a=8 b=3\n5 5 => 5\ntask 4 with -DVERSION=7\nerror: must be 1\n",
         "4:-DDEBUG|-DLEVEL=2:8 3>3/a=8 b=3;4:-DDEBUG|-DLEVEL=2:5 5>5;4:-DVERSION=7:!must be 1", ""},
        {"tasks in any order, each task's tests in file order",
         "task 2\n1 => 1\ntask 1\n5 => 5\ntask 2 with -DX\n2 => 2\ntask 2\n3 => 3\n",
         "1::5>5;2::1>1;2:-DX:2>2;2::3>3", ""},
        {"spaces around the arrow, an arrow in the output", "task 1\n  \t\nx  =>  y  \na => b => c\n",
         "1::x>y;1::a>b => c", ""},
        {"CR LF line ends", "task 1\r\n# c\r\n\r\n7 => нечетно\r\n  cerr: x\r\ntask 2 with -DV=1\r\nerror: e\r\n",
         "1::7>нечетно/x;2:-DV=1:!e", ""},
        {"case before the first task line", "1 => 2\n  cerr: x\ntask 1\n3 => 4\n", "1::3>4", "1,2"},
        {"no arrow, or no input before it, or an indented case", "task 1\n1 -> 2\n=> 2\n  3 => 4\n", "", "2,3,4,1"},
        {"unknown task lines", "task x\ntask 3 with\nTask 3\ntask 2\n1 => 1\n", "2::1>1", "1,2,3"},
        {"task numbers out of range, their cases left out",
         "task 0\n1 => 2\ntask 36\n1 => 2\n  cerr: e\ntask 99999999999\nerror: e\ntask 35\n1 => 2\n", "35::1>2",
         "1,3,6"},
        {"options that are no -D option, their cases left out",
         "task 2 with -O2\n1 => 2\n  cerr: x\ntask 2 with -DX -o/tmp/x\n1 => 2\ntask 2 with -DA:B\nerror: e\ntask 2\n3 => 3\n",
         "2::3>3", "1,4,6"},
        {"cerr away from its case", "task 2\n1 => 2\n\n  cerr: x\ncerr: y\n", "2::1>2", "4,5"},
        {"cases and a compile error in one group",
         "task 2 with -DX\n1 => 2\nerror: e\ntask 3 with -DY\nerror: f\n1 => 2\n  cerr: z\nerror: g\n",
         "2:-DX:1>2;3:-DY:!f", "3,6,8"},
        {"a compile error without its text, a task line without tests",
         "task 2 with -DX\nerror:  \ntask 3\ntask 4\nerror: e\n", "4::!e", "2,1,3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The text is read from UTF-8 so that Cyrillic expected output survives.
        const content::TaskTestTable table = content::parseTaskTests(QString::fromUtf8(c.text));
        EXPECT_EQ(shown(table).toStdString(), c.tests);
        // On failure the full messages are printed, not just their line numbers.
        EXPECT_EQ(errorLines(table.errors).toStdString(), c.errors) << table.errors.join('\n').toStdString();
    }
}

TEST(TaskTests, ErrorsSayWhatIsWrongAndQuoteTheLine)
{
    const content::TaskTestTable table =
        content::parseTaskTests(QStringLiteral("task 4 with -O2\ntask 1\n1 -> 2\n1 => 2\n\n  cerr: x\ntask 2 with -DX  \n"));
    EXPECT_EQ(table.errors,
              QStringList({QStringLiteral("ред 1: „-O2“ не е опция -DИМЕ или -DИМЕ=СТОЙНОСТ: „task 4 with -O2“"),
                           QStringLiteral("ред 3: не е случай „ВХОД => ИЗХОД“: „1 -> 2“"),
                           QStringLiteral("ред 6: редът „cerr:“ трябва да е веднага под случая си: „  cerr: x“"),
                           QStringLiteral("ред 7: под „task 2 with -DX“ няма нито случаи, нито ред „error:“")}));
}

TEST(TaskTests, TestsOfATaskComeFromTheLessonsTable)
{
    content::LessonContent lesson;
    // The table is stored as item 0 of "Testowe_L", the place where taskTests looks it up.
    lesson.setText(u"Testowe_L", 0, content::storedText(QStringLiteral("task 2\n1 => 1\ntask 5 with -DX\nerror: e\n")));
    // ASSERT stops the test before front() could be called on an empty result.
    ASSERT_EQ(content::taskTests(lesson, 2).size(), 1u);
    EXPECT_EQ(shown(2, content::taskTests(lesson, 2).front()), QStringLiteral("2::1>1"));
    ASSERT_EQ(content::taskTests(lesson, 5).size(), 1u);
    EXPECT_EQ(shown(5, content::taskTests(lesson, 5).front()), QStringLiteral("5:-DX:!e"));
    // A task absent from the table and content without any table both give no tests.
    EXPECT_TRUE(content::taskTests(lesson, 3).empty());
    EXPECT_TRUE(content::taskTests(content::LessonContent(), 2).empty());
}

// The lesson's table is compiled in as its folder holds it.
TEST(TaskTests, CompiledInLessonCarriesItsTable)
{
    // The compiled-in package and its folder (LESSON_DIR, set by the build) must hold identical
    // tables.
    const content::PackageLoad built = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
    const content::PackageLoad source = content::loadLessonPackage(QStringLiteral(LESSON_DIR));
    ASSERT_TRUE(built.problems.isEmpty()) << built.problems.join('\n').toStdString();
    EXPECT_TRUE(content::parseTaskTests(built.content.text(u"Testowe_L", 0)).errors.isEmpty());
    EXPECT_FALSE(built.content.text(u"Testowe_L", 0).isEmpty());
    EXPECT_EQ(built.content.text(u"Testowe_L", 0), source.content.text(u"Testowe_L", 0));
}

// The package loader reads the delivered lesson's table: its builds with -D
// options, what they print to cerr, and the build that must not compile.
TEST(TaskTests, DeliveredLessonTableIsRead)
{
    const content::PackageLoad delivered = content::loadLessonPackage(QStringLiteral(LESSONS_DIR "/uslovno"));
    ASSERT_TRUE(delivered.problems.isEmpty()) << delivered.problems.join('\n').toStdString();

    QStringList task4;
    for (const TaskTest &t : content::taskTests(delivered.content, 4))
        task4 << shown(4, t);
    // contains() rather than equality, so further entries in the delivered table do not break the
    // test.
    EXPECT_TRUE(task4.contains(QStringLiteral("4::-4 -4>-4"))) << task4.join('\n').toStdString();
    EXPECT_TRUE(task4.contains(QStringLiteral("4:-DDEBUG:8 3>3/a=8 b=3"))) << task4.join('\n').toStdString();
    QStringList task11;
    for (const TaskTest &t : content::taskTests(delivered.content, 11))
        task11 << shown(11, t);
    EXPECT_TRUE(task11.contains(QStringLiteral("11:-DVERSION=7:!VERSION must be 1, 2 or 3")))
        << task11.join('\n').toStdString();
}
