/*
 * Compiles the student's program once per distinct set of compiler options and runs each test as
 * its own limited process, then judges what it printed. start writes main.cpp into a temporary
 * folder when the text changed, groups tests into Builds by options and queues a compile Job for
 * each new Build. schedule launches queued jobs up to the parallel limit, and jobFinished hands
 * each ended process to compiled, which queues run jobs or records failures, or to judge. m_tests,
 * m_failures and m_done share one index per test; once every m_done entry is true, finishCheck
 * builds the verdict and emits checked, then finished.
 */
#include "ProgramCheck.h"

#include "platform/ChildProcess.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace tasks {

// Each verdict is a fixed text; judge and compiled add details such as expected and printed output
// or compiler messages after a newline.
const QString ProgramCheck::kCorrect = QStringLiteral("Програмата е вярна за примера.");
const QString ProgramCheck::kAllCorrect = QStringLiteral("Програмата е вярна за всички тестове на задачата.");
const QString ProgramCheck::kCompileError = QStringLiteral("Грешка при компилиране:");
const QString ProgramCheck::kWrongOutput = QStringLiteral("Различен изход.");
const QString ProgramCheck::kTooLong = QStringLiteral("Програмата работи твърде дълго и беше спряна.");
const QString ProgramCheck::kCrashed = QStringLiteral("Програмата завърши аварийно.");
const QString ProgramCheck::kTooMuchOutput = QStringLiteral("Програмата изведе твърде много текст.");

namespace {

// compiled cuts the compiler output to kOutputLimit bytes first and then keeps this many lines of
// it.
constexpr int kMessageLines = 20;  // of the compiler's messages, the first ones

// The compiler found on the PATH, once searched.
std::optional<QString> &foundCompiler()
{
    // Shared by every ProgramCheck: nullopt means not searched yet, an empty string means searched
    // and nothing found, so a missing compiler is not searched for again until forgetCompiler.
    static std::optional<QString> found;
    return found;
}

QString searchCompiler()
{
    // g++ is tried before clang++ and the first one found wins.
    for (const char *name : {"g++", "clang++"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Lines are trimmed before matching, so indented markers count; when a marker appears twice the
// later line wins, and a missing marker leaves its field empty.
TaskExample exampleFrom(const QStringList &lines)
{
    static const QString example = QStringLiteral("Пример:");
    static const QString output = QStringLiteral("Изход:");
    TaskExample e;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(example))
            e.input = line.mid(example.size()).trimmed();
        else if (line.startsWith(output))
            e.expected = line.mid(output.size()).trimmed();
    }
    return e;
}

// The text with its line ends unified, trailing blanks of every line and
// trailing empty lines removed: what is compared.
QString comparable(QString text)
{
    // Example: "5 \r\n\r\n" becomes lines "5 ", "", "", then "5", "", "", then just "5", so it
    // equals a plain "5"; leading blanks and empty lines between printed lines still count.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression trailingBlanks(QStringLiteral("\\s+$"));
    for (QString &line : lines)
        line.remove(trailingBlanks);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Splitting on '\n' alone is enough: a left-over '\r' is removed by the trim in exampleFrom.
TaskExample taskExample(const QString &condition)
{
    return exampleFrom(condition.split(QLatin1Char('\n')));
}

// A build of the program with one set of compiler options.
struct ProgramCheck::Build
{
    // NotStarted is also set again after a compile timeout, so the next check compiles that build
    // anew.
    enum class State { NotStarted, Compiling, Ready, Failed };
    QStringList options;
    QString binary;  // file name in the check's folder
    State state = State::NotStarted;
    QString messages;  // the compiler's first messages, when it failed
};

// One process of a check: a compilation, or a run of one test.
struct ProgramCheck::Job
{
    enum class Stop { None, Time, Output };
    Build *build = nullptr;
    // Indexes m_tests, and also m_failures and m_done.
    std::optional<std::size_t> test;  // a run; none: the compilation of `build`
    std::unique_ptr<QProcess> process;
    // Parented to the process, so it is deleted with it.
    QTimer *limit = nullptr;
    QByteArray out;
    QByteArray err;
    Stop stopped = Stop::None;
    // started is set by launch, ended by jobFinished, which both the errorOccurred and the
    // finished handlers can call; ended keeps the second call from counting twice.
    bool started = false;
    bool ended = false;
    bool failedToStart = false;
};

// How one run of the student's program ended.
struct ProgramCheck::Outcome
{
    Job::Stop stopped = Job::Stop::None;
    bool failedToStart = false;
    bool crashed = false;
    int exitCode = 0;
    QByteArray out;
    QByteArray err;
};

ProgramCheck::ProgramCheck(QObject *parent) : QObject(parent) {}

ProgramCheck::~ProgramCheck()
{
    stop();
}

QString ProgramCheck::compiler()
{
    std::optional<QString> &found = foundCompiler();
    if (!found)
        found = searchCompiler();
    return *found;
}

void ProgramCheck::forgetCompiler()
{
    foundCompiler().reset();
}

bool ProgramCheck::isRunning() const
{
    return m_running;
}

bool ProgramCheck::programRuns() const
{
    // Only run jobs count; a compilation in progress does not.
    return std::any_of(m_jobs.begin(), m_jobs.end(),
                       [](const auto &job) { return job->test && job->started && !job->ended; });
}

// Returns the first started and unended job in m_jobs, compilation or run alike.
qint64 ProgramCheck::runningPid() const
{
    for (const auto &job : m_jobs)
        if (job->started && !job->ended && job->process)
            return job->process->processId();
    return 0;
}

// One test without options and marked as the example, which finishCheck reports with kCorrect or
// the bare failure text rather than a count.
void ProgramCheck::start(const QString &program, const TaskExample &example)
{
    CheckTest test;
    test.input = example.input;
    test.expected = example.expected;
    test.example = true;
    start(program, std::vector<CheckTest>{test});
}

void ProgramCheck::start(const QString &program, const std::vector<CheckTest> &tests)
{
    if (m_running)
        return;
    // Line ends are unified before the comparison, so the same text with Windows line ends reuses
    // the kept builds.
    const QString source = QString(program).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!m_dir || source != m_source) {
        // Another program: its builds start afresh in a folder of their own.
        m_builds.clear();
        // Replacing the pointer deletes the previous QTemporaryDir and its folder with the old
        // builds.
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/dalp-check-XXXXXX"));
        QFile file(m_dir->filePath(QStringLiteral("main.cpp")));
        // On this path m_running stays false and m_source keeps the previous text; the signals
        // report 0 passed of the tests given.
        if (compiler().isEmpty() || !m_dir->isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(source.toUtf8()) < 0) {
            m_dir.reset();
            emit checked({QStringLiteral("Проверката не може да започне на този компютър."), 0, int(tests.size())});
            emit finished(QStringLiteral("Проверката не може да започне на този компютър."));
            return;
        }
        m_source = source;
    }
    m_running = true;
    m_tests = tests;
    // Per-test state is reset for every check, though the builds may survive from the previous
    // one.
    m_failures.assign(m_tests.size(), std::nullopt);
    m_done.assign(m_tests.size(), false);
    m_jobs.clear();
    // One Build per distinct options list, and a compile job only for a Build not yet started;
    // e.g. two tests without options and one with "-DX" give two compile jobs.
    for (std::size_t i = 0; i < m_tests.size(); ++i) {
        Build &build = buildFor(m_tests[i].options);
        if (build.state == Build::State::NotStarted) {
            build.state = Build::State::Compiling;
            m_jobs.push_back(std::make_unique<Job>());
            m_jobs.back()->build = &build;
        }
    }
    // Tests whose builds are there from an earlier check run at once.
    for (auto &[options, build] : m_builds)
        if (build->state == Build::State::Ready || build->state == Build::State::Failed)
            compiled(*build, build->state == Build::State::Ready, {}, false);
    // With no tests the check ends at once with 0 of 0 passed.
    if (m_tests.empty())
        finishCheck();
    else
        schedule();
}

ProgramCheck::Build &ProgramCheck::buildFor(const QStringList &options)
{
    // operator[] inserts a null pointer for new options; the key compares lists element by
    // element, so the same options in another order make another build.
    std::unique_ptr<Build> &build = m_builds[options];
    if (!build) {
        build = std::make_unique<Build>();
        build->options = options;
        // Numbered by the map size after insertion: the first build is program-1, the second
        // program-2.
        build->binary = QStringLiteral("program-%1").arg(m_builds.size());
    }
    return *build;
}

void ProgramCheck::schedule()
{
    // m_parallel 0 means one process per processor, at least one.
    const int parallel = m_parallel > 0 ? m_parallel : std::max(1, QThread::idealThreadCount());
    int active = int(std::count_if(m_jobs.begin(), m_jobs.end(),
                                   [](const auto &job) { return job->started && !job->ended; }));
    // By index: a program that fails to start ends at once, and that may add
    // jobs or end the whole check.
    for (std::size_t i = 0; m_running && i < m_jobs.size() && active < parallel; ++i) {
        if (!m_jobs[i]->started) {
            launch(*m_jobs[i]);
            ++active;
        }
    }
}

void ProgramCheck::launch(Job &job)
{
    job.started = true;
    job.process = std::make_unique<QProcess>();
    QProcess &process = *job.process;
    process.setWorkingDirectory(m_dir->path());
    // A process group of its own, so that a limit ends everything it started,
    // and limits that keep it from harming the lesson.
    platform::ChildLimits limits;
    if (job.test) {
        limits.memoryBytes = kMemoryLimit;
        limits.fileBytes = 1024 * 1024;
        limits.processes = 64;
        // CPU limit as a backstop above the wall-clock timer: 2000 / 1000 + 2 = 4 s for a run,
        // 20000 / 1000 + 5 = 25 s for a compilation.
        limits.cpuSeconds = kRunLimitMs / 1000 + 2;
    } else {
        limits.fileBytes = 256ll * 1024 * 1024;
        limits.cpuSeconds = kCompileLimitMs / 1000 + 5;
    }
    platform::confineChild(process, limits);
    job.limit = new QTimer(&process);
    job.limit->setSingleShot(true);
    // After the kill, jobFinished runs from the finished signal and sees Stop::Time.
    connect(job.limit, &QTimer::timeout, this, [this, &job] {
        job.stopped = Job::Stop::Time;
        platform::killChildTree(*job.process);
    });
    // For runs stdout and stderr are kept apart, stderr cut at kOutputLimit + 1 bytes; stdout over
    // kOutputLimit stops the program, though the last read may leave out somewhat longer.
    const auto readOut = [this, &job] {
        job.out += job.process->readAllStandardOutput();
        if (job.test)  // a compiler's messages come on one channel
            job.err += job.process->readAllStandardError().left(kOutputLimit + 1 - job.err.size());
        if (job.test && job.out.size() > kOutputLimit && job.stopped == Job::Stop::None) {
            job.stopped = Job::Stop::Output;
            platform::killChildTree(*job.process);
        }
    };
    connect(&process, &QProcess::readyReadStandardOutput, this, readOut);
    connect(&process, &QProcess::readyReadStandardError, this, readOut);
    // After a stop by time or output the rest of the pipe is not read; judge decides by the stop
    // reason alone.
    connect(&process, &QProcess::finished, this, [this, &job, readOut] {
        if (job.stopped == Job::Stop::None)
            readOut();
        jobFinished(job);
    });
    // Only a failed start is handled here; crashes and kills reach the finished handler. For a
    // compilation the text set in out becomes the build's messages.
    connect(&process, &QProcess::errorOccurred, this, [this, &job](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            job.failedToStart = true;
            job.out = job.test ? QByteArray() : QByteArrayLiteral("Компилаторът не може да бъде стартиран.");
            jobFinished(job);
        }
    });
    if (job.test) {
        const platform::SandboxedCommand run =
            platform::sandboxed(m_dir->filePath(job.build->binary), {}, m_dir->path());
        process.start(run.program, run.arguments);
        // The input ends with a newline and the write channel is closed, so a program that reads
        // to the end of input gets end-of-file instead of waiting for the timer.
        process.write((m_tests[*job.test].input + QLatin1Char('\n')).toUtf8());
        process.closeWriteChannel();
        job.limit->start(kRunLimitMs);
    } else {
        // Counts every compiler start, across all checks of this object.
        ++m_compilations;
        process.setStandardInputFile(QProcess::nullDevice());
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The test's options come after these, so with gcc an option such as -O2 given by a test
        // overrides -O0.
        QStringList arguments{QStringLiteral("-std=c++17"), QStringLiteral("-O0"), QStringLiteral("-Wall"),
                              QStringLiteral("-fdiagnostics-color=never")};
        arguments << job.build->options
                  << QStringList{QStringLiteral("-o"), job.build->binary, QStringLiteral("main.cpp")};
        const platform::SandboxedCommand compile = platform::sandboxed(compiler(), arguments, m_dir->path());
        process.start(compile.program, compile.arguments);
        job.limit->start(kCompileLimitMs);
    }
}

void ProgramCheck::jobFinished(Job &job)
{
    if (job.ended)
        return;
    // Stopping the timer keeps a late timeout from killing a process that has already ended.
    job.ended = true;
    job.limit->stop();
    QProcess &process = *job.process;
    bool crashed = process.exitStatus() == QProcess::CrashExit;
    int code = process.exitCode();
    if (const int signal = platform::sandboxedSignal(code); !crashed && signal != 0) {
        crashed = true;  // the sandbox passes a crash on as 128 + the signal
        code = signal;
    }
    if (job.test) {
        judge(*job.test, {job.stopped, job.failedToStart, crashed, code, job.out, job.err});
    } else {
        // A compilation counts only when it started, did not crash, exited with 0 and was not
        // stopped.
        const bool ok = !job.failedToStart && !crashed && code == 0 && job.stopped == Job::Stop::None;
        compiled(*job.build, ok, job.out, job.stopped == Job::Stop::Time);
    }
    // Nothing more is scheduled once the check has ended.
    if (!m_running)
        return;
    // Otherwise schedule fills the freed slot, including with the run jobs compiled may just have
    // queued.
    if (std::all_of(m_done.begin(), m_done.end(), [](bool done) { return done; }))
        finishCheck();
    else
        schedule();
}

void ProgramCheck::compiled(Build &build, bool ok, const QByteArray &messages, bool timedOut)
{
    // Only a build compiled now changes state; a Ready or Failed build passed in from start
    // replays its kept result to the new tests.
    if (build.state == Build::State::Compiling) {
        build.state = ok ? Build::State::Ready : Build::State::Failed;
        if (timedOut) {
            build.messages = QStringLiteral("Компилирането продължи твърде дълго и беше спряно.");
            build.state = Build::State::NotStarted;  // the next check tries again
        } else if (!ok) {
            // The student's file is "main.cpp": the temporary folder means nothing to them.
            const QString text = QString::fromUtf8(messages.left(kOutputLimit)).replace(m_dir->path() + QLatin1Char('/'), QString());
            build.messages = text.split(QLatin1Char('\n')).mid(0, kMessageLines).join(QLatin1Char('\n')).trimmed();
        }
    }
    // Each test of this build not yet done either gets its verdict here or a run job.
    for (std::size_t i = 0; i < m_tests.size(); ++i) {
        const CheckTest &test = m_tests[i];
        if (m_done[i] || test.options != build.options)
            continue;
        if (!test.compileError.isEmpty()) {
            // A test of a build that must not compile.
            m_done[i] = true;
            // Such a test passes only when the compilation failed and its messages contain the
            // expected text.
            if (ok && !timedOut)
                m_failures[i] = QStringLiteral("Компилирането трябваше да спре със съобщение, което съдържа „%1“, "
                                               "но завърши успешно.")
                                    .arg(test.compileError);
            else if (!build.messages.contains(test.compileError))
                m_failures[i] = QStringLiteral("Компилирането трябваше да спре със съобщение, което съдържа „%1“.\n")
                                    .arg(test.compileError)
                                + kCompileError + QLatin1Char('\n') + build.messages;
            continue;
        }
        // A compile failure fails every test of the build with the same messages; a timeout gives
        // the timeout text without the kCompileError heading.
        if (!ok || timedOut) {
            m_done[i] = true;
            m_failures[i] = timedOut ? build.messages : kCompileError + QLatin1Char('\n') + build.messages;
            continue;
        }
        // Queued only; schedule starts it.
        auto job = std::make_unique<Job>();
        job->build = &build;
        job->test = i;
        m_jobs.push_back(std::move(job));
    }
}

void ProgramCheck::judge(std::size_t test, const Outcome &outcome)
{
    m_done[test] = true;
    const CheckTest &t = m_tests[test];
    // The first matching case decides: a program stopped for too much output is reported as that,
    // not as a crash, even though it was killed.
    if (outcome.stopped == Job::Stop::Time) {
        m_failures[test] = kTooLong;
    } else if (outcome.stopped == Job::Stop::Output || outcome.out.size() > kOutputLimit) {
        m_failures[test] = kTooMuchOutput;
    } else if (outcome.failedToStart) {
        m_failures[test] = kCrashed;
    } else if (outcome.crashed) {
        m_failures[test] = kCrashed + QStringLiteral("\nПричина: ") + platform::crashCause(outcome.exitCode) + QLatin1Char('.');
    } else if (outcome.exitCode != 0) {
        m_failures[test] = kCrashed + QStringLiteral("\nКодът на завършване е %1 (вместо 0).").arg(outcome.exitCode);
    } else {
        const QString printed = comparable(QString::fromUtf8(outcome.out));
        const QString expected = comparable(t.expected);
        if (printed != expected) {
            m_failures[test] = kWrongOutput + QStringLiteral("\nОчакван изход:\n") + expected
                               + QStringLiteral("\nИзведено от програмата:\n") + printed;
        } else if (t.expectedErr) {
            const QString printedErr = comparable(QString::fromUtf8(outcome.err));
            const QString expectedErr = comparable(*t.expectedErr);
            if (printedErr != expectedErr)
                m_failures[test] = QStringLiteral("Различен текст в cerr.\nОчакван текст в cerr:\n") + expectedErr
                                   + QStringLiteral("\nИзведено в cerr:\n") + printedErr;
        }
    }
}

// Expects m_failures[test] to hold a failure. Tests are numbered from 1, options are joined with
// spaces, and the input is left out for compile-error tests.
QString ProgramCheck::describeFailure(std::size_t test) const
{
    const CheckTest &t = m_tests[test];
    QString text = t.example ? QStringLiteral("Тест %1 (примерът от условието)").arg(test + 1)
                             : QStringLiteral("Тест %1").arg(test + 1);
    if (!t.options.isEmpty())
        text += QStringLiteral(", компилиран с ") + t.options.join(QLatin1Char(' '));
    text += QLatin1Char(':');
    if (t.compileError.isEmpty())
        text += QStringLiteral("\nВход: ") + t.input;
    return text + QLatin1Char('\n') + *m_failures[test];
}

void ProgramCheck::finishCheck()
{
    m_running = false;
    CheckResult result;
    result.total = int(m_tests.size());
    // Passed tests are those with no failure text; only the first failed test by index is
    // described.
    result.passed = int(std::count(m_failures.begin(), m_failures.end(), std::nullopt));
    const auto failed = std::find_if(m_failures.begin(), m_failures.end(), [](const auto &f) { return f.has_value(); });
    const bool exampleAlone = m_tests.size() == 1 && m_tests.front().example && m_tests.front().options.isEmpty();
    if (exampleAlone) {
        // A task with no tests beyond its example: the verdict of the example.
        result.verdict = failed == m_failures.end() ? kCorrect : **failed;
    } else {
        result.verdict = QStringLiteral("Верни тестове: %1 от %2.\n").arg(result.passed).arg(result.total);
        result.verdict += failed == m_failures.end() ? kAllCorrect
                                                     : describeFailure(std::size_t(failed - m_failures.begin()));
    }
    const platform::SandboxStatus sandbox = platform::sandboxStatus();
    // The missing isolation is put in front of the verdict, with the reason the platform gives.
    if (!sandbox.available)
        result.verdict = QStringLiteral("Програмата е изпълнена без изолация: %1.\n").arg(sandbox.reason) + result.verdict;
    // The processes have ended; their objects go once their signals are done.
    for (auto &job : m_jobs) {
        if (job->process) {
            // Disconnected first so no late signal reaches a lambda whose Job is about to be
            // destroyed; deleteLater since this may run inside that process's own finished signal.
            job->process->disconnect(this);
            job->process.release()->deleteLater();
        }
    }
    m_jobs.clear();
    // checked is emitted before finished, both with the same verdict.
    emit checked(result);
    emit finished(result.verdict);
}

void ProgramCheck::stop()
{
    for (auto &job : m_jobs) {
        if (!job->process)
            continue;
        // Disconnected before the kill so the ending process does not call jobFinished and start
        // new jobs.
        job->process->disconnect(this);
        if (job->started && !job->ended) {
            platform::killChildTree(*job->process);
            // Waits at most 5 seconds per process.
            job->process->waitForFinished(5000);  // reaps it: nothing is left behind
        }
    }
    m_jobs.clear();
    m_running = false;
    // The builds go with the folder: the player ends without running
    // destructors, and the window stops the check whenever the student leaves
    // the task, so no folder is left behind.
    m_builds.clear();
    // With the folder gone, the next start writes the program again and compiles every build.
    m_dir.reset();
    m_source.clear();
}

} // namespace tasks
