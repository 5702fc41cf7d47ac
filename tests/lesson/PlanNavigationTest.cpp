// Plan navigation, the information and author pages, and the lesson picture
// with its full-size viewer.
#include "lesson/Dalp_Gra.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace {

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class PlanNavigation : public LessonWindowTest
{
protected:
    PlanNavigation()
    {
        auto &pictures = store.content().list(u"Spi_GR", 3);
        pictures.setItem(1, QStringLiteral("1"));  // point 1 has picture 1 (40 x 30)
        pictures.setItem(2, QStringLiteral("0"));  // point 2 has none
        pictures.setItem(3, QStringLiteral("2.9"));  // whole part: picture 2
        store.content().setPicture(u"Grafika_G", 2, filled(200, 30, Qt::red));
        for (int k = 1; k <= 3; ++k)
            store.content().setText(u"Reklama_Par", k, QStringLiteral("Автори ") + QString::number(k));
        store.content().setPicture(u"Grafika_W", 2, filled(185, 198, Qt::green));
    }
    void selectLine(int row) { window->List_Da[0]->setCurrentRow(row); }
    QString content() const { return window->Text_D[1]->toPlainText(); }
    QSize shownPicture() const { return window->Picture_Da[0]->pixmap().size(); }
    lesson::Dalp_Gra *viewer() const { return window->secondaryWindows().pictureViewerIfOpen(); }
    bool viewerShown() const { return viewer() && viewer()->isVisible(); }
    // The viewer's outer size in twips for a picture of `pixels`.
    QSize viewerSizeFor(QSize pixels) const
    {
        const QSizeF t = platform::pixelsToTwips(pixels, window.get());
        return platform::twipsToPixels(QSizeF(qRound(t.width()) + 100, t.height() + 100), window.get());
    }
};

TEST_F(PlanNavigation, SelectingALineShowsThePointsTextAndPicture)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    EXPECT_EQ(content(), QString(1000, QLatin1Char('x')));
    EXPECT_EQ(shownPicture(), QSize(40, 30));
    EXPECT_EQ(w.PictureNumber, 1);
    EXPECT_EQ(w.PictureShown, 1);
    EXPECT_EQ(w.phase().PointTimeLeft[0], 1);
    EXPECT_EQ(w.phase().PointTimeTotal, 12);

    // A point without picture shows the default (empty) picture; PictureShown
    // stays, but there is nothing to enlarge any more.
    selectLine(1);
    EXPECT_EQ(content(), QString(2000, QLatin1Char('x')));
    EXPECT_TRUE(w.Picture_Da[0]->pixmap().isNull());
    EXPECT_EQ(w.PictureNumber, 0);
    EXPECT_EQ(w.PictureShown, 1);
    w.Picture_Da_Click();
    EXPECT_EQ(viewer(), nullptr);

    selectLine(2);
    EXPECT_EQ(w.PictureNumber, 2);
    EXPECT_EQ(shownPicture(), QSize(200, 30));
}

TEST_F(PlanNavigation, WhenTwoEntriesEndWithTheLineTheLastOneWins)
{
    store.content().list(u"Plan_Dalp", 0).add(QStringLiteral("004 2. Втора точка"));
    store.content().setText(u"Podtochki", 4, QStringLiteral("Четвърта"));
    lesson::Dalp &w = startWithConfig();
    ASSERT_EQ(w.List_Da[0]->item(1)->text(), QStringLiteral("2. Втора точка"));
    selectLine(1);
    EXPECT_EQ(content(), QStringLiteral("Четвърта"));
    ASSERT_EQ(w.List_Da[0]->item(3)->text(), QStringLiteral("2. Втора точка"));
    selectLine(2);
    selectLine(3);  // the second "2. Втора точка" line: the same entry wins
    EXPECT_EQ(content(), QStringLiteral("Четвърта"));
    EXPECT_EQ(w.phase().PointTimeLeft[0], 4);
}

TEST_F(PlanNavigation, ForbiddenMaterialIgnoresASelectionMadeByCode)
{
    config.setFlag(10, false);
    lesson::Dalp &w = startWithConfig();
    const QSize picture = shownPicture();
    selectLine(0);
    EXPECT_EQ(content(), QStringLiteral("Достъпът до учебния материал е забранен!"));
    EXPECT_EQ(shownPicture(), picture);
    EXPECT_EQ(w.phase().PointTimeLeft[0], 0);
    secondsPass(3);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 12);
}

TEST_F(PlanNavigation, ARepeatedSelectionOfTheSameLineRestartsNothing)
{
    config.setFlag(18, false);  // every real selection would start again from 12 s
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    secondsPass(3);
    selectLine(0);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 9);
}

TEST_F(PlanNavigation, AReadPointIsShownAgainWithoutACountdown)
{
    config.setFlag(17, false);
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    secondsPass(13);
    selectLine(1);
    secondsPass(22);
    secondsPass(1);
    ASSERT_TRUE(w.List_Da[0]->isEnabled());
    selectLine(0);
    EXPECT_EQ(content(), QString(1000, QLatin1Char('x')));
    EXPECT_EQ(w.phase().PointTimeTotal, 22);  // point 2's countdown was the last
    EXPECT_FALSE(w.List_Da[0]->isEnabled());
    secondsPass(1);  // comes back within a second
    EXPECT_TRUE(w.List_Da[0]->isEnabled());
    EXPECT_EQ(w.phase().PointTimeLeft[1], 0);
}

TEST_F(PlanNavigation, InformationPagesShowTheirPictureOnlyWhenItDiffersFromTheDefault)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    w.Sydyrv_pla[4]->trigger();
    EXPECT_EQ(content(), QStringLiteral("Страница 4"));
    // Both slots empty: the same picture, so the box keeps point 1's picture.
    EXPECT_EQ(shownPicture(), QSize(40, 30));
    EXPECT_EQ(w.PictureNumber, 1);
    EXPECT_EQ(w.PictureShown, 1);

    store.content().setPicture(u"Grafika_W", 3, filled(60, 60, Qt::yellow));
    w.Sydyrv_pla_Click(9);
    EXPECT_EQ(content(), QStringLiteral("Страница 9"));
    EXPECT_EQ(shownPicture(), QSize(60, 60));
    EXPECT_EQ(w.PictureNumber, 3);
    EXPECT_EQ(w.PictureShown, 2);
    // A countdown in progress goes on while a page is shown.
    secondsPass(2);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 10);
}

TEST_F(PlanNavigation, AuthorPagesAndTheSponsorPicture)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    w.awtori[2]->trigger();
    EXPECT_EQ(content(), QStringLiteral("Автори 2"));
    EXPECT_EQ(w.PictureShown, 1);
    w.awtori[1]->trigger();
    EXPECT_EQ(content(), QStringLiteral("Автори 1"));
    EXPECT_EQ(w.PictureNumber, 2);
    EXPECT_EQ(w.PictureShown, 2);
    EXPECT_EQ(shownPicture(), QSize(185, 198));
    w.awtori[3]->trigger();
    EXPECT_EQ(content(), QStringLiteral("Автори 3"));
    EXPECT_EQ(shownPicture(), QSize(185, 198));

    // The sponsor picture (2775 x 2970 twips at 96 dpi) is larger than the box:
    // the viewer shows it with a 50-twip margin all round.
    w.Picture_Da_Click();
    ASSERT_TRUE(viewerShown());
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Пълен размер на графиката"));
    EXPECT_EQ(viewer()->Grafika_G0->pixmap().size(), QSize(185, 198));
    EXPECT_EQ(viewer()->frameGeometry().size(), viewerSizeFor(QSize(185, 198)));
    if (w.logicalDpiX() == 96 && w.logicalDpiY() == 96)
        EXPECT_EQ(viewer()->frameGeometry().size(), platform::twipsToPixels(QSizeF(2875, 3070), &w));
}

TEST_F(PlanNavigation, TheViewerOpensOnlyForAPictureTheBoxCutsOff)
{
    lesson::Dalp &w = startWithConfig();
    const QSize box = w.Picture_Da[0]->size();
    struct Case
    {
        QSize picture;
        bool opens;
    };
    const Case cases[] = {
        {box - QSize(10, 10), false},          // smaller both ways
        {QSize(box.width() + 40, 20), true},   // wider only
        {QSize(20, box.height() + 40), true},  // taller only
    };
    for (const Case &c : cases) {
        store.content().setPicture(u"Grafika_G", 3, filled(c.picture.width(), c.picture.height(), Qt::cyan));
        store.content().list(u"Spi_GR", 3).setItem(1, QStringLiteral("3"));
        selectLine(1);
        selectLine(0);
        if (viewer())
            viewer()->close();
        w.Picture_Da_Click();
        EXPECT_EQ(viewerShown(), c.opens) << c.picture.width() << "x" << c.picture.height();
        if (c.opens) {
            EXPECT_EQ(viewer()->Grafika_G0->pixmap().size(), c.picture);
            EXPECT_EQ(viewer()->frameGeometry().size(), viewerSizeFor(c.picture));
        }
    }
}

TEST_F(PlanNavigation, AClosedViewerComesBackEmptyAndThenShowsThePicture)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(2);  // picture 2, 200 x 30
    w.Picture_Da_Click();
    ASSERT_TRUE(viewerShown());
    viewer()->close();
    EXPECT_FALSE(viewer()->isVisible());
    lesson::Dalp_Gra &fresh = w.secondaryWindows().pictureViewer();
    EXPECT_TRUE(fresh.Grafika_G0->pixmap().isNull());
    w.Picture_Da_Click();
    EXPECT_EQ(viewer(), &fresh);
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.Grafika_G0->pixmap().size(), QSize(200, 30));
    fresh.close();
}

TEST_F(PlanNavigation, APictureLargerThanTheScreenIsScrolledAtFullSize)
{
    lesson::Dalp &w = startWithConfig();
    const QSize screen = w.screen()->availableGeometry().size();
    store.content().setPicture(u"Grafika_G", 2, filled(screen.width() + 500, screen.height() + 300, Qt::blue));
    selectLine(2);
    w.Picture_Da_Click();
    ASSERT_TRUE(viewerShown());
    EXPECT_LE(viewer()->width(), screen.width());
    EXPECT_LE(viewer()->height(), screen.height());
    EXPECT_EQ(viewer()->Grafika_G0->pixmap().size(), screen + QSize(500, 300));
    viewer()->close();
}

TEST_F(PlanNavigation, EitherMouseButtonOnThePictureOpensTheViewer)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(2);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w.Picture_Da[0]->mapToGlobal(QPointF(5, 5)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(w.Picture_Da[0], &press);
        EXPECT_TRUE(viewerShown()) << button;
        viewer()->close();
    }
}

// The outer size (frame and title bar included) is the picture plus the
// margins on the first opening as on every later one, whether the viewer was
// open already or closed and made anew; its title bar is a tool window's.
TEST_F(PlanNavigation, TheViewerHasTheSameOuterSizeOnEveryOpening)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(2);  // picture 2, 200 x 30
    const QSize outer = viewerSizeFor(QSize(200, 30));
    w.Picture_Da_Click();
    ASSERT_TRUE(viewerShown());
    EXPECT_TRUE(viewer()->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(viewer()->frameGeometry().size(), outer) << "first opening";
    w.Picture_Da_Click();
    EXPECT_EQ(viewer()->frameGeometry().size(), outer) << "while open";
    viewer()->close();
    w.Picture_Da_Click();
    EXPECT_EQ(viewer()->frameGeometry().size(), outer) << "made anew";
    viewer()->close();
}

class ChosenPlanLine : public PlanNavigation
{
protected:
    QListWidget *list() const { return window->List_Da[0]; }
    void ctrlClick(int row)
    {
        const QPoint at = list()->visualItemRect(list()->item(row)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list()->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::ControlModifier);
            QApplication::sendEvent(list()->viewport(), &event);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(list(), &press);
    }
};

// Ctrl+click and Ctrl+Space would clear a plain list's selection; the plan
// keeps its chosen line, and the point's countdown runs on.
TEST_F(ChosenPlanLine, TheStudentCannotClearTheChosenLine)
{
    lesson::Dalp &w = startWithConfig();
    selectLine(0);
    secondsPass(2);
    ctrlClick(0);
    EXPECT_EQ(platform::selectedRow(list()), 0);
    secondsPass(2);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 8);
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(platform::selectedRow(list()), 0);
    secondsPass(1);
    EXPECT_EQ(w.phase().PointTimeLeft[1], 7);
    // Another line is still chosen as usual.
    ctrlClick(1);
    EXPECT_EQ(platform::selectedRow(list()), 1);
    EXPECT_EQ(w.phase().PointTimeLeft[0], 2);
}

// Before anything is chosen the keyboard cursor stands before the first line:
// the first Down chooses point 1, also after the list got the focus by Tab.
TEST_F(ChosenPlanLine, TheFirstDownChoosesTheFirstPoint)
{
    for (const bool focusByTab : {false, true}) {
        lesson::Dalp &w = startWithConfig();
        if (focusByTab) {
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(list(), &focus);
        }
        key(Qt::Key_Down);
        EXPECT_EQ(platform::selectedRow(list()), 0) << focusByTab;
        EXPECT_EQ(w.phase().PointTimeLeft[0], 1) << focusByTab;
        EXPECT_EQ(content(), QString(1000, QLatin1Char('x'))) << focusByTab;
        key(Qt::Key_Down);
        EXPECT_EQ(platform::selectedRow(list()), 1) << focusByTab;
        window.reset();
    }
}

// A picture file that cannot be read is told once, naming the file, in the
// lesson window's message box; the lesson goes on with the empty picture and
// its countdown waits while the message is open.
TEST_F(PlanNavigation, ADamagedPictureIsToldOnceNamingItsFile)
{
    dir.write(QStringLiteral("G3.jpg"), QByteArray("\xff\xd8\xff\xe0 not the rest of a picture"));
    const QString file = dir.path(QStringLiteral("G3.jpg"));
    store.content().setPictureFile(u"Grafika_G", 3, file);
    store.content().list(u"Spi_GR", 3).setItem(1, QStringLiteral("3"));
    lesson::Dalp &w = startWithConfig();
    ASSERT_TRUE(fake.messages.shown.empty());
    bool timerRanWhileOpen = true;
    fake.messages.whileOpen = [&](const platform::MessageRequest &) { timerRanWhileOpen = w.Timer1->isActive(); };
    selectLine(0);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const platform::MessageRequest &told = fake.messages.shown.front();
    EXPECT_EQ(told.title, QStringLiteral("Електронен урок"));
    EXPECT_TRUE(told.text.contains(file)) << told.text.toStdString();
    EXPECT_EQ(told.buttons, platform::Buttons::Ok);
    EXPECT_FALSE(timerRanWhileOpen);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.Picture_Da[0]->pixmap().isNull());

    selectLine(1);
    selectLine(0);
    w.Picture_Da_Click();
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(viewer(), nullptr);
}

} // namespace
