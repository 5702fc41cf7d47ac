#include "platform/Twips.h"

#include <QRect>
#include <QSize>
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

// Each edge is rounded to the nearest pixel (not cut towards zero), and the
// size is what lies between the rounded edges.
TEST_P(TwipsToPixels, RoundsEveryEdgeToTheNearestPixel)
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
                      EdgeCase{QRectF(8, 8, 1433, 22), QRect(1, 1, 95, 1)},              // 0.53 up to 1
                      EdgeCase{QRectF(-8, 0, 23, 15), QRect(-1, 0, 2, 1)},               // -0.53 to -1
                      EdgeCase{QRectF(100, 100, 0, 0), QRect(7, 7, 0, 0)}));

TEST(TwipsToPixels, SizesRoundToTheNearestPixel)
{
    EXPECT_EQ(platform::twipsToPixels(QSizeF(1433, 1427), nullptr), QSize(96, 95));
    EXPECT_EQ(platform::pixelsToTwips(QSize(96, 1), nullptr), QSizeF(1440, 15));
}

} // namespace
