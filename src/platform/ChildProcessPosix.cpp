// Child programs on POSIX systems: a process group of their own, resource
// limits set in the child before exec, and signals as the crash causes.
#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

void setLimit(int resource, qint64 value)
{
    if (value <= 0)
        return;
    const rlimit limit{rlim_t(value), rlim_t(value)};
    ::setrlimit(resource, &limit);
}

// The tasks (threads included) of this process's real user now: what the
// system's process limit counts. A desktop session runs many, and the sandbox
// needs a few more before the program starts.
int userTasks()
{
    const QByteArray uid = "Uid:\t" + QByteArray::number(::getuid()) + '\t';
    int tasks = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/") + entry + QStringLiteral("/status"));
        if (!entry.front().isDigit() || !status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        if (!text.contains("\n" + uid))
            continue;
        const qsizetype threads = text.indexOf("\nThreads:\t");
        tasks += threads < 0 ? 1 : text.mid(threads + 10, text.indexOf('\n', threads + 1) - threads - 10).toInt();
    }
    return tasks;
}

} // namespace

void confineChild(QProcess &process, const ChildLimits &limits)
{
    ChildLimits adjusted = limits;
    if (limits.processes > 0)
        adjusted.processes += userTasks();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([limits = adjusted] {
        ::setpgid(0, 0);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        setLimit(RLIMIT_AS, limits.memoryBytes);
        setLimit(RLIMIT_FSIZE, limits.fileBytes);
        setLimit(RLIMIT_NPROC, limits.processes);
        setLimit(RLIMIT_CPU, limits.cpuSeconds);
    });
}

void killChildTree(QProcess &process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);  // the group: the child and everything it started
    process.kill();
}

QString crashCause(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return QStringLiteral("неразрешен достъп до паметта");
    case SIGABRT: return QStringLiteral("програмата се прекрати сама (abort), например при изчерпана памет");
    case SIGFPE: return QStringLiteral("аритметична грешка, например деление на нула");
    case SIGKILL: return QStringLiteral("програмата беше прекратена принудително");
    case SIGBUS: return QStringLiteral("грешка при достъп до паметта");
    case SIGXCPU: return QStringLiteral("изчерпано процесорно време");
    case SIGXFSZ: return QStringLiteral("твърде голям файл");
    default: return QStringLiteral("сигнал %1").arg(signalNumber);
    }
}

} // namespace platform
