// Checks the times of every lesson package against its plan. From the
// package's settings (CODE.settings) and the lesson's texts it computes what
// the player shows: the reading time of every plan point and the hint and
// working time of every task. Those must fit what the course of the lesson
// (Dopyln_M(9)) and the duration page (Dopyln_M(4)) state. Every lesson is
// for the same school lesson, whose minutes are written once below; the
// minutes of each point are those the course of the lesson gives it.

#include "LessonSettings.h"
#include "content/LessonContent.h"
#include "content/LessonPackage.h"
#include "content/Numbers.h"
#include "lessons/LessonPackages.h"
#include "tasks/TaskClock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

namespace {

// What the course of the lesson states.
constexpr int kLessonMinutes = 40;
constexpr int kPracticeMinutes = 15;             // the block in which the students solve tasks
struct Range {
    int low, high;  // minutes, both included
};
constexpr Range kLevelOneMinutes = {4, 5};   // working time of a task of level 1
constexpr Range kLevelTwoMinutes = {8, 10};  // ... of level 2
// The hint comes in the middle of the working time, after an attempt of one's own.
// Tasks of level 3 and above are for those who want them: hint at once, time
// beyond the practice block.

// Reading a text with program code while the teacher explains: at most this many
// words (program tokens included) per minute of a point's time.
constexpr int kMostWordsPerMinute = 100;

std::string str(const QString &s)
{
    return s.toStdString();
}

class LessonTimes : public ::testing::TestWithParam<LessonPackageDir> {
protected:
    void SetUp() override
    {
        const settings::ParseResult parsed = settingsOf(GetParam());
        ASSERT_TRUE(parsed.settings) << str(GetParam().settings) << ": " << str(parsed.error);
        s = *parsed.settings;
        const content::PackageLoad &load = loadedPackage(GetParam());
        ASSERT_TRUE(load.problems.isEmpty()) << str(load.problems.join(QLatin1Char('\n')));
        lesson = load.content;
        course = lesson.text(u"Dopyln_M", 9);
        duration = lesson.text(u"Dopyln_M", 4);
    }

    // The title of plan point k without its order code and number.
    QString pointTitle(int k) const
    {
        static const QRegularExpression code(QStringLiteral("^\\d{3} \\d+\\. "));
        return lesson.list(u"Plan_Dalp", 0).item(k).remove(code);
    }
    // The minutes the course of the lesson gives plan point k (reading with
    // the teacher's examples), or 0 when it gives none.
    int pointMinutes(int k) const
    {
        const QRegularExpression given(QStringLiteral("Точка %1 „%2“ – (\\d+) минути")
                                           .arg(k)
                                           .arg(QRegularExpression::escape(pointTitle(k))));
        return given.match(course).captured(1).toInt();
    }

    int points() const { return lesson.list(u"Plan_Dalp", 0).count() - 1; }
    int tasks() const { return lesson.list(u"Uslowie_L", 0).count() - 1; }

    // The reading time of plan point k as the player counts it down.
    long long readingSeconds(int k) const
    {
        const double length = double(lesson.text(u"Podtochki", k).size());
        return content::roundHalfEven(length * s.readingFactors[k - 1] / 100.0 + 2.0);
    }

    // A task's hint and working time in seconds, scaled by its level as the task clock does.
    int scaled(int k, int value) const { return tasks::TaskClock::scaleFactor(s.levels[k - 1]) * value; }
    int hintSeconds(int k) const { return scaled(k, s.hintTimes[k - 1]); }
    int workSeconds(int k) const { return scaled(k, s.workTimes[k - 1]); }

    settings::LessonSettings s;
    content::LessonContent lesson;
    QString course;
    QString duration;
};

TEST_P(LessonTimes, SettingsAreThoseOfTheLesson)
{
    EXPECT_EQ(s.tasks, tasks());
    EXPECT_EQ(QString::number(s.listed), lesson.list(u"Uslowie_L", 0).item(0));
    for (int k = 1; k <= tasks(); ++k)
        EXPECT_EQ(QString::number(s.levels[k - 1]), lesson.list(u"Wremena", 4).item(k)) << "level of task " << k;
    for (int k = 1; k <= points(); ++k)
        EXPECT_GT(pointMinutes(k), 0) << "the course of the lesson gives point " << k << " no minutes: "
                                      << "„Точка " << k << " „" << str(pointTitle(k)) << "“ – N минути“";
}

TEST_P(LessonTimes, PagesStateTheMinutesOfTheLesson)
{
    // The parts of the course of the lesson fill the lesson, and the new
    // material is the reading of the points.
    static const QRegularExpression part(QStringLiteral("^\\d+\\. (.+) – (\\d+) минут[аи]$"),
                                         QRegularExpression::MultilineOption);
    int total = 0;
    int pointsTotal = 0;
    for (int k = 1; k <= points(); ++k)
        pointsTotal += pointMinutes(k);
    bool newMaterial = false;
    for (auto it = part.globalMatch(QString(course).remove(QLatin1Char('\r'))); it.hasNext();) {
        const auto m = it.next();
        total += m.captured(2).toInt();
        if (m.captured(1) == QStringLiteral("Нов материал")) {
            newMaterial = true;
            EXPECT_EQ(m.captured(2).toInt(), pointsTotal);
        }
    }
    EXPECT_EQ(total, kLessonMinutes);
    EXPECT_TRUE(newMaterial) << "the course of the lesson has no part „Нов материал“";

    for (int k = 1; k <= points(); ++k) {
        const int minutes = pointMinutes(k);
        EXPECT_TRUE(duration.contains(QStringLiteral("%1 минути за точка %2").arg(minutes).arg(k)))
            << "the duration page must give point " << k << " " << minutes << " minutes";
    }
    EXPECT_TRUE(course.contains(QStringLiteral("Самостоятелна работа – %1 минути").arg(kPracticeMinutes)));
    EXPECT_TRUE(duration.contains(QStringLiteral("самостоятелно решаване на задачи – %1 минути").arg(kPracticeMinutes)));
    for (const QString &page : {course, duration}) {
        EXPECT_TRUE(page.contains(QStringLiteral("от първо ниво има %1 или %2 минути")
                                      .arg(kLevelOneMinutes.low)
                                      .arg(kLevelOneMinutes.high)));
        EXPECT_TRUE(page.contains(QStringLiteral("от %1 до %2 минути").arg(kLevelTwoMinutes.low).arg(kLevelTwoMinutes.high)));
        EXPECT_TRUE(page.contains(QStringLiteral("по средата на това време")));
    }
}

// A point's reading time is within the minutes the pages give it: never more,
// and not a whole minute less (the pages would then promise too much time).
TEST_P(LessonTimes, EveryPointIsReadInTheMinutesThePlanGivesIt)
{
    for (int k = 1; k <= points(); ++k) {
        SCOPED_TRACE("point " + std::to_string(k));
        ASSERT_GT(s.readingFactors[k - 1], 0) << str(GetParam().settings) << " has no reading." << k;
        const long long seconds = readingSeconds(k);
        const int planned = 60 * pointMinutes(k);
        ASSERT_GT(planned, 0) << "the course of the lesson gives the point no minutes";
        EXPECT_LE(seconds, planned) << "the point takes longer than the " << planned / 60 << " minutes the pages state";
        EXPECT_GT(seconds, planned - 60) << "the pages state " << planned / 60 << " minutes for it";
        const qsizetype words = lesson.text(u"Podtochki", k).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        EXPECT_LE(double(words) * 60.0 / double(seconds), kMostWordsPerMinute)
            << words << " words in " << seconds << " s";
    }
}

TEST_P(LessonTimes, TasksOfLevelOneAndTwoFitThePracticeBlockWithTheHintInTheMiddle)
{
    int timed = 0;
    for (int k = 1; k <= tasks(); ++k) {
        const int level = s.levels[k - 1];
        if (level > 2)
            continue;
        ++timed;
        SCOPED_TRACE("task " + std::to_string(k) + ", level " + std::to_string(level));
        const Range minutes = level == 1 ? kLevelOneMinutes : kLevelTwoMinutes;
        const int hint = hintSeconds(k);
        const int work = workSeconds(k);
        EXPECT_GE(work, 60 * minutes.low);
        EXPECT_LE(work, 60 * minutes.high);
        EXPECT_LE(work, 60 * kPracticeMinutes);
        EXPECT_EQ(2 * hint, work) << "the hint comes in the middle of the working time";
        // The player gives the hint when the worked time is more than the hint time less a second.
        const int hintShownAfter = hint - 1;
        EXPECT_GT(hintShownAfter, 60) << "the hint must come after an attempt of one's own";
        EXPECT_LT(hintShownAfter, work) << "the hint must come before the working time ends";
    }
    EXPECT_GT(timed, 0);
}

TEST_P(LessonTimes, TasksOfHigherLevelsAreForThoseWhoWantThemAndThePagesSaySo)
{
    QStringList numbers;
    for (int k = 1; k <= tasks(); ++k) {
        if (s.levels[k - 1] <= 2)
            continue;
        numbers.append(QString::number(k));
        SCOPED_TRACE("task " + std::to_string(k));
        EXPECT_EQ(hintSeconds(k), 0) << "the pages say the hint is shown at once";
        EXPECT_GE(workSeconds(k), 60 * kPracticeMinutes) << "the pages say the time does not limit the task";
        EXPECT_GT(k, s.listed) << "a task without a real time limit must not be listed at first";
        EXPECT_TRUE(duration.contains(QStringLiteral("%1 секунди").arg(workSeconds(k))))
            << "the duration page must state the time of the tasks of level 3";
    }
    if (numbers.isEmpty())
        return;
    // "..., 24, 25 и 26"
    const QString named = numbers.size() == 1
                              ? numbers.first()
                              : numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ")
                                    + numbers.last();
    EXPECT_TRUE(duration.contains(QStringLiteral("от трето ниво, %1,").arg(named)))
        << "the duration page must name the tasks of level 3: " << str(named);
}

// The list at first shows the tasks of level 1 and then those of level 2, as the pages say.
TEST_P(LessonTimes, TasksListedAtFirstAreOfLevelOneThenLevelTwo)
{
    ASSERT_GE(s.listed, 1);
    ASSERT_LE(s.listed, tasks());
    for (int k = 1; k <= s.listed; ++k) {
        EXPECT_GE(s.levels[k - 1], 1) << "task " << k;
        EXPECT_LE(s.levels[k - 1], 2) << "task " << k << " is listed at first, where the practice block needs levels 1 and 2";
        if (k > 1)
            EXPECT_GE(s.levels[k - 1], s.levels[k - 2]) << "task " << k << " is easier than the task before it";
    }
}

// Where the pages give the level of a run of tasks ("задачите от 16 до 20 са
// от първо ниво"), every task of the run has that level.
TEST_P(LessonTimes, LevelsThePagesGiveRunsOfTasksAreTheirLevels)
{
    static const QRegularExpression run(
        QStringLiteral("задачите от (\\d+) до (\\d+) (?:са )?от (първо|второ|трето) ниво"));
    const QStringList levelWords = {QStringLiteral("първо"), QStringLiteral("второ"), QStringLiteral("трето")};
    int runs = 0;
    for (const QString &page : {course, duration}) {
        for (auto it = run.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            ++runs;
            const int level = int(levelWords.indexOf(m.captured(3))) + 1;
            for (int k = m.captured(1).toInt(); k <= m.captured(2).toInt(); ++k) {
                ASSERT_LE(k, tasks()) << str(m.captured(0));
                EXPECT_EQ(s.levels[k - 1], level) << "task " << k << " in \"" << str(m.captured(0)) << "\"";
            }
        }
    }
    EXPECT_GT(runs, 0) << "the pages say nothing about the levels of the further tasks";
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonTimes, ::testing::ValuesIn(lessonPackages()),
                         [](const ::testing::TestParamInfo<LessonPackageDir> &info) {
                             return packageTestName(info.param);
                         });

} // namespace
