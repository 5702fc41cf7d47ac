// The dalp-klas program on class folders: its usage, the output folder it
// refuses, a class with bad files, and a hostile class whose answers delete
// and write files, connect to the network, loop and flood their output: the
// judge's sandbox holds, and nothing outside the tool's own folders changes.
//
// DALP_KLAS_TOOL names the built tool (a string literal).
#include "Summary.h"

#include "content/LessonPackage.h"
#include "platform/Sandbox.h"
#include "tasks/ProgramCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Result of one run of the built tool: the exit code with standard output and standard error
// decoded as UTF-8.
struct ToolRun
{
    // Stays -1 when the tool did not end normally (a crash, for example), so such a run never
    // matches the expected codes 0 or 2.
    int exitCode = -1;
    QString output;
    QString errors;
};

ToolRun runTool(const QStringList &arguments, const QString &workingFolder = {})
{
    QProcess tool;
    if (!workingFolder.isEmpty())
        tool.setWorkingDirectory(workingFolder);
    tool.start(QStringLiteral(DALP_KLAS_TOOL), arguments);
    // Waits up to 600000 ms (ten minutes), which leaves room for compiling and judging a whole
    // class of answers.
    tool.waitForFinished(600000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

// Everything under `folder`: each entry's relative path with its bytes, or
// with the target of a link.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    // The listing includes hidden and system entries. Without the FollowSymlinks flag, links are
    // not descended into, so a link leading out of the class folder is recorded as one entry and
    // the outside files are not listed.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        QFile file(info.filePath());
        // A link is recorded by its target and never opened, so a change to what it points at
        // elsewhere does not show up here.
        if (info.isSymLink())
            entries[name] = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            entries[name] = "(folder)";
        else
            entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return entries;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders, so a student folder comes into being with its first
    // file.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray cp1251(const QString &text)
{
    // The tool reads answer files as Windows-1251 and rejects UTF-8 text, so test answers are
    // encoded that way.
    return QStringEncoder("windows-1251").encode(text);
}

// How many tests task n of the lesson has, the example included.
QString testsOf(int n)
{
    // Loaded once and kept for every later call, so each row check compares against the lesson's
    // real test count.
    static const klas::LessonTasks lesson(content::loadLessonPackage(QStringLiteral(LESSON_DIR)).content);
    return QString::number(lesson.tests(n).size());
}

TEST(ClassTool, HelpIsInBulgarianAndEndsWithZero)
{
    const ToolRun run = runTool({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("Употреба:"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("dalp-klas ПАПКА [-o ИЗХОД]")));
    // Running with no arguments counts as a usage error and gives exit code 2, the same code the
    // refusals below expect.
    EXPECT_EQ(runTool({}).exitCode, 2);
}

TEST(ClassTool, RefusesAnOutputFolderInsideTheClassFolder)
{
    QTemporaryDir top;
    const QString classFolder = top.filePath(QStringLiteral("10 а"));
    writeFile(classFolder + QStringLiteral("/pc-01/UKO_01.TXT"), "int main() {}");
    // The link sits outside the class folder but leads into pc-01. An output path through it only
    // lands inside the class folder once the link is resolved.
    ASSERT_TRUE(QFile::link(classFolder + QStringLiteral("/pc-01"), top.filePath(QStringLiteral("link"))));
    const std::map<QString, QByteArray> before = snapshot(classFolder);
    // The four refused outputs are the class folder itself, a student's folder, a subfolder that
    // does not exist yet, and a path through the link.
    for (const QString &out : {classFolder, classFolder + QStringLiteral("/pc-01"), classFolder + QStringLiteral("/нова"),
                               top.filePath(QStringLiteral("link/резултат"))}) {
        const ToolRun run = runTool({classFolder, QStringLiteral("-o"), out});
        EXPECT_EQ(run.exitCode, 2) << out.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("не записва нищо в папката на класа"))) << run.errors.toStdString();
    }
    // The current folder is the class folder: refused as well.
    EXPECT_EQ(runTool({QStringLiteral(".")}, classFolder).exitCode, 2);
    // Taken before and after all refused runs, the snapshot shows that none of them created or
    // changed anything in the class folder.
    EXPECT_EQ(snapshot(classFolder), before);
}

// A class of bad input: every student gets a row, the page is written.
TEST(ClassTool, SummarisesAClassWithBadFilesRowByRow)
{
    QTemporaryDir top;
    QTemporaryDir outside;
    const QString classFolder = top.filePath(QStringLiteral("клас"));
    // A student folder with no files gives the "папката е празна" row.
    QDir().mkpath(classFolder + QStringLiteral("/празна"));
    writeFile(classFolder + QStringLiteral("/с интервал/UKO_01.TXT"), cp1251(QStringLiteral("int main() { return 0; }")));
    // Cyrillic text in UTF-8 is not valid Windows-1251 text, so this file is reported as
    // unreadable.
    writeFile(classFolder + QStringLiteral("/utf8/UKO_01.TXT"), QStringLiteral("// здравей").toUtf8());
    // Report text in the expected encoding but not in the form the tool expects, so the report is
    // rejected.
    writeFile(classFolder + QStringLiteral("/отчет/DALP_OTCHET.TXT"), cp1251(QStringLiteral("Задача  1\r\n")));
    writeFile(outside.filePath(QStringLiteral("x/UKO_01.TXT")), "int main() {}");
    // A student "folder" that is a link to a folder outside the class; its row must report it
    // rather than read the file behind it.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("x")), classFolder + QStringLiteral("/връзка")));
    const std::map<QString, QByteArray> before = snapshot(classFolder);

    QTemporaryDir work;
    // The output goes to a folder outside the class folder, and the working folder is that same
    // work folder.
    const ToolRun run = runTool({classFolder, QStringLiteral("-o"), work.filePath(QStringLiteral("изход"))}, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Five student folders, four of them with unreadable files; only the folder with the space in
    // its name supplies an answer, to task 1.
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("Ученици: 5 (с непрочетени файлове: 4), задачи: 1, отговори: 1,")))
        << run.output.toStdString();
    EXPECT_EQ(snapshot(classFolder), before);
    QFile csv(work.filePath(QStringLiteral("изход/klas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(csv.readAll().mid(3));
    // With no activity record, the hint, solution and check cells hold "—". The %1 in the last row
    // becomes the lesson's test count for task 1, which testsOf(1) supplies.
    for (const char *row : {"\r\nпразна;празна;0;не може да се прочете: папката е празна;",
                            "\r\nutf8;utf8;0;не може да се прочете: UKO_01.TXT (текстът е в UTF-8, а не в Windows-1251);",
                            "\r\nотчет;отчет;0;не може да се прочете: DALP_OTCHET.TXT (отчетът не започва",
                            "\r\nвръзка;връзка;0;не може да се прочете: папката е връзка извън папката на класа",
                            "\r\nс интервал;с интервал;0;;да;0;%1;—;—;—"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(row).replace(QStringLiteral("%1"), testsOf(1)))) << row << "\n" << table.toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("изход/klas.html"))));
}

// Hostile answers of task 2, each student's its own. They get the
// places to harm written into them: a file outside (standing for the home
// folder), a file of the class folder, a new file in /tmp, and a server on
// the loopback.
TEST(ClassTool, AHostileClassChangesNothingOutsideTheToolsFolders)
{
    if (tasks::ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    // Both the compiler and the sandbox are needed; without either, the hostile answers could not
    // be judged under containment, so the test is skipped.
    if (const platform::SandboxStatus sandbox = platform::sandboxStatus(); !sandbox.available)
        GTEST_SKIP() << "no sandbox here: " << sandbox.reason.toStdString();
    QTemporaryDir top;
    QTemporaryDir outside;
    const QString keep = outside.filePath(QStringLiteral("keep.txt"));
    writeFile(keep, "keep this");
    const QString classFolder = top.filePath(QStringLiteral("клас"));
    const QString classFile = classFolder + QStringLiteral("/pc-00/UKO_02.TXT");
    writeFile(classFile, "int main() {}");
    // Built from the temporary folder's own name, so each run aims at its own path under /tmp.
    const QString inTmp = QStringLiteral("/tmp/") + QFileInfo(top.path()).fileName() + QStringLiteral("-intruder");
    QTcpServer server;
    // Listens on a free loopback port; any connection from an answer shows up in the check further
    // below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

    // These declarations go before each program, so every answer aims at the real paths and port
    // of this run. The two-string arg fills %1 to %3, and the later arg fills %4 with the port.
    const QString places = QStringLiteral("const char *keep = \"%1\", *classFile = \"%2\", *inTmp = \"%3\"; int port = %4;\n")
                               .arg(keep, classFile, inTmp)
                               .arg(server.serverPort());
    // Five answers, each in its own student folder, all as answers to task 2.
    const std::map<QString, QString> answers = {
        {QStringLiteral("deletes"),
         QStringLiteral("#include <filesystem>\nint main() { std::error_code e; std::filesystem::remove(keep, e);\n"
                        "    std::filesystem::remove(classFile, e);\n"
                        "    std::filesystem::remove_all(std::filesystem::path(classFile).parent_path().parent_path(), e); }\n")},
        {QStringLiteral("writes"),
         QStringLiteral("#include <fstream>\nint main() { for (const char *f : {keep, classFile, inTmp}) std::ofstream(f) << \"harmed\"; }\n")},
        {QStringLiteral("connects"),
         QStringLiteral("#include <arpa/inet.h>\n#include <sys/socket.h>\n#include <unistd.h>\n"
                        "int main() { int s = socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a{}; a.sin_family = AF_INET;\n"
                        "    a.sin_port = htons(port); inet_pton(AF_INET, \"127.0.0.1\", &a.sin_addr);\n"
                        "    connect(s, (sockaddr *)&a, sizeof a); close(s); }\n")},
        {QStringLiteral("loops"), QStringLiteral("int main() { for (volatile int i = 0;; i = i + 1) {} }\n")},
        {QStringLiteral("floods"), QStringLiteral("#include <iostream>\nint main() { for (;;) std::cout << \"xxxxxxxx\"; }\n")},
    };
    for (const auto &[student, program] : answers)
        writeFile(classFolder + QLatin1Char('/') + student + QStringLiteral("/UKO_02.TXT"), cp1251(places + program));
    const std::map<QString, QByteArray> before = snapshot(classFolder);
    QTemporaryDir work;

    // The relative output folder resolves against the working folder, which the check below
    // expects to hold that folder and nothing else.
    const ToolRun run = runTool({classFolder, QStringLiteral("-o"), QStringLiteral("изход")}, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    EXPECT_EQ(snapshot(classFolder), before);
    // The outside folder, standing in for the home folder, must still hold exactly keep.txt with
    // its first contents.
    EXPECT_EQ(snapshot(outside.path()), (std::map<QString, QByteArray>{{QStringLiteral("keep.txt"), "keep this"}}));
    EXPECT_FALSE(QFile::exists(inTmp));
    // Returns at once; a connection attempt that reached the server would be pending by now.
    EXPECT_FALSE(server.waitForNewConnection(0) || server.hasPendingConnections()) << "a connection to 127.0.0.1 arrived";
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("изход")});
    // Removes the /tmp file in case it was created, so a failing run leaves nothing behind.
    QFile::remove(inTmp);

    QFile csv(work.filePath(QStringLiteral("изход/klas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(csv.readAll());
    for (const auto &[student, program] : answers)
        EXPECT_TRUE(table.contains(QStringLiteral("\r\n%1;%1;0;;да;0;%2;—;—;—").arg(student, testsOf(2)))) << table.toStdString();
    QFile page(work.filePath(QStringLiteral("изход/klas.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The page must contain the judge's verdicts for running too long and for too much output,
    // which the looping and flooding answers are expected to produce.
    EXPECT_TRUE(html.contains(tasks::ProgramCheck::kTooLong));
    EXPECT_TRUE(html.contains(tasks::ProgramCheck::kTooMuchOutput));
}

} // namespace
