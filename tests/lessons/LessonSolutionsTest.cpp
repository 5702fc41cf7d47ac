// Checks the C++ of the delivered lesson's tasks: the layout of every task
// file and the author's solution, which is compiled and run on the example of
// its condition and on the further inputs of solution-cases.txt in the lesson
// folder, with and without the compiler options the condition names. A
// solution is one program, as "Провери" compiles the student's answer.
// (The programs in the point texts and the dictionary are checked by
// LessonProgramsTest.cpp.)
// Everything is compiled the way the lesson asks students to compile:
// -std=c++17 -Wall -Wextra -Werror.
//
// LESSON_DIR must be defined as the absolute path of lessons/uslovno
// (a string literal).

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
#include <string>
#include <vector>

#ifndef LESSON_DIR
#error "LESSON_DIR must name the lesson folder (lessons/uslovno)"
#endif

namespace {

const char *const kExampleTag = "Пример:";
const char *const kOutputTag = "Изход:";
const int kMaxConditionLineLength = 70;
// The tasks of the delivered lesson and how many of them are listed at first.
const int kTaskCount = 26;
const int kListedAtFirst = 15;
// Further inputs each task needs beside its example.
const int kMinExtraCases = 3;
// Tasks listed at first whose solutions use #define or conditional compilation,
// the lesson's topic.
const int kTopicTasksListedAtFirst = 6;
const QString kCasesFile = QStringLiteral("solution-cases.txt");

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

QString readText(const QString &relative)
{
    QFile file(lessonFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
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

// Compiler options a text or the case file may give: -DNAME or -DNAME=VALUE.
bool isMacroOption(const QString &option)
{
    static const QRegularExpression pattern(QStringLiteral("^-D[A-Za-z_][A-Za-z0-9_]*(=[^\\s:]*)?$"));
    return pattern.match(option).hasMatch();
}

QString macroOf(const QString &option)
{
    return option.mid(2).section(QLatin1Char('='), 0, 0);
}

// ---------------------------------------------------------------------------
// solution-cases.txt: further inputs of the solutions.
//
//   task N                  the following cases are task N's, compiled without options
//   task N with -DX -DY=2   ... compiled with these options as well
//   INPUT => OUTPUT         one case: the input line and the line printed to cout
//     cerr: TEXT            what the case before prints to cerr (nothing without it)
//   error: TEXT             with these options the compiler must fail with TEXT
// Lines beginning with '#' and empty lines are left out.

struct Case {
    QString input;
    QString output;
    QString cerr;
    int line = 0;
};

struct CaseGroup {
    int task = 0;
    QStringList options;
    QString compileError;
    std::vector<Case> cases;
    int line = 0;
};

std::vector<CaseGroup> parseCases(const QString &text, QStringList *problems)
{
    static const QRegularExpression header(QStringLiteral("^task ([0-9]+)(?: with (.+))?$"));
    static const QRegularExpression cerrLine(QStringLiteral("^\\s+cerr: (.*)$"));
    std::vector<CaseGroup> groups;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = trimTrailing(lines[i]);
        const int lineNo = i + 1;
        const auto problem = [&](const QString &what) {
            problems->append(QStringLiteral("line %1: %2: '%3'").arg(lineNo).arg(what, line));
        };
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        if (const auto m = header.match(line); m.hasMatch()) {
            CaseGroup g;
            g.task = m.captured(1).toInt();
            g.line = lineNo;
            if (m.hasCaptured(2)) {
                g.options = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString &o : g.options)
                    if (!isMacroOption(o))
                        problem(QStringLiteral("'%1' is not an option -DNAME or -DNAME=VALUE").arg(o));
            }
            groups.push_back(g);
            continue;
        }
        if (groups.empty()) {
            problem(QStringLiteral("a case before the first 'task' line"));
            continue;
        }
        CaseGroup &g = groups.back();
        if (const auto m = cerrLine.match(line); m.hasMatch()) {
            if (g.cases.empty() || g.cases.back().line != lineNo - 1)
                problem(QStringLiteral("'cerr:' must follow its case"));
            else
                g.cases.back().cerr = m.captured(1);
            continue;
        }
        if (line.startsWith(QLatin1String("error: "))) {
            if (!g.compileError.isEmpty() || !g.cases.empty())
                problem(QStringLiteral("a group either fails to compile or has cases"));
            else
                g.compileError = line.mid(7).trimmed();
            continue;
        }
        const int arrow = line.indexOf(QLatin1String(" => "));
        if (arrow <= 0 || line.at(0).isSpace()) {
            problem(QStringLiteral("not 'INPUT => OUTPUT'"));
            continue;
        }
        if (!g.compileError.isEmpty()) {
            problem(QStringLiteral("a group either fails to compile or has cases"));
            continue;
        }
        g.cases.push_back({line.left(arrow).trimmed(), line.mid(arrow + 4).trimmed(), QString(), lineNo});
    }
    for (const CaseGroup &g : groups)
        if (g.cases.empty() && g.compileError.isEmpty())
            problems->append(QStringLiteral("line %1: task %2 has neither cases nor 'error:'").arg(g.line).arg(g.task));
    return groups;
}

const std::vector<CaseGroup> &deliveredCases(QStringList *problems = nullptr)
{
    static QStringList found;
    static const std::vector<CaseGroup> groups = [] {
        QFile file(lessonFile(kCasesFile));
        if (!file.open(QIODevice::ReadOnly)) {
            found.append(QStringLiteral("cannot open %1").arg(file.fileName()));
            return std::vector<CaseGroup>();
        }
        return parseCases(QString::fromUtf8(file.readAll()), &found);
    }();
    if (problems)
        *problems = found;
    return groups;
}

std::vector<const CaseGroup *> groupsOf(int task)
{
    std::vector<const CaseGroup *> result;
    for (const CaseGroup &g : deliveredCases())
        if (g.task == task)
            result.push_back(&g);
    return result;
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

TEST(LessonTaskIndex, ListsTheTasksWithTheirLabels)
{
    QStringList items;
    std::string error;
    ASSERT_TRUE(readList(QStringLiteral("Dalp_Zad/Uslowie_L.0.list"), &items, &error)) << error;
    QStringList expected = {QString::number(kListedAtFirst), QStringLiteral("01 "), QStringLiteral("02 ")};
    for (int k = 3; k <= kTaskCount; ++k)
        expected << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(str(items.join(QLatin1Char('|'))), str(expected.join(QLatin1Char('|'))));
}

TEST(SolutionCases, FileFormatIsReadAndItsFaultsReported)
{
    struct FormatCase {
        const char *name;
        const char *text;
        const char *groups;    // task:options:cases (input>output/cerr) or !error, groups by ';'
        const char *problems;  // the problems' line numbers, by ','
    };
    const FormatCase cases[] = {
        {"plain", "# comment\n\ntask 3\n1 2 => 3\n-1 => минус едно\n", "3::1 2>3,-1>минус едно", ""},
        {"options, cerr and error",
         "task 4 with -DDEBUG -DLEVEL=2\n8 3 => 3\n  cerr: a=8 b=3\ntask 4 with -DVERSION=7\nerror: must be 1\n",
         "4:-DDEBUG -DLEVEL=2:8 3>3/a=8 b=3;4:-DVERSION=7:!must be 1", ""},
        {"output with an arrow", "task 1\na => b => c\n", "1::a>b => c", ""},
        {"case before a task", "1 => 2\ntask 1\n3 => 4\n", "1::3>4", "1"},
        {"not a case", "task 1\n1 -> 2\n=> 2\n", "1::", "2,3,1"},
        {"cerr far from its case", "task 2\n1 => 2\n\n  cerr: x\n", "2::1>2", "4"},
        {"bad option", "task 2 with -O2\n1 => 2\n", "2:-O2:1>2", "1"},
        {"error and cases", "task 2 with -DX\n1 => 2\nerror: e\ntask 3\n", "2:-DX:1>2;3::", "3,4"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList problems;
        const std::vector<CaseGroup> groups = parseCases(QString::fromUtf8(c.text), &problems);
        QStringList shown;
        for (const CaseGroup &g : groups) {
            QStringList cs;
            for (const Case &k : g.cases)
                cs << k.input + QLatin1Char('>') + k.output + (k.cerr.isEmpty() ? QString() : QLatin1Char('/') + k.cerr);
            shown << QStringLiteral("%1:%2:%3")
                         .arg(g.task)
                         .arg(g.options.join(QLatin1Char(' ')),
                              g.compileError.isEmpty() ? cs.join(QLatin1Char(',')) : QLatin1Char('!') + g.compileError);
        }
        EXPECT_EQ(str(shown.join(QLatin1Char(';'))), c.groups);
        QStringList lines;
        for (const QString &p : problems)
            lines << p.section(QLatin1Char(':'), 0, 0).mid(5);
        EXPECT_EQ(str(lines.join(QLatin1Char(','))), c.problems) << str(problems.join(QLatin1Char('\n')));
    }
}

TEST(SolutionCases, EveryTaskHasFurtherCasesAndOnlyTasksOfTheLessonHave)
{
    QStringList problems;
    const std::vector<CaseGroup> &groups = deliveredCases(&problems);
    EXPECT_TRUE(problems.isEmpty()) << str(kCasesFile) << ":\n" << str(problems.join(QLatin1Char('\n')));
    const std::vector<int> tasks = listedTasks();
    ASSERT_EQ(int(tasks.size()), kTaskCount);
    std::map<int, int> plainCases;
    for (const CaseGroup &g : groups) {
        EXPECT_TRUE(std::find(tasks.begin(), tasks.end(), g.task) != tasks.end())
            << "line " << g.line << ": the lesson has no task " << g.task;
        if (g.options.isEmpty())
            plainCases[g.task] += int(g.cases.size());
    }
    for (int task : tasks)
        EXPECT_GE(plainCases[task], kMinExtraCases)
            << "task " << task << ": give at least " << kMinExtraCases << " further inputs in " << str(kCasesFile)
            << " (the borders of the stated ranges and the special cases)";
}

// The practice block works on the tasks listed at first: enough of them
// practise the topic, among them a program built with -D options and an
// include guard.
TEST(LessonTaskIndex, TasksListedAtFirstPractiseTheTopic)
{
    static const QRegularExpression directive(QStringLiteral("^\\s*#\\s*(define|if|ifdef|ifndef|elif)\\b"));
    QStringList topic;
    bool withOptions = false;
    bool withGuard = false;
    for (int k = 1; k <= kListedAtFirst; ++k) {
        TaskFile t;
        std::string error;
        ASSERT_TRUE(loadTask(k, &t, &error)) << "task " << k << ": " << error;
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

class LessonTask : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadTask(GetParam(), &task_, &error)) << "task " << GetParam() << ": " << error;
        source_ = task_.solution.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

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
    const int taskNo = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string messages;
    ASSERT_TRUE(compile(dir, source_, {}, &messages)) << "the solution does not compile:\n" << messages;

    std::vector<Case> cases = {{task_.exampleInput, task_.expectedOutput, QString(), 0}};
    for (const CaseGroup *g : groupsOf(taskNo))
        if (g->options.isEmpty())
            cases.insert(cases.end(), g->cases.begin(), g->cases.end());
    ASSERT_GE(cases.size(), 2u) << "add further inputs of task " << taskNo << " to " << str(kCasesFile);

    for (const Case &c : cases) {
        SCOPED_TRACE("input \"" + str(c.input) + "\" from "
                     + (c.line == 0 ? std::string("the example of the condition")
                                    : str(kCasesFile) + " line " + std::to_string(c.line)));
        RunResult result;
        std::string error;
        ASSERT_TRUE(run(dir, c.input, &result, &error)) << error;
        EXPECT_FALSE(result.out.contains(QLatin1Char('\n'))) << "the program must print one line";
        EXPECT_EQ(str(result.out), str(c.output));
        EXPECT_EQ(str(result.err), str(c.cerr)) << "what the program prints to cerr";
    }
}

// A solution that asks the preprocessor about a macro depends on the options
// it is compiled with: its condition names them, and the case file compiles it
// with them, with at least one case whose output they change.
TEST_P(LessonTask, CompilerOptionsAreNamedInTheConditionAndChangeTheOutput)
{
    const int taskNo = GetParam();
    const QSet<QString> macros = testedMacros(task_.solution);
    std::vector<const CaseGroup *> groups;
    for (const CaseGroup *g : groupsOf(taskNo))
        if (!g->options.isEmpty())
            groups.push_back(g);
    if (macros.isEmpty()) {
        EXPECT_TRUE(groups.empty()) << "the solution asks the preprocessor about no macro; its cases need no options";
        return;
    }

    QSet<QString> set;
    for (const CaseGroup *g : groups)
        for (const QString &o : g->options) {
            set.insert(macroOf(o));
            EXPECT_TRUE(macros.contains(macroOf(o)))
                << str(kCasesFile) << " line " << g->line << ": the solution does not ask about " << str(macroOf(o));
        }
    const QString condition = conditionText();
    for (const QString &m : macros) {
        EXPECT_TRUE(set.contains(m)) << "the solution asks about " << str(m) << " (of " << joined(macros)
                                     << "): compile it with -D" << str(m) << " in " << str(kCasesFile);
        EXPECT_TRUE(condition.contains(QStringLiteral("-D") + m))
            << "the solution depends on -D" << str(m) << "; the condition must say so";
    }

    QTemporaryDir plainDir;
    ASSERT_TRUE(plainDir.isValid());
    std::string messages;
    ASSERT_TRUE(compile(plainDir, source_, {}, &messages)) << messages;
    bool changed = false;
    for (const CaseGroup *g : groups) {
        SCOPED_TRACE(str(kCasesFile) + " line " + std::to_string(g->line) + ": " + str(g->options.join(' ')));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const bool compiled = compile(dir, source_, g->options, &messages);
        if (!g->compileError.isEmpty()) {
            EXPECT_FALSE(compiled) << "the solution must not compile with these options";
            EXPECT_NE(messages.find(str(g->compileError)), std::string::npos) << messages;
            changed = true;
            continue;
        }
        ASSERT_TRUE(compiled) << messages;
        for (const Case &c : g->cases) {
            SCOPED_TRACE("input \"" + str(c.input) + "\"");
            RunResult result, plain;
            std::string error;
            ASSERT_TRUE(run(dir, c.input, &result, &error)) << error;
            EXPECT_EQ(str(result.out), str(c.output));
            EXPECT_EQ(str(result.err), str(c.cerr)) << "what the program prints to cerr";
            ASSERT_TRUE(run(plainDir, c.input, &plain, &error)) << error;
            changed = changed || plain.out != c.output || plain.err != c.cerr;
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
TEST(LessonTask11, ExampleAndCasesCatchCentsCutOffInsteadOfRounded)
{
    TaskFile t;
    std::string error;
    ASSERT_TRUE(loadTask(11, &t, &error)) << error;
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
    for (const CaseGroup *g : groupsOf(11)) {
        if (!g->options.isEmpty())
            continue;
        for (const Case &c : g->cases) {
            if (!differs(c.input, c.output))
                continue;
            (c.input.toDouble() < 100 ? below : above) = true;
        }
    }
    EXPECT_TRUE(below) << "no case below 100 euro shows cut-off cents";
    EXPECT_TRUE(above) << "no case from 100 euro on shows cut-off cents";
}

INSTANTIATE_TEST_SUITE_P(Uslovno, LessonTask, ::testing::ValuesIn(listedTasks()),
                         [](const ::testing::TestParamInfo<int> &info) {
                             const int k = info.param;
                             if (k < 1) // a label without a task number
                                 return "BadLabel" + std::to_string(info.index + 1);
                             return std::string(k < 10 ? "Task0" : "Task") + std::to_string(k);
                         });

} // namespace
