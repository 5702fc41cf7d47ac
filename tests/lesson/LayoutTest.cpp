/*
 * Tests how the lesson window scales its controls to the client area. Each control's design place
 * is kept in a table as the design client size divided by each coordinate, and `layOutFor` divides
 * the new client size by those entries. The tests check the table, the rescaled geometry at
 * several sizes, the controls and client sizes it leaves alone, the tape values at start-up and
 * the twip and pixel conversions. Every geometry is read back in twips.
 */
#include "platform/Twips.h"
#include "support/LessonWindowFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

constexpr double kW = lesson::Dalp::kDesignClientWidth;
constexpr double kH = lesson::Dalp::kDesignClientHeight;

// Compares within 0.01 twip so floating-point rounding passes, and tags each failure with the
// widget's object name to show which control moved wrongly.
void expectGeometry(const QWidget *w, double left, double top, double width, double height)
{
    const QRectF g = platform::twipsGeometry(w);
    EXPECT_NEAR(g.left(), left, 0.01) << w->objectName().toStdString();
    EXPECT_NEAR(g.top(), top, 0.01) << w->objectName().toStdString();
    EXPECT_NEAR(g.width(), width, 0.01) << w->objectName().toStdString();
    EXPECT_NEAR(g.height(), height, 0.01) << w->objectName().toStdString();
}

class Layout : public LessonWindowTest
{
};

TEST_F(Layout, TableHoldsTheRowsInGroupOrderWithTheTapesLast)
{
    lesson::Dalp &w = startWithConfig();
    EXPECT_EQ(w.phase().tapeRow(), 17);
    // Each pair is a group number and the last index `GroupLast` must hold for it.
    const std::pair<int, int> groupLast[] = {{1, 1}, {2, 3}, {3, 0}, {4, 0}, {5, 3}, {11, 4}, {12, 0}, {13, 0}, {14, 1}};
    for (const auto &[g, last] : groupLast)
        EXPECT_EQ(w.GroupLast[g], last) << g;
    const auto &t = w.layoutTable();
    // Row 0 Text_D(0), row 2 Text_Dn(0), row 17 Shape_Lenta(0): reference size / coordinate.
    EXPECT_FLOAT_EQ(t.entry(0, 0), float(kW / 1150));
    // Text_D(0) is 900 twips high at design size, so its entry is the client height over 900.
    EXPECT_FLOAT_EQ(t.entry(0, 3), float(kH / 900));
    EXPECT_FLOAT_EQ(t.entry(2, 1), float(kH / 6150));
    EXPECT_FLOAT_EQ(t.entry(16, 2), float(kW / 1125));
    EXPECT_FLOAT_EQ(t.entry(17, 0), float(kW / 11500));
    EXPECT_FLOAT_EQ(t.entry(20, 2), float(kW / 15));
}

TEST_F(Layout, TwiceTheDesignSizeDoublesEveryCoordinate)
{
    lesson::Dalp &w = startWithConfig();
    // Text_D(0) sits at 1150, 160, 10000, 900 at design size, so twice the client gives 2300, 320,
    // 20000, 1800. That is 2·kW divided by kW/1150 for the left edge.
    w.layOutFor(QSizeF(2 * kW, 2 * kH));
    expectGeometry(w.Text_D[0], 2300, 320, 20000, 1800);
    expectGeometry(w.List_Da[0], 2300, 2400, 20000, 2400);
    expectGeometry(tasks().Text_Dn[0], 960, 12300, 22100, 3000);
    expectGeometry(tasks().List_Dn[1], 960, 5300, 2250, 1830);
}

TEST_F(Layout, WiderClientMovesOnlyHorizontalCoordinates)
{
    lesson::Dalp &w = startWithConfig();
    // Only width-based values grow by 1.5: Shape_Lenta's left goes 11500 → 17250 and its width 195
    // → 292.5, while top 495 and height 5000 stay.
    w.layOutFor(QSizeF(1.5 * kW, kH));
    expectGeometry(w.Shape_Lenta[0], 17250, 495, 292.5, 5000);
    expectGeometry(w.Label_D[3], 150, 165, 1102.5, 420);
    expectGeometry(tasks().Picture_Dn[0], 720, 50, 4950, 2580);
}

TEST_F(Layout, TasksWindowControlsAreRecordedAgainstTheLessonWindow)
{
    // They sit in a 11910 x 8220 design client but are scaled from the lesson
    // window's reference size, so the design size gives back their design place.
    lesson::Dalp &w = startWithConfig();
    w.layOutFor(QSizeF(kW, kH));
    expectGeometry(tasks().Text_Dn[3], 480, 4245, 11055, 1890);
    expectGeometry(tasks().Chasownik_Label[0], 480, 3750, 1095, 375);
}

TEST_F(Layout, HiddenAuxiliaryControlsAreNotMoved)
{
    lesson::Dalp &w = startWithConfig();
    const QRectF before = platform::twipsGeometry(w.Text_D[2]);
    w.layOutFor(QSizeF(3 * kW, 3 * kH));
    // Compared exactly, not within tolerance: the control must not be touched at all.
    EXPECT_EQ(platform::twipsGeometry(w.Text_D[2]), before);
}

TEST_F(Layout, EmptyClientAreaLeavesTheControlsWhereTheyAre)
{
    lesson::Dalp &w = startWithConfig();
    // A zero client leaves Text_D(0) at its start-up design place rather than collapsing it.
    w.layOutFor(QSizeF(0, 0));
    expectGeometry(w.Text_D[0], 1150, 160, 10000, 900);
}

TEST_F(Layout, TapesStartFromTheLayoutAtTheStartUpSize)
{
    lesson::Dalp &w = startWithConfig();
    EXPECT_NEAR(w.phase().RemainBarHeight, 5000, 0.01);
    EXPECT_NEAR(w.phase().ElapsedBarTop, 5500, 0.01);
    EXPECT_NEAR(w.phase().ElapsedBarHeight, 15, 0.01);
    EXPECT_NEAR(w.phase().PointStep, 5000, 0.01);  // full time 1 at start-up
    EXPECT_NEAR(w.phase().PlanRestLeft, 360, 0.01);
    EXPECT_NEAR(w.phase().PlanRestWidth, 11000, 0.01);
    EXPECT_NEAR(w.phase().PlanDoneWidth, 15, 0.01);
    EXPECT_EQ(w.phase().PointsCounted, 0);
    EXPECT_EQ(w.phase().PlanStep, 3666);  // 11000 div 3 points
}

TEST(Twips, ConvertWithTheScreensLogicalResolution)
{
    QWidget w;
    const double dpi = w.logicalDpiX();
    // 1440 twips make one logical inch, so a 1440-twip width maps to the rounded dpi in pixels.
    EXPECT_EQ(platform::twipsToPixels(QRectF(0, 0, 1440, 1440), &w).width(), qRound(dpi));
    const QSizeF back = platform::pixelsToTwips(QSize(qRound(dpi), qRound(dpi)), &w);
    // The pixel round trip can lose up to one pixel, which is 1440/dpi twips.
    EXPECT_NEAR(back.width(), 1440, 1440 / dpi);
    platform::placeInTwips(&w, QRectF(150, 2520, 1545, 2160));
    EXPECT_EQ(platform::twipsGeometry(&w), QRectF(150, 2520, 1545, 2160));
}

} // namespace
