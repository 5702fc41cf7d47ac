// Checks the tasks of the delivered lesson (Dalp_Zad): the layout of every
// task file and the author's solution, which is compiled and run on the
// example of its condition and on further inputs of our own.
//
// LESSON_DIR must be defined as the absolute path of lessons/uslovno
// (a string literal).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

#ifndef LESSON_DIR
#error "LESSON_DIR must name the lesson folder (lessons/uslovno)"
#endif

namespace {

const char *const kExampleTag = "Пример:";
const char *const kOutputTag = "Изход:";
const int kMaxConditionLineLength = 70;

QString lessonFile(const QString &relative)
{
    return QStringLiteral(LESSON_DIR) + QLatin1Char('/') + relative;
}

std::string str(const QString &s)
{
    return s.toStdString();
}

// A list file as the player reads it: one item per line, the line feed after
// the last item ends it. Returns false (and says why) if the file is missing
// or not written the way lists are written.
bool readList(const QString &relative, QStringList *items, std::string *error)
{
    QFile file(lessonFile(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + str(file.fileName());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || !bytes.endsWith('\n')) {
        *error = str(relative) + " is empty or does not end with a line feed";
        return false;
    }
    if (bytes.contains('\r')) {
        *error = str(relative) + " contains carriage returns";
        return false;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter)) {
        *error = str(relative) + " is not valid UTF-8";
        return false;
    }
    text.chop(1);
    *items = text.split(QLatin1Char('\n'));
    return true;
}

// Leading decimal number of an item ("01 " reads 1); -1 if there is none.
int leadingNumber(const QString &item)
{
    int i = 0;
    while (i < item.size() && item.at(i).isDigit())
        ++i;
    return i == 0 ? -1 : item.left(i).toInt();
}

QString trimTrailing(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Task numbers listed in Uslowie_L.0.list (items 1..n).
std::vector<int> listedTasks()
{
    QStringList items;
    std::string error;
    std::vector<int> tasks;
    if (!readList(QStringLiteral("Dalp_Zad/Uslowie_L.0.list"), &items, &error))
        return tasks;
    for (int k = 1; k < items.size(); ++k)
        tasks.push_back(leadingNumber(items.at(k)));
    return tasks;
}

// One task file split into its parts.
struct TaskFile {
    QStringList items;
    int conditionFirst = 0;
    int solutionFirst = 0;
    QStringList condition;  // items conditionFirst .. solutionFirst-1
    QStringList solution;   // items solutionFirst .. end
    QString exampleInput;   // text after "Пример:", trimmed
    QString expectedOutput; // text after "Изход:", trimmed
};

bool loadTask(int task, TaskFile *t, std::string *error)
{
    QStringList firstLines;
    QStringList solutionLines;
    if (!readList(QStringLiteral("Dalp_Zad/Uslowie_L.%1.list").arg(task), &t->items, error)
        || !readList(QStringLiteral("Dalp_Zad/Redowe_L.1.list"), &firstLines, error)
        || !readList(QStringLiteral("Dalp_Zad/Redowe_L.2.list"), &solutionLines, error))
        return false;
    if (task >= firstLines.size() || task >= solutionLines.size()) {
        *error = "Redowe_L.1/Redowe_L.2 have no item " + std::to_string(task);
        return false;
    }
    t->conditionFirst = leadingNumber(firstLines.at(task));
    t->solutionFirst = leadingNumber(solutionLines.at(task));
    if (t->conditionFirst < 2 || t->solutionFirst <= t->conditionFirst
        || t->solutionFirst > t->items.size()) {
        *error = "bad line numbers: condition from " + std::to_string(t->conditionFirst)
            + ", solution from " + std::to_string(t->solutionFirst) + ", file has "
            + std::to_string(t->items.size()) + " items";
        return false;
    }
    t->condition = t->items.mid(t->conditionFirst, t->solutionFirst - t->conditionFirst);
    t->solution = t->items.mid(t->solutionFirst);
    for (const QString &line : t->condition) {
        if (line.startsWith(QString::fromUtf8(kExampleTag)))
            t->exampleInput = line.mid(QString::fromUtf8(kExampleTag).size()).trimmed();
        if (line.startsWith(QString::fromUtf8(kOutputTag)))
            t->expectedOutput = line.mid(QString::fromUtf8(kOutputTag).size()).trimmed();
    }
    return true;
}

// Compiles a C++ source the way the lesson asks students to (warnings are
// errors) into dir/prog. Returns the compiler's messages on failure.
bool compile(const QTemporaryDir &dir, const QString &source, std::string *messages)
{
    QFile file(dir.filePath(QStringLiteral("x.cpp")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *messages = "cannot write " + str(file.fileName());
        return false;
    }
    file.write(source.toUtf8());
    file.close();

    QProcess cxx;
    cxx.setProcessChannelMode(QProcess::MergedChannels);
    cxx.start(QStringLiteral("c++"),
              {QStringLiteral("-std=c++17"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
               QStringLiteral("-Werror"), QStringLiteral("-o"), dir.filePath(QStringLiteral("prog")),
               file.fileName()});
    if (!cxx.waitForStarted() || !cxx.waitForFinished(180000)) {
        *messages = "the compiler c++ did not start or did not finish";
        cxx.kill();
        cxx.waitForFinished();
        return false;
    }
    *messages = cxx.readAll().toStdString();
    return cxx.exitStatus() == QProcess::NormalExit && cxx.exitCode() == 0;
}

// Runs dir/prog with the input (plus a line feed) on stdin; returns its
// standard output without trailing white space.
bool run(const QTemporaryDir &dir, const QString &input, QString *output, std::string *error)
{
    QProcess prog;
    prog.start(dir.filePath(QStringLiteral("prog")), {});
    if (!prog.waitForStarted()) {
        *error = "the compiled program did not start";
        return false;
    }
    prog.write((input + QLatin1Char('\n')).toUtf8());
    prog.closeWriteChannel();
    if (!prog.waitForFinished(20000)) {
        prog.kill();
        prog.waitForFinished();
        *error = "the program did not finish (waits for more input or loops)";
        return false;
    }
    *output = trimTrailing(QString::fromUtf8(prog.readAllStandardOutput()));
    if (prog.exitStatus() != QProcess::NormalExit || prog.exitCode() != 0) {
        *error = "the program ended abnormally or with a non-zero exit code";
        return false;
    }
    return true;
}

// Further inputs with their right outputs: borders and special cases that
// the example of the condition does not reach.
struct ExtraCase {
    int task;
    const char *input;
    const char *output;
};

const ExtraCase kExtraCases[] = {
    {1, "31 12", "1 1"}, {1, "30 4", "1 5"}, {1, "31 1", "1 2"}, {1, "15 7", "16 7"},
    {1, "30 11", "1 12"},
    {2, "-7", "нечетно"}, {2, "0", "четно"}, {2, "-10", "четно"}, {2, "9", "нечетно"},
    {3, "-5 -3", "-3"}, {3, "7 7", "7"}, {3, "10 -10", "10"},
    {4, "0 0", "безброй много решения"}, {4, "0 7", "няма решение"}, {4, "4 0", "x = 0.00"},
    {4, "-3 1", "x = 0.33"}, {4, "0.5 -1.25", "x = 2.50"},
    {5, "0", "нула"}, {5, "5", "положително"}, {5, "-1", "отрицателно"},
    {6, "2", "Слаб"}, {6, "3", "Среден"}, {6, "4", "Добър"}, {6, "6", "Отличен"},
    {6, "7", "невалидна оценка"}, {6, "1", "невалидна оценка"},
    {7, "1 2 3", "не е триъгълник"}, {7, "10 3 4", "не е триъгълник"}, {7, "0 0 0", "не е триъгълник"},
    {7, "3 3 3", "равностранен"}, {7, "5 8 5", "равнобедрен"}, {7, "8 5 5", "равнобедрен"},
    {7, "4 3 2", "разностранен"},
    {8, "1900", "не е високосна"}, {8, "2000", "високосна"}, {8, "2023", "не е високосна"},
    {8, "1996", "високосна"},
    {9, "0", "0"}, {9, "25", "25"}, {9, "-1", "1"},
    {10, "1 2 1", "един двоен корен"}, {10, "1 0 1", "няма реални корени"},
    {10, "-1 0 4", "два различни реални корена"}, {10, "1000 -1000 1000", "няма реални корени"},
    {10, "-2 4 -2", "един двоен корен"}, {10, "1 0 0", "един двоен корен"},
    {11, "5 / 0", "делене на нула"}, {11, "3 * -4", "-12.00"}, {11, "2.5 + 1.25", "3.75"},
    {11, "1 - 8", "-7.00"}, {11, "0 * -5", "0.00"}, {11, "10 % 3", "невалидна операция"},
    {12, "1", "понеделник"}, {12, "2", "вторник"}, {12, "4", "четвъртък"}, {12, "5", "петък"},
    {12, "6", "събота"}, {12, "7", "неделя"}, {12, "0", "невалиден ден"}, {12, "8", "невалиден ден"},
    {13, "0 0", "координатно начало"}, {13, "4 0", "върху оста Ox"}, {13, "-4 0", "върху оста Ox"},
    {13, "0 -2", "върху оста Oy"}, {13, "3 3", "I квадрант"}, {13, "-1.5 -0.5", "III квадрант"},
    {13, "2 -7", "IV квадрант"},
    {14, "-5 -2 -9", "-2"}, {14, "3 3 3", "3"}, {14, "1 2 8", "8"}, {14, "9 1 2", "9"},
    {15, "-4 -4", "a=-4 b=-4 min=-4"}, {15, "2 10", "a=2 b=10 min=2"},
    {16, "12", "зима"}, {16, "1", "зима"}, {16, "2", "зима"}, {16, "3", "пролет"},
    {16, "8", "лято"}, {16, "9", "есен"}, {16, "11", "есен"}, {16, "13", "невалиден месец"},
    {16, "0", "невалиден месец"},
    {17, "0", "безплатно"}, {17, "6", "безплатно"}, {17, "7", "5 лева"}, {17, "17", "5 лева"},
    {17, "18", "10 лева"}, {17, "64", "10 лева"}, {17, "65", "6 лева"}, {17, "120", "6 лева"},
    {18, "23 59 1", "00:00"}, {18, "9 5 0", "09:05"}, {18, "12 30 45", "13:15"},
    {18, "10 59 59", "11:58"}, {18, "0 0 59", "00:59"},
    {19, "3 3 1", "1 3 3"}, {19, "-1 -5 0", "-5 -1 0"}, {19, "9 8 7", "7 8 9"},
    {19, "1 2 3", "1 2 3"}, {19, "2 3 1", "1 2 3"}, {19, "3 1 2", "1 2 3"},
    {20, "2 1900", "28"}, {20, "2 2000", "29"}, {20, "2 2023", "28"}, {20, "4 2023", "30"},
    {20, "12 2023", "31"}, {20, "8 2023", "31"}, {20, "11 2024", "30"},
    {21, "100", "Сума: 90.00 лева"}, {21, "99.99", "Сума: 99.99 лева"}, {21, "200", "Сума: 180.00 лева"},
};

// The conditional-compilation tasks: the solution with one line changed
// (the symbol removed, another version chosen) must print something else.
struct Variant {
    int task;
    const char *line;        // a source line of the solution, exactly
    const char *replacement; // what it becomes
    const char *input;
    const char *output;
};

const Variant kVariants[] = {
    {15, "#define DEBUG", "", "8 3", "3"},
    {15, "#define DEBUG", "", "-4 -4", "-4"},
    {21, "#define VERSION 2", "#define VERSION 1", "150", "Сума: 150.00 лева"},
    {21, "#define VERSION 2", "#define VERSION 3", "150", "Сума: 120.00 лева"},
    {21, "#define VERSION 2", "#define VERSION 7", "99.99", "Сума: 99.99 лева"},
};

TEST(LessonTaskIndex, ListsTheTwentyOneTasksWithTheirLabels)
{
    QStringList items;
    std::string error;
    ASSERT_TRUE(readList(QStringLiteral("Dalp_Zad/Uslowie_L.0.list"), &items, &error)) << error;
    QStringList expected = {QStringLiteral("15"), QStringLiteral("01 "), QStringLiteral("02 ")};
    for (int k = 3; k <= 21; ++k)
        expected << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(str(items.join(QLatin1Char('|'))), str(expected.join(QLatin1Char('|'))));
}

class LessonTask : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadTask(GetParam(), &task_, &error)) << "task " << GetParam() << ": " << error;
    }

    TaskFile task_;
};

TEST_P(LessonTask, FileHasHintConditionWithExampleAndSolution)
{
    const TaskFile &t = task_;
    EXPECT_FALSE(t.items.at(0).trimmed().isEmpty()) << "the hint (item 0) is empty";
    EXPECT_TRUE(t.items.at(1).isEmpty()) << "item 1 must be empty, it is: " << str(t.items.at(1));

    // The condition: text, then "Пример:" and "Изход:" as its last non-empty
    // lines, then padding.
    int exampleLines = 0;
    int outputLines = 0;
    QStringList nonEmpty;
    for (const QString &line : t.condition) {
        EXPECT_LE(line.size(), kMaxConditionLineLength) << "condition line too long: " << str(line);
        if (line.startsWith(QString::fromUtf8(kExampleTag)))
            ++exampleLines;
        if (line.startsWith(QString::fromUtf8(kOutputTag)))
            ++outputLines;
        if (!line.trimmed().isEmpty())
            nonEmpty << line;
    }
    EXPECT_EQ(exampleLines, 1) << "the condition needs exactly one line starting with Пример:";
    EXPECT_EQ(outputLines, 1) << "the condition needs exactly one line starting with Изход:";
    ASSERT_GE(nonEmpty.size(), 3) << "the condition needs text, an example and its output";
    EXPECT_TRUE(nonEmpty.at(nonEmpty.size() - 2).startsWith(QString::fromUtf8(kExampleTag)))
        << "the last but one non-empty condition line must be the example, it is: "
        << str(nonEmpty.at(nonEmpty.size() - 2));
    EXPECT_TRUE(nonEmpty.last().startsWith(QString::fromUtf8(kOutputTag)))
        << "the last non-empty condition line must be the output, it is: " << str(nonEmpty.last());
    EXPECT_TRUE(t.condition.last().isEmpty()) << "the condition must be padded with an empty item";
    EXPECT_FALSE(t.exampleInput.isEmpty()) << "the example has no input";
    EXPECT_FALSE(t.expectedOutput.isEmpty()) << "the example has no output";

    // The solution: a whole program, starting right at its first line.
    ASSERT_FALSE(t.solution.isEmpty()) << "no solution lines";
    EXPECT_FALSE(t.solution.first().trimmed().isEmpty())
        << "Redowe_L(2) must point at the first program line, not at padding";
    const QString source = t.solution.join(QLatin1Char('\n'));
    EXPECT_TRUE(source.contains(QStringLiteral("int main"))) << "the solution has no int main";
    EXPECT_TRUE(source.contains(QStringLiteral("#include <iostream>")));
    EXPECT_FALSE(source.contains(QLatin1Char('\t'))) << "indent the solution with spaces";
    EXPECT_FALSE(t.solution.last().trimmed().isEmpty()) << "the solution ends with empty items";
}

TEST_P(LessonTask, AuthorSolutionPrintsTheRightOutput)
{
    const int taskNo = GetParam();
    const TaskFile &t = task_;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string messages;
    const QString source = t.solution.join(QLatin1Char('\n')) + QLatin1Char('\n');
    ASSERT_TRUE(compile(dir, source, &messages)) << "the solution does not compile:\n" << messages;

    struct Case {
        QString input;
        QString output;
        const char *origin;
    };
    std::vector<Case> cases = {{t.exampleInput, t.expectedOutput, "the example of the condition"}};
    for (const ExtraCase &c : kExtraCases) {
        if (c.task == taskNo)
            cases.push_back({QString::fromUtf8(c.input), QString::fromUtf8(c.output), "the table of further inputs"});
    }
    ASSERT_GE(cases.size(), 2u) << "add at least one further input of task " << taskNo << " to kExtraCases";

    for (const Case &c : cases) {
        SCOPED_TRACE("input \"" + str(c.input) + "\" from " + c.origin);
        QString output;
        std::string error;
        ASSERT_TRUE(run(dir, c.input, &output, &error)) << error;
        EXPECT_FALSE(output.contains(QLatin1Char('\n'))) << "the program must print one line";
        EXPECT_EQ(str(output), str(c.output));
    }
}

TEST_P(LessonTask, ConditionalCompilationChangesWhatTheSolutionPrints)
{
    const int taskNo = GetParam();
    const QString source = task_.solution.join(QLatin1Char('\n')) + QLatin1Char('\n');
    bool any = false;
    for (const Variant &v : kVariants) {
        if (v.task != taskNo)
            continue;
        any = true;
        SCOPED_TRACE(std::string("\"") + v.line + "\" -> \"" + v.replacement + "\", input \"" + v.input + "\"");
        QStringList lines = task_.solution;
        int found = 0;
        for (QString &line : lines) {
            // the line may carry a comment after the directive
            if (line == QString::fromUtf8(v.line) || line.startsWith(QString::fromUtf8(v.line) + QLatin1Char(' '))) {
                line = QString::fromUtf8(v.replacement);
                ++found;
            }
        }
        ASSERT_EQ(found, 1) << "the solution must contain this line exactly once";

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::string messages;
        ASSERT_TRUE(compile(dir, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), &messages))
            << "the changed solution does not compile:\n" << messages;
        QString output;
        std::string error;
        ASSERT_TRUE(run(dir, QString::fromUtf8(v.input), &output, &error)) << error;
        EXPECT_EQ(str(output), v.output);
    }
    if (!any) {
        // Tasks without a variant are about if/switch/?: and must not depend
        // on preprocessor symbols of their own.
        EXPECT_FALSE(source.contains(QStringLiteral("#if"))) << "add a variant of this task to kVariants";
    } else {
        EXPECT_TRUE(source.contains(QStringLiteral("#if"))) << "a conditional-compilation task without #if/#ifdef";
    }
}

INSTANTIATE_TEST_SUITE_P(Uslovno, LessonTask, ::testing::ValuesIn(listedTasks()),
                         [](const ::testing::TestParamInfo<int> &info) {
                             const int k = info.param;
                             if (k < 1) // a label without a task number
                                 return "BadLabel" + std::to_string(info.index + 1);
                             return std::string(k < 10 ? "Task0" : "Task") + std::to_string(k);
                         });

} // namespace
