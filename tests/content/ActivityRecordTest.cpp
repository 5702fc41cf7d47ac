#include "content/ActivityRecord.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

using content::Activity;
using content::ActivityRecord;

namespace {

const QDateTime kWhen(QDate(2026, 12, 14), QTime(8, 5, 9));

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct LineCase
{
    Activity event;
    int task;
    const char *value;
    const char *line;  // UTF-8, without its line break
};

// Every event with the line it gives: the readers of the file (the class
// summary, a teacher's spreadsheet) depend on these words and fields.
TEST(ActivityRecordLine, EachEventGivesItsLine)
{
    const LineCase cases[] = {
        {Activity::LessonStart, 0, "UKO Условно компилиране", "2026-12-14 08:05:09\t\tначало\tUKO Условно компилиране"},
        {Activity::Student, 0, "Мария Иванова", "2026-12-14 08:05:09\t\tученик\tМария Иванова"},
        {Activity::PointRead, 0, "2 180", "2026-12-14 08:05:09\t\tточка\t2 180"},
        {Activity::TasksOpened, 0, "", "2026-12-14 08:05:09\t\tзадачи\t"},
        {Activity::TaskShown, 7, "", "2026-12-14 08:05:09\t7\tзадача\t"},
        {Activity::HintShown, 7, "", "2026-12-14 08:05:09\t7\tупътване\t"},
        {Activity::TimeOver, 12, "", "2026-12-14 08:05:09\t12\tвреме\t"},
        {Activity::SolutionShown, 12, "", "2026-12-14 08:05:09\t12\tрешение\t"},
        {Activity::Saved, 3, "UKO_03.TXT само решение", "2026-12-14 08:05:09\t3\tзапис\tUKO_03.TXT само решение"},
        {Activity::Checked, 3, "2/5", "2026-12-14 08:05:09\t3\tпроверка\t2/5"},
        {Activity::BackToLesson, 0, "", "2026-12-14 08:05:09\t\tкъм урока\t"},
        {Activity::Exit, 0, "", "2026-12-14 08:05:09\t\tизход\t"},
        // A value never breaks the line or adds a field.
        {Activity::Student, 0, "Иван\tПетров\r\nот 7 б", "2026-12-14 08:05:09\t\tученик\tИван Петров  от 7 б"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(ActivityRecord::line(kWhen, c.event, c.task, QString::fromUtf8(c.value)), QString::fromUtf8(c.line))
            << c.line;
}

class ActivityRecordFile : public ::testing::Test
{
protected:
    InTemporaryDirectory dir;
    QString path = dir.path(ActivityRecord::fileName(QStringLiteral("UKO")));

    ActivityRecord recordAt(const QDateTime &when)
    {
        ActivityRecord record;
        record.setClock([when] { return when; });
        record.start(path);
        return record;
    }
};

// Sessions follow one another in one file: the format line once, every line in
// Windows-1251 with CR LF, nothing of the earlier session replaced.
TEST_F(ActivityRecordFile, SessionsAreAppendedBelowEachOther)
{
    EXPECT_EQ(ActivityRecord::fileName(QStringLiteral("UKO")), QStringLiteral("UKO_DNEVNIK.TXT"));
    ActivityRecord first = recordAt(kWhen);
    first.note(Activity::LessonStart, 0, QStringLiteral("UKO Условно компилиране"));
    first.note(Activity::Student, 0, QStringLiteral("Мария"));
    ActivityRecord second = recordAt(kWhen.addDays(1));
    second.note(Activity::LessonStart, 0, QStringLiteral("UKO Условно компилиране"));
    second.note(Activity::HintShown, 4);

    const QByteArray bytes = readAll(path);
    QStringDecoder fromCp1251("windows-1251");
    EXPECT_EQ(QString(fromCp1251(bytes)),
              QStringLiteral("DALP-DNEVNIK 1\r\n"
                             "2026-12-14 08:05:09\t\tначало\tUKO Условно компилиране\r\n"
                             "2026-12-14 08:05:09\t\tученик\tМария\r\n"
                             "2026-12-15 08:05:09\t\tначало\tUKO Условно компилиране\r\n"
                             "2026-12-15 08:05:09\t4\tупътване\t\r\n"));
    EXPECT_TRUE(bytes.contains("\t\xF3\xEF\xFA\xF2\xE2\xE0\xED\xE5\t"));  // "упътване" in Windows-1251
}

TEST_F(ActivityRecordFile, WritesNothingUntilStarted)
{
    ActivityRecord record;
    record.note(Activity::Exit);
    EXPECT_FALSE(record.isOn());
    EXPECT_TRUE(QDir(dir.path(QString())).entryList(QDir::Files).isEmpty());
}

// A record that cannot be appended to (here its name is taken by a folder) is
// told once, with the file's name, and every later event goes on quietly.
TEST_F(ActivityRecordFile, FailedAppendIsToldOnce)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ActivityRecord record = recordAt(kWhen);
    QStringList told;
    record.onFailure([&told](const QString &message) { told << message; });
    record.note(Activity::LessonStart, 0, QStringLiteral("UKO"));
    record.note(Activity::TaskShown, 1);
    record.note(Activity::Exit);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("UKO_DNEVNIK.TXT"))) << told.front().toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("не може да бъде допълнен"))) << told.front().toStdString();
}

} // namespace
