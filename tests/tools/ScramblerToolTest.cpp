// dalp-scramble on the delivered lesson and on lessons it must refuse.
//
// DALP_SCRAMBLE_TOOL names the built tool, LESSON_DIR the delivered lesson
// (both string literals).
#include "content/LessonPackage.h"
#include "content/Numbers.h"
#include "tasks/Scrambler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The delivered lesson; tests only read it, and each one copies what it changes into its own
// temporary folder.
const QString kLesson = QStringLiteral(LESSON_DIR);

struct ToolRun
{
    // −1 stands for a run that did not end normally, so it never equals the 0, 1 or 2 that the
    // tests expect.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Waits with no timeout (−1), so a slow scramble is never cut off. The exit code is used only on a
// normal exit, and both streams are read as UTF-8 after the process ends.
ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(DALP_SCRAMBLE_TOOL), arguments);
    tool.waitForFinished(-1);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

// Every file under `folder`, by its path relative to it, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // Hidden files are included and subfolders are walked, but only files are listed, so empty
    // folders never show up in a comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // The open result is not checked; a file that cannot be opened gives empty bytes.
        file.open(QIODevice::ReadOnly);
        // Keys are relative paths with '/', such as "Dalp_Zad/Uslowie_L.1.list"; QMap keeps them
        // sorted, so keys() lists from two folders compare directly.
        files.insert(root.relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// Returns false at the first file that cannot be opened or is written short; files written before
// it stay on disk.
bool writeFiles(const QString &folder, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        // The mkpath result is not checked: a missing folder shows up as a failed open below.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

bool isScrambledTaskFile(const QString &relativePath)
{
    // Matches task numbers from 1 with no leading zero: "Uslowie_L.1.list" and "Uslowie_L.12.list"
    // match, "Uslowie_L.0.list" and "Uslowie_L.01.list" do not, so list 0 must be copied
    // unchanged.
    static const QRegularExpression pattern(QStringLiteral("^Dalp_Zad/Uslowie_L\\.([1-9]\\d*)\\.list$"));
    return pattern.match(relativePath).hasMatch();
}

std::string str(const QString &s)
{
    return s.toStdString();
}

class ScrambleTool : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, removed when the fixture is destroyed.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(ScrambleTool, TheScrambledCopyUnscramblesToTheDeliveredTasks)
{
    const QString target = dir.filePath(QStringLiteral("scrambled"));
    // The target does not exist yet; the tool creates it.
    const ToolRun run = runTool({kLesson, target});
    ASSERT_EQ(run.exitCode, 0) << str(run.errors);
    // What the tool says to do next must include the settings line "flag.31 = 1".
    EXPECT_TRUE(run.output.contains(QStringLiteral("flag.31 = 1"))) << str(run.output);

    const content::PackageLoad original = content::loadLessonPackage(kLesson);
    const content::PackageLoad copy = content::loadLessonPackage(target);
    ASSERT_TRUE(original.problems.isEmpty());
    ASSERT_TRUE(copy.problems.isEmpty()) << str(copy.problems.join(QLatin1Char('\n')));

    static const QRegularExpression lowerHex(QStringLiteral("^[0-9a-f]*$"));
    // Item 0 does not count, so count − 1 is the number of tasks, numbered from 1.
    const int tasks = original.content.list(u"Uslowie_L", 0).count() - 1;
    ASSERT_GT(tasks, 0);
    for (int k = 1; k <= tasks; ++k) {
        SCOPED_TRACE(QStringLiteral("task %1").arg(k).toStdString());
        const QStringList plain = original.content.list(u"Uslowie_L", k).items();
        const QStringList scrambled = copy.content.list(u"Uslowie_L", k).items();
        ASSERT_EQ(scrambled.size(), plain.size());
        // The hint moves: item 0 is emptied and item 1 holds the scrambled hint, which must
        // unscramble to the plain item 0.
        EXPECT_EQ(scrambled[0], QString()) << "the plain hint is emptied";
        EXPECT_EQ(tasks::unscrambleLine(scrambled[1]), plain[0]);

        // Item k of Redowe_L list 1 starts with the index of task k's first condition line; it
        // must be at least 2 because items 0 and 1 hold the hint. Items from 2 up to that index
        // stay plain.
        const int first = int(content::leadingNumber(original.content.list(u"Redowe_L", 1).item(k)));
        ASSERT_GE(first, 2);
        for (int i = 2; i < first; ++i)
            EXPECT_EQ(scrambled[i], plain[i]) << "item " << i << " is no condition line";
        for (int i = first; i < plain.size(); ++i) {
            EXPECT_EQ(tasks::unscrambleLine(scrambled[i]), plain[i]) << "item " << i;
            // Scrambled lines hold only lowercase hex, stay empty where the plain line is empty,
            // and differ from it otherwise.
            EXPECT_TRUE(lowerHex.match(scrambled[i]).hasMatch()) << "item " << i << ": " << str(scrambled[i]);
            EXPECT_EQ(scrambled[i].isEmpty(), plain[i].isEmpty()) << "item " << i;
            if (!plain[i].isEmpty())
                EXPECT_NE(scrambled[i], plain[i]) << "item " << i;
        }
    }
}

// The tool scrambles any lesson: what it says to do next names the copied
// lesson's own settings and configuration file.
TEST_F(ScrambleTool, TheNextStepNamesTheFilesOfTheCopiedLesson)
{
    QMap<QString, QByteArray> files = filesUnder(kLesson);
    QByteArray &codeList = files[QStringLiteral("Dalp_Gra/Spi_GR.2.list")];
    // Replaces the first line of Spi_GR.2.list, the lesson code, with "CIK" and keeps the rest, so
    // the copy is a lesson with a code of its own.
    codeList = "CIK" + codeList.mid(codeList.indexOf('\n'));
    const QString source = dir.filePath(QStringLiteral("cikli"));
    ASSERT_TRUE(writeFiles(source, files));

    const ToolRun run = runTool({source, dir.filePath(QStringLiteral("scrambled"))});
    ASSERT_EQ(run.exitCode, 0) << str(run.errors);
    EXPECT_TRUE(run.output.contains(QStringLiteral("(CIK.settings)"))) << str(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("CIK.UFG"))) << str(run.output);
    // "UKO" is the delivered lesson's code, so the advice must not fall back on it.
    EXPECT_FALSE(run.output.contains(QStringLiteral("UKO"))) << str(run.output);
}

TEST_F(ScrambleTool, TheOtherFilesAreCopiedAsTheyAre)
{
    const QString target = dir.filePath(QStringLiteral("scrambled"));
    ASSERT_EQ(runTool({kLesson, target}).exitCode, 0);

    const QMap<QString, QByteArray> original = filesUnder(kLesson);
    const QMap<QString, QByteArray> copy = filesUnder(target);
    EXPECT_EQ(copy.keys(), original.keys());
    int scrambledFiles = 0;
    for (auto it = original.cbegin(); it != original.cend(); ++it) {
        // Only numbered task files change; every other file must be byte-identical. The counter
        // makes sure that at least one file matched, so the test cannot pass without checking a
        // task file.
        if (isScrambledTaskFile(it.key())) {
            ++scrambledFiles;
            EXPECT_NE(copy.value(it.key()), it.value()) << str(it.key());
        } else {
            EXPECT_EQ(copy.value(it.key()), it.value()) << str(it.key());
        }
    }
    EXPECT_GT(scrambledFiles, 0);
}

TEST_F(ScrambleTool, TheSameLessonGivesTheSameCopyAlsoIntoAnEmptyFolder)
{
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    // The second target exists and is empty, unlike the first, so the tool must accept both and
    // write the same bytes to each.
    ASSERT_TRUE(QDir().mkdir(second));
    ASSERT_EQ(runTool({kLesson, first}).exitCode, 0);
    ASSERT_EQ(runTool({kLesson, second}).exitCode, 0);
    const QMap<QString, QByteArray> files = filesUnder(first);
    EXPECT_FALSE(files.isEmpty());
    EXPECT_TRUE(files == filesUnder(second));
    // Nothing else may appear beside the two targets, such as a temporary folder left over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

struct RefusedCase
{
    // Also used as the test name, so it must hold only identifier characters.
    const char *name;
    // Changes the files of the delivered lesson.
    void (*breakLesson)(QMap<QString, QByteArray> &);
    QStringList messages;  // parts of the error message
};

// Makes gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScrambleToolRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

// A refused lesson leaves nothing behind: no target and no half-written folder.
TEST_P(ScrambleToolRefuses, ALessonItCannotScramble)
{
    // Its own temporary folder, since this suite has no fixture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QMap<QString, QByteArray> files = filesUnder(kLesson);
    GetParam().breakLesson(files);
    const QString source = dir.filePath(QStringLiteral("source"));
    ASSERT_TRUE(writeFiles(source, files));
    const QString output = dir.filePath(QStringLiteral("output"));
    // The target lies inside an existing empty folder, so anything the tool leaves there makes the
    // emptiness check below fail.
    ASSERT_TRUE(QDir().mkdir(output));

    const ToolRun run = runTool({source, output + QStringLiteral("/scrambled")});
    // 1 is for a refused lesson; wrong arguments give 2.
    EXPECT_EQ(run.exitCode, 1);
    for (const QString &message : GetParam().messages)
        EXPECT_TRUE(run.errors.contains(message)) << str(message) << " not in:\n" << str(run.errors);
    EXPECT_TRUE(QDir(output).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

const RefusedCase kRefused[] = {
    {"CharactersOutsideWindows1251",
     [](QMap<QString, QByteArray> &files) {
         // The hint (line 1) and the first condition line (line 3) of task 1.
         QList<QByteArray> lines = files[QStringLiteral("Dalp_Zad/Uslowie_L.1.list")].split('\n');
         lines[0] = "Упътване²";
         lines[2] = "при a ≠ 0";
         files[QStringLiteral("Dalp_Zad/Uslowie_L.1.list")] = lines.join('\n');
     },
     {QStringLiteral("Dalp_Zad/Uslowie_L.1.list, ред 3: знакът „≠“"),
      QStringLiteral("Dalp_Zad/Uslowie_L.1.list, ред 1: знакът „²“"), QStringLiteral("нищо не е записано")}},
    {"AFileThePlayerDoesNotKnow",
     [](QMap<QString, QByteArray> &files) { files.insert(QStringLiteral("Dalp_Zad/Notes.1.list"), "бележки\n"); },
     {QStringLiteral("Dalp_Zad/Notes.1.list")}},
    {"NoConditionLineNumber",
     [](QMap<QString, QByteArray> &files) {
         QByteArray &lines = files[QStringLiteral("Dalp_Zad/Redowe_L.1.list")];
         lines = lines.left(lines.indexOf('\n') + 1);
     },
     {QStringLiteral("Dalp_Zad/Redowe_L.1.list, ред 2: за задача 1 ")}},
};

INSTANTIATE_TEST_SUITE_P(Lessons, ScrambleToolRefuses, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(ScrambleTool, RefusesAFolderThatIsNotEmptyAndKeepsIt)
{
    const QString target = dir.filePath(QStringLiteral("busy"));
    ASSERT_TRUE(QDir().mkdir(target));
    // A file already in the target, whose name and content must both survive the refusal.
    QFile kept(target + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("keep");
    kept.close();

    const ToolRun run = runTool({kLesson, target});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("не е празна папка"))) << str(run.errors);
    const QMap<QString, QByteArray> left = filesUnder(target);
    EXPECT_EQ(left.keys(), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(left.value(QStringLiteral("notes.txt")), QByteArray("keep"));
}

TEST_F(ScrambleTool, WrongArgumentsShowTheUsage)
{
    // No argument, one argument and three arguments all give exit code 2; the tool needs exactly a
    // source and a target.
    for (const QStringList &arguments : {QStringList{}, QStringList{kLesson}, QStringList{kLesson, "a", "b"}}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Употреба"))) << str(run.errors);
    }
}

} // namespace
