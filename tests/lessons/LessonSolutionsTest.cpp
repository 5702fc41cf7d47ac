// Checks the C++ of the tasks of every lesson package: the layout of every task
// file and the author's solution, which is compiled and run on the example of
// its condition and on the further tests of the lesson's test table
// (Dalp_Zad/Testowe_L.0.txt, read through content::taskTests as "Провери"
// reads it), with and without the compiler options the condition names. A
// solution is one program, as "Провери" compiles the student's answer.
// (The programs in the point texts and the dictionary are checked by
// LessonProgramsTest.cpp.)
// Everything is compiled the way the lesson asks students to compile:
// -std=c++17 -Wall -Wextra -Werror.

#include "LessonSettings.h"
#include "content/LessonPackage.h"
#include "content/TaskTests.h"
#include "lessons/LessonPackages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using content::TaskTest;

const char *const kExampleTag = "Пример:";
const char *const kOutputTag = "Изход:";
const int kMaxConditionLineLength = 70;
// Further inputs each task needs beside its example.
const int kMinExtraCases = 3;
// Tasks listed at first in the delivered lesson whose solutions use #define or
// conditional compilation, its topic.
const int kTopicTasksListedAtFirst = 6;
const QString kTableFile = QStringLiteral("Dalp_Zad/Testowe_L.0.txt");

std::string str(const QString &s)
{
    return s.toStdString();
}

// A list file as the player reads it: one item per line, the line feed after
// the last item ends it. Returns false (and says why) if the file is missing
// or not written the way lists are written.
bool readList(const LessonPackageDir &package, const QString &relative, QStringList *items, std::string *error)
{
    QFile file(package.file(relative));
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
std::vector<int> listedTasks(const LessonPackageDir &package)
{
    QStringList items;
    std::string error;
    std::vector<int> tasks;
    if (!readList(package, QStringLiteral("Dalp_Zad/Uslowie_L.0.list"), &items, &error))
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

bool loadTask(const LessonPackageDir &package, int task, TaskFile *t, std::string *error)
{
    QStringList firstLines;
    QStringList solutionLines;
    if (!readList(package, QStringLiteral("Dalp_Zad/Uslowie_L.%1.list").arg(task), &t->items, error)
        || !readList(package, QStringLiteral("Dalp_Zad/Redowe_L.1.list"), &firstLines, error)
        || !readList(package, QStringLiteral("Dalp_Zad/Redowe_L.2.list"), &solutionLines, error))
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

// ---------------------------------------------------------------------------
// Source files, compiling and running.

// The compiler runs in the C locale, so that its messages quote with ' as the
// lesson's texts do.
QProcessEnvironment compilerEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
}

// Runs c++ in dir with `arguments`; returns its exit code (-1 if it did not
// run) and its messages.
int runCompiler(const QTemporaryDir &dir, const QStringList &arguments, std::string *messages)
{
    QProcess cxx;
    cxx.setProcessEnvironment(compilerEnvironment());
    cxx.setWorkingDirectory(dir.path());
    cxx.setProcessChannelMode(QProcess::MergedChannels);
    cxx.start(QStringLiteral("c++"), arguments);
    if (!cxx.waitForStarted() || !cxx.waitForFinished(180000)) {
        *messages = "the compiler c++ did not start or did not finish";
        cxx.kill();
        cxx.waitForFinished();
        return -1;
    }
    *messages = cxx.readAll().toStdString();
    return cxx.exitStatus() == QProcess::NormalExit ? cxx.exitCode() : -1;
}

const QStringList kLessonFlags = {QStringLiteral("-std=c++17"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                                  QStringLiteral("-Werror")};

// Writes the source into dir as prog.cpp and compiles it the way the lesson
// asks students to (warnings are errors), with further `options`, into
// dir/prog. Returns whether it compiled, and the compiler's messages.
bool compile(const QTemporaryDir &dir, const QString &source, const QStringList &options, std::string *messages)
{
    QFile file(dir.filePath(QStringLiteral("prog.cpp")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *messages = "cannot write " + str(file.fileName());
        return false;
    }
    file.write(source.toUtf8());
    file.close();
    QFile::remove(dir.filePath(QStringLiteral("prog")));
    return runCompiler(dir,
                       kLessonFlags + options
                           + QStringList{QStringLiteral("-o"), QStringLiteral("prog"), QStringLiteral("prog.cpp")},
                       messages)
           == 0;
}

struct RunResult {
    QString out;  // standard output without trailing white space
    QString err;  // standard error without trailing white space
};

// Runs dir/prog with the input (plus a line feed) on stdin.
bool run(const QTemporaryDir &dir, const QString &input, RunResult *result, std::string *error)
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
    result->out = trimTrailing(QString::fromUtf8(prog.readAllStandardOutput()));
    result->err = trimTrailing(QString::fromUtf8(prog.readAllStandardError()));
    if (prog.exitStatus() != QProcess::NormalExit || prog.exitCode() != 0) {
        *error = "the program ended abnormally or with a non-zero exit code";
        return false;
    }
    return true;
}

QString macroOf(const QString &option)
{
    return option.mid(2).section(QLatin1Char('='), 0, 0);
}

// ---------------------------------------------------------------------------
// The lesson's test table (Dalp_Zad/Testowe_L.0.txt), read as the player reads
// it: through the package loader and content::taskTests.

std::vector<TaskTest> testsOf(const LessonPackageDir &package, int task)
{
    return content::taskTests(loadedPackage(package).content, task);
}

// Where a test of the table is, for the messages: "task 9 with -DLEVEL=2".
std::string groupOf(int task, const TaskTest &t)
{
    return "task " + std::to_string(task) + (t.options.isEmpty() ? "" : " with " + str(t.options.join(QLatin1Char(' '))));
}

// The tests of a task with the same options, in table order, by their first appearance.
std::vector<std::pair<QStringList, std::vector<TaskTest>>> byOptions(const std::vector<TaskTest> &tests)
{
    std::vector<std::pair<QStringList, std::vector<TaskTest>>> builds;
    for (const TaskTest &t : tests) {
        auto it = std::find_if(builds.begin(), builds.end(), [&](const auto &b) { return b.first == t.options; });
        if (it == builds.end())
            it = builds.insert(builds.end(), {t.options, {}});
        it->second.push_back(t);
    }
    return builds;
}

// ---------------------------------------------------------------------------
// Macros a solution asks the preprocessor about.

// The names tested by #if, #elif, #ifdef and #ifndef, without include guards
// (an #ifndef NAME followed by a bare #define NAME).
QSet<QString> testedMacros(const QStringList &lines)
{
    static const QRegularExpression defined(QStringLiteral("^\\s*#\\s*(ifdef|ifndef)\\s+([A-Za-z_]\\w*)"));
    static const QRegularExpression condition(QStringLiteral("^\\s*#\\s*(if|elif)\\s+(.*)$"));
    static const QRegularExpression bareDefine(QStringLiteral("^\\s*#\\s*define\\s+([A-Za-z_]\\w*)\\s*(//.*)?$"));
    static const QRegularExpression name(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
    QSet<QString> names;
    for (int i = 0; i < lines.size(); ++i) {
        if (const auto m = defined.match(lines[i]); m.hasMatch()) {
            const bool guard = m.captured(1) == QLatin1String("ifndef") && i + 1 < lines.size()
                               && bareDefine.match(lines[i + 1]).captured(1) == m.captured(2);
            if (!guard)
                names.insert(m.captured(2));
        } else if (const auto c = condition.match(lines[i]); c.hasMatch()) {
            const QString expression = c.captured(2).section(QLatin1String("//"), 0, 0);
            for (auto it = name.globalMatch(expression); it.hasNext();) {
                const QString n = it.next().captured(0);
                if (n != QLatin1String("defined"))
                    names.insert(n);
            }
        }
    }
    return names;
}

// The solution without its include guards: each #ifndef NAME directly followed
// by a bare #define NAME, and the #endif that closes it, are left out. The
// names of the guards go to `guards`.
QStringList withoutIncludeGuards(const QStringList &lines, QStringList *guards)
{
    static const QRegularExpression opener(QStringLiteral("^\\s*#\\s*(if|ifdef|ifndef)\\b\\s*([A-Za-z_]\\w*)?"));
    static const QRegularExpression endif(QStringLiteral("^\\s*#\\s*endif\\b"));
    static const QRegularExpression bareDefine(QStringLiteral("^\\s*#\\s*define\\s+([A-Za-z_]\\w*)\\s*(//.*)?$"));
    std::vector<bool> open;  // per open conditional: whether it is a guard
    QStringList kept;
    for (int i = 0; i < lines.size(); ++i) {
        if (const auto m = opener.match(lines[i]); m.hasMatch()) {
            const bool guard = m.captured(1) == QLatin1String("ifndef") && i + 1 < lines.size()
                               && bareDefine.match(lines[i + 1]).captured(1) == m.captured(2);
            open.push_back(guard);
            if (guard) {
                guards->append(m.captured(2));
                ++i;  // the #define of the guard
                continue;
            }
        } else if (endif.match(lines[i]).hasMatch() && !open.empty()) {
            const bool guard = open.back();
            open.pop_back();
            if (guard)
                continue;
        }
        kept.append(lines[i]);
    }
    return kept;
}

std::string joined(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return str(list.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------------------
// The task index and the case file.

class LessonTaskIndex : public ::testing::TestWithParam<LessonPackageDir> {
protected:
    void SetUp() override
    {
        const settings::ParseResult read = settingsOf(GetParam());
        ASSERT_TRUE(read.settings) << str(GetParam().settings) << ": " << str(read.error);
        settings_ = *read.settings;
    }
    settings::LessonSettings settings_;
};

// The index lists every task the settings offer, and item 0 the number listed at first.
TEST_P(LessonTaskIndex, ListsTheTasksWithTheirLabels)
{
    QStringList items;
    std::string error;
    ASSERT_TRUE(readList(GetParam(), QStringLiteral("Dalp_Zad/Uslowie_L.0.list"), &items, &error)) << error;
    QStringList expected = {QString::number(settings_.listed), QStringLiteral("01 "), QStringLiteral("02 ")};
    for (int k = 3; k <= settings_.tasks; ++k)
        expected << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(str(items.join(QLatin1Char('|'))), str(expected.join(QLatin1Char('|'))));
}

// The table's own format is tested with the parser (tests/content/TaskTestsTest.cpp).
TEST_P(LessonTaskIndex, EveryTaskHasFurtherCasesAndOnlyTasksOfTheLessonHave)
{
    const LessonPackageDir &package = GetParam();
    const content::PackageLoad &lesson = loadedPackage(package);
    EXPECT_TRUE(lesson.problems.isEmpty()) << str(lesson.problems.join(QLatin1Char('\n')));
    const content::TaskTestTable table = content::parseTaskTests(lesson.content.text(u"Testowe_L", 0));
    EXPECT_TRUE(table.errors.isEmpty()) << str(kTableFile) << ":\n" << str(table.errors.join(QLatin1Char('\n')));
    const std::vector<int> tasks = listedTasks(package);
    ASSERT_EQ(int(tasks.size()), settings_.tasks);
    std::map<int, int> plainCases;
    for (const auto &[task, tests] : table.tests) {
        EXPECT_TRUE(std::find(tasks.begin(), tasks.end(), task) != tasks.end())
            << str(kTableFile) << ": the lesson has no task " << task;
        for (const TaskTest &t : tests)
            if (t.options.isEmpty() && t.compileError.isEmpty())
                ++plainCases[task];
    }
    for (int task : tasks)
        EXPECT_GE(plainCases[task], kMinExtraCases)
            << "task " << task << ": give at least " << kMinExtraCases << " further inputs in " << str(kTableFile)
            << " (the borders of the stated ranges and the special cases)";
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonTaskIndex, ::testing::ValuesIn(lessonPackages()),
                         [](const ::testing::TestParamInfo<LessonPackageDir> &info) {
                             return packageTestName(info.param);
                         });

// The practice block of the delivered lesson works on the tasks listed at
// first: enough of them practise its topic, among them a program built with -D
// options and an include guard.
TEST(DeliveredLessonTasks, TasksListedAtFirstPractiseTheTopic)
{
    const LessonPackageDir &package = lessonPackage("uslovno");
    const int listedAtFirst = loadedPackage(package).content.list(u"Uslowie_L", 0).item(0).toInt();
    static const QRegularExpression directive(QStringLiteral("^\\s*#\\s*(define|if|ifdef|ifndef|elif)\\b"));
    QStringList topic;
    bool withOptions = false;
    bool withGuard = false;
    ASSERT_GT(listedAtFirst, 0);
    for (int k = 1; k <= listedAtFirst; ++k) {
        TaskFile t;
        std::string error;
        ASSERT_TRUE(loadTask(package, k, &t, &error)) << "task " << k << ": " << error;
        if (std::none_of(t.solution.begin(), t.solution.end(),
                         [](const QString &line) { return directive.match(line).hasMatch(); }))
            continue;
        topic.append(QString::number(k));
        withOptions = withOptions || !testedMacros(t.solution).isEmpty();
        QStringList guards;
        withoutIncludeGuards(t.solution, &guards);
        withGuard = withGuard || !guards.isEmpty();
    }
    EXPECT_GE(topic.size(), kTopicTasksListedAtFirst) << "tasks on the topic: " << str(topic.join(QStringLiteral(", ")));
    EXPECT_TRUE(withOptions) << "no task listed at first is built with -D options";
    EXPECT_TRUE(withGuard) << "no task listed at first has an include guard";
}

// ---------------------------------------------------------------------------
// Each task.

// A task of a lesson package.
struct PackageTask {
    LessonPackageDir package;
    int task = 0;
};

void PrintTo(const PackageTask &t, std::ostream *os)
{
    *os << t.package.name << " task " << t.task;
}

std::vector<PackageTask> packageTasks()
{
    std::vector<PackageTask> all;
    for (const LessonPackageDir &package : lessonPackages())
        for (int task : listedTasks(package))
            all.push_back({package, task});
    return all;
}

class LessonTask : public ::testing::TestWithParam<PackageTask> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadTask(package(), taskNo(), &task_, &error)) << "task " << taskNo() << ": " << error;
        source_ = task_.solution.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    const LessonPackageDir &package() const { return GetParam().package; }
    int taskNo() const { return GetParam().task; }

    QString conditionText() const { return task_.condition.join(QLatin1Char('\n')); }

    TaskFile task_;
    QString source_;  // the author's solution, one file as "Провери" compiles it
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
    EXPECT_FALSE(source.contains(QStringLiteral("#include \""))) << "\"Провери\" compiles the answer as one file";
    EXPECT_FALSE(t.solution.last().trimmed().isEmpty()) << "the solution ends with empty items";
}

TEST_P(LessonTask, AuthorSolutionPrintsTheRightOutput)
{
    const int taskNo = this->taskNo();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string messages;
    ASSERT_TRUE(compile(dir, source_, {}, &messages)) << "the solution does not compile:\n" << messages;

    // The example of the condition first, then the table's tests of the plain build.
    std::vector<TaskTest> cases = {{{}, task_.exampleInput, task_.expectedOutput, std::nullopt, QString()}};
    for (const TaskTest &t : testsOf(package(), taskNo)) {
        if (!t.options.isEmpty())
            continue;
        EXPECT_TRUE(t.compileError.isEmpty()) << str(kTableFile) << ", task " << taskNo
                                              << ": the solution compiles without options; 'error: "
                                              << str(t.compileError) << "' needs the options that stop it";
        if (t.compileError.isEmpty())
            cases.push_back(t);
    }
    ASSERT_GE(cases.size(), 2u) << "add further inputs of task " << taskNo << " to " << str(kTableFile);

    for (size_t i = 0; i < cases.size(); ++i) {
        const TaskTest &c = cases[i];
        SCOPED_TRACE("input \"" + str(c.input) + "\" from "
                     + (i == 0 ? std::string("the example of the condition") : str(kTableFile) + ", task "
                                                                                   + std::to_string(taskNo)));
        RunResult result;
        std::string error;
        ASSERT_TRUE(run(dir, c.input, &result, &error)) << error;
        EXPECT_FALSE(result.out.contains(QLatin1Char('\n'))) << "the program must print one line";
        EXPECT_EQ(str(result.out), str(c.expected));
        // The author's solutions print to cerr only what a "cerr:" line names.
        EXPECT_EQ(str(result.err), str(c.expectedErr.value_or(QString()))) << "what the program prints to cerr";
    }
}

// A solution that asks the preprocessor about a macro depends on the options
// it is compiled with: its condition names them, and the test table compiles it
// with them, with at least one case whose output they change.
TEST_P(LessonTask, CompilerOptionsAreNamedInTheConditionAndChangeTheOutput)
{
    const int taskNo = this->taskNo();
    const QSet<QString> macros = testedMacros(task_.solution);
    std::vector<TaskTest> optionTests;
    for (const TaskTest &t : testsOf(package(), taskNo))
        if (!t.options.isEmpty())
            optionTests.push_back(t);
    if (macros.isEmpty()) {
        EXPECT_TRUE(optionTests.empty()) << "the solution asks the preprocessor about no macro; its cases need no options";
        return;
    }

    const auto builds = byOptions(optionTests);
    QSet<QString> set;
    for (const auto &build : builds)
        for (const QString &o : build.first) {
            set.insert(macroOf(o));
            EXPECT_TRUE(macros.contains(macroOf(o))) << str(kTableFile) << ", " << groupOf(taskNo, build.second.front())
                                                     << ": the solution does not ask about " << str(macroOf(o));
        }
    const QString condition = conditionText();
    for (const QString &m : macros) {
        EXPECT_TRUE(set.contains(m)) << "the solution asks about " << str(m) << " (of " << joined(macros)
                                     << "): compile it with -D" << str(m) << " in " << str(kTableFile);
        EXPECT_TRUE(condition.contains(QStringLiteral("-D") + m))
            << "the solution depends on -D" << str(m) << "; the condition must say so";
    }

    QTemporaryDir plainDir;
    ASSERT_TRUE(plainDir.isValid());
    std::string messages;
    ASSERT_TRUE(compile(plainDir, source_, {}, &messages)) << messages;
    bool changed = false;
    for (const auto &build : builds) {
        SCOPED_TRACE(str(kTableFile) + ", " + groupOf(taskNo, build.second.front()));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const bool compiled = compile(dir, source_, build.first, &messages);
        for (const TaskTest &c : build.second) {
            if (!c.compileError.isEmpty()) {
                EXPECT_FALSE(compiled) << "the solution must not compile with these options";
                EXPECT_NE(messages.find(str(c.compileError)), std::string::npos) << messages;
                changed = true;
                continue;
            }
            ASSERT_TRUE(compiled) << messages;
            SCOPED_TRACE("input \"" + str(c.input) + "\"");
            const QString expectedErr = c.expectedErr.value_or(QString());
            RunResult result, plain;
            std::string error;
            ASSERT_TRUE(run(dir, c.input, &result, &error)) << error;
            EXPECT_EQ(str(result.out), str(c.expected));
            EXPECT_EQ(str(result.err), str(expectedErr)) << "what the program prints to cerr";
            ASSERT_TRUE(run(plainDir, c.input, &plain, &error)) << error;
            changed = changed || plain.out != c.expected || plain.err != expectedErr;
        }
    }
    EXPECT_TRUE(changed) << "no case shows what the options change";
}

// An include guard in a solution is what lets it compile: without the guards
// the text they protect is defined twice, and g++ reports the error the task
// quotes.
TEST_P(LessonTask, IncludeGuardsAreWhatLetTheSolutionCompile)
{
    QStringList guards;
    const QStringList unguarded = withoutIncludeGuards(task_.solution, &guards);
    if (guards.isEmpty())
        return;
    static const QRegularExpression quoted(QStringLiteral("error: redefinition of '[^']+'"));
    const QString taskText = task_.items.join(QLatin1Char('\n'));
    const QString quote = quoted.match(taskText).captured(0);
    ASSERT_FALSE(quote.isEmpty()) << "the task must quote what g++ says without the guards "
                                  << str(guards.join(QStringLiteral(", ")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string messages;
    ASSERT_FALSE(compile(dir, unguarded.join(QLatin1Char('\n')) + QLatin1Char('\n'), {}, &messages))
        << "the solution compiles without its guards " << str(guards.join(QStringLiteral(", ")));
    QString said = QString::fromStdString(messages);
    said.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
    EXPECT_TRUE(said.contains(quote)) << "g++ does not say \"" << str(quote) << "\":\n" << messages;
}

// Task 11 is about rounding to cents. Its example, and further cases below
// and above 100 euro, must tell a program that cuts the cents off from one that
// rounds them: sums such as 128.14 are not exact in binary, and
// int(128.14 * 100) is 12813.
TEST(DeliveredLessonTask11, ExampleAndCasesCatchCentsCutOffInsteadOfRounded)
{
    const LessonPackageDir &package = lessonPackage("uslovno");
    TaskFile t;
    std::string error;
    ASSERT_TRUE(loadTask(package, 11, &t, &error)) << error;
    const QString source = t.solution.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString rounded = QStringLiteral("int(sum * 100 + 0.5)");
    ASSERT_TRUE(source.contains(rounded)) << "the solution no longer rounds with " << str(rounded);
    const QString cutOff = QString(source).replace(rounded, QStringLiteral("int(sum * 100)"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string messages;
    ASSERT_TRUE(compile(dir, cutOff, {}, &messages)) << messages;
    const auto differs = [&](const QString &input, const QString &output) {
        RunResult result;
        std::string runError;
        return run(dir, input, &result, &runError) && result.out != output;
    };
    EXPECT_TRUE(differs(t.exampleInput, t.expectedOutput)) << "the example " << str(t.exampleInput)
                                                           << " does not show cut-off cents";
    bool below = false;
    bool above = false;
    for (const TaskTest &c : testsOf(package, 11)) {
        if (!c.options.isEmpty() || !c.compileError.isEmpty() || !differs(c.input, c.expected))
            continue;
        (c.input.toDouble() < 100 ? below : above) = true;
    }
    EXPECT_TRUE(below) << "no case below 100 euro shows cut-off cents";
    EXPECT_TRUE(above) << "no case from 100 euro on shows cut-off cents";
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonTask, ::testing::ValuesIn(packageTasks()),
                         [](const ::testing::TestParamInfo<PackageTask> &info) {
                             const int k = info.param.task;
                             if (k < 1) // a label without a task number
                                 return packageTestName(info.param.package, "BadLabel" + std::to_string(info.index + 1));
                             return packageTestName(info.param.package,
                                                    std::string(k < 10 ? "Task0" : "Task") + std::to_string(k));
                         });

} // namespace
