#include "LessonSettings.h"

#include "content/LessonConfig.h"
#include "content/LessonPackage.h"
#include "content/Numbers.h"
#include "content/Store.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString readUtf8(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QString deliveredSettings()
{
    return readUtf8(QStringLiteral(LESSON_DIR "/UKO.settings"));
}

const char *const kMinimal = "code = TST\nversion = 0.96\ndate = 20091028\ntasks = 2\nlisted = 1\n"
                             "task.1 = level 1, hint 5, time 20\ntask.2 = level 2, hint 86, time 3000\n";

struct BadCase
{
    const char *extra;  // appended to the minimal settings
    const char *message;
};

void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << QByteArray(c.extra).trimmed().constData();
}

class BadSettings : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadSettings, AreRejectedWithAClearMessage)
{
    const settings::ParseResult r = settings::parseSettings(QString::fromUtf8(kMinimal) + QString::fromUtf8(GetParam().extra));
    EXPECT_FALSE(r.settings);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(GetParam().message))) << r.error.toStdString();
}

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
    ASSERT_EQ(file.size(), 600);
    const settings::ParseResult back = settings::fromConfigFile(file);
    ASSERT_TRUE(back.settings);
    const settings::ParseResult reparsed = settings::parseSettings(settings::formatSettings(*back.settings));
    ASSERT_TRUE(reparsed.settings) << reparsed.error.toStdString();
    EXPECT_EQ(settings::toConfigFile(*reparsed.settings), file);
    EXPECT_FALSE(settings::fromConfigFile(file.left(599)).settings);
}

TEST(Settings, MinimalSettingsGiveTheExpectedRecords)
{
    const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(kMinimal) + "flag.12 = 1\nreading.2 = 7\n");
    ASSERT_TRUE(parsed.settings) << parsed.error.toStdString();
    const QByteArray file = settings::toConfigFile(*parsed.settings);
    const auto record = [&file](int w) {
        return content::ConfigRecord::fromBytes(QByteArrayView(file).sliced((w - 1) * 100, 100));
    };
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
    InTemporaryDirectory dir;
    dir.write(QStringLiteral("UKO.UFG"), settings::toConfigFile(*parsed.settings));

    content::PackageLoad lesson = content::loadLessonPackage(QStringLiteral(LESSON_DIR));
    const content::List levelsInLesson = lesson.content.list(u"Wremena", 4);
    const int labels = lesson.content.list(u"Uslowie_L", 0).count() - 1;
    content::Store store(std::move(lesson.content));
    FakeFileSystem files;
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

    EXPECT_EQ(parsed.settings->tasks, labels);
    EXPECT_EQ(targets.listed.size(), 15);
    EXPECT_EQ(targets.caption, QStringLiteral("+ 6 задачи"));
    for (int k = 1; k <= labels; ++k)
        EXPECT_EQ(store.content().list(u"Wremena", 4).item(k), levelsInLesson.item(k)) << "level of task " << k;
    for (int k : {1, 4, 5, 6, 10, 12, 13, 24})
        EXPECT_EQ(store.FeatureFlag(k), 1) << "flag " << k;
    EXPECT_EQ(store.FeatureFlag(31), 0);
    const int points = store.content().list(u"Plan_Dalp", 0).count() - 1;
    for (int k = 1; k <= points; ++k) {
        const long long seconds = content::roundHalfEven(store.content().list(u"Wremena", 2).number(k));
        EXPECT_GE(seconds, 30) << "point " << k;
        EXPECT_LE(seconds, 120) << "point " << k;
    }
}

TEST(SettingsTool, WritesPrintsAndRejects)
{
    InTemporaryDirectory dir;
    dir.write(QStringLiteral("good.txt"), kMinimal);
    dir.write(QStringLiteral("bad.txt"), QByteArray(kMinimal) + "flag.1 = yes\n");
    QProcess tool;
    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"write", "good.txt", "TST.UFG"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QFile(dir.path("TST.UFG")).size(), 600);

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"print", "TST.UFG"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0);
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("task.2 = level 2, hint 86, time 3000"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("flag.12 = 0    # при изход се записва отчет")));

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"write", "bad.txt", "BAD.UFG"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("ред 8")));
    EXPECT_FALSE(QFile::exists(dir.path("BAD.UFG")));

    tool.start(QStringLiteral(DALP_SETTINGS_TOOL), {"frobnicate"});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 2);
}

} // namespace
