#include "content/TextFile.h"
#include "lesson/SessionReport.h"
#include "support/LessonWindowFixture.h"

#include <QCloseEvent>
#include <QFile>
#include <QStringDecoder>

using platform::Answer;

namespace {

QString readWindows1251(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QStringDecoder("windows-1251").decode(f.readAll());
}

class Exit : public LessonWindowTest
{
protected:
    QString reportPath() const { return dir.path(QString::fromLatin1(lesson::kReportNamePlain)); }
};

TEST_F(Exit, NoKeepsTheLessonRunning)
{
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(2, QStringLiteral("answer long enough"));
    fake.messages.answers.push_back(Answer::No);
    w.Izhod_Click();
    EXPECT_EQ(fake.messages.shown.back().text, QStringLiteral("Желаете ли изход от урока?"));
    EXPECT_EQ(fake.exit.ended, 0);
    EXPECT_FALSE(QFile::exists(reportPath()));
}

TEST_F(Exit, YesWritesTheReportOfAnsweredTasksAndEnds)
{
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(2, QStringLiteral("ако x > 0\r\n  печатай x"));
    store.answers().setItem(3, QStringLiteral("12345"));   // five characters: not reported
    store.answers().setItem(5, QStringLiteral("123456"));  // six: reported
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    EXPECT_EQ(readWindows1251(reportPath()),
              QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  2\r\nако x > 0\r\n  печатай x\r\n"
                             "Задача  5\r\n123456\r\n"));
}

TEST_F(Exit, ReportWithoutAnswersHoldsOnlyItsHeading)
{
    startWithConfig();
    EXPECT_EQ(lesson::sessionReportText(store), QStringLiteral("Има въведен текст по следните задачи:\r\n"));
}

TEST_F(Exit, ScrambledLessonsUseTheFirstReportName)
{
    config.setFlag(31, true);
    lesson::Dalp &w = startWithConfig();
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_TRUE(QFile::exists(dir.path(QString::fromLatin1(lesson::kReportNameScrambled))));
    EXPECT_FALSE(QFile::exists(reportPath()));
}

struct NoReportCase
{
    bool flag12;
    platform::DriveType drive;
};

void PrintTo(const NoReportCase &c, std::ostream *os)
{
    *os << "flag 12 " << c.flag12 << ", drive type " << int(c.drive);
}

class ExitWithoutReport : public Exit, public ::testing::WithParamInterface<NoReportCase>
{
};

TEST_P(ExitWithoutReport, EndsWithoutWritingAFile)
{
    config.setFlag(12, GetParam().flag12);
    fake.files.drive = GetParam().drive;
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(1, QStringLiteral("long answer"));
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    EXPECT_FALSE(QFile::exists(reportPath()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitWithoutReport,
                         ::testing::Values(NoReportCase{false, platform::DriveType::Fixed},
                                           NoReportCase{true, platform::DriveType::CdRom},
                                           NoReportCase{true, platform::DriveType::Network}));

TEST_F(Exit, FailedReportIsShownAndTheProgramStillEnds)
{
    lesson::Dalp &w = startWithConfig();
    store.answers().setItem(1, QStringLiteral("long answer"));
    QDir().mkdir(reportPath());  // a folder in the way: the file cannot be written
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_EQ(fake.exit.ended, 1);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_TRUE(fake.messages.shown[1].text.contains(QLatin1String(lesson::kReportNamePlain)));
}

TEST_F(Exit, ClosingTheWindowFrameAsksLikeTheExitMenu)
{
    lesson::Dalp &w = startWithConfig();
    fake.messages.answers.push_back(Answer::No);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.exit.ended, 0);
    fake.messages.answers.push_back(Answer::Yes);
    w.close();
    EXPECT_EQ(fake.exit.ended, 1);
}

TEST(TextFile, FailedWriteLeavesTheEarlierFileAndSaysWhy)
{
    InTemporaryDirectory dir;
    EXPECT_EQ(content::writeWindows1251File(QStringLiteral("a.txt"), QStringLiteral("първи\nред")), QString());
    QFile f(dir.path(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xef\xfa\xf0\xe2\xe8\r\n\xf0\xe5\xe4"));
    const QString error = content::writeWindows1251File(QStringLiteral("no/such/dir/b.txt"), QStringLiteral("x"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Файлът „no/such/dir/b.txt“ не можа да бъде записан"))) << error.toStdString();
}

} // namespace
