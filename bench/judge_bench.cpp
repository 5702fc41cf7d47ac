// "Провери" on this machine: from the click to the verdict for a task with all
// its tests, beside the compile time of the same program alone, and a second
// check of the unchanged program (its builds kept). Wall-clock medians; the
// judge runs with the event loop, as in the tasks window.
//
//   judge_bench [TASK] [ROUNDS]
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "tasks/ProgramCheck.h"
#include "tasks/TaskWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts a copy and takes the middle element; for an even count that is the upper of the two middle
// values, e.g. four timings 3, 5, 8, 9 give 8.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The connection is made before start() so that a verdict emitted during start() is still caught;
// if start() leaves nothing running, the loop is skipped and the result is whatever was delivered
// by then, or a default CheckResult.
tasks::CheckResult judged(tasks::ProgramCheck &check, const QString &program, const std::vector<tasks::CheckTest> &tests)
{
    tasks::CheckResult result;
    QEventLoop loop;
    QObject::connect(&check, &tasks::ProgramCheck::checked, &loop, [&](const tasks::CheckResult &r) {
        result = r;
        loop.quit();
    });
    check.start(program, tests);
    if (check.isRunning())
        loop.exec();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Task 1 and 9 rounds unless given; std::atoi turns a non-numeric argument into 0.
    const int task = argc > 1 ? std::atoi(argv[1]) : 1;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
    content::Store store(content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson)).content);
    tasks::TaskWork work(store);
    // Line ends become "\n" and the first character of the stored solution is dropped before it is
    // written or checked.
    const QString program = work.solutionOf(task).replace(QLatin1String("\r\n"), QLatin1String("\n")).mid(1);
    const std::vector<tasks::CheckTest> tests = work.checkTests(task);
    // Counts the distinct option lists among the tests, e.g. options A, A, B give 2 builds for the
    // table.
    int builds = 0;
    {
        std::vector<QStringList> seen;
        for (const tasks::CheckTest &t : tests)
            if (std::find(seen.begin(), seen.end(), t.options) == seen.end())
                seen.push_back(t.options);
        builds = int(seen.size());
    }

    std::vector<double> compile, first, again;
    QTemporaryDir dir;
    QFile source(dir.filePath(QStringLiteral("main.cpp")));
    // One source file serves every round of the standalone compile; the folder and file go away
    // with dir at the end of main.
    source.open(QIODevice::WriteOnly);
    source.write(program.toUtf8());
    source.close();
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        QProcess cxx;
        cxx.setWorkingDirectory(dir.path());
        // The standalone compile uses fixed flags and waits with no timeout, so a hung compiler
        // stalls the benchmark.
        cxx.start(tasks::ProgramCheck::compiler(), {QStringLiteral("-std=c++17"), QStringLiteral("-O0"), QStringLiteral("-Wall"),
                                                    QStringLiteral("-o"), QStringLiteral("program"), QStringLiteral("main.cpp")});
        cxx.waitForFinished(-1);
        compile.push_back(clock.elapsed());

        // A new check each round makes the first judged call build from scratch; the second call
        // on the same object gives the "builds kept" column.
        tasks::ProgramCheck check;
        clock.restart();
        const tasks::CheckResult result = judged(check, program, tests);
        first.push_back(clock.elapsed());
        // Any failed test ends the run with status 1 before a table is printed.
        if (result.passed != result.total) {
            std::fprintf(stderr, "task %d: the author's solution failed: %s\n", task, qPrintable(result.verdict));
            return 1;
        }
        clock.restart();
        judged(check, program, tests);
        again.push_back(clock.elapsed());
    }
    const double c = median(compile), f = median(first), a = median(again);
    std::printf("| task | tests | builds | compile alone (ms) | check, click to verdict (ms) | ratio | check again, builds kept (ms) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    // The ratio is the check median over the compile median, e.g. 1200 ms against 400 ms prints
    // 3.00.
    std::printf("| %d | %zu | %d | %.0f | %.0f | %.2f | %.0f |\n", task, tests.size(), builds, c, f, f / c, a);
    return 0;
}
