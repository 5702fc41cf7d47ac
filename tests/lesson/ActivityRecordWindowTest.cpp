// The activity record as the windows write it: the name asked at the start,
// then one line per thing the student does, in the working folder.
#include "support/LessonWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringDecoder>

using platform::Answer;
using platform::DriveType;

namespace {

class ActivityRecordRun : public LessonWindowTest
{
protected:
    QString recordPath() const { return dir.path(QStringLiteral("TST_DNEVNIK.TXT")); }
    // The record's lines after its format line, each as "task|event|value".
    QStringList recordedEvents() const
    {
        QFile f(recordPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder fromCp1251("windows-1251");
        QStringList lines = QString(fromCp1251(f.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList events;
        for (const QString &line : lines.mid(1)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            events << fields.mid(1).join(QLatin1Char('|'));
        }
        return events;
    }
};

// A student's work from the start to the end, as the teacher reads it later.
TEST_F(ActivityRecordRun, NotesTheStudentsWorkInOrder)
{
    // Task 1 gets an author's solution, shown when its time is over.
    store.content().list(u"Redowe_L", 2).setItem(1, QStringLiteral("2"));
    store.content().list(u"Uslowie_L", 1).setItem(2, QStringLiteral("int main() { return 0; }"));
    fake.messages.textAnswers.push_back(QStringLiteral("  Петър   Петров "));
    lesson::Dalp &w = startWithConfig();
    ASSERT_EQ(fake.messages.asked.size(), 1u);
    EXPECT_GT(fake.messages.asked.front().maxLength, 0);

    w.mnu_Wyprosi_Click();
    tasks::Dalp_n &t = tasks();
    t.ShowHint();
    t.Text_Dn[0]->setPlainText(QStringLiteral("int main() {}"));
    t.mnu_ZapReshen_Click(2);
    t.EndTaskTime();
    t.mnu_IzhodN_Click();
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();

    const QString topic = store.content().list(u"Plan_Dalp", 0).item(0).trimmed();
    EXPECT_EQ(recordedEvents(), (QStringList{
                                    QStringLiteral("|начало|TST ") + topic,
                                    QStringLiteral("|ученик|Петър Петров"),
                                    QStringLiteral("|задачи|"),
                                    QStringLiteral("1|задача|"),
                                    QStringLiteral("1|упътване|"),
                                    QStringLiteral("1|запис|TST_01.TXT само решение"),
                                    QStringLiteral("1|време|"),
                                    QStringLiteral("1|решение|"),
                                    QStringLiteral("|към урока|"),
                                    QStringLiteral("|изход|"),
                                }));
}

TEST_F(ActivityRecordRun, PointReadNotesItsReadingTime)
{
    startWithConfig();
    const int seconds = int(store.content().list(u"Wremena", 2).number(1));
    ASSERT_GT(seconds, 0);
    window->List_Da[0]->setCurrentRow(0);
    secondsPass(seconds + 1);
    EXPECT_TRUE(recordedEvents().contains(QStringLiteral("|точка|1 ") + QString::number(seconds)))
        << recordedEvents().join('\n').toStdString();
}

TEST_F(ActivityRecordRun, NameClosedWithoutAnswerIsNotedAsSuch)
{
    startWithConfig();
    ASSERT_GE(recordedEvents().size(), 2);
    EXPECT_EQ(recordedEvents().at(1), QStringLiteral("|ученик|(без име)"));
}

struct RecordCase
{
    bool recordFlag;
    bool networkFlag;
    DriveType drive;
    bool recorded;  // the name is asked and the record written
};

void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << "record flag " << c.recordFlag << ", network flag " << c.networkFlag << ", drive type " << int(c.drive);
}

class RecordByDrive : public ActivityRecordRun, public ::testing::WithParamInterface<RecordCase>
{
};

// The record follows the rule of the other files: nothing is asked or written
// where nothing may be saved; the network flag opens network drives to all of
// them, saves and report included.
TEST_P(RecordByDrive, FollowsTheRuleOfTheStudentsFiles)
{
    config.setFlag(int(content::Flag::ActivityRecord), GetParam().recordFlag);
    config.setFlag(int(content::Flag::NetworkDriveSaving), GetParam().networkFlag);
    fake.files.drive = GetParam().drive;
    startWithConfig();
    EXPECT_EQ(fake.messages.asked.size(), GetParam().recorded ? 1u : 0u);
    EXPECT_EQ(QFile::exists(recordPath()), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordByDrive,
                         ::testing::Values(RecordCase{true, false, DriveType::Fixed, true},
                                           RecordCase{true, false, DriveType::Removable, true},
                                           RecordCase{false, false, DriveType::Fixed, false},
                                           RecordCase{true, false, DriveType::Network, false},
                                           RecordCase{true, true, DriveType::Network, true},
                                           RecordCase{true, true, DriveType::CdRom, false},
                                           RecordCase{true, true, DriveType::Unknown, false}));

// A lab whose home folders are on a file server: with the network flag the
// save menu is offered, a save reaches its file, the report is written at the
// exit and the student hears nothing about saving being off.
TEST_F(ActivityRecordRun, NetworkFlagLetsSavesAndReportHappenOnANetworkDrive)
{
    config.setFlag(int(content::Flag::NetworkDriveSaving), true);
    fake.files.drive = DriveType::Network;
    lesson::Dalp &w = startWithConfig();
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.messages.texts().join('|').toStdString();
    w.mnu_Wyprosi_Click();
    tasks::Dalp_n &t = tasks();
    ASSERT_TRUE(t.zap_resheshenie->isEnabled());
    t.Text_Dn[0]->setPlainText(QStringLiteral("int main() { return 0; }"));
    t.mnu_ZapReshen_Click(2);
    EXPECT_EQ(QFile::exists(dir.path(QStringLiteral("TST_01.TXT"))), true);
    t.mnu_IzhodN_Click();
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod_Click();
    EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("DALP_OTCHET.TXT"))));
}

// A record that cannot be written is told once, over the window in use, and
// the lesson goes on: the save still reaches its file.
TEST_F(ActivityRecordRun, FailedAppendIsToldOnceAndTheLessonGoesOn)
{
    ASSERT_TRUE(QDir().mkpath(recordPath()));
    lesson::Dalp &w = startWithConfig();
    w.mnu_Wyprosi_Click();
    tasks::Dalp_n &t = tasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("int main() {}"));
    t.mnu_ZapReshen_Click(2);
    const QStringList told = fake.messages.texts().filter(QStringLiteral("TST_DNEVNIK.TXT"));
    EXPECT_EQ(told.size(), 1) << fake.messages.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("TST_01.TXT"))));
    EXPECT_EQ(fake.exit.ended, 0);
}

} // namespace
