// The full-screen text window on its own: what a new window starts with, how
// the text field follows the window's size, and the remembered font size.
#include "appearance/Dalp_Zad.h"
#include "content/Store.h"
#include "platform/ColourNumber.h"
#include "platform/Twips.h"
#include "support/Fixtures.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The window is built from the store, so the store must be declared first: members are constructed
// in declaration order.
class FullScreenText : public ::testing::Test
{
protected:
    content::Store store{fixtureLesson()};
    appearance::Dalp_Zad window{store};

    // The geometry is read in twips, so the expected numbers are design units whatever the screen
    // resolution.
    QRectF field() const { return platform::twipsGeometry(window.Obsho_Pole); }
    void resizeOuterTo(double width, double height)
    {
        // Offscreen windows have no frame: the outer size is the client size.
        window.resize(platform::twipsToPixels(QSizeF(width, height), &window));
        // FitTextField is called directly after the resize, and the checks read what it sets.
        window.FitTextField();
    }
};

// The list holds 16 sizes from 10 to 40 in steps of 2 (row 4 is 18). No row is chosen and the
// field starts at 10 points.
TEST_F(FullScreenText, ANewWindowHasTheDesignControlsTheStoresColoursAndSizeTen)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Изберете желана стойност за размер на шрифта"));
    ASSERT_EQ(window.List_font->count(), 16);
    EXPECT_EQ(window.List_font->item(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(window.List_font->item(4)->text(), QStringLiteral("18"));
    EXPECT_EQ(window.List_font->item(15)->text(), QStringLiteral("40"));
    EXPECT_EQ(window.List_font->currentRow(), -1);
    EXPECT_EQ(window.Obsho_Pole->font().pointSizeF(), 10);
    EXPECT_EQ(window.Obsho_Pole->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(window.List_font->toolTip(), QStringLiteral(" Изберете желан размер на шрифта"));
    EXPECT_EQ(window.Obsho_Pole->toolTip(), QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
    EXPECT_EQ(platform::backgroundNumber(window.List_font), platform::rgbNumber(0, 192, 0));
    // Colours come from the appearance list: items 7, 11 and 3.
    EXPECT_EQ(platform::backgroundNumber(window.Obsho_Pole), 32768);
    EXPECT_EQ(platform::textColourNumber(window.Obsho_Pole), 8);
    EXPECT_EQ(platform::backgroundNumber(&window), 128);
}

TEST_F(FullScreenText, AWindowCreatedLaterTakesTheColoursTheStoreHoldsThen)
{
    // The store is changed before `later` is built. The fixture's window keeps the colours it read
    // when it was made.
    store.appearance().setItem(7, QString::number(platform::rgbNumber(10, 20, 30)));
    store.appearance().setItem(11, QString::number(qint32(0x80000008u)));
    appearance::Dalp_Zad later(store);
    EXPECT_EQ(platform::backgroundNumber(later.Obsho_Pole), platform::rgbNumber(10, 20, 30));
    EXPECT_EQ(platform::textColourNumber(later.Obsho_Pole), qint32(0x80000008u));
}

TEST_F(FullScreenText, TheFieldFollowsTheWindowsOuterSize)
{
    // A width of 10000 gives 9500. A height of 6000 less 1320 gives 4680, so one list height is
    // 330 twips.
    resizeOuterTo(10000, 6000);
    EXPECT_NEAR(field().width(), 9500, 15);  // 95 % of the outer width
    EXPECT_NEAR(field().height(), 6000 - 1320, 15);  // less four list heights
    EXPECT_EQ(field().topLeft(), QPointF(120, 600));

    // A window no higher than four list heights keeps the field's height.
    const double height = field().height();
    // An outer height of 1320 would leave no room, so the field keeps 4680. Only its width, 95 %
    // of 8000, changes.
    resizeOuterTo(8000, 1320);
    EXPECT_NEAR(field().width(), 7600, 15);
    EXPECT_EQ(field().height(), height);
}

TEST_F(FullScreenText, ChoosingASizeIsRememberedInTheSessionRecord)
{
    // Row 15 gives 10 + 2·15 = 40. The size goes to session item 4 and the row to item 5.
    window.List_font->setCurrentRow(15);
    EXPECT_EQ(window.Obsho_Pole->font().pointSizeF(), 40);
    EXPECT_EQ(store.sessionRecord().item(4), QStringLiteral("40"));
    EXPECT_EQ(store.sessionRecord().item(5), QStringLiteral("15"));

    // A new window reads item 5 when opened and restores 40. The CR LF in the text becomes a
    // single line break.
    appearance::Dalp_Zad next(store);
    next.open(QStringLiteral("ред 1\r\nред 2"), false);
    EXPECT_EQ(next.Obsho_Pole->font().pointSizeF(), 40);
    EXPECT_EQ(next.Obsho_Pole->toPlainText(), QStringLiteral("ред 1\nред 2"));
    EXPECT_FALSE(next.Obsho_Pole->isReadOnly());
    EXPECT_TRUE(next.isVisible());
    next.close();
}

TEST_F(FullScreenText, ARememberedEntryOutsideTheListTakesTheNearestSize)
{
    // The stored row is clamped to 0..15, and text that is not a number counts as row 0. Each case
    // reopens the same window.
    const std::pair<const char *, int> cases[] = {{"99", 15}, {"-4", 0}, {"x", 0}, {"3", 3}};
    for (const auto &[stored, row] : cases) {
        store.sessionRecord().setItem(5, QString::fromLatin1(stored));
        window.open(QString(), true);
        EXPECT_EQ(window.List_font->currentRow(), row) << stored;
        EXPECT_EQ(window.Obsho_Pole->font().pointSizeF(), 10 + 2 * row) << stored;
    }
    window.close();
}

} // namespace
