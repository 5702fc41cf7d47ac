// The task countdown and its hint threshold, without a window.
#include "content/Store.h"
#include "support/Fixtures.h"
#include "tasks/TaskClock.h"

#include <gtest/gtest.h>

namespace {

using tasks::TaskClock;
using tasks::TaskTick;

class Clock : public ::testing::Test
{
protected:
    content::Store store{fixtureLesson()};
    TaskClock clock{store};

    // Task n with difficulty `level`, time value `time` and hint time `hint`.
    void setTask(int n, int level, int time, int hint)
    {
        auto &lesson = store.content();
        lesson.list(u"Wremena", 4).setItem(n, QString::number(level));
        lesson.list(u"Wremena", 1).setItem(n, QString::number(time));
        lesson.list(u"Wremena", 0).setItem(n, QString::number(hint));
    }
    void setFlag(int k, int value) { store.flags().setItem(k, QString::number(value)); }
    TaskTick tick(int n) { return clock.tick(n, false, false); }
};

TEST_F(Clock, FullTimeIsScaledByOneTenOrAThousand)
{
    struct Case
    {
        int level;
        int time;
        double full;
    };
    const Case cases[] = {{0, 20, 20}, {1, 20, 20}, {2, 3000, 30000}, {3, 3000, 3000000}, {9, 7, 7000},
                          {-3, 15, 15}};
    for (const Case &c : cases) {
        setTask(2, c.level, c.time, 1);
        clock.SetTaskTiming(1, 2);
        EXPECT_EQ(clock.TaskTimeLeft, c.full) << c.level;
        clock.SetTaskTiming(2, 2);
        EXPECT_EQ(clock.HintThreshold, TaskClock::scaleFactor(c.level)) << c.level;
    }
    clock.SetTaskTiming(3, 2);  // no such timing: nothing changes
    EXPECT_EQ(clock.TaskTimeLeft, 15);
}

TEST_F(Clock, TwentySecondsEndAtTheTwoHundredAndFirstTick)
{
    setTask(1, 1, 20, 0);
    ASSERT_TRUE(clock.showing(1));
    EXPECT_EQ(tick(1).caption, QStringLiteral("19"));
    for (int t = 2; t <= 199; ++t)
        ASSERT_EQ(tick(1).kind, TaskTick::Kind::Counted) << t;
    // 0.1 in binary leaves -1.5e-14 after 200 ticks: the clock shows 0, never -1.
    EXPECT_EQ(tick(1).caption, QStringLiteral("0"));
    EXPECT_LT(clock.TaskTimeLeft, 0);
    EXPECT_EQ(tick(1).kind, TaskTick::Kind::EndOfTime);
}

TEST_F(Clock, TheHintIsDueAtTheFirstTickPastTheHintTimeLessOneSecond)
{
    setFlag(5, 1);
    setTask(1, 1, 20, 5);
    clock.showing(1);
    for (int t = 1; t <= 39; ++t)
        ASSERT_FALSE(tick(1).hintDue) << t;
    EXPECT_TRUE(tick(1).hintDue);  // 4.000000000000055 s worked
    // The task's hint time is now 0: it is due at once whenever the task is shown.
    EXPECT_EQ(store.content().list(u"Wremena", 0).item(1), QStringLiteral("0"));
    clock.showing(2);
    setTask(2, 1, 20, 9);
    clock.showing(1);
    EXPECT_TRUE(tick(1).hintDue);
}

TEST_F(Clock, WithoutFlagFiveNoHintIsDueWhileTheTimeRuns)
{
    setFlag(5, 0);
    setTask(1, 1, 20, 0);
    clock.showing(1);
    for (int t = 1; t <= 200; ++t)
        ASSERT_FALSE(tick(1).hintDue) << t;
}

TEST_F(Clock, TicksThatDoNothingAndTheLockedAnswer)
{
    setTask(1, 1, 20, 0);
    clock.showing(1);
    EXPECT_EQ(clock.tick(0, false, false).kind, TaskTick::Kind::Idle);  // no task selected
    EXPECT_EQ(clock.tick(1, true, false).kind, TaskTick::Kind::Idle);   // solution shown
    EXPECT_EQ(clock.TaskTimeLeft, 20);
    EXPECT_EQ(clock.tick(1, false, true).kind, TaskTick::Kind::TimeOver);
    EXPECT_EQ(clock.TaskTimeLeft, 0);
}

TEST_F(Clock, ATaskWhoseTimeIsOverEndsAtItsNextTickWheneverItIsShown)
{
    setTask(3, 1, 20, 5);
    clock.showing(3);
    clock.endTime(3);
    EXPECT_EQ(store.content().list(u"Wremena", 1).item(3), QStringLiteral("0"));
    EXPECT_EQ(store.content().list(u"Wremena", 0).item(3), QStringLiteral("0"));
    clock.showing(1);
    clock.showing(3);
    EXPECT_EQ(clock.TaskTimeLeft, 0);
    EXPECT_EQ(tick(3).kind, TaskTick::Kind::EndOfTime);
}

TEST_F(Clock, ShowingATaskRestartsItsCountdownUnlessItsOwnIsRunning)
{
    setTask(1, 1, 20, 0);
    setTask(2, 1, 30, 0);
    EXPECT_TRUE(clock.showing(1));
    for (int t = 0; t < 50; ++t)
        tick(1);
    EXPECT_FALSE(clock.showing(1));  // shown again with no other task between: goes on
    EXPECT_NEAR(clock.TaskTimeLeft, 15, 1e-9);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("1"));

    // Back from the lesson the marker holds the list position (task 2's
    // number when task 3 was shown); task 2 must not take task 3's time.
    setTask(3, 1, 40, 0);
    clock.showing(3);
    tick(3);
    store.sessionRecord().setItem(2, QStringLiteral("2"));
    EXPECT_TRUE(clock.showing(2));
    EXPECT_EQ(clock.TaskTimeLeft, 30);
    // A marker that names another task (written on the way to the lesson and
    // back, or by a refused change) does not give the shown task its time back.
    for (int t = 0; t < 50; ++t)
        tick(2);
    store.sessionRecord().setItem(2, QStringLiteral("1"));
    EXPECT_FALSE(clock.showing(2));
    EXPECT_NEAR(clock.TaskTimeLeft, 25, 1e-9);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("2"));
    // Only an asked-for restart does, once, and only for its own task.
    clock.requestRestart(3);
    EXPECT_FALSE(clock.showing(2));
    clock.requestRestart(2);
    EXPECT_TRUE(clock.showing(2));
    EXPECT_EQ(clock.TaskTimeLeft, 30);
    tick(2);
    EXPECT_FALSE(clock.showing(2));
}

} // namespace
