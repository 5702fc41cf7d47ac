// The sandbox on Linux: bubblewrap, which needs user namespaces (or root).
#include "Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace platform {

namespace {

constexpr int kProbeLimitMs = 10000;
constexpr int kLastSignal = 64;

// The system folders the compiler and the C++ runtime need. Where one of
// them is a link (/bin -> usr/bin on a merged /usr), the link is made again.
const char *const kSystemFolders[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
// From /etc only what finds the libraries and the compilers' names.
const char *const kSystemFiles[] = {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.conf.d", "/etc/alternatives"};
// The environment inside, besides PATH: the language of the compiler's messages.
const char *const kKeptVariables[] = {"LANG", "LC_ALL"};

struct Probe
{
    SandboxStatus status;
    QString bwrap;
};

QMutex probeMutex;
std::optional<Probe> probed;

void bindSystem(QStringList &args)
{
    for (const char *folder : kSystemFolders) {
        const QString path = QString::fromLatin1(folder);
        const QFileInfo info(path);
        if (info.isSymLink())
            args << QStringLiteral("--symlink") << info.symLinkTarget() << path;
        else if (info.isDir())
            args << QStringLiteral("--ro-bind") << path << path;
    }
    for (const char *file : kSystemFiles)
        args << QStringLiteral("--ro-bind-try") << QString::fromLatin1(file) << QString::fromLatin1(file);
}

void setEnvironment(QStringList &args)
{
    args << QStringLiteral("--clearenv") << QStringLiteral("--setenv") << QStringLiteral("PATH")
         << QStringLiteral("/usr/local/bin:/usr/bin:/bin");
    for (const char *name : kKeptVariables) {
        if (qEnvironmentVariableIsSet(name))
            args << QStringLiteral("--setenv") << QString::fromLatin1(name) << qEnvironmentVariable(name);
    }
}

QStringList bwrapArguments(const QString &program, const QStringList &programArgs, const QString &workDir,
                           const QStringList &readable)
{
    // All namespaces new (the network one holds only an unconnected
    // loopback); no capabilities, which root would otherwise keep and use
    // to mount the read-only folders writable again.
    QStringList args{QStringLiteral("--unshare-all"), QStringLiteral("--cap-drop"), QStringLiteral("ALL"),
                     QStringLiteral("--die-with-parent"), QStringLiteral("--new-session")};
    bindSystem(args);
    args << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev") << QStringLiteral("/dev")
         << QStringLiteral("--tmpfs") << QStringLiteral("/tmp");
    // After the private /tmp, which would hide a folder of the real one.
    for (const QString &folder : readable) {
        const QString path = QDir(folder).absolutePath();
        args << QStringLiteral("--ro-bind") << path << path;
    }
    const QString work = QDir(workDir).absolutePath();
    args << QStringLiteral("--bind") << work << work << QStringLiteral("--chdir") << work;
    setEnvironment(args);
    args << QStringLiteral("--") << program << programArgs;
    return args;
}

// The first line bubblewrap wrote, without its "bwrap: " prefix.
QString firstMessage(const QByteArray &errors)
{
    QString line = QString::fromLocal8Bit(errors).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (line.startsWith(QLatin1String("bwrap: ")))
        line = line.mid(7);
    return line;
}

SandboxStatus failureReason(const QByteArray &errors)
{
    const QString message = firstMessage(errors);
    // bwrap's words when the kernel refuses it a user namespace.
    static const char *const refusals[] = {"No permissions to creat", "Creating new namespace failed",
                                           "setting up uid map", "Operation not permitted"};
    for (const char *refusal : refusals) {
        if (message.contains(QLatin1String(refusal), Qt::CaseInsensitive))
            return {false, QStringLiteral("потребителските пространства от имена са изключени (%1)").arg(message)};
    }
    return {false, QStringLiteral("bubblewrap не може да създаде изолирана среда (%1)").arg(message)};
}

Probe probe()
{
    const QString bwrap = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    if (bwrap.isEmpty())
        return {{false, QStringLiteral("bubblewrap не е инсталиран")}, {}};
    const QString trueProgram = QStandardPaths::findExecutable(QStringLiteral("true"));
    QTemporaryDir work;
    if (trueProgram.isEmpty() || !work.isValid())
        return {{false, QStringLiteral("bubblewrap не може да бъде изпробван")}, {}};
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(bwrap, bwrapArguments(trueProgram, {}, work.path(), {}));
    if (!process.waitForFinished(kProbeLimitMs)) {
        process.kill();
        process.waitForFinished();
        return {{false, QStringLiteral("bubblewrap не може да бъде стартиран")}, {}};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {failureReason(process.readAllStandardError()), {}};
    return {{true, {}}, bwrap};
}

Probe probeOnce()
{
    const QMutexLocker lock(&probeMutex);
    if (!probed)
        probed = probe();
    return *probed;
}

} // namespace

SandboxStatus sandboxStatus()
{
    return probeOnce().status;
}

void forgetSandboxStatus()
{
    const QMutexLocker lock(&probeMutex);
    probed.reset();
}

SandboxedCommand sandboxed(const QString &program, const QStringList &args, const QString &workDir,
                           const QStringList &readable)
{
    const Probe found = probeOnce();
    if (!found.status.available)
        return {program, args};
    return {found.bwrap, bwrapArguments(program, args, workDir, readable)};
}

int sandboxedSignal(int exitCode)
{
    if (exitCode <= 128 || exitCode > 128 + kLastSignal || !sandboxStatus().available)
        return 0;
    return exitCode - 128;
}

} // namespace platform
