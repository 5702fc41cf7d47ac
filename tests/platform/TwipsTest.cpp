#include "platform/ControlTable.h"
#include "platform/Twips.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct EdgeCase
{
    QRectF twips;
    QRect pixels;  // at 96 dots per inch: 15 twips a pixel
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << c.twips.left() << "," << c.twips.top() << " " << c.twips.width() << "x" << c.twips.height() << " twips";
}

class TwipsToPixels : public ::testing::TestWithParam<EdgeCase>
{
};

// The place and the size are each rounded to the nearest pixel (not cut
// towards zero), a half to the even neighbour.
TEST_P(TwipsToPixels, RoundsPlaceAndSizeToTheNearestPixel)
{
    // No widget: the usual 96 dots per inch.
    EXPECT_EQ(platform::twipsToPixels(GetParam().twips, nullptr), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TwipsToPixels,
    ::testing::Values(EdgeCase{QRectF(1440, 2880, 1440, 720), QRect(96, 192, 96, 48)},   // whole inches
                      EdgeCase{QRectF(1433, 0, 1440, 15), QRect(96, 0, 96, 1)},          // 95.53 up to 96
                      EdgeCase{QRectF(1427, 0, 15, 15), QRect(95, 0, 1, 1)},             // 95.13 down to 95
                      EdgeCase{QRectF(0, 1433, 15, 1440), QRect(0, 96, 1, 96)},          // the top edge alike
                      EdgeCase{QRectF(8, 8, 1433, 22), QRect(1, 1, 96, 1)},              // 0.53 up to 1, 95.53 up to 96
                      EdgeCase{QRectF(7.5, 22.5, 37.5, 22.5), QRect(0, 2, 2, 2)},        // halves: 0.5, 1.5, 2.5, 1.5
                      EdgeCase{QRectF(-8, 0, 23, 15), QRect(-1, 0, 2, 1)},               // -0.53 to -1
                      EdgeCase{QRectF(100, 100, 0, 0), QRect(7, 7, 0, 0)}));

TEST(TwipsToPixels, SizesRoundToTheNearestPixel)
{
    EXPECT_EQ(platform::twipsToPixels(QSizeF(1433, 1427), nullptr), QSize(96, 95));
    EXPECT_EQ(platform::twipsToPixels(QSizeF(37.5, 52.5), nullptr), QSize(2, 4));  // 2.5 and 3.5: to even
    EXPECT_EQ(platform::pixelsToTwips(QSize(96, 1), nullptr), QSizeF(1440, 15));
}

// A control is as large as its table says, wherever it stands: its size is
// rounded on its own, not cut, and not taken between rounded edges.
TEST(TwipsToPixels, AControlGetsTheRoundedSizeOfItsTable)
{
    QWidget parent;
    ASSERT_EQ(parent.logicalDpiX(), 96);
    ASSERT_EQ(parent.logicalDpiY(), 96);
    // Left 3868 and width 1433 twips: 257.87 and 95.53 px, right edge at 353.4;
    // top 1000 and height 158: 66.67 and 10.53, bottom edge at 77.2.
    const platform::ControlSpec table[] = {{"Bar", -1, platform::ControlKind::Shape, 3868, 1000, 1433, 158}};
    const platform::Controls controls = platform::createControls(&parent, table);
    EXPECT_EQ(controls.value(QStringLiteral("Bar"))->geometry(), QRect(258, 67, 96, 11));
}

} // namespace
