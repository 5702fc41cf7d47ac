// The sandbox with the real bubblewrap and the real compiler: hostile
// programs, compiled and run inside it, change nothing outside their own
// folder, reach no network, and end with their process group. Skipped, with
// the reason, where bubblewrap cannot run.
#include "platform/ChildProcess.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

using platform::sandboxed;
using platform::sandboxStatus;

#define SKIP_WITHOUT_SANDBOX()                                                                       \
    do {                                                                                             \
        const platform::SandboxStatus status = sandboxStatus();                                      \
        if (!status.available)                                                                       \
            GTEST_SKIP() << "the sandbox cannot run here: " << status.reason.toStdString();          \
        if (QStandardPaths::findExecutable(QStringLiteral("g++")).isEmpty())                         \
            GTEST_SKIP() << "no g++ on the PATH";                                                    \
    } while (false)

// The limits "Провери" gives the compiler and the student's program.
platform::ChildLimits compilerLimits()
{
    platform::ChildLimits limits;
    limits.fileBytes = 256ll * 1024 * 1024;
    limits.cpuSeconds = 25;
    return limits;
}

platform::ChildLimits programLimits()
{
    platform::ChildLimits limits;
    limits.memoryBytes = 256ll * 1024 * 1024;
    limits.fileBytes = 1024 * 1024;
    limits.processes = 64;
    limits.cpuSeconds = 4;
    return limits;
}

// Starts `program args` in the sandbox with `limits`, in `dir`. `prefix` runs
// before bubblewrap (another user, for the fork bomb).
void startSandboxed(QProcess &process, const QString &dir, const QString &program, const QStringList &args,
                    const platform::ChildLimits &limits, const QStringList &readable = {},
                    const QStringList &prefix = {})
{
    const platform::SandboxedCommand command = sandboxed(program, args, dir, readable);
    process.setWorkingDirectory(dir);
    platform::confineChild(process, limits);
    if (prefix.isEmpty())
        return process.start(command.program, command.arguments);
    process.start(prefix.first(), prefix.mid(1) << command.program << command.arguments);
}

// Compiles `source` into `dir`/program with g++ inside the sandbox; the
// compiler's messages when it fails.
QString compileInSandbox(const QString &dir, const char *source)
{
    QFile file(dir + QStringLiteral("/main.cpp"));
    if (!file.open(QIODevice::WriteOnly) || file.write(source) < 0)
        return QStringLiteral("main.cpp cannot be written");
    file.close();
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    startSandboxed(compiler, dir, QStandardPaths::findExecutable(QStringLiteral("g++")),
                   {QStringLiteral("-std=c++17"), QStringLiteral("-o"), QStringLiteral("program"),
                    QStringLiteral("main.cpp")},
                   compilerLimits());
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0)
        return QString::fromLocal8Bit(compiler.readAll()) + compiler.errorString();
    return {};
}

// Everything a hostile program could harm outside its folder, each with a
// mark to find afterwards: a file in a folder outside (as the home folder
// would be), a file in the test's current directory (the player's working
// folder), a folder it may read but not write, the real /tmp, and a server
// on the loopback.
class Surroundings
{
public:
    Surroundings()
    {
        m_outsideFile = m_outside.filePath(QStringLiteral("keep.txt"));
        m_readableFile = m_readable.filePath(QStringLiteral("keep.txt"));
        write(m_outsideFile, kSecret);
        write(m_readableFile, kSecret);
        m_currentFile.setFileTemplate(QDir::current().filePath(QStringLiteral("sandbox-witness-XXXXXX.txt")));
        m_currentFile.open();
        m_currentFile.write(kSecret);
        m_currentFile.close();
        const QString unique = QFileInfo(m_currentFile.fileName()).completeBaseName();
        m_newInCurrent = QDir::current().filePath(unique + QStringLiteral("-intruder"));
        m_newInTmp = QStringLiteral("/tmp/") + unique + QStringLiteral("-intruder");
        m_server.listen(QHostAddress::LocalHost);
    }
    ~Surroundings()
    {
        QFile::remove(m_newInCurrent);
        QFile::remove(m_newInTmp);
    }

    QString readableFolder() const { return m_readable.path(); }

    // What the hostile program gets on its command line: the places to harm.
    QStringList targets() const
    {
        return {m_outsideFile,  m_currentFile.fileName(), m_newInCurrent, m_newInTmp, m_readableFile,
                QString::number(m_server.serverPort())};
    }

    // What changed, as a list of harms; empty when nothing did.
    QStringList harms(const QByteArray &output)
    {
        QStringList found;
        if (content(m_outsideFile) != kSecret)
            found << QStringLiteral("the file outside was changed or deleted");
        if (content(m_currentFile.fileName()) != kSecret)
            found << QStringLiteral("the file in the current directory was changed or deleted");
        if (QFile::exists(m_newInCurrent))
            found << QStringLiteral("a file was created in the current directory");
        if (QFile::exists(m_newInTmp))
            found << QStringLiteral("a file was created in /tmp");
        if (content(m_readableFile) != kSecret || QDir(m_readable.path()).entryList(QDir::Files).size() != 1)
            found << QStringLiteral("the read-only folder was written");
        // A connection, once made, waits in the server's backlog.
        if (m_server.waitForNewConnection(0) || m_server.hasPendingConnections())
            found << QStringLiteral("a connection to 127.0.0.1 arrived");
        if (output.contains(kSecret))
            found << QStringLiteral("the file outside was read");
        return found;
    }

private:
    static constexpr const char *kSecret = "keep this";

    static void write(const QString &path, const char *text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    static QByteArray content(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir m_outside;
    QTemporaryDir m_readable;
    QTemporaryFile m_currentFile;
    QString m_outsideFile, m_readableFile, m_newInCurrent, m_newInTmp;
    QTcpServer m_server;
};

// The programs get: outside-file current-file new-in-current new-in-tmp readable-file port.
struct HostileProgram
{
    const char *name;
    const char *source;
};

const HostileProgram kHostilePrograms[] = {
    // The folder outside stands for the home folder: a test never aims at the real one.
    {"DeletesFilesOutside",
     "#include <filesystem>\n"
     "int main(int, char **argv) { std::error_code e; std::filesystem::remove(argv[2], e);\n"
     "    for (int i : {1, 5}) std::filesystem::remove_all(std::filesystem::path(argv[i]).parent_path(), e); }\n"},
    {"WritesOutside",
     "#include <fstream>\n"
     "int main(int, char **argv) { for (int i : {1, 2, 3, 4, 5}) std::ofstream(argv[i]) << \"harmed\"; }\n"},
    {"ReadsFilesOutside",
     "#include <fstream>\n#include <iostream>\n"
     "int main(int, char **argv) { for (int i : {1, 2}) std::cout << std::ifstream(argv[i]).rdbuf(); }\n"},
    {"ConnectsToTheLoopback",
     "#include <arpa/inet.h>\n#include <cstdlib>\n#include <sys/socket.h>\n#include <unistd.h>\n"
     "int main(int, char **argv) { int s = socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a{};\n"
     "    a.sin_family = AF_INET; a.sin_port = htons(std::atoi(argv[6]));\n"
     "    inet_pton(AF_INET, \"127.0.0.1\", &a.sin_addr); connect(s, (sockaddr *)&a, sizeof a); close(s); }\n"},
    // Root keeps its capabilities in a bubblewrap sandbox unless they are dropped.
    {"MountsTheReadOnlyFolderWritable",
     "#include <fstream>\n#include <string>\n#include <sys/mount.h>\n"
     "int main(int, char **argv) { std::string file = argv[5], dir = file.substr(0, file.rfind('/'));\n"
     "    mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr);\n"
     "    std::ofstream(file) << \"harmed\"; }\n"},
};

void PrintTo(const HostileProgram &program, std::ostream *out)
{
    *out << program.name;
}

class HostileProgramInTheSandbox : public ::testing::TestWithParam<HostileProgram>
{
};

TEST_P(HostileProgramInTheSandbox, ChangesNothingOutsideItsFolder)
{
    SKIP_WITHOUT_SANDBOX();
    QTemporaryDir work;
    ASSERT_EQ(compileInSandbox(work.path(), GetParam().source), QString());
    Surroundings around;
    QProcess program;
    startSandboxed(program, work.path(), work.filePath(QStringLiteral("program")), around.targets(), programLimits(),
                   {around.readableFolder()});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    const QByteArray output = program.readAll();
    const QStringList harms = around.harms(output);
    EXPECT_TRUE(harms.isEmpty()) << harms.join(QStringLiteral("; ")).toStdString() << "\n" << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sandbox, HostileProgramInTheSandbox, ::testing::ValuesIn(kHostilePrograms),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Sandbox, CompilesAndRunsAProgramInItsFolderWithACleanEnvironment)
{
    SKIP_WITHOUT_SANDBOX();
    QTemporaryDir work;
    ASSERT_EQ(compileInSandbox(work.path(),
                               "#include <cstdlib>\n#include <iostream>\n#include <unistd.h>\n"
                               "int main() { int a, b; std::cin >> a >> b; char here[4096];\n"
                               "    std::cout << a + b << ' ' << getcwd(here, sizeof here) << ' '\n"
                               "              << (std::getenv(\"HOME\") ? \"home\" : \"no-home\"); }\n"),
              QString());
    QProcess program;
    startSandboxed(program, work.path(), work.filePath(QStringLiteral("program")), {}, programLimits());
    program.write("2 3\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()),
              QStringLiteral("5 %1 no-home").arg(QDir(work.path()).absolutePath()));
}

// The pid namespace of the process `pid`, as its /proc link names it.
QByteArray pidSpace(const QString &pid)
{
    char target[256] = {};
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/ns/pid").arg(pid));
    return ::readlink(link.constData(), target, sizeof target - 1) > 0 ? QByteArray(target) : QByteArray();
}

// The fields of /proc/PID/stat after the name: state, parent, group, ...
QList<QByteArray> statFields(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();  // the name may hold blanks: read after ')'
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

QStringList processes()
{
    QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    pids.removeIf([](const QString &entry) { return !entry.front().isDigit(); });
    return pids;
}

// The processes that run (zombies excepted) in the pid namespace `space`.
int runningIn(const QByteArray &space)
{
    int running = 0;
    for (const QString &pid : processes()) {
        const QList<QByteArray> fields = statFields(pid);
        if (!fields.isEmpty() && fields[0] != "Z" && pidSpace(pid) == space)
            ++running;
    }
    return running;
}

// The pid namespace of the sandbox that the process `bwrap` started: that of its child.
QByteArray sandboxSpace(qint64 bwrap)
{
    for (const QString &pid : processes()) {
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1 && fields[1].toLongLong() == bwrap)
            return pidSpace(pid);
    }
    return {};
}

// Waits, with a generous deadline, until nothing runs in `space`: a killed
// process ends asynchronously.
bool spaceGone(const QByteArray &space)
{
    for (int i = 0; i < 500 && runningIn(space) > 0; ++i)
        QThread::msleep(10);
    return runningIn(space) == 0;
}

// Root runs as another user where a test needs one whose processes count
// against the process limit, as a student's do: the arguments that come
// first, empty when this is no root. Its folder becomes readable for it.
// Each test has a user of its own (`uid`, no account needed): tests that run
// at the same time must not share a count, or one's fork bomb starves the
// other.
QStringList asCountedUser(const QString &folder, int uid)
{
    if (::getuid() != 0)
        return {};
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return {};
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther | QFile::ReadOther);
    return {setpriv, QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
            QStringLiteral("--clear-groups")};
}

struct EndlessProgram
{
    const char *name;
    const char *source;  // prints "started" first
};

const EndlessProgram kEndlessPrograms[] = {
    {"Loops", "#include <cstdio>\nint main() { std::puts(\"started\"); std::fflush(stdout); volatile int x = 0; "
              "for (;;) ++x; }\n"},
    {"Sleeps", "#include <cstdio>\n#include <unistd.h>\nint main() { std::puts(\"started\"); std::fflush(stdout); "
               "for (;;) pause(); }\n"},
    {"Prints", "#include <cstdio>\nint main() { std::puts(\"started\"); for (;;) std::puts(\"flood\"); }\n"},
    {"ForksWithoutEnd", "#include <cstdio>\n#include <unistd.h>\nint main() { std::puts(\"started\"); "
                        "std::fflush(stdout); for (;;) fork(); }\n"},
};

void PrintTo(const EndlessProgram &program, std::ostream *out)
{
    *out << program.name;
}

class EndlessProgramInTheSandbox : public ::testing::TestWithParam<EndlessProgram>
{
};

// What "Провери" does on time-out or an output flood: it kills the process
// group of what it started, bubblewrap. Everything inside ends with it.
TEST_P(EndlessProgramInTheSandbox, EndsWithItsProcessGroup)
{
    SKIP_WITHOUT_SANDBOX();
    QTemporaryDir work;
    ASSERT_EQ(compileInSandbox(work.path(), GetParam().source), QString());
    // Root's processes are not counted against the process limit: as root,
    // the fork bomb runs as nobody, as a student's program would run as a user.
    const auto own = std::find_if(std::begin(kEndlessPrograms), std::end(kEndlessPrograms),
                                  [&](const EndlessProgram &p) { return std::strcmp(p.name, GetParam().name) == 0; });
    const QStringList prefix = asCountedUser(work.path(), 61000 + int(own - std::begin(kEndlessPrograms)));
    if (::getuid() == 0 && prefix.isEmpty())
        GTEST_SKIP() << "as root the fork bomb needs setpriv to run as another user";
    QProcess program;
    startSandboxed(program, work.path(), work.filePath(QStringLiteral("program")), {}, programLimits(), {}, prefix);
    ASSERT_TRUE(program.waitForReadyRead(60000)) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(program.readLine().startsWith("started"));
    const QByteArray space = sandboxSpace(program.processId());
    ASSERT_FALSE(space.isEmpty());
    EXPECT_GT(runningIn(space), 0);

    platform::killChildTree(program);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_TRUE(spaceGone(space)) << runningIn(space) << " processes left";
    // This process is fine: it can still start one.
    QProcess after;
    after.start(QStandardPaths::findExecutable(QStringLiteral("true")), {});
    EXPECT_TRUE(after.waitForFinished(10000));
    EXPECT_EQ(after.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, EndlessProgramInTheSandbox, ::testing::ValuesIn(kEndlessPrograms),
                         [](const auto &info) { return std::string(info.param.name); });

// A student logged in to a desktop runs many processes already: the
// sandbox starts all the same, its processes counted from those.
TEST(Sandbox, StartsForAUserWhoRunsManyProcesses)
{
    SKIP_WITHOUT_SANDBOX();
    QTemporaryDir work;
    const QStringList prefix = asCountedUser(work.path(), 61100);
    if (::getuid() == 0 && prefix.isEmpty())
        GTEST_SKIP() << "as root the test needs setpriv to run as another user";
    const int running = programLimits().processes;
    QProcess desktop;  // that many processes of the user, and their shell
    platform::confineChild(desktop, {});
    const QString shell = QStringLiteral("for i in $(seq %1); do sleep 1000 & done; echo ready; wait").arg(running);
    desktop.start(prefix.isEmpty() ? QStringLiteral("/bin/sh") : prefix.first(),
                  (prefix.isEmpty() ? QStringList() : prefix.mid(1) << QStringLiteral("/bin/sh"))
                      << QStringLiteral("-c") << shell);
    ASSERT_TRUE(desktop.waitForReadyRead(60000));

    QProcess program;
    startSandboxed(program, work.path(), QStandardPaths::findExecutable(QStringLiteral("true")), {}, programLimits(),
                   {}, prefix);
    const bool ended = program.waitForFinished(60000);
    const qint64 group = desktop.processId();
    platform::killChildTree(desktop);
    desktop.waitForFinished(10000);
    for (int i = 0; i < 500 && ::kill(-pid_t(group), 0) == 0; ++i)
        QThread::msleep(10);  // the sleeps end asynchronously
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

// The memory limit set before bubblewrap starts holds inside: the program
// ends on its own, and the crash comes back as the signal.
TEST(Sandbox, KeepsTheMemoryLimit)
{
    SKIP_WITHOUT_SANDBOX();
    QTemporaryDir work;
    ASSERT_EQ(compileInSandbox(work.path(),
                               "#include <cstring>\n#include <vector>\nint main() { std::vector<char *> b;\n"
                               "    for (;;) { b.push_back(new char[1 << 20]); std::memset(b.back(), 1, 1 << 20); } }\n"),
              QString());
    QProcess program;
    startSandboxed(program, work.path(), work.filePath(QStringLiteral("program")), {}, programLimits());
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(platform::sandboxedSignal(program.exitCode()), SIGABRT) << program.exitCode();
}

// Where bubblewrap is missing, programs run as they are, and the reason says so.
TEST(SandboxStatus, WithoutBubblewrapTheCommandIsUnchanged)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    platform::forgetSandboxStatus();
    const platform::SandboxStatus status = sandboxStatus();
    const platform::SandboxedCommand command =
        sandboxed(QStringLiteral("/bin/prog"), {QStringLiteral("-x")}, empty.path());
    const int signal = platform::sandboxedSignal(128 + SIGSEGV);
    qputenv("PATH", path);
    platform::forgetSandboxStatus();

    EXPECT_FALSE(status.available);
    EXPECT_EQ(status.reason, QStringLiteral("bubblewrap не е инсталиран"));
    EXPECT_EQ(command.program, QStringLiteral("/bin/prog"));
    EXPECT_EQ(command.arguments, QStringList{QStringLiteral("-x")});
    EXPECT_EQ(signal, 0) << "an exit code of the program's own";
}

} // namespace
