// The reading countdown and the progress tapes, without a window: the tape
// rows of the layout table are recorded at the design size, as the lesson
// window records them.
#include "content/Store.h"
#include "lesson/LayoutTable.h"
#include "lesson/ReadingPhase.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using lesson::PhaseStep;
using lesson::ReadingPhase;

constexpr double kW = 11880;
constexpr double kH = 8190;
const QSizeF kDesign(kW, kH);

TEST(ReadingSeconds, AreWholeSecondsFromOneTo32767)
{
    const std::pair<double, int> cases[] = {
        {30.16, 30}, {30.6, 31}, {30.5, 30}, {31.5, 32},         // half to even
        {12, 12},    {1, 1},     {0, 1},     {0.4, 1}, {-5, 1},  // never below one second
        {32767, 32767}, {894869, 32767}, {1e300, 32767},         // never wraps to a negative time
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto &[stored, seconds] : cases)
        EXPECT_EQ(lesson::readingSeconds(stored), seconds) << stored;
}

class Phase : public ::testing::Test
{
protected:
    content::Store store{fixtureLesson()};
    lesson::LayoutTable layout;
    ReadingPhase phase{store, layout};
    content::List reading{QStringLiteral("heading"), QStringLiteral("12"), QStringLiteral("12"),
                          QStringLiteral("12")};

    Phase()
    {
        // Shape_Lenta(0) to (3) at rows 17 to 20, design geometry in twips.
        layout.record(17, QRectF(11500, 495, 195, 5000), kDesign);
        layout.record(18, QRectF(11500, 5500, 195, 15), kDesign);
        layout.record(19, QRectF(360, 7200, 11000, 195), kDesign);
        layout.record(20, QRectF(360, 7200, 15, 195), kDesign);
        phase.setTapeRow(17);
        for (int k = 1; k <= 38; ++k)
            setFlag(k, 1);
    }
    void setFlag(int k, int value) { store.flags().setItem(k, QString::number(value)); }
    void startAt(const QSizeF &client, int points = 3)
    {
        phase.start(points, reading);
        phase.InitTapes(client);
    }
    // The student selects plan line `s` (counted from 1), as the window does.
    void select(int s, const QSizeF &client = kDesign)
    {
        if (phase.select(s))
            phase.StartPointCountdown(s, reading, client.height());
    }
    PhaseStep second(int s) { return phase.PhaseSecond(s - 1); }
    // Reads point s to its end; returns the last step.
    PhaseStep readThrough(int s)
    {
        select(s);
        PhaseStep last;
        while (phase.PointTimeLeft[s] > 0)
            last = second(s);
        return last;
    }
};

TEST_F(Phase, EveryTenthTickIsASecond)
{
    startAt(kDesign);
    for (int t = 1; t <= 30; ++t)
        EXPECT_EQ(phase.tick(), t % 10 == 0) << t;
    EXPECT_EQ(phase.TickCount, 30);
}

TEST_F(Phase, NothingCountsBeforeTheFirstSelection)
{
    startAt(kDesign);
    for (int s = 0; s < 500; ++s) {
        const PhaseStep step = phase.PhaseSecond(0);
        EXPECT_FALSE(step.enablePlanList);
        EXPECT_EQ(step.tasksMenu, PhaseStep::Menu::Keep);
    }
    EXPECT_EQ(phase.PointTimeLeft[1], 12);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 5000);
    EXPECT_EQ(phase.PointDone[0], 3);
}

TEST_F(Phase, TwelveSecondPointAtTheDesignSize)
{
    startAt(kDesign);
    select(1);
    EXPECT_EQ(phase.PointTimeTotal, 12);
    EXPECT_FLOAT_EQ(phase.PointStep, 416);  // 5000 div 12
    for (int t = 1; t <= 12; ++t) {
        const PhaseStep step = second(1);
        EXPECT_EQ(phase.PointTimeLeft[1], 12 - t);
        EXPECT_FLOAT_EQ(phase.RemainBarHeight, 5000 - 416.0f * t) << t;
        EXPECT_FLOAT_EQ(phase.ElapsedBarTop, 5500 - 416.0f * t) << t;
        EXPECT_FLOAT_EQ(phase.ElapsedBarHeight, 15 + 416.0f * t) << t;
        EXPECT_TRUE(phase.pointTapeShown);
        EXPECT_FALSE(step.enablePlanList);
    }
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 8);
    EXPECT_EQ(phase.PointDone[1], 1);
    EXPECT_EQ(phase.PointDone[0], 2);

    // One second later the empty tape closes and the plan list comes back.
    const PhaseStep closing = second(1);
    EXPECT_TRUE(closing.enablePlanList);
    EXPECT_FALSE(phase.pointTapeShown);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 8);
}

TEST_F(Phase, OliveBarNeverGoesBelowZero)
{
    reading.setItem(1, QStringLiteral("7"));  // 5000 div 7 = 714: 7 x 714 = 4998, 2 left
    reading.setItem(2, QStringLiteral("5001"));  // step 0: the bar stays full to the end
    startAt(kDesign);
    readThrough(1);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 2);
    readThrough(2);
    EXPECT_FLOAT_EQ(phase.PointStep, 0);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 5000);
}

TEST_F(Phase, FlagEighteenDecidesWhetherALeftPointResumes)
{
    for (const int resume : {1, 0}) {
        setFlag(18, resume);
        startAt(kDesign);
        select(1);
        for (int t = 0; t < 5; ++t)
            second(1);
        select(2);
        second(2);
        select(1);
        EXPECT_EQ(phase.PointTimeLeft[1], resume ? 7 : 12) << resume;
        EXPECT_EQ(phase.PointTimeTotal, resume ? 7 : 12);
        EXPECT_FLOAT_EQ(phase.PointStep, resume ? 714 : 416);  // 5000 div the time
        EXPECT_EQ(phase.PointTimeLeft[2], 11);  // left with its own time
    }
}

TEST_F(Phase, ASelectedPointThatIsReadRestartsNothing)
{
    startAt(kDesign);
    readThrough(1);
    select(2);
    second(2);
    select(1);  // read already: no countdown starts
    EXPECT_EQ(phase.PointTimeTotal, 12);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 5000 - 416);  // point 2's tape after one second
    EXPECT_TRUE(second(1).enablePlanList);
    EXPECT_EQ(phase.PointTimeLeft[2], 11);
}

TEST_F(Phase, TasksMenuAfterTheLastPointOrAfterEachWithFlagSixteen)
{
    struct Case
    {
        int flag16;
        PhaseStep::Menu afterFirstPoint;
    };
    for (const Case c : {Case{0, PhaseStep::Menu::Disable}, Case{1, PhaseStep::Menu::Enable}}) {
        setFlag(16, c.flag16);
        startAt(kDesign);
        // Every counting second disables the menu (flag 13 shows the point tape).
        select(1);
        EXPECT_EQ(second(1).tasksMenu, PhaseStep::Menu::Disable);
        EXPECT_EQ(readThrough(1).tasksMenu, c.afterFirstPoint) << c.flag16;
        EXPECT_EQ(readThrough(2).tasksMenu, c.afterFirstPoint) << c.flag16;
        EXPECT_EQ(readThrough(3).tasksMenu, PhaseStep::Menu::Enable) << c.flag16;
        EXPECT_EQ(phase.PointDone[0], 0);
    }
}

TEST_F(Phase, WithoutFlagThirteenTheMenuIsNotTouchedWhileCounting)
{
    setFlag(13, 0);
    setFlag(16, 0);
    startAt(kDesign);
    EXPECT_FALSE(phase.pointTapeShown);
    select(1);
    EXPECT_EQ(second(1).tasksMenu, PhaseStep::Menu::Keep);
    EXPECT_FALSE(phase.pointTapeShown);
}

TEST_F(Phase, PlanTapeMovesOncePerPointAndDropsItsRedRestBelowTenTwips)
{
    startAt(kDesign);
    EXPECT_FLOAT_EQ(phase.PlanStep, 3666);  // 11000 div 3
    for (int s = 1; s <= 3; ++s) {
        EXPECT_TRUE(readThrough(s).planTapeTooltip);
        EXPECT_EQ(phase.PointsCounted, s);
        EXPECT_FLOAT_EQ(phase.PlanRestLeft, 360 + 3666.0f * s);
        EXPECT_FLOAT_EQ(phase.PlanDoneWidth, 15 + 3666.0f * s);
        EXPECT_EQ(phase.planRestShown, s < 3) << s;
    }
    EXPECT_FLOAT_EQ(phase.PlanRestWidth, 0);  // 11000 - 3 x 3666 = 2, below 10
    EXPECT_FLOAT_EQ(phase.PlanDoneWidth, 11013);
    // A further call cannot move the tape past the plan.
    EXPECT_TRUE(phase.AdvancePlanTape());
    EXPECT_EQ(phase.PointsCounted, 3);
    EXPECT_FLOAT_EQ(phase.PlanDoneWidth, 11013);
}

TEST_F(Phase, WithoutFlagNineteenThePlanTapeHidesAtTheFirstReadPoint)
{
    setFlag(19, 0);
    startAt(kDesign);
    EXPECT_TRUE(phase.planTapeShown);
    EXPECT_FALSE(readThrough(1).planTapeTooltip);
    EXPECT_FALSE(phase.planTapeShown);
    EXPECT_EQ(phase.PointsCounted, 0);
    EXPECT_FLOAT_EQ(phase.PlanDoneWidth, 15);
}

TEST_F(Phase, ReadingTimesOutsideTheRangeStillEndInOrder)
{
    reading.setItem(1, QStringLiteral("0"));
    reading.setItem(2, QStringLiteral("-3"));
    reading.setItem(3, QStringLiteral("894869"));
    setFlag(18, 0);  // each selection reads the stored time again
    startAt(kDesign);
    EXPECT_EQ(phase.PointTimeLeft[1], 1);
    EXPECT_EQ(phase.PointTimeLeft[2], 1);
    EXPECT_EQ(phase.PointTimeLeft[3], 32767);
    // A point stored with no time is read after one second.
    readThrough(1);
    readThrough(2);
    EXPECT_EQ(phase.PointDone[0], 1);
    select(3);
    EXPECT_EQ(phase.PointTimeTotal, 32767);
    EXPECT_FLOAT_EQ(phase.PointStep, 0);  // 5000 div 32767
    second(3);
    EXPECT_EQ(phase.PointTimeLeft[3], 32766);
}

TEST_F(Phase, StateFollowsTheClientAreaInProportion)
{
    startAt(kDesign);
    readThrough(2);
    select(1);
    for (int t = 0; t < 4; ++t)
        second(1);
    const QSizeF wider(1.5 * kW, 2 * kH);
    phase.followClientSize(kDesign, wider);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 2 * (5000 - 4 * 416));
    EXPECT_FLOAT_EQ(phase.ElapsedBarTop, 2 * (5500 - 4 * 416));
    EXPECT_FLOAT_EQ(phase.ElapsedBarHeight, 2 * (15 + 4 * 416));
    EXPECT_FLOAT_EQ(phase.PointStep, 2 * 416);
    EXPECT_FLOAT_EQ(phase.PlanRestLeft, 1.5f * (360 + 3666));
    EXPECT_FLOAT_EQ(phase.PlanRestWidth, 1.5f * (11000 - 3666));
    EXPECT_FLOAT_EQ(phase.PlanStep, 1.5f * 3666);
    // Back to the design size, and a minimized (empty) client changes nothing.
    phase.followClientSize(wider, QSizeF(0, 0));
    phase.followClientSize(wider, kDesign);
    EXPECT_NEAR(phase.RemainBarHeight, 5000 - 4 * 416, 0.01);
    EXPECT_NEAR(phase.PlanRestLeft, 360 + 3666, 0.01);
}

TEST_F(Phase, AtOneAndAHalfTimesTheDesignSizeTheStepsAreWholeNumbersOfThatSize)
{
    const QSizeF large(1.5 * kW, 1.5 * kH);
    startAt(large);
    EXPECT_FLOAT_EQ(phase.PlanRestLeft, 540);
    EXPECT_FLOAT_EQ(phase.PlanRestWidth, 16500);
    EXPECT_FLOAT_EQ(phase.PlanStep, 5500);  // 16500 div 3
    select(1, large);
    EXPECT_FLOAT_EQ(phase.RemainBarHeight, 7500);
    EXPECT_FLOAT_EQ(phase.ElapsedBarTop, 8250);
    EXPECT_FLOAT_EQ(phase.PointStep, 625);  // 7500 div 12
}

} // namespace
