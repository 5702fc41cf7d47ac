// What changes on screen reaches a screen reader: the remaining time and the
// tapes expose their current values, every text field has a name, and the
// hint, the end of a task's time and the author's solution are announced as
// notifications, once each.
#include "lesson/Dalp.h"
#include "lesson/Dalp_Gra.h"
#include "support/LessonWindowFixture.h"
#include "tasks/TaskAnnouncements.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// The notifications the program shows while a test runs, by their text. A
// notification is told when its control is shown; Qt raises the accessibility
// event with the show event, and offscreen there is no bridge to catch it.
class Notifications : public QObject
{
public:
    Notifications() { QCoreApplication::instance()->installEventFilter(this); }

    QStringList told()
    {
        QCoreApplication::processEvents();
        return m_told;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification)
                m_told << iface->text(QAccessible::Name);
        }
        return false;
    }

private:
    QStringList m_told;
};

class LiveAccessibility : public LessonWindowTest
{
protected:
    // Five tasks with a hint after 5 s and 20 s of time each.
    LiveAccessibility()
    {
        auto &lesson = store.content();
        for (int k = 1; k <= 5; ++k) {
            auto &task = lesson.list(u"Uslowie_L", k);
            for (const QString &line : {QStringLiteral("Упътване"), QString(), QStringLiteral("Условие"), QString(),
                                        QStringLiteral("int main() {}")})
                task.add(line);
            lesson.list(u"Redowe_L", 1).setItem(k, QStringLiteral("2"));
            lesson.list(u"Redowe_L", 2).setItem(k, QStringLiteral("4"));
        }
        for (int c = 0; c < 5; ++c) {
            config.records[1].values[c] = 1;
            config.records[2].values[c] = 5;
            config.records[3].values[c] = 20;
        }
    }
    tasks::Dalp_n &openTasks()
    {
        startWithConfig();
        window->mnu_Wyprosi->trigger();
        return tasks();
    }
    void ticks(int n)
    {
        for (int t = 0; t < n; ++t)
            tasks().Timer_n_Timer();
    }
    static QAccessibleInterface *accessible(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }
    static QString textOf(QAccessibleInterface *iface)
    {
        QAccessibleTextInterface *text = iface->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
    }
};

TEST_F(LiveAccessibility, TheRemainingTimeReadsAsItsTextUnderItsName)
{
    tasks::Dalp_n &t = openTasks();
    QAccessibleInterface *clock = accessible(t.Chasownik_Label[0]);
    QStringList read;
    for (int second = 1; second <= 3; ++second) {
        ticks(10);
        const QString shown = t.Chasownik_Label[0]->text();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(clock->text(QAccessible::Name), QStringLiteral("Оставащо време"));
        EXPECT_EQ(textOf(clock), shown);
        EXPECT_EQ(clock->text(QAccessible::Value), shown);
        read << textOf(clock);
    }
    EXPECT_EQ(read.removeDuplicates(), 0) << "the seconds read go down: " << read.join(u' ').toStdString();
}

TEST_F(LiveAccessibility, TheTapesAreProgressBarsThatFollowTheCountdown)
{
    lesson::Dalp &w = startWithConfig();
    QAccessibleInterface *pointTape = accessible(w.Label_D[2]);
    QAccessibleInterface *planTape = accessible(w.Label_D[1]);
    for (QAccessibleInterface *tape : {pointTape, planTape}) {
        EXPECT_EQ(tape->role(), QAccessible::ProgressBar);
        ASSERT_NE(tape->valueInterface(), nullptr);
        EXPECT_EQ(tape->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(tape->valueInterface()->maximumValue().toInt(), 100);
        EXPECT_FALSE(tape->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(planTape->valueInterface()->currentValue().toInt(), 0);
    EXPECT_EQ(textOf(planTape), QStringLiteral("0 %"));

    // Point 1 reads for 12 s: each second less is left, half of it after 6 s.
    w.List_Da[0]->setCurrentRow(0);
    QList<int> left;
    for (int second = 1; second <= 6; ++second) {
        secondsPass(1);
        left << pointTape->valueInterface()->currentValue().toInt();
    }
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()) && left.front() > left.back()) << left.front();
    EXPECT_EQ(left.back(), 50);
    EXPECT_EQ(textOf(pointTape), QStringLiteral("50 %"));
}

TEST_F(LiveAccessibility, TheHintTheEndOfTheTimeAndTheSolutionAreAnnouncedOnce)
{
    Notifications events;
    tasks::Dalp_n &t = openTasks();
    t.show();
    const QString hint = QString::fromUtf8(tasks::kHintAppeared);
    const QString over = QString::fromUtf8(tasks::kTimeOver);
    const QString solution = QString::fromUtf8(tasks::kSolutionAppeared);

    ticks(39);
    EXPECT_EQ(events.told(), QStringList());
    ticks(1);
    ASSERT_FALSE(t.Text_Dn[4]->toPlainText().isEmpty());
    EXPECT_EQ(events.told(), QStringList{hint});

    ticks(161);
    ASSERT_TRUE(t.Text_Dn[0]->isReadOnly());
    // Told together, as they happen together: the end of the time, then the solution.
    EXPECT_EQ(events.told(), (QStringList{hint, over + u' ' + solution}));

    ticks(20);
    EXPECT_EQ(events.told().size(), 2) << "nothing is told twice";
}

TEST_F(LiveAccessibility, EveryTextFieldOfTheMainWindowsHasAName)
{
    tasks::Dalp_n &t = openTasks();
    for (QWidget *mainWindow : {static_cast<QWidget *>(window.get()), static_cast<QWidget *>(&t)}) {
        for (QPlainTextEdit *field : mainWindow->findChildren<QPlainTextEdit *>())
            EXPECT_FALSE(accessible(field)->text(QAccessible::Name).trimmed().isEmpty())
                << field->objectName().toStdString() << " has no name";
    }
}

TEST_F(LiveAccessibility, PicturesAreDescribedByTheirTextAlternatives)
{
    // Picture 1, larger than the boxes, with a text alternative: the topic's
    // picture and task 1's. Picture 2, without one: point 1's.
    content::LessonContent &lesson = store.content();
    QImage large(900, 700, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    lesson.setPicture(u"Grafika_G", 1, large);
    lesson.setPicture(u"Grafika_G", 2, large.scaled(20, 20));
    const QString alternative = QStringLiteral("Зелен правоъгълник");
    lesson.list(u"Opisanie_G", 0).setItem(1, alternative);
    lesson.list(u"Spi_GR", 3).setItem(0, QStringLiteral("1"));
    lesson.list(u"Spi_GR", 3).setItem(1, QStringLiteral("2"));
    lesson.list(u"Spi_GR", 1).setItem(1, QStringLiteral("1"));
    const auto description = [](QWidget *w) { return accessible(w)->text(QAccessible::Description); };

    lesson::Dalp &w = startWithConfig();
    const QString pictureBox = QStringLiteral(
        "Картината към избраната точка. Enter или десен бутон на мишката я показва в пълен размер");
    EXPECT_EQ(description(w.Picture_Da[0]), alternative);
    w.Picture_Da_Click();
    lesson::Dalp_Gra *viewer = w.secondaryWindows().pictureViewerIfOpen();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(description(viewer->Grafika_G0), alternative);

    // A picture without a text alternative: the box says what it is for again.
    w.List_Da[0]->setCurrentRow(0);
    EXPECT_EQ(description(w.Picture_Da[0]), pictureBox);

    w.mnu_Wyprosi->setEnabled(true);
    w.mnu_Wyprosi_Click();
    EXPECT_EQ(description(tasks().Picture_Dn[0]), alternative);

    // The tasks window's full-size view, in a viewer made anew, says it too.
    viewer->close();
    tasks().Picture_Dn_Click();
    viewer = w.secondaryWindows().pictureViewerIfOpen();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(description(viewer->Grafika_G0), alternative);
}

} // namespace
