#include "ProgramCheck.h"

#include "platform/ChildProcess.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace tasks {

const QString ProgramCheck::kCorrect = QStringLiteral("Програмата е вярна за примера.");
const QString ProgramCheck::kCompileError = QStringLiteral("Грешка при компилиране:");
const QString ProgramCheck::kWrongOutput = QStringLiteral("Различен изход.");
const QString ProgramCheck::kTooLong = QStringLiteral("Програмата работи твърде дълго и беше спряна.");
const QString ProgramCheck::kCrashed = QStringLiteral("Програмата завърши аварийно.");
const QString ProgramCheck::kTooMuchOutput = QStringLiteral("Програмата изведе твърде много текст.");

namespace {

constexpr int kMessageLines = 20;  // of the compiler's messages, the first ones

// The compiler found on the PATH, once searched.
std::optional<QString> &foundCompiler()
{
    static std::optional<QString> found;
    return found;
}

QString searchCompiler()
{
    for (const char *name : {"g++", "clang++"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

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

TaskExample taskExample(const QString &condition)
{
    return exampleFrom(condition.split(QLatin1Char('\n')));
}

ProgramCheck::ProgramCheck(QObject *parent) : QObject(parent), m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, &ProgramCheck::timeUp);
}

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
    return m_process != nullptr;
}

qint64 ProgramCheck::runningPid() const
{
    return m_process ? m_process->processId() : 0;
}

std::unique_ptr<QProcess> ProgramCheck::newProcess(bool studentProgram)
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(m_dir->path());
    // A process group of its own, so that a limit ends everything it started,
    // and limits that keep it from harming the lesson.
    platform::ChildLimits limits;
    if (studentProgram) {
        limits.memoryBytes = kMemoryLimit;
        limits.fileBytes = 1024 * 1024;
        limits.processes = 64;
        limits.cpuSeconds = kRunLimitMs / 1000 + 2;
    } else {
        limits.fileBytes = 256ll * 1024 * 1024;
        limits.cpuSeconds = kCompileLimitMs / 1000 + 5;
    }
    platform::confineChild(*process, limits);
    return process;
}

void ProgramCheck::start(const QString &program, const TaskExample &example)
{
    if (isRunning())
        return;
    m_example = example;
    m_output.clear();
    m_stopped = Stop::None;
    m_programStarted = false;
    const QString cxx = compiler();
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/dalp-check-XXXXXX"));
    QFile source(m_dir->filePath(QStringLiteral("main.cpp")));
    if (cxx.isEmpty() || !m_dir->isValid() || !source.open(QIODevice::WriteOnly)
        || source.write(QString(program).replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8()) < 0) {
        m_dir.reset();
        emit finished(QStringLiteral("Проверката не може да започне на този компютър."));
        return;
    }
    source.close();

    m_process = newProcess(false);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::finished, this, &ProgramCheck::compiled);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QStringLiteral("Компилаторът не може да бъде стартиран."));
    });
    const platform::SandboxedCommand compile = platform::sandboxed(
        cxx,
        {QStringLiteral("-std=c++17"), QStringLiteral("-O0"), QStringLiteral("-Wall"),
         QStringLiteral("-fdiagnostics-color=never"), QStringLiteral("-o"), QStringLiteral("program"),
         QStringLiteral("main.cpp")},
        m_dir->path());
    m_process->start(compile.program, compile.arguments);
    m_limit->start(kCompileLimitMs);
}

void ProgramCheck::compiled()
{
    m_limit->stop();
    const QByteArray messages = m_process->readAll().left(kOutputLimit);
    const bool ok = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    m_process.release()->deleteLater();  // still inside its own signal
    if (m_stopped == Stop::Time) {
        finish(QStringLiteral("Компилирането продължи твърде дълго и беше спряно."));
        return;
    }
    if (!ok) {
        // The student's file is "main.cpp": the temporary folder means nothing to them.
        QString text = QString::fromUtf8(messages).replace(m_dir->path() + QLatin1Char('/'), QString());
        finish(kCompileError + QLatin1Char('\n') + text.split(QLatin1Char('\n')).mid(0, kMessageLines).join(QLatin1Char('\n')).trimmed());
        return;
    }
    m_process = newProcess(true);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &ProgramCheck::readOutput);
    connect(m_process.get(), &QProcess::finished, this, &ProgramCheck::ran);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(kCrashed);
    });
    m_programStarted = true;
    const platform::SandboxedCommand run =
        platform::sandboxed(m_dir->filePath(QStringLiteral("program")), {}, m_dir->path());
    m_process->start(run.program, run.arguments);
    m_process->write((m_example.input + QLatin1Char('\n')).toUtf8());
    m_process->closeWriteChannel();
    m_limit->start(kRunLimitMs);
}

void ProgramCheck::readOutput()
{
    m_output += m_process->readAllStandardOutput();
    if (m_output.size() > kOutputLimit && m_stopped == Stop::None) {
        m_stopped = Stop::Output;
        killGroup();
    }
}

void ProgramCheck::ran()
{
    m_limit->stop();
    if (m_stopped == Stop::None)
        m_output += m_process->readAllStandardOutput();
    QProcess::ExitStatus status = m_process->exitStatus();
    int code = m_process->exitCode();
    if (const int signal = platform::sandboxedSignal(code); status == QProcess::NormalExit && signal != 0) {
        status = QProcess::CrashExit;  // the sandbox passes a crash on as 128 + the signal
        code = signal;
    }
    m_process.release()->deleteLater();
    if (m_stopped == Stop::Time)
        return finish(kTooLong);
    if (m_stopped == Stop::Output || m_output.size() > kOutputLimit)
        return finish(kTooMuchOutput);
    if (status == QProcess::CrashExit)
        return finish(kCrashed + QStringLiteral("\nПричина: ") + platform::crashCause(code) + QLatin1Char('.'));
    if (code != 0)
        return finish(kCrashed + QStringLiteral("\nКодът на завършване е %1 (вместо 0).").arg(code));
    const QString printed = comparable(QString::fromUtf8(m_output));
    const QString expected = comparable(m_example.expected);
    if (printed == expected)
        return finish(kCorrect);
    finish(kWrongOutput + QStringLiteral("\nОчакван изход:\n") + expected + QStringLiteral("\nИзведено от програмата:\n")
           + printed);
}

void ProgramCheck::timeUp()
{
    if (!m_process)
        return;
    m_stopped = Stop::Time;
    killGroup();
}

void ProgramCheck::killGroup()
{
    if (!m_process)
        return;
    platform::killChildTree(*m_process);  // the program and everything it started
}

void ProgramCheck::finish(const QString &verdict)
{
    m_limit->stop();
    if (m_process)
        m_process.release()->deleteLater();
    m_dir.reset();  // removes the folder and the program
    const platform::SandboxStatus sandbox = platform::sandboxStatus();
    emit finished(sandbox.available
                      ? verdict
                      : QStringLiteral("Програмата е изпълнена без изолация: %1.\n").arg(sandbox.reason) + verdict);
}

void ProgramCheck::stop()
{
    m_limit->stop();
    if (m_process) {
        m_process->disconnect(this);
        killGroup();
        m_process->waitForFinished(5000);  // reaps it: nothing is left behind
        m_process.reset();
    }
    m_dir.reset();
}

} // namespace tasks
