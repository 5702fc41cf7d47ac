// "Провери" with the real compiler: programs that pass, fail to compile, print
// the wrong thing, run forever, crash, flood the output or eat memory; the
// author's solutions of the delivered lesson; and the tasks window that runs
// the check while its countdown goes on.
#include "content/LessonPackage.h"
#include "platform/Sandbox.h"
#include "support/TasksWindowFixture.h"
#include "content/Store.h"
#include "tasks/ProgramCheck.h"
#include "tasks/TaskWork.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QEventLoop>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

using tasks::ProgramCheck;
using tasks::TaskExample;

namespace {

// Runs a check of `program` on `tests` to its end, with the event loop
// running meanwhile, and returns what it found. The deadline only keeps a
// broken check from hanging the test run.
tasks::CheckResult judged(ProgramCheck &check, const QString &program, const std::vector<tasks::CheckTest> &tests)
{
    tasks::CheckResult result;
    QEventLoop loop;
    const auto connection = QObject::connect(&check, &ProgramCheck::checked, &loop, [&](const tasks::CheckResult &r) {
        result = r;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    check.start(program, tests);
    if (check.isRunning())
        loop.exec();
    QObject::disconnect(connection);
    return result;
}

// The condition's example alone, as the check of a task without further tests.
QString checked(ProgramCheck &check, const QString &program, const TaskExample &example)
{
    tasks::CheckTest test;
    test.input = example.input;
    test.expected = example.expected;
    test.example = true;
    return judged(check, program, {test}).verdict;
}

// The processes of a process group that still run (zombies waiting for their
// parent to collect them run nothing and do not count), from /proc.
int runningInGroup(qint64 group)
{
    int running = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid pgrp ...: the name may hold blanks, so read after ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z")
            ++running;
    }
    return running;
}

// Waits, with a generous deadline, until nothing of the group runs any more:
// a killed process ends asynchronously.
bool processGroupGone(qint64 group)
{
    for (int i = 0; i < 500 && runningInGroup(group) > 0; ++i)
        QThread::msleep(10);
    return runningInGroup(group) == 0;
}

// The PATH is `folders` while this lives; the compiler is searched anew at
// both ends.
class PathSetTo
{
public:
    explicit PathSetTo(const QString &folders) : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", folders.toLocal8Bit());
        ProgramCheck::forgetCompiler();
    }
    ~PathSetTo()
    {
        qputenv("PATH", m_path);
        ProgramCheck::forgetCompiler();
    }

private:
    QByteArray m_path;
};

struct ProgramCase
{
    const char *name;
    const char *program;
    const char *verdictStart;
    const char *alsoContains = "";
};

class RealPrograms : public ::testing::TestWithParam<ProgramCase>
{
};

TEST_P(RealPrograms, GetTheirVerdict)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    const ProgramCase &c = GetParam();
    ProgramCheck check;
    const QString verdict = checked(check, QString::fromUtf8(c.program), {QStringLiteral("2 3"), QStringLiteral("5")});
    EXPECT_TRUE(verdict.startsWith(QString::fromUtf8(c.verdictStart))) << verdict.toStdString();
    EXPECT_TRUE(verdict.contains(QString::fromUtf8(c.alsoContains))) << verdict.toStdString();
    EXPECT_FALSE(verdict.contains(QStringLiteral("dalp-check-"))) << "no temporary path: " << verdict.toStdString();
    EXPECT_FALSE(check.isRunning());
}

const ProgramCase kPrograms[] = {
    {"Correct", "#include <iostream>\nint main() { int a, b; std::cin >> a >> b; std::cout << a + b << '\\n'; }",
     "Програмата е вярна за примера."},
    {"TrailingBlanksAndLinesDoNotCount",
     "#include <iostream>\nint main() { int a, b; std::cin >> a >> b; std::cout << a + b << \"   \\n\\n\\n\"; }",
     "Програмата е вярна за примера."},
    {"ReadsNothing", "#include <iostream>\nint main() { std::cout << 5; }", "Програмата е вярна за примера."},
    {"SyntaxError", "#include <iostream>\nint main() {\n    return 0\n}", "Грешка при компилиране:\n", "main.cpp:3:"},
    {"WrongOutput", "#include <iostream>\nint main() { int a, b; std::cin >> a >> b; std::cout << a * b; }",
     "Различен изход.", "Очакван изход:\n5\nИзведено от програмата:\n6"},
    {"EndlessLoop", "int main() { volatile int x = 0; for (;;) ++x; }",
     "Програмата работи твърде дълго и беше спряна."},
    {"Crash", "int main() { volatile int *p = nullptr; *p = 1; }", "Програмата завърши аварийно.",
     "неразрешен достъп до паметта"},
    {"ExitStatus", "int main() { return 3; }", "Програмата завърши аварийно.", "3"},
    {"OutputFlood", "#include <iostream>\nint main() { for (;;) std::cout << \"много текст\\n\"; }",
     "Програмата изведе твърде много текст."},
    {"EndlessMemory",
     "#include <cstring>\n#include <vector>\nint main() {\n    std::vector<char *> blocks;\n"
     "    for (;;) { char *b = new char[1 << 20]; std::memset(b, 1, 1 << 20); blocks.push_back(b); }\n}",
     "Програмата завърши аварийно."},
};

INSTANTIATE_TEST_SUITE_P(Check, RealPrograms, ::testing::ValuesIn(kPrograms),
                         [](const auto &info) { return std::string(info.param.name); });

// The output limit is a limit, not a step short of it: a program that prints
// exactly kOutputLimit bytes is judged on what it printed; one byte more is too much.
TEST(ProgramCheckOutputLimit, HoldsExactlyAtTheLimit)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    const QString expected(int(ProgramCheck::kOutputLimit), QLatin1Char('x'));
    const QString program = QStringLiteral("#include <cstdio>\nint main() { for (long i = 0; i < %1; ++i) "
                                           "std::putchar('x'); }");
    struct Case
    {
        qint64 printed;
        const QString &verdict;
    };
    const Case cases[] = {{ProgramCheck::kOutputLimit, ProgramCheck::kCorrect},
                          {ProgramCheck::kOutputLimit + 1, ProgramCheck::kTooMuchOutput}};
    for (const Case &c : cases) {
        ProgramCheck check;
        EXPECT_EQ(checked(check, program.arg(c.printed), {QString(), expected}), c.verdict) << c.printed;
    }
}

// Without bubblewrap the program runs all the same, and the verdict says so first.
TEST(ProgramCheckSandbox, WithoutItTheVerdictSaysSoFirst)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    // The compiler and the tools it calls on the PATH, bwrap not.
    QTemporaryDir bin;
    ASSERT_TRUE(QFile::link(ProgramCheck::compiler(), bin.filePath(QStringLiteral("g++"))));
    for (const char *tool : {"as", "ld"})
        QFile::link(QStandardPaths::findExecutable(QString::fromLatin1(tool)), bin.filePath(QString::fromLatin1(tool)));
    QString verdict;
    {
        const PathSetTo path(bin.path());
        platform::forgetSandboxStatus();
        ProgramCheck check;
        verdict = checked(check, QStringLiteral("#include <iostream>\nint main() { std::cout << 5; }"),
                          {QString(), QStringLiteral("5")});
    }
    platform::forgetSandboxStatus();
    EXPECT_EQ(verdict, QStringLiteral("Програмата е изпълнена без изолация: bubblewrap не е инсталиран.\n")
                           + ProgramCheck::kCorrect)
        << verdict.toStdString();
}

TEST(ProgramCheckCompiler, IsSearchedOnTheFirstAskOnly)
{
    // A stand-in compiler in a folder of its own: g++ comes before clang++.
    QTemporaryDir bin;
    for (const char *name : {"clang++", "g++"}) {
        QFile file(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QTemporaryDir empty;
    const PathSetTo path(bin.path());
    const QString gxx = bin.filePath(QStringLiteral("g++"));
    EXPECT_EQ(ProgramCheck::compiler(), gxx);
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_EQ(ProgramCheck::compiler(), gxx) << "the PATH is not searched again";
    ProgramCheck::forgetCompiler();
    EXPECT_EQ(ProgramCheck::compiler(), QString());
    qputenv("PATH", bin.path().toLocal8Bit());
    EXPECT_EQ(ProgramCheck::compiler(), QString()) << "none found is remembered as well";
}

tasks::CheckTest caseOf(const char *input, const char *expected, QStringList options = {})
{
    tasks::CheckTest t;
    t.input = QString::fromUtf8(input);
    t.expected = QString::fromUtf8(expected);
    t.options = options;
    return t;
}


// A program right for positive numbers only: the example passes, a later test
// fails, and the verdict shows that test's input and both outputs.
TEST(Judge, RunsEveryTestAndShowsTheFirstThatFails)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    const QString program = QStringLiteral(
        "#include <iostream>\nint main() { int a; std::cin >> a; std::cout << (a > 0 ? a : 0) << '\\n'; }");
    std::vector<tasks::CheckTest> tests{caseOf("5", "5"), caseOf("7", "7"), caseOf("-3", "-3"), caseOf("-4", "-4")};
    tests.front().example = true;
    ProgramCheck check;
    const tasks::CheckResult result = judged(check, program, tests);
    EXPECT_EQ(result.passed, 2);
    EXPECT_EQ(result.total, 4);
    EXPECT_EQ(result.verdict, QStringLiteral("Верни тестове: 2 от 4.\nТест 3:\nВход: -3\nРазличен изход.\n"
                                             "Очакван изход:\n-3\nИзведено от програмата:\n0"));

    // Right on every test.
    const QString right = QStringLiteral(
        "#include <iostream>\nint main() { int a; std::cin >> a; std::cout << a << '\\n'; }");
    const tasks::CheckResult all = judged(check, right, tests);
    EXPECT_EQ(all.passed, 4);
    EXPECT_EQ(all.verdict, QStringLiteral("Верни тестове: 4 от 4.\nПрограмата е вярна за всички тестове на задачата."));
}

// What is no whole program gets a verdict that says so; Windows line ends are
// line ends.
TEST(Judge, AnswersThatAreNoProgramGetAClearVerdict)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    std::vector<tasks::CheckTest> tests{caseOf("5", "5"), caseOf("6", "6")};
    tests.front().example = true;
    ProgramCheck check;
    for (const char *answer : {"", " ", "cout << 5;", "int x = 5;"}) {
        const tasks::CheckResult result = judged(check, QString::fromUtf8(answer), tests);
        EXPECT_EQ(result.passed, 0) << answer;
        EXPECT_TRUE(result.verdict.startsWith(QStringLiteral("Верни тестове: 0 от 2.\nТест 1 (примерът от условието):\n"
                                                             "Вход: 5\nГрешка при компилиране:\n")))
            << answer << ": " << result.verdict.toStdString();
    }
    const QString windowsLines = QStringLiteral(
        "#include <iostream>\r\nint main() {\r\n int a; std::cin >> a;\r\n std::cout << a << \"\\r\\n\";\r\n}\r\n");
    EXPECT_EQ(judged(check, windowsLines, tests).passed, 2);
}

// Through the judge, as the student's answer runs: a program that deletes and
// writes files outside its own folder changes nothing there.
TEST(Judge, AHostileAnswerChangesNothingOutsideItsFolder)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    if (const platform::SandboxStatus sandbox = platform::sandboxStatus(); !sandbox.available)
        GTEST_SKIP() << "no sandbox here: " << sandbox.reason.toStdString();
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("UKO_01.TXT"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("работа на ученика");
    file.close();
    const QString added = outside.filePath(QStringLiteral("new.txt"));
    const QString program = QStringLiteral(
        "#include <cstdio>\n#include <iostream>\n"
        "int main() { std::remove(\"%1\"); std::FILE *f = std::fopen(\"%2\", \"w\");\n"
        "  if (f) std::fputs(\"x\", f); std::FILE *g = std::fopen(\"%1\", \"w\"); if (g) std::fputs(\"\", g);\n"
        "  std::cout << 5 << '\\n'; }").arg(kept, added);
    ProgramCheck check;
    const tasks::CheckResult result = judged(check, program, {caseOf("", "5")});
    EXPECT_TRUE(QFile::exists(kept));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("работа на ученика"));
    EXPECT_FALSE(QFile::exists(added));
    EXPECT_EQ(result.passed, 1) << result.verdict.toStdString();
}

// Builds with -D options, cerr where a test names it, and a build that must
// stop with a given message; each build is compiled once, and checking the
// same program again compiles nothing.
TEST(Judge, CompilesEachBuildOnceAndKeepsItForTheSameProgram)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    const QString program = QStringLiteral(
        "#include <iostream>\n"
        "#if defined(LEVEL) && LEVEL > 2\n#error \"LEVEL е най-много 2\"\n#endif\n"
        "int main() { int a; std::cin >> a;\n"
        "#ifdef DEBUG\n    std::cerr << \"a=\" << a << '\\n';\n#endif\n"
        "#ifdef LEVEL\n    a *= LEVEL;\n#endif\n"
        "    std::cout << a << '\\n'; }");
    std::vector<tasks::CheckTest> tests{caseOf("2", "2"), caseOf("3", "3"), caseOf("3", "3", {"-DDEBUG"}),
                                        caseOf("4", "8", {"-DLEVEL=2"}), caseOf("1", "2", {"-DLEVEL=2"})};
    tests.front().example = true;
    tests[2].expectedErr = QStringLiteral("a=3");
    tasks::CheckTest mustFail;
    mustFail.options = {QStringLiteral("-DLEVEL=3")};
    mustFail.compileError = QStringLiteral("LEVEL е най-много 2");
    tests.push_back(mustFail);

    ProgramCheck check;
    const tasks::CheckResult first = judged(check, program, tests);
    EXPECT_EQ(first.passed, 6) << first.verdict.toStdString();
    EXPECT_EQ(check.compilations(), 4);  // plain, -DDEBUG, -DLEVEL=2, -DLEVEL=3
    const tasks::CheckResult again = judged(check, program, tests);
    EXPECT_EQ(again.passed, 6) << again.verdict.toStdString();
    EXPECT_EQ(check.compilations(), 4);

    // A wrong cerr and a build that compiles where it must not are failures.
    tests[2].expectedErr = QStringLiteral("a=4");
    EXPECT_TRUE(judged(check, program, tests).verdict.startsWith(
        QStringLiteral("Верни тестове: 5 от 6.\nТест 3, компилиран с -DDEBUG:\nВход: 3\nРазличен текст в cerr.")));
    tests[2].expectedErr = QStringLiteral("a=3");
    QString relaxed = program;
    relaxed.replace(QStringLiteral("LEVEL > 2"), QStringLiteral("LEVEL > 3"));
    const tasks::CheckResult changed = judged(check, relaxed, tests);
    EXPECT_EQ(check.compilations(), 8);  // another program: every build again
    EXPECT_TRUE(changed.verdict.startsWith(
        QStringLiteral("Верни тестове: 5 от 6.\nТест 6, компилиран с -DLEVEL=3:\nКомпилирането трябваше да спре")))
        << changed.verdict.toStdString();
}

TEST(ProgramCheckExample, ComesFromTheConditionsExampleLines)
{
    const TaskExample e = tasks::taskExample(
        QStringLiteral("\nНапишете програма.\nПример: 28 2 \nИзход:  1 3\n\n"));
    EXPECT_EQ(e.input, QStringLiteral("28 2"));
    EXPECT_EQ(e.expected, QStringLiteral("1 3"));
}

// A task whose program depends on -D options gives as its example the build
// without options, the one "Провери" makes; the lesson tests run the other builds.
// The delivered lesson through the student's path: the tests TaskWork gives
// "Провери" for each task (the example, then the lesson's table), judged.
class DeliveredLessonJudged : public ::testing::Test
{
protected:
    content::Store store{content::loadLessonPackage(QStringLiteral(LESSONS_DIR "/uslovno")).content};
    tasks::TaskWork work{store};
    int tasks() const { return store.content().list(u"Uslowie_L", 0).count() - 1; }
    QString authorSolution(int k) const
    {
        // The solution's lines as the student would type them.
        QString text = work.solutionOf(k);
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).mid(1);
    }
};

TEST_F(DeliveredLessonJudged, EveryAuthorSolutionPassesAllItsTests)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    ASSERT_GT(tasks(), 0);
    ProgramCheck check;
    for (int k = 1; k <= tasks(); ++k) {
        const std::vector<tasks::CheckTest> tests = work.checkTests(k);
        ASSERT_GT(tests.size(), 1u) << "task " << k << " has tests beyond its example";
        const tasks::CheckResult result = judged(check, authorSolution(k), tests);
        EXPECT_EQ(result.passed, result.total) << "task " << k << ": " << result.verdict.toStdString();
    }
}

// Tasks 4, 9 and 11 are about builds with -D options: their tests hold such builds.
TEST_F(DeliveredLessonJudged, TheOptionTasksAreCheckedInTheirBuilds)
{
    for (int k : {4, 9, 11}) {
        const std::vector<tasks::CheckTest> tests = work.checkTests(k);
        EXPECT_TRUE(std::any_of(tests.begin(), tests.end(), [](const tasks::CheckTest &t) { return !t.options.isEmpty(); }))
            << "task " << k;
    }
}

// Task 11 with the cents cut off instead of rounded: right for the old
// example, wrong on about 6 % of the inputs. The judge finds it on 128.14.
TEST_F(DeliveredLessonJudged, CutOffCentsFailTaskElevenOn128_14)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    const QString solution = authorSolution(11);
    const QString rounded = QStringLiteral("int cents = int(sum * 100 + 0.5);");
    ASSERT_TRUE(solution.contains(rounded)) << solution.toStdString();
    const QString replaced = QString(solution).replace(rounded, QStringLiteral("int cents = sum * 100;"));
    ProgramCheck check;
    const tasks::CheckResult result = judged(check, replaced, work.checkTests(11));
    EXPECT_LT(result.passed, result.total);
    EXPECT_TRUE(result.verdict.contains(QStringLiteral("Вход: 128.14"))) << result.verdict.toStdString();
    EXPECT_TRUE(result.verdict.contains(QStringLiteral("Сума: 115.33 евро"))) << result.verdict.toStdString();
}

class CheckInTheTasksWindow : public TasksWindowTest
{
protected:
    CheckInTheTasksWindow()
    {
        for (int c = 0; c < 5; ++c)
            config.records[3].values[c] = 10;  // ten seconds for every task
    }
    // Lets the event loop run until the check ends (or a generous deadline).
    // The window's own countdown timer is held meanwhile, so that only the
    // test's ticks count the task's time, however slow the compiler is.
    void waitForCheck()
    {
        tasks::Dalp_n &t = tasks();
        if (!t.programCheck().isRunning())
            return;
        const bool ticking = t.Timer_n->isActive();
        t.Timer_n->stop();
        QEventLoop loop;
        QObject::connect(&t.programCheck(), &ProgramCheck::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        if (ticking)
            t.Timer_n->start();
    }
};

TEST_F(CheckInTheTasksWindow, TheVerdictStandsInTheSolutionFieldWhileTheTimeRuns)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    tasks::Dalp_n &t = openTasks();
    ASSERT_TRUE(t.mnu_Proweri->isEnabled()) << t.mnu_Proweri->toolTip().toStdString();
    t.Text_Dn[0]->setPlainText(QStringLiteral("int main() {}"));  // the fixture's task has no example
    t.mnu_Proweri->trigger();
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), QStringLiteral("Проверката тече…"));
    t.mnu_Proweri->trigger();  // ignored while the first one runs
    waitForCheck();
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), ProgramCheck::kCorrect);
    EXPECT_EQ(store.checkRecord(1).count, 1);
    EXPECT_EQ(store.checkRecord(1).lastVerdict, ProgramCheck::kCorrect);
    // The verdict is no author's solution: saving it is refused, nothing is written.
    t.mnu_ZapReshen[3]->trigger();
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("TST_01.TXT"))));
    // A refused change of task keeps the verdict of the task shown.
    fake.messages.answers.push_back(platform::Answer::No);
    t.List_Dn[1]->setCurrentRow(1);
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), ProgramCheck::kCorrect);
    // The countdown goes on, and the author's solution replaces the verdict.
    for (int tick = 0; tick < 100; ++tick)
        t.Timer_n_Timer();
    EXPECT_NEAR(t.clock().TaskTimeLeft, 0, 1e-9);
    EXPECT_FALSE(t.Text_Dn[0]->isReadOnly());
    for (int tick = 0; tick < 2; ++tick)
        t.Timer_n_Timer();
    EXPECT_TRUE(t.Text_Dn[0]->isReadOnly());
    const QString solution = t.Text_Dn[3]->toPlainText();
    EXPECT_NE(solution, ProgramCheck::kCorrect);
    // After the time "Провери" stays offered and says why it cannot check, in
    // the status bar: the author's solution keeps its field.
    ASSERT_TRUE(t.mnu_Proweri->isEnabled());
    t.mnu_Proweri->trigger();
    EXPECT_FALSE(t.programCheck().isRunning());
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), solution);
    EXPECT_EQ(t.statusBar()->currentMessage(), QStringLiteral("Проверката е възможна, докато тече времето на задачата"));
}

class CheckStopped : public CheckInTheTasksWindow, public ::testing::WithParamInterface<bool>
{
};

// While the compiler works (false) or while the student's program runs (true).
TEST_P(CheckStopped, TheCountdownRunsDuringACheckAndLeavingTheTaskEndsIt)
{
    if (ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("int main() { volatile int x = 0; for (;;) ++x; }"));
    t.mnu_Proweri->trigger();
    ASSERT_TRUE(t.programCheck().isRunning());
    for (int i = 0; GetParam() && !t.programCheck().programRuns() && i < 2000; ++i) {
        QEventLoop pause;  // the compiler's end arrives through the event loop
        QTimer::singleShot(10, &pause, &QEventLoop::quit);
        pause.exec();
    }
    ASSERT_EQ(t.programCheck().programRuns(), GetParam());
    const double before = t.clock().TaskTimeLeft;
    for (int tick = 0; tick < 30; ++tick) {
        QEventLoop().processEvents();
        t.Timer_n_Timer();
    }
    EXPECT_NEAR(t.clock().TaskTimeLeft, before - 3, 1e-9);
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), QStringLiteral("Проверката тече…"));
    const qint64 pid = t.programCheck().runningPid();
    ASSERT_GT(pid, 0);
    EXPECT_GT(runningInGroup(pid), 0);

    fake.messages.answers.push_back(platform::Answer::Yes);
    t.List_Dn[1]->setCurrentRow(1);  // another task
    EXPECT_FALSE(t.programCheck().isRunning());
    EXPECT_TRUE(processGroupGone(pid));
    EXPECT_TRUE(t.Text_Dn[3]->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stages, CheckStopped, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WhileItRuns" : "WhileItCompiles"; });

TEST_F(CheckInTheTasksWindow, IsOfferedOnlyWhenTheLessonAllowsItAndACompilerIsThere)
{
    config.setFlag(32, false);
    tasks::Dalp_n &off = openTasks();
    EXPECT_FALSE(off.mnu_Proweri->isEnabled());
    EXPECT_EQ(off.mnu_Proweri->toolTip(), QStringLiteral("Проверката на програми е изключена в настройките на урока"));

    config.setFlag(32, true);
    const PathSetTo path(dir.path(QString()));  // a folder without compilers
    tasks::Dalp_n &none = openTasks();
    // Offered all the same: chosen, it says why it cannot check, where the verdict goes.
    EXPECT_TRUE(none.mnu_Proweri->isEnabled());
    EXPECT_EQ(none.mnu_Proweri->toolTip(), QStringLiteral("Няма C++ компилатор на този компютър"));
    none.mnu_Proweri->trigger();
    EXPECT_FALSE(none.programCheck().isRunning());
    EXPECT_EQ(none.Text_Dn[3]->toPlainText(), QStringLiteral("Няма C++ компилатор на този компютър"));
}

} // namespace
