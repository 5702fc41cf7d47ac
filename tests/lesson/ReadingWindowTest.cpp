// The lesson window during the topic-and-plan phase: the countdown and the
// tapes as the student sees them, the clipboard, "Фокус" and the background
// pop-up. The timer is driven by calling its tick handler.
#include "appearance/Dalp_Zad.h"
#include "platform/SystemPlatform.h"
#include "platform/Twips.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <optional>

namespace {

constexpr double kW = lesson::Dalp::kDesignClientWidth;
constexpr double kH = lesson::Dalp::kDesignClientHeight;

QRectF twips(const QWidget *w)
{
    return platform::twipsGeometry(w);
}

void expectPlaced(const QWidget *w, const QRectF &expected)
{
    const QRectF g = twips(w);
    const std::string name = w->objectName().toStdString();
    EXPECT_NEAR(g.left(), expected.left(), 0.01) << name;
    EXPECT_NEAR(g.top(), expected.top(), 0.01) << name;
    EXPECT_NEAR(g.width(), expected.width(), 0.01) << name;
    EXPECT_NEAR(g.height(), expected.height(), 0.01) << name;
}

class ReadingWindow : public LessonWindowTest
{
protected:
    // Point 1 of the fixture reads for 12 s with the configured factors.
    void selectLine(int row) { window->List_Da[0]->setCurrentRow(row); }
};

TEST_F(ReadingWindow, TwelveSecondPointOnTheOliveAndGreyTape)
{
    config.setFlag(17, false);  // the student stays with the point
    lesson::Dalp &w = startWithConfig();
    const int clearsBefore = fake.clipboard.clears;
    selectLine(0);
    EXPECT_FALSE(w.List_Da[0]->isEnabled());
    for (int t = 1; t <= 12; ++t) {
        secondsPass(1);
        EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 5000 - 416 * t, 0.01) << t;
        EXPECT_NEAR(twips(w.Shape_Lenta[0]).top(), 495, 0.01);
        EXPECT_NEAR(twips(w.Shape_Lenta[1]).top(), 5500 - 416 * t, 0.01) << t;
        EXPECT_NEAR(twips(w.Shape_Lenta[1]).height(), 15 + 416 * t, 0.01) << t;
        EXPECT_TRUE(w.Shape_Lenta[0]->isVisibleTo(&w));
        EXPECT_EQ(w.mnu_Wyprosi->isEnabled(), t == 12) << t;  // flag 16: after each read point
        EXPECT_EQ(w.List_Da[0]->isEnabled(), false) << t;
    }
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 8, 0.01);
    // One second later both bars are gone and the plan list is back.
    secondsPass(1);
    EXPECT_FALSE(w.Shape_Lenta[0]->isVisibleTo(&w));
    EXPECT_FALSE(w.Shape_Lenta[1]->isVisibleTo(&w));
    EXPECT_TRUE(w.List_Da[0]->isEnabled());
    // Every tick emptied the clipboard, and no tick opened a box.
    EXPECT_EQ(fake.clipboard.clears - clearsBefore, 130);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ReadingWindow, PlanTapeShowsReadPointsInGreenAndTheRestInRed)
{
    lesson::Dalp &w = startWithConfig();
    EXPECT_TRUE(w.Label_D[1]->toolTip().isEmpty());
    const int seconds[] = {12, 22, 32};
    for (int s = 1; s <= 3; ++s) {
        selectLine(s - 1);
        secondsPass(seconds[s - 1]);
        EXPECT_NEAR(twips(w.Shape_Lenta[2]).left(), 360 + 3666 * s, 0.01) << s;
        EXPECT_NEAR(twips(w.Shape_Lenta[3]).left(), 360, 0.01);
        EXPECT_NEAR(twips(w.Shape_Lenta[3]).width(), 15 + 3666 * s, 0.01) << s;
        EXPECT_EQ(w.Shape_Lenta[2]->isVisibleTo(&w), s < 3) << s;  // 2 twips left: gone
        EXPECT_TRUE(w.Shape_Lenta[3]->isVisibleTo(&w));
    }
    EXPECT_EQ(w.Label_D[1]->toolTip(),
              QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е преминат, а дясната "
                             "(червената) оставащият "));
    EXPECT_TRUE(w.mnu_Wyprosi->isEnabled());
}

TEST_F(ReadingWindow, WithFlagSixteenOffTheTasksMenuWaitsForTheLastPoint)
{
    config.setFlag(16, false);
    lesson::Dalp &w = startWithConfig();
    EXPECT_FALSE(w.mnu_Wyprosi->isEnabled());
    selectLine(0);
    secondsPass(13);
    EXPECT_FALSE(w.mnu_Wyprosi->isEnabled());
    selectLine(1);
    secondsPass(22);
    EXPECT_FALSE(w.mnu_Wyprosi->isEnabled());
    selectLine(2);
    secondsPass(32);
    EXPECT_TRUE(w.mnu_Wyprosi->isEnabled());
}

TEST_F(ReadingWindow, WithFlagNineteenOffThePlanTapeHidesAndGetsNoTooltip)
{
    config.setFlag(19, false);
    lesson::Dalp &w = startWithConfig();
    EXPECT_TRUE(w.Shape_Lenta[2]->isVisibleTo(&w));
    selectLine(0);
    secondsPass(12);
    EXPECT_FALSE(w.Shape_Lenta[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.Shape_Lenta[3]->isVisibleTo(&w));
    EXPECT_TRUE(w.Label_D[1]->toolTip().isEmpty());
}

TEST_F(ReadingWindow, WithFlagSeventeenTheStudentMayMoveTheCountdownToAnotherPoint)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    secondsPass(3);
    EXPECT_TRUE(w.List_Da[0]->isEnabled());
    selectLine(1);
    secondsPass(2);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 9);
    EXPECT_EQ(w.phase().PointTimeLeft[2], 20);
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 5000 - 2 * (5000 / 22), 0.01);
}

TEST_F(ReadingWindow, TheTapesLineUpWithTheWindowAtOneAndAHalfTimesTheDesignSize)
{
    lesson::Dalp &w = startWithConfig();
    w.layOutFor(QSizeF(1.5 * kW, 1.5 * kH));
    // Before any reading the bars stand at their design proportions.
    expectPlaced(w.Shape_Lenta[0], QRectF(17250, 742.5, 292.5, 7500));
    expectPlaced(w.Shape_Lenta[2], QRectF(540, 10800, 16500, 292.5));

    selectLine(0);
    secondsPass(1);
    EXPECT_NEAR(w.phase().PointStep, 625, 0.01);  // 7500 div 12
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 7500 - 625, 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).top(), twips(w.Label_D[2]).top(), 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[1]).top(), 8250 - 625, 0.01);
    // The grey bar's lower edge stays at the tape's lower edge.
    EXPECT_NEAR(twips(w.Shape_Lenta[1]).bottom(), 1.5 * 5515, 0.01);

    secondsPass(11);
    // Red and green together still span the tape's label exactly.
    const QRectF label = twips(w.Label_D[1]);
    EXPECT_NEAR(twips(w.Shape_Lenta[2]).right(), label.right(), 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[3]).left(), label.left(), 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[3]).width(), 1.5 * 15 + 1.5 * 3666, 0.01);
}

TEST_F(ReadingWindow, AResizeDuringACountdownKeepsTheCountdownsBars)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    secondsPass(4);
    w.layOutFor(QSizeF(kW, 2 * kH));
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 2 * (5000 - 4 * 416), 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[1]).top(), 2 * (5500 - 4 * 416), 0.01);
    secondsPass(1);
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).height(), 2 * (5000 - 5 * 416), 0.01);
}

TEST_F(ReadingWindow, TheShownWindowPutsTheTapesOnItsRealClientArea)
{
    lesson::Dalp &w = startWithConfig();
    w.show();
    QApplication::processEvents();
    const QSizeF client = platform::pixelsToTwips(w.centralWidget()->size(), w.centralWidget());
    ASSERT_NE(client, QSizeF(kW, kH));  // the window opens maximized on the screen
    const QRectF label = twips(w.Label_D[1]);
    EXPECT_NEAR(label.right(), client.width() * 11360 / kW, 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[2]).right(), label.right(), 0.01);
    selectLine(0);
    secondsPass(1);
    EXPECT_NEAR(twips(w.Shape_Lenta[0]).top(), twips(w.Label_D[2]).top(), 0.01);
    EXPECT_NEAR(twips(w.Shape_Lenta[1]).bottom(), client.height() * 5515 / kH, 0.5);
    w.hide();
}

TEST_F(ReadingWindow, TheRealClipboardIsEmptiedAtTheNextTick)
{
    platform::SystemClipboard clipboard;
    writeConfig();
    window = std::make_unique<lesson::Dalp>(store,
                                            platform::Platform{fake.messages, clipboard, fake.files, fake.exit});
    QGuiApplication::clipboard()->setText(QStringLiteral("преписано от урока"));
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("преписано от урока"));
    window->Timer1_Timer();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(ReadingWindow, FocusShowsTheContentFullScreenAtTheRememberedSize)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(1);
    w.mnu_Fokus->trigger();
    appearance::Dalp_Zad *zad = w.secondaryWindows().fullScreenTextIfOpen();
    ASSERT_NE(zad, nullptr);
    EXPECT_TRUE(zad->isVisible());
    EXPECT_EQ(zad->Obsho_Pole->toPlainText(), QString(2000, QLatin1Char('x')));
    EXPECT_EQ(w.Text_D[2]->toPlainText(), zad->Obsho_Pole->toPlainText());
    EXPECT_TRUE(zad->Obsho_Pole->isReadOnly());
    // The built-in record names entry 0: size 10.
    EXPECT_EQ(zad->Obsho_Pole->font().pointSizeF(), 10);

    zad->List_font->setCurrentRow(15);
    EXPECT_EQ(zad->Obsho_Pole->font().pointSizeF(), 40);
    EXPECT_EQ(store.sessionRecord().item(4), QStringLiteral("40"));
    EXPECT_EQ(store.sessionRecord().item(5), QStringLiteral("15"));
    zad->close();

    // A new window after closing, and it starts at the size chosen last.
    w.awtori[3]->trigger();
    w.mnu_Fokus->trigger();
    appearance::Dalp_Zad *again = w.secondaryWindows().fullScreenTextIfOpen();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->Obsho_Pole->font().pointSizeF(), 40);
    EXPECT_EQ(again->List_font->currentRow(), 15);
    EXPECT_EQ(again->Obsho_Pole->toPlainText(), w.Text_D[1]->toPlainText());
    again->close();
}

// Answers the pop-up menu that Form_MouseDown opens: notes that it opened,
// chooses `item` (or nothing) and closes it.
struct PopupAnswer
{
    bool opened = false;
    void arm(QAction *item)
    {
        QTimer::singleShot(0, [this, item] {
            QWidget *popup = QApplication::activePopupWidget();
            opened = popup != nullptr;
            if (item)
                item->trigger();
            if (popup)
                popup->close();
        });
    }
};

TEST_F(ReadingWindow, RightClickOnTheBackgroundOpensTheInformationMenu)
{
    lesson::Dalp &w = startWithConfig();
    w.show();
    QApplication::processEvents();
    const int clears = fake.clipboard.clears;
    PopupAnswer popup;
    popup.arm(w.Sydyrv_pla[5]);
    w.Form_MouseDown(2);
    EXPECT_TRUE(popup.opened);
    EXPECT_EQ(w.Text_D[1]->toPlainText(), QStringLiteral("Страница 5"));
    EXPECT_EQ(fake.clipboard.clears, clears + 1);

    // A real press on the bare background does the same; one on a control,
    // or with the left button, opens nothing.
    QWidget *client = w.centralWidget();
    const auto press = [](QWidget *target, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const QPoint background = platform::twipsToPixels(QRectF(50, 3000, 10, 10), client).topLeft();
    ASSERT_EQ(client->childAt(background), nullptr);
    popup.arm(w.Sydyrv_pla[6]);
    press(client, background, Qt::RightButton);
    EXPECT_TRUE(popup.opened);
    EXPECT_EQ(w.Text_D[1]->toPlainText(), QStringLiteral("Страница 6"));

    for (const auto &[target, button] : {std::pair<QWidget *, Qt::MouseButton>{w.Label_D[0], Qt::RightButton},
                                         {client, Qt::LeftButton}}) {
        popup.arm(nullptr);
        press(target, target == client ? background : QPoint(2, 2), button);
        QApplication::processEvents();
        EXPECT_FALSE(popup.opened);
    }
    w.hide();
}

// While the exit question or the background pop-up waits for the student,
// no tick arrives: the point's reading time and its tape stay where they were,
// and run on once the question is answered "No" or the pop-up is closed.
TEST_F(ReadingWindow, TheCountdownWaitsWhileTheExitQuestionOrThePopUpIsOpen)
{
    lesson::Dalp &w = startWithConfig();
    w.show();
    QApplication::processEvents();
    selectLine(0);
    secondsPass(2);
    ASSERT_TRUE(w.Timer1->isActive());

    std::optional<bool> tickingUnderQuestion;
    fake.messages.whileOpen = [&](const platform::MessageRequest &) { tickingUnderQuestion = w.Timer1->isActive(); };
    fake.messages.answers.push_back(platform::Answer::No);
    w.Izhod->trigger();
    ASSERT_TRUE(tickingUnderQuestion.has_value());
    EXPECT_FALSE(*tickingUnderQuestion);
    EXPECT_TRUE(w.Timer1->isActive());

    std::optional<bool> tickingUnderPopUp;
    QTimer::singleShot(0, [&] {
        tickingUnderPopUp = w.Timer1->isActive();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    w.Form_MouseDown(2);
    ASSERT_TRUE(tickingUnderPopUp.has_value());
    EXPECT_FALSE(*tickingUnderPopUp);
    EXPECT_TRUE(w.Timer1->isActive());

    secondsPass(1);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 9);
    w.hide();
}

} // namespace
