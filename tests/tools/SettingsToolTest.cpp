/*
 * Tests the lesson settings library and the built settings tool. The text settings are "key =
 * value" lines that parseSettings turns into LessonSettings, or into an error that names the line
 * and the rule. toConfigFile packs settings into a 600-byte configuration file of six 100-byte
 * records, and fromConfigFile with formatSettings reads such a file back to text, so the
 * round-trip tests run text → file → settings → text → file. Other tests load the delivered lesson
 * through LessonConfigReader with the written file, and run the tool through QProcess with
 * relative file names, so the tool must see the files that dir.write puts in the temporary
 * directory.
 */
#include "LessonSettings.h"

#include "content/LessonConfig.h"
#include "content/LessonPackage.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace {

// The open result is not checked: a missing file reads as an empty string, which then fails to
// parse.
QString readUtf8(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QString deliveredSettings()
{
    return readUtf8(QStringLiteral(LESSON_SETTINGS));
}

const char *const kMinimal = "code = TST\nversion = 0.96\ndate = 20091028\ntasks = 2\nlisted = 1\n"
                             "task.1 = level 1, hint 5, time 20\ntask.2 = level 2, hint 86, time 3000\n";

// The tool's name, which begins its messages: dalp-settings, or the settings
// tool of another lesson's build (dalp-cikli-settings).
QString toolName()
{
    // Only the file name, without its directory, because the tool's messages begin with that name.
    return QFileInfo(QStringLiteral(DALP_SETTINGS_TOOL)).fileName();
}

// The code of the delivered lesson, which the tool's compiled-in lesson has.
QString lessonCode()
{
    // Loads the whole delivered lesson only to read its code.
    return content::loadLessonPackage(QStringLiteral(LESSON_DIR)).content.lessonCode();
}

// The minimal settings with `code` as the lesson code, as the tool gets them.
QByteArray minimalWithCode(const QString &code)
{
    // kMinimal holds "code = TST" exactly once, so this replaces only the code line.
    return QString::fromUtf8(kMinimal).replace(QStringLiteral("code = TST"), QStringLiteral("code = ") + code).toUtf8();
}

// The minimal settings the tool writes: those of the delivered lesson's code.
QByteArray minimalOfTheLesson()
{
    return minimalWithCode(lessonCode());
}

struct BadCase
{
    const char *extra;  // appended to the minimal settings
    const char *message;
};

// Names each case by its appended line, without the trailing newline.
void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << QByteArray(c.extra).trimmed().constData();
}

class BadSettings : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadSettings, AreRejectedWithAClearMessage)
{
    // The whole error need not match: only the fragment in `message` must appear in it.
    const settings::ParseResult r = settings::parseSettings(QString::fromUtf8(kMinimal) + QString::fromUtf8(GetParam().extra));
    EXPECT_FALSE(r.settings);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(GetParam().message))) << r.error.toStdString();
}

// Each case breaks one rule with one line: a flag may only be 0 or 1, flag numbers run from 1 to
// 40, a key needs a number, unknown keys and a second code are refused, a line must be "key =
// value", a level must be above 0, a time fits 0 to 32767, a task needs the "level, hint, time"
// form, and a reading factor must be positive.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadSettings,
    ::testing::Values(BadCase{"flag.3 = 2\n", "ред 8: флагът е 0"}, BadCase{"flag.41 = 1\n", "от 1 до 40"},
                      BadCase{"flag = 1\n", "иска номер"}, BadCase{"colour = red\n", "непознат ключ „colour“"},
                      BadCase{"code = XYZ\n", "втори път"}, BadCase{"just text\n", "ключ = стойност"},
                      BadCase{"task.3 = level 0, hint 5, time 20\n", "нивото"},
                      BadCase{"task.3 = level 1, hint 40000, time 20\n", "от 0 до 32767"},
                      BadCase{"task.3 = 1 5 20\n", "level 1, hint 120, time 300"},
                      BadCase{"reading.1 = 0\n", "множителят"}, BadCase{"reading.2 = -3\n", "множителят"}));

TEST(Settings, WholeFileRulesAreChecked)
{
    // Rules that need the whole file: a code must exist, hold no blank and no Cyrillic; a version
    // has at most two decimals; tasks run from 1 to 35; listed may not exceed tasks; and every
    // task up to `tasks` needs its line.
    const std::pair<const char *, const char *> cases[] = {
        {"version = 1\ndate = 1\ntasks = 1\nlisted = 1\ntask.1 = level 1, hint 1, time 1\n", "липсва „code"},
        {"code = A B\nversion = 1\ndate = 1\ntasks = 1\nlisted = 1\n", "кодът на урока"},
        {"code = Урок\nversion = 1\ndate = 1\ntasks = 1\nlisted = 1\n", "кодът на урока"},
        {"code = T\nversion = 1.234\ndate = 1\ntasks = 1\nlisted = 1\n", "версията"},
        {"code = T\nversion = 1\ndate = 1\ntasks = 36\nlisted = 1\n", "от 1 до 35"},
        {"code = T\nversion = 1\ndate = 1\ntasks = 2\nlisted = 3\ntask.1 = level 1, hint 1, time 1\n", "повече задачи"},
        {"code = T\nversion = 1\ndate = 1\ntasks = 2\nlisted = 1\ntask.1 = level 1, hint 1, time 1\n", "task.2"},
    };
    for (const auto &[text, message] : cases) {
        const settings::ParseResult r = settings::parseSettings(QString::fromUtf8(text));
        EXPECT_FALSE(r.settings) << text;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(message))) << text << " -> " << r.error.toStdString();
    }
}

TEST(Settings, ReadableFormRoundTripsThroughTheConfigurationFile)
{
    const settings::ParseResult parsed = settings::parseSettings(deliveredSettings());
    ASSERT_TRUE(parsed.settings) << parsed.error.toStdString();
    const QByteArray file = settings::toConfigFile(*parsed.settings);
    // Six records of 100 bytes each.
    ASSERT_EQ(file.size(), 600);
    const settings::ParseResult back = settings::fromConfigFile(file);
    ASSERT_TRUE(back.settings);
    // The second pass is compared as file bytes, not text, so it checks the values and not the
    // layout of the printed settings.
    const settings::ParseResult reparsed = settings::parseSettings(settings::formatSettings(*back.settings));
    ASSERT_TRUE(reparsed.settings) << reparsed.error.toStdString();
    EXPECT_EQ(settings::toConfigFile(*reparsed.settings), file);
    // One byte short is refused, so fromConfigFile needs the full 600 bytes.
    EXPECT_FALSE(settings::fromConfigFile(file.left(599)).settings);
}

TEST(Settings, MinimalSettingsGiveTheExpectedRecords)
{
    const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(kMinimal) + "flag.12 = 1\nreading.2 = 7\n");
    ASSERT_TRUE(parsed.settings) << parsed.error.toStdString();
    const QByteArray file = settings::toConfigFile(*parsed.settings);
    // Record w counts from 1, so record 1 is bytes 0 to 99, record 2 is bytes 100 to 199, and so
    // on.
    const auto record = [&file](int w) {
        return content::ConfigRecord::fromBytes(QByteArrayView(file).sliced((w - 1) * 100, 100));
    };
    // The layout, traced from kMinimal: record 1 holds flags in values (flag.12 is values[11]) and
    // the task count (2); record 2 holds levels and the listed count (1); record 3 holds hint
    // times and version × 100 (0.96 → 96); record 4 holds work times, the date and the code as
    // text; record 5 holds reading factors (reading.2 → values[1]); record 6 stays zero.
    EXPECT_EQ(record(1).values[11], 1);
    EXPECT_EQ(record(1).values[0], 0);
    EXPECT_EQ(record(1).count, 2);
    EXPECT_EQ(record(2).values[1], 2);
    EXPECT_EQ(record(2).count, 1);
    EXPECT_EQ(record(3).values[1], 86);
    EXPECT_EQ(record(3).count, 96);
    EXPECT_EQ(record(4).values[1], 3000);
    EXPECT_EQ(record(4).count, 20091028);
    EXPECT_EQ(content::decodeRecordText(record(4)), QStringLiteral("TST"));
    EXPECT_EQ(record(5).values[1], 7);
    EXPECT_EQ(record(6).toBytes(), QByteArray(100, '\0'));
}

// The delivered settings, written by the tool and read by the player, set up
// the delivered lesson as a classroom expects.
TEST(Settings, DeliveredSettingsFitTheDeliveredLesson)
{
    const settings::ParseResult parsed = settings::parseSettings(deliveredSettings());
    ASSERT_TRUE(parsed.settings) << parsed.error.toStdString();
    // Written as the lesson code plus ".UFG", the name under which the reader looks for its own
    // lesson's file.
    InTemporaryDirectory dir;
    dir.write(lessonCode() + QStringLiteral(".UFG"), settings::toConfigFile(*parsed.settings));
    content::PackageLoad lesson = content::loadLessonPackage(QStringLiteral(LESSON_DIR));
    // Taken before the content moves into the store, so the loop below can show that loading the
    // file leaves each task's level unchanged.
    const content::List levelsInLesson = lesson.content.list(u"Wremena", 4);
    // Item 0 does not count, so count − 1 is the number of tasks.
    const int labels = lesson.content.list(u"Uslowie_L", 0).count() - 1;
    content::Store store(std::move(lesson.content));
    FakeFileSystem files;
    // Records what the reader hands to the task list and the caption, in place of a real window.
    struct Targets final : content::ConfigTargets
    {
        QStringList listed;
        QString caption;
        void fillTaskList(const QStringList &l) override { listed = l; }
        int taskListCount() const override { return int(listed.size()); }
        void setMoreTasksCaption(const QString &c) override { caption = c; }
    } targets;
    content::LessonConfigReader reader(store, files, targets);
    ASSERT_EQ(reader.LoadLessonConfig(), content::ConfigStatus::Loaded);

    const settings::LessonSettings &s = *parsed.settings;
    EXPECT_EQ(s.tasks, labels);
    EXPECT_EQ(s.listed, 15);
    EXPECT_EQ(targets.listed.size(), s.listed);
    // The caption counts the tasks left out of the list: with 20 tasks and 15 listed it reads "+ 5
    // задачи".
    EXPECT_EQ(targets.caption, QStringLiteral("+ %1 задачи").arg(labels - s.listed));
    for (int k = 1; k <= labels; ++k) {
        EXPECT_EQ(store.content().list(u"Wremena", 4).item(k), levelsInLesson.item(k)) << "level of task " << k;
        // Wremena list 0 holds hint times and list 1 work times, both indexed by task from 1,
        // while the settings arrays count from 0.
        EXPECT_EQ(store.content().list(u"Wremena", 0).item(k), QString::number(s.hintTimes[k - 1])) << "task " << k;
        EXPECT_EQ(store.content().list(u"Wremena", 1).item(k), QString::number(s.workTimes[k - 1])) << "task " << k;
    }
    for (int k : {1, 4, 5, 6, 10, 12, 13, 24})
        EXPECT_EQ(store.FeatureFlag(content::Flag(k)), 1) << "flag " << k;
    EXPECT_EQ(store.FeatureFlag(content::Flag::ScrambledTexts), 0);
    EXPECT_EQ(store.FeatureFlag(content::Flag::ProgramCheck), 1) << "the lesson offers \"Провери\"";
    const int points = store.content().list(u"Plan_Dalp", 0).count() - 1;
    // Reading time = characters × factor / 100 + 2 s; the times test holds it to the lesson plan.
    for (int k = 1; k <= points; ++k) {
        // Example: a point of 2900 characters with factor 2 reads for 2900 × 2 / 100 + 2 = 60
        // seconds.
        const double expected = double(store.content().text(u"Podtochki", k).size()) * s.readingFactors[k - 1] / 100.0 + 2.0;
        EXPECT_NEAR(store.content().list(u"Wremena", 2).number(k), expected, 1e-6) << "point " << k;
        // Rounded half to even, so that a time of 59.5 s rounds to 60 and still passes.
        EXPECT_GE(content::roundHalfEven(expected), 60) << "point " << k << " is read in less than a minute";
    }
}

TEST(SettingsTool, WritesPrintsAndRejects)
{
    InTemporaryDirectory dir;
    // The output is named TST.UFG while the code inside is the lesson's own; the write succeeds,
    // so the tool checks the code line and not the output file name.
    dir.write(QStringLiteral("good.txt"), minimalOfTheLesson());
    dir.write(QStringLiteral("bad.txt"), minimalOfTheLesson() + "flag.1 = yes\n");
    QProcess tool;
    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"write", "good.txt", "TST.UFG"});
    // waitForFinished uses its default timeout here, unlike runTool below, which also catches a
    // timeout.
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QFile(dir.path("TST.UFG")).size(), 600);

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"print", "TST.UFG"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0);
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("task.2 = level 2, hint 86, time 3000"))) << printed.toStdString();
    // Print follows each flag with four spaces and a comment that says what the flag does.
    EXPECT_TRUE(printed.contains(QStringLiteral("flag.12 = 0    # при изход се записва отчет")));
    EXPECT_TRUE(printed.contains(QStringLiteral(
        "flag.32 = 0    # менюто „Провери“ компилира и пуска решението върху примера на задачата")))
        << printed.toStdString();

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"write", "bad.txt", "BAD.UFG"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("ред 8")));
    // A refused write must not leave even a partial output file.
    EXPECT_FALSE(QFile::exists(dir.path("BAD.UFG")));

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"frobnicate"});
    ASSERT_TRUE(tool.waitForFinished());
    // An unknown command exits with 2, apart from 1 for refused input.
    EXPECT_EQ(tool.exitCode(), 2);
}

// The settings with `line` in place of the version line (line 2).
QString minimalWithVersion(const char *line)
{
    QString text = QString::fromUtf8(kMinimal);
    text.replace(QStringLiteral("version = 0.96"), QString::fromUtf8(line));
    return text;
}

TEST(Settings, VersionIsAFiniteNumberFromZeroWithTwoDecimalsAtMost)
{
    // toDouble reads "nan" and "inf" as numbers; the caption would show INT_MIN.
    for (const char *line : {"version = nan", "version = NaN", "version = inf", "version = -inf",
                             "version = infinity", "version = 1e300", "version = -1", "version = -0.01",
                             "version = 21474836.48", "version = 1.234", "version = one"}) {
        // Each line in the list either is not a finite number, is below zero, has three decimals
        // or overflows once multiplied by 100.
        const settings::ParseResult r = settings::parseSettings(minimalWithVersion(line));
        EXPECT_FALSE(r.settings) << line;
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("ред 2: версията"))) << line << " -> " << r.error.toStdString();
    }
    // The version is stored × 100 in a qint32: 1.2 → 120, and 21474836.47 → 2147483647, the
    // largest value; 21474836.48 above is one too many.
    const std::pair<const char *, qint32> good[] = {
        {"version = 0", 0}, {"version = 1.2", 120}, {"version = 0.96", 96}, {"version = 21474836.47", 2147483647}};
    for (const auto &[line, times100] : good) {
        const settings::ParseResult r = settings::parseSettings(minimalWithVersion(line));
        ASSERT_TRUE(r.settings) << line << " -> " << r.error.toStdString();
        EXPECT_EQ(r.settings->versionTimes100, times100) << line;
    }
}

TEST(Settings, EveryTaskMayBeListed)
{
    QString text = QString::fromUtf8(kMinimal);
    // Listed equal to tasks is the upper end of the allowed range.
    text.replace(QStringLiteral("listed = 1"), QStringLiteral("listed = 2"));
    const settings::ParseResult r = settings::parseSettings(text);
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    EXPECT_EQ(r.settings->listed, 2);
    EXPECT_EQ(r.settings->tasks, 2);
}

QByteArray minimalFile()
{
    const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(kMinimal));
    // Empty only if kMinimal failed to parse.
    return parsed.settings ? settings::toConfigFile(*parsed.settings) : QByteArray();
}

// `file` with record w (from 1) changed by `change`.
QByteArray withRecord(QByteArray file, int w, const std::function<void(content::ConfigRecord &)> &change)
{
    content::ConfigRecord r = content::ConfigRecord::fromBytes(QByteArrayView(file).sliced((w - 1) * 100, 100));
    change(r);
    file.replace((w - 1) * 100, 100, r.toBytes());
    return file;
}

struct FileCase
{
    const char *what;
    int record;
    std::function<void(content::ConfigRecord &)> change;
    // Only the first character is tested: an empty message means the file must be read and
    // round-trip.
    const char *message;  // empty: the file is read
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.what;
}

class ConfigFileValues : public ::testing::TestWithParam<FileCase>
{
};

// A configuration file the tool reads may come from anywhere. It reads only
// what the settings can hold, and says which record holds what it refuses;
// what it reads prints as settings that write the same values back.
TEST_P(ConfigFileValues, AreReadOnlyWhenTheSettingsCouldHoldThem)
{
    const FileCase &c = GetParam();
    const settings::ParseResult r = settings::fromConfigFile(withRecord(minimalFile(), c.record, c.change));
    if (*c.message) {
        EXPECT_FALSE(r.settings);
        // The error must begin with the number of the record that holds the refused value.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("запис %1: ").arg(c.record))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message))) << r.error.toStdString();
        return;
    }
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    // What is read must print as settings that parse and print the same again, so formatSettings
    // reaches a fixed point.
    const settings::ParseResult again = settings::parseSettings(settings::formatSettings(*r.settings));
    ASSERT_TRUE(again.settings) << again.error.toStdString();
    EXPECT_EQ(settings::formatSettings(*again.settings), settings::formatSettings(*r.settings));
}

// Record 1's count is the tasks (1 to 35), record 2's the listed (1 to tasks), record 3's the
// version × 100 (from 0), and record 4's the date. Levels in record 2 are refused at 0 and 10, but
// only for tasks up to the count: values[2] belongs to a third task, so it is not checked. Times
// go up to 32767, and values[39] is reading point 40. A code may be 15 characters, but not empty,
// with a blank, Cyrillic or a line feed.
INSTANTIATE_TEST_SUITE_P(
    Records, ConfigFileValues,
    ::testing::Values(
        FileCase{"41 tasks", 1, [](auto &r) { r.count = 41; }, "броят задачи е 41, а трябва да е от 1 до 35"},
        FileCase{"a million tasks", 1, [](auto &r) { r.count = 1000000; }, "броят задачи е 1000000"},
        FileCase{"36 tasks", 1, [](auto &r) { r.count = 36; }, "броят задачи е 36"},
        FileCase{"no tasks", 1, [](auto &r) { r.count = 0; }, "броят задачи е 0"},
        FileCase{"-1 tasks", 1, [](auto &r) { r.count = -1; }, "броят задачи е -1"},
        FileCase{"more listed than offered", 2, [](auto &r) { r.count = 3; }, "в списъка е 3, а трябва да е от 1 до 2"},
        FileCase{"none listed", 2, [](auto &r) { r.count = 0; }, "в списъка е 0"},
        FileCase{"every task listed", 2, [](auto &r) { r.count = 2; }, ""},
        FileCase{"negative version", 3, [](auto &r) { r.count = -50; }, "версията"},
        FileCase{"version -0.01", 3, [](auto &r) { r.count = -1; }, "версията"},
        FileCase{"version 0", 3, [](auto &r) { r.count = 0; }, ""},
        FileCase{"version INT_MIN", 3, [](auto &r) { r.count = std::numeric_limits<qint32>::min(); }, "версията"},
        FileCase{"negative date", 4, [](auto &r) { r.count = -5; }, "датата е -5"},
        FileCase{"level 0", 2, [](auto &r) { r.values[0] = 0; }, "нивото на задача 1 е 0"},
        FileCase{"level 10", 2, [](auto &r) { r.values[1] = 10; }, "нивото на задача 2 е 10"},
        FileCase{"level -7", 2, [](auto &r) { r.values[1] = -7; }, "нивото на задача 2 е -7"},
        FileCase{"level 0 of a task beyond the count", 2, [](auto &r) { r.values[2] = 0; }, ""},
        FileCase{"negative hint time", 3, [](auto &r) { r.values[1] = -1; }, "упътването на задача 2 е -1"},
        FileCase{"negative work time", 4, [](auto &r) { r.values[0] = -5; }, "работа по задача 1 е -5"},
        FileCase{"largest times", 3, [](auto &r) { r.values[0] = 32767; }, ""},
        FileCase{"negative reading factor", 5, [](auto &r) { r.values[39] = -3; }, "точка 40 е -3"},
        FileCase{"blank in the code", 4, [](auto &r) { content::encodeRecordText(r, QStringLiteral("A B")); },
                 "кодът на урока"},
        FileCase{"Cyrillic code", 4, [](auto &r) { content::encodeRecordText(r, QStringLiteral("УКО")); },
                 "кодът на урока"},
        FileCase{"empty code", 4, [](auto &r) { r.textLength = 0; }, "кодът на урока"},
        FileCase{"code ending in a line feed", 4,
                 [](auto &r) { content::encodeRecordText(r, QStringLiteral("UKO\n")); }, "кодът на урока"},
        FileCase{"15-character code", 4,
                 [](auto &r) { content::encodeRecordText(r, QStringLiteral("ABCDEFGHIJKLMNO")); }, ""}));

// The player reads a flag from bit 0 of its value (-1 and 3 are on, 2 is off);
// the tool reads it the same way, so it never prints a flag it would refuse.
TEST(Settings, FlagsAreReadFromBitZeroAsThePlayerReadsThem)
{
    // Bit 0 decides: −1 and 3 are odd, so on; 2 and −32768 are even, so off; values[39] sets flag
    // 40.
    const QByteArray file = withRecord(minimalFile(), 1, [](content::ConfigRecord &r) {
        r.values[0] = -1;
        r.values[1] = 2;
        r.values[2] = 3;
        r.values[3] = -32768;
        r.values[39] = 1;
    });
    const settings::ParseResult r = settings::fromConfigFile(file);
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    const QString printed = settings::formatSettings(*r.settings);
    // The leading newline and trailing space keep "flag.1 = 1" from matching inside flag.10 to
    // flag.19, and show the padding before the comment.
    for (const char *line : {"\nflag.1 = 1 ", "\nflag.2 = 0 ", "\nflag.3 = 1 ", "\nflag.4 = 0 ", "\nflag.40 = 1 "})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line;
    const settings::ParseResult again = settings::parseSettings(printed);
    ASSERT_TRUE(again.settings) << again.error.toStdString();
    EXPECT_EQ(again.settings->flags[0], 1);
    EXPECT_EQ(again.settings->flags[1], 0);
}

struct ToolRun
{
    // CrashExit and −1 stay when the run times out, so a hung tool never passes as an exit code.
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool in the current directory; with `fileSizeLimit`, under that
// limit in 1 KiB blocks (SIGXFSZ ignored, so a write beyond it fails as on a
// full disk).
ToolRun runTool(const QStringList &args, std::optional<int> fileSizeLimit = std::nullopt)
{
    QProcess tool;
    if (fileSizeLimit)
        tool.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"),
                                                       QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"")
                                                           .arg(*fileSizeLimit),
                                                       QStringLiteral(DALP_SETTINGS_TOOL)} + args);
    else
        tool.start(QStringLiteral(DALP_SETTINGS_TOOL), args);
    ToolRun run;
    if (!tool.waitForFinished())
        return run;
    run.status = tool.exitStatus();
    run.code = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

TEST(SettingsTool, RefusesToPrintAFileWhoseCountsAreBeyondItsArrays)
{
    InTemporaryDirectory dir;
    // INT_MIN is written as −2147483647 − 1 because 2147483648 does not fit an int literal. Each
    // count is past the 35 that the tool's arrays hold.
    for (const int count : {41, 1000000, -2147483647 - 1}) {
        dir.write(QStringLiteral("CRAFT.UFG"), withRecord(minimalFile(), 1, [count](auto &r) { r.count = count; }));
        const ToolRun run = runTool({"print", "CRAFT.UFG"});
        EXPECT_EQ(run.status, QProcess::NormalExit) << count;
        EXPECT_EQ(run.code, 1) << count;
        // A refused file must print nothing to standard output, not even partial settings.
        EXPECT_EQ(run.out.toStdString(), "") << count;
        EXPECT_EQ(run.err.toStdString(),
                  QStringLiteral("%2: CRAFT.UFG: запис 1: броят задачи е %1, а трябва да е от 1 до 35\n")
                      .arg(count)
                      .arg(toolName())
                      .toStdString());
    }
}

TEST(SettingsTool, FailedWriteSaysWhyInBulgarianAndKeepsTheEarlierFile)
{
    InTemporaryDirectory dir;
    dir.write(QStringLiteral("good.txt"), minimalOfTheLesson());
    // Differs from what the write would produce (version count 5, not 96), so the bytes left
    // behind show whether the earlier file survived.
    const QByteArray earlier = withRecord(minimalFile(), 3, [](auto &r) { r.count = 5; });
    dir.write(QStringLiteral("TST.UFG"), earlier);

    // A limit of 0 blocks makes any write to the file fail, and the earlier file must still hold
    // its old bytes afterwards.
    const ToolRun run = runTool({"write", "good.txt", "TST.UFG"}, 0);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.toStdString(), (toolName() + QStringLiteral(": Файлът „TST.UFG“ не можа да бъде записан: "
                                                                  "файлът надхвърля допустимия размер\n"))
                                         .toStdString());
    QFile file(dir.path(QStringLiteral("TST.UFG")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);

    // With room for the file, the same write succeeds.
    const ToolRun roomy = runTool({"write", "good.txt", "TST.UFG"}, 1);
    EXPECT_EQ(roomy.code, 0) << roomy.err.toStdString();
}

TEST(SettingsTool, FilesItCannotOpenAreNamedInBulgarian)
{
    InTemporaryDirectory dir;
    dir.write(QStringLiteral("good.txt"), minimalOfTheLesson());
    // Each case must produce the exact message, prefixed with the tool name: a missing file for
    // print, a missing settings file for write, and an output in a folder that does not exist.
    const std::pair<QStringList, QString> cases[] = {
        {{"print", "NONE.UFG"}, "Файлът „NONE.UFG“ не може да бъде прочетен: няма такъв файл или папка\n"},
        {{"write", "none.txt", "X.UFG"}, "Файлът „none.txt“ не може да бъде прочетен: няма такъв файл или папка\n"},
        {{"write", "good.txt", "no/dir/X.UFG"}, "Файлът „no/dir/X.UFG“ не можа да бъде записан: няма такъв файл или папка\n"},
    };
    for (const auto &[args, message] : cases) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.code, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err.toStdString(), (toolName() + QStringLiteral(": ") + message).toStdString());
    }
}

struct CodeCase
{
    QString code;
    bool written;
};

// The player reads only the file of its own lesson's code (item 0 of
// Spi_GR(2)); a file written for another code would leave every feature off,
// so the tool refuses it and names the code it expects.
TEST(SettingsTool, WritesOnlyTheLessonsOwnCode)
{
    const QString expected = lessonCode();
    // An empty code would make the variants below collapse into the expected one.
    ASSERT_FALSE(expected.isEmpty());
    // The lesson's own code (UKO for the delivered lesson), and codes that
    // differ from it by a letter's case, a letter more or less, or wholly.
    const CodeCase cases[] = {
        {expected, true},
        {QStringLiteral("ABC"), false},
        {expected.toLower(), false},
        {expected + QLatin1Char('2'), false},
        {expected.chopped(1), false},
        {expected.left(1) + expected.mid(1).toLower(), false},
    };
    const QString tool = toolName();
    const QString file = expected + QStringLiteral(".UFG");
    for (const CodeCase &c : cases) {
        const std::string code = c.code.toStdString();
        InTemporaryDirectory dir;
        dir.write(QStringLiteral("lesson.settings"), minimalWithCode(c.code));
        // The output is always named for the expected code, so only the code line in the settings
        // decides the result.
        const ToolRun run = runTool({"write", "lesson.settings", file});
        EXPECT_EQ(run.status, QProcess::NormalExit) << code;
        if (c.written) {
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            // 600 bytes is the full configuration file.
            EXPECT_EQ(QFile(dir.path(file)).size(), 600) << code;
            continue;
        }
        EXPECT_EQ(run.code, 1) << code;
        // The whole message is fixed: %1 is the given code, %2 the expected code and %3 the tool
        // name; it names the line to replace.
        EXPECT_EQ(run.err.toStdString(),
                  QStringLiteral("%3: lesson.settings: кодът на урока е „%1“, а трябва да е „%2“ — кодът на "
                                 "урока в програмата. С друг код плейърът не приема файла и урокът тръгва с всички "
                                 "възможности изключени. Нищо не е записано; сменете реда „code = %1“ с "
                                 "„code = %2“.\n")
                      .arg(c.code, expected, tool)
                      .toStdString());
        // A refused code must leave no output file.
        EXPECT_FALSE(QFile::exists(dir.path(file))) << code;
    }
}

TEST(SettingsTool, HelpNamesTheCommandsAndTheLessonCode)
{
    // Help goes to standard output with exit code 0 and nothing on standard error.
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err.toStdString(), "");
    const QString tool = toolName();
    for (const QString &part : {QStringLiteral("Употреба:"), tool + QStringLiteral(" write "),
                                tool + QStringLiteral(" print "),
                                QStringLiteral("(code) трябва да е „%1“").arg(lessonCode())})
        EXPECT_TRUE(run.out.contains(part)) << part.toStdString() << " in " << run.out.toStdString();
}

} // namespace
