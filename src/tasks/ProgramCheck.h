#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QProcess;
class QTemporaryDir;
class QTimer;

namespace tasks {

// The example of a task's condition: the input after "Пример:" and the
// expected output after "Изход:".
struct TaskExample
{
    QString input;
    QString expected;
};
TaskExample taskExample(const QString &condition);

// One test of a task: a build (the compiler options; none for the plain
// build), the input and what the program must print; or, with
// `compileError`, a build that must stop with a message holding that text.
struct CheckTest
{
    QStringList options;
    QString input;
    QString expected;
    std::optional<QString> expectedErr;  // what cerr must hold, when the test says
    QString compileError;
    bool example = false;  // the condition's example, the first test
};

// What a finished check found.
struct CheckResult
{
    QString verdict;  // for the student, in Bulgarian
    int passed = 0;
    int total = 0;
};

// The judge of "Провери": compiles the student's program once for each build
// its tests name, runs every test with capped time, memory, file size,
// processes and output, in a process group of its own that is killed as a
// whole, and compares what it prints. Compilations and runs go on in
// parallel, up to one per processor; everything is asynchronous, so the
// windows and their timers go on. A program compiled for a build is kept
// while the program text stays the same and the check is not stopped, so
// checking it again runs the tests without compiling.
class ProgramCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCompileLimitMs = 20000;
    static constexpr int kRunLimitMs = 2000;
    static constexpr qint64 kOutputLimit = 64 * 1024;
    static constexpr qint64 kMemoryLimit = 256ll * 1024 * 1024;

    // The verdicts, as the student reads them.
    static const QString kCorrect;       // the example alone passed
    static const QString kAllCorrect;    // every test of the task passed
    static const QString kCompileError;
    static const QString kWrongOutput;
    static const QString kTooLong;
    static const QString kCrashed;
    static const QString kTooMuchOutput;

    explicit ProgramCheck(QObject *parent = nullptr);
    ~ProgramCheck() override;

    // The C++ compiler on the PATH (g++, else clang++), or empty when none.
    // Searched once; forgetCompiler() makes the next call search again.
    static QString compiler();
    static void forgetCompiler();

    bool isRunning() const;
    // Whether one of the student's programs runs now (its build has finished).
    bool programRuns() const;
    // Starts a check of `program` on `tests` (the first is the example); ignored
    // while one runs. Ends with `finished`.
    void start(const QString &program, const std::vector<CheckTest> &tests);
    // The condition's example alone.
    void start(const QString &program, const TaskExample &example);
    // Stops a running check at once, its processes included (`finished` is not
    // emitted), and removes the folder with the builds.
    void stop();
    // The process id of a compiler or program running now, 0 when none.
    qint64 runningPid() const;
    // How many times the compiler was started, over the whole life of the check.
    int compilations() const { return m_compilations; }
    // At most `processes` compilations and runs at once (at least 1); by
    // default one per processor. Several checks that run side by side share
    // the processors this way.
    void setParallel(int processes) { m_parallel = std::max(1, processes); }

signals:
    void finished(const QString &verdict);
    void checked(const CheckResult &result);

private:
    struct Build;
    struct Job;
    struct Outcome;

    void schedule();
    void launch(Job &job);
    void jobFinished(Job &job);
    void compiled(Build &build, bool ok, const QByteArray &messages, bool timedOut);
    void judge(std::size_t test, const Outcome &outcome);
    void finishCheck();
    Build &buildFor(const QStringList &options);
    QString describeFailure(std::size_t test) const;

    std::unique_ptr<QTemporaryDir> m_dir;  // the program text and its builds
    QString m_source;                      // the text compiled in m_dir
    std::map<QStringList, std::unique_ptr<Build>> m_builds;
    std::vector<std::unique_ptr<Job>> m_jobs;
    std::vector<CheckTest> m_tests;
    std::vector<std::optional<QString>> m_failures;  // per test: empty when passed
    std::vector<bool> m_done;
    bool m_running = false;
    int m_compilations = 0;
    int m_parallel = 0;  // 0: one per processor
};

} // namespace tasks
