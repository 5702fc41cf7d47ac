// Keyboard and screen-reader use of every window the student works in: each
// interactive control has an accessible name, lists, fields, pictures and
// tapes say what they are for, Tab reaches every control in a sensible order,
// the menu keys work without touching the captions, and Escape and Enter do
// what the small windows' close box and default action do.
#include "appearance/Cwiat.h"
#include "appearance/Dalp_Zad.h"
#include "lesson/Dalp_Gra.h"
#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "support/LessonWindowFixture.h"
#include "tasks/Dalp_Glos.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

using platform::Answer;

struct Window
{
    const char *name;
    QWidget *widget;
};

struct Control
{
    QString path;
    QAccessible::Role role;
    QString name;
    QString description;
    bool focusable;
};

// The visible interfaces under `iface`, depth first.
void collect(QAccessibleInterface *iface, const QString &path, std::vector<Control> &out)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        QObject *object = child->object();
        const QString here = path + QLatin1Char('/')
                             + (object && !object->objectName().isEmpty() ? object->objectName()
                                                                           : QString::number(child->role(), 16));
        out.push_back({here, child->role(), child->text(QAccessible::Name), child->text(QAccessible::Description),
                       bool(child->state().focusable)});
        collect(child, here, out);
    }
}

bool interactive(const Control &c)
{
    switch (c.role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
        return true;
    case QAccessible::ScrollBar:  // part of its list or field, which is named
        return false;
    default:
        return c.focusable;
    }
}

// The controls whose purpose a screen reader should tell: lists, text
// fields, sliders, option buttons, pictures and tapes.
bool needsDescription(const QWidget *w)
{
    const QString name = w->objectName();
    return qobject_cast<const QListWidget *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QSlider *>(w) || qobject_cast<const QRadioButton *>(w)
           || name.startsWith(QLatin1String("Picture_")) || name.startsWith(QLatin1String("Grafika_"))
           || name.startsWith(QLatin1String("Shape_Lenta")) || name == QLatin1String("Label_D(1)")
           || name == QLatin1String("Label_D(2)") || name == QLatin1String("Chasownik_Label(0)");
}

// Alt and a letter of the Bulgarian keyboard layout.
void altKey(QWidget *window, char16_t letter)
{
    const QString text(QChar{letter});
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key(letter), text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key(letter), text, Qt::AltModifier);
}

class Accessibility : public LessonWindowTest
{
protected:
    // Every window the student works in, open as in a lesson: a plan point
    // being read (so both tapes show), the tasks window with task 1, and
    // the small windows beside them.
    std::vector<Window> openEveryWindow()
    {
        startWithConfig();
        window->show();
        window->List_Da[0]->setCurrentRow(0);
        secondsPass(2);
        window->mnu_Cwqt_Click();
        window->mnu_Fokus_Click();
        tasks::Dalp_n &t = tasks();
        window->mnu_Wyprosi_Click();
        window->show();
        t.mnu_Tip_Wid_Click();
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        window->secondaryWindows().pictureViewer().showPicture(picture, QSizeF(5000, 4000));
        lesson::SecondaryWindows &s = window->secondaryWindows();
        return {{"Dalp", window.get()},
                {"Dalp_n", &t},
                {"Dalp_Glos", s.typeAndLevelIfOpen()},
                {"Cwiat", s.colourWindowIfOpen()},
                {"Dalp_Zad", s.fullScreenTextIfOpen()},
                {"Dalp_Gra", s.pictureViewerIfOpen()}};
    }

    // Presses Tab from the window's first control until focus comes back to
    // it, and returns the control names in the order Tab reached them. In the
    // answer field, where Tab indents, Ctrl+Tab moves on.
    static QStringList tabWalk(QWidget *window, QWidget *first)
    {
        first->setFocus(Qt::TabFocusReason);
        QStringList reached{first->objectName()};
        for (int i = 0; i < 40; ++i) {
            QWidget *focus = window->focusWidget();
            const bool indents = window->objectName() == QLatin1String("Dalp_n")
                                 && focus && focus->objectName() == QLatin1String("Text_Dn(0)");
            QTest::keyClick(focus, Qt::Key_Tab, indents ? Qt::ControlModifier : Qt::NoModifier);
            QWidget *now = window->focusWidget();
            if (now == first)
                return reached;
            reached << (now ? now->objectName() : QStringLiteral("(none)"));
        }
        return reached << QStringLiteral("(no way back to the first control)");
    }

    static void activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(Accessibility, EveryInteractiveControlHasAName)
{
    for (const Window &w : openEveryWindow()) {
        ASSERT_NE(w.widget, nullptr) << w.name;
        w.widget->show();
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w.widget);
        ASSERT_NE(root, nullptr) << w.name;
        EXPECT_FALSE(root->text(QAccessible::Name).isEmpty()) << w.name << ": the window has no name";
        std::vector<Control> controls;
        collect(root, QString::fromUtf8(w.name), controls);
        int checked = 0;
        for (const Control &c : controls) {
            if (!interactive(c))
                continue;
            ++checked;
            EXPECT_FALSE(c.name.trimmed().isEmpty()) << c.path.toStdString() << " (role " << c.role << ") has no name";
        }
        EXPECT_GT(checked, 0) << w.name << ": no interactive control was found";
    }
}

TEST_F(Accessibility, ListsFieldsPicturesAndTapesSayWhatTheyAreFor)
{
    for (const Window &w : openEveryWindow()) {
        w.widget->show();
        for (QWidget *control : w.widget->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(w.widget) || !needsDescription(control))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(iface, nullptr);
            const std::string where = std::string(w.name) + "/" + control->objectName().toStdString();
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << where << " has no name";
            EXPECT_FALSE(iface->text(QAccessible::Description).trimmed().isEmpty()) << where << " has no description";
        }
    }
    // The tapes are visible while a point is read, so they were among the controls checked.
    EXPECT_TRUE(window->Shape_Lenta[0]->isVisible());
    EXPECT_TRUE(window->Shape_Lenta[3]->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->Shape_Lenta[0])->text(QAccessible::Name),
              QStringLiteral("Оставащо време за точката"));
}

TEST_F(Accessibility, TabReachesEveryControlInReadingOrder)
{
    const std::vector<Window> windows = openEveryWindow();
    const auto widget = [&windows](const char *name) {
        for (const Window &w : windows)
            if (qstrcmp(w.name, name) == 0)
                return w.widget;
        return static_cast<QWidget *>(nullptr);
    };
    const struct
    {
        const char *window;
        QStringList order;
    } cases[] = {
        {"Dalp", {"Text_D(0)", "List_Da(0)", "Picture_Da(0)", "Text_D(1)"}},
        {"Dalp_n",
         {"List_Dn(1)", "Text_Dn(2)", "Text_Dn(4)", "Text_Dn(0)", "Text_Dn(3)", "List_Dn(0)", "Text_Dn(1)",
          "Picture_Dn(0)"}},
        {"Dalp_Glos", {"Wremena(3)", "Wremena(5)"}},
        {"Cwiat",
         {"Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)", "Slider1(0)", "Slider1(1)", "Slider1(2)",
          "List_font(0)", "List_font(1)", "Text_Cv(0)"}},
        {"Dalp_Zad", {"List_font", "Obsho_Pole"}},
        {"Dalp_Gra", {"Grafika_Scroll"}},
    };
    for (const auto &c : cases) {
        QWidget *w = widget(c.window);
        w->show();
        QWidget *first = w->findChild<QWidget *>(c.order.first());
        ASSERT_NE(first, nullptr) << c.window;
        EXPECT_EQ(tabWalk(w, first).join(u' ').toStdString(), c.order.join(u' ').toStdString()) << c.window;

        // Every control a student can use is on that round.
        for (QWidget *control : w->findChildren<QWidget *>()) {
            const bool usable = control->isVisibleTo(w) && control->isEnabled()
                                && (control->focusPolicy() & Qt::TabFocus) && !qobject_cast<QMenuBar *>(control);
            if (usable && !control->objectName().startsWith(QLatin1String("qt_")))
                EXPECT_TRUE(c.order.contains(control->objectName()))
                    << c.window << ": Tab never reaches " << control->objectName().toStdString();
        }
    }
}

TEST_F(Accessibility, MenuKeysOpenMenusAndRunCommandsAndAreUnderlinedInTheCaptions)
{
    config.setFlag(16, false);  // "Задачи/Речник" waits until the plan has been read
    startWithConfig();
    activate(window.get());
    const QString plainCaption = window->Sydyrv_pla[2]->text();

    // Alt+Н (or Alt+N on a Latin layout) opens "Информация за урока".
    QTest::keyClick(window.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(window->menuBar()->activeAction(), window->mnu_Sydyrv_plan);
    ASSERT_NE(window->mnu_Sydyrv_plan->menu(), nullptr);
    EXPECT_TRUE(window->mnu_Sydyrv_plan->menu()->isVisible());
    window->mnu_Sydyrv_plan->menu()->close();
    EXPECT_EQ(window->Sydyrv_pla[2]->text(), plainCaption);
    EXPECT_EQ(window->mnu_Sydyrv_plan->text(), QStringLiteral("И&нформация за урока"));

    // Alt+З runs "Задачи/Речник" once every point has been read; before, the
    // disabled menu's key does nothing.
    EXPECT_FALSE(window->mnu_Wyprosi->isEnabled());
    activate(window.get());
    altKey(window.get(), u'З');
    EXPECT_TRUE(window->isVisible());
    window->mnu_Wyprosi->setEnabled(true);
    altKey(window.get(), u'З');
    EXPECT_FALSE(window->isVisible());
    tasks::Dalp_n &t = tasks();
    EXPECT_TRUE(t.isVisible());

    // Alt+В goes back to the lesson; the captions keep their text, with the
    // key's letter underlined.
    activate(&t);
    altKey(&t, u'В');
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(t.mnu_IzhodN->text(), QStringLiteral("&Връщане към урока"));
    EXPECT_EQ(window->Izhod->text(), QStringLiteral("&Изход"));
}

TEST_F(Accessibility, AKeyItsCaptionCannotShowStillWorksAndTheWindowListsEveryKey)
{
    QMainWindow w;
    w.setCentralWidget(new QWidget);
    const platform::MenuSpec menus[] = {{"mnu_Zapis", -1, nullptr, "Запис"},
                                        {"mnu_Poveche", -1, nullptr, "+ 2 упражнения"}};
    const platform::Menus m = platform::createMenus(w.menuBar(), menus);
    const platform::MenuKeySpec keys[] = {{"mnu_Zapis", "Alt+З; Alt+Z"}, {"mnu_Poveche", "Alt+Д; Alt+D"}};
    platform::setMenuKeys(&w, m, keys);
    QAction *save = m.value(QStringLiteral("mnu_Zapis"));
    QAction *more = m.value(QStringLiteral("mnu_Poveche"));
    int saves = 0, mores = 0;
    QObject counting;
    QObject::connect(save, &QAction::triggered, &counting, [&saves] { ++saves; });
    QObject::connect(more, &QAction::triggered, &counting, [&mores] { ++mores; });
    activate(&w);

    EXPECT_EQ(save->text(), QStringLiteral("&Запис"));
    EXPECT_EQ(more->text(), QStringLiteral("+ 2 упражнения"));  // no Д to underline
    altKey(&w, u'З');
    QTest::keyClick(&w, Qt::Key_Z, Qt::AltModifier);
    altKey(&w, u'Д');
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(mores, 2);
    EXPECT_EQ(w.toolTip(), QStringLiteral("Клавиши на менюто: Запис — Alt+З или Alt+Z; + 2 упражнения — Alt+Д или Alt+D"));

    // A caption set later that has the letter shows it; each key still runs
    // the command once.
    more->setText(QStringLiteral("Допълнително"));
    EXPECT_EQ(more->text(), QStringLiteral("&Допълнително"));
    altKey(&w, u'Д');
    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(mores, 4);
    EXPECT_TRUE(w.toolTip().endsWith(QStringLiteral("Допълнително — Alt+Д или Alt+D"))) << w.toolTip().toStdString();
}

TEST_F(Accessibility, EscapeClosesEverySmallWindowAsItsCloseBoxDoes)
{
    const std::vector<Window> windows = openEveryWindow();
    for (const Window &w : windows) {
        if (w.widget == window.get() || w.widget == &tasks())
            continue;
        activate(w.widget);
        QWidget *focus = w.widget->focusWidget() ? w.widget->focusWidget() : w.widget;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(w.widget->isVisible()) << w.name << " stays open after Escape";
    }
    // The main windows are left by their menus only.
    EXPECT_TRUE(tasks().isVisible());
    EXPECT_EQ(fake.messages.shown.size(), 0u);
}

TEST_F(Accessibility, EnterInTheColourWindowsPreviewIsSave)
{
    startWithConfig();
    window->mnu_Cwqt_Click();
    appearance::Cwiat &c = *window->secondaryWindows().colourWindowIfOpen();
    activate(&c);
    c.Option1[0]->setFocus();
    QTest::keyClick(c.Option1[0], Qt::Key_Space);  // the window colour
    c.Slider1[2]->setFocus();
    QTest::keyClick(c.Slider1[2], Qt::Key_PageUp);  // more blue
    const qint32 chosen = platform::rgbNumber(c.Slider1[0]->value(), c.Slider1[1]->value(), c.Slider1[2]->value());
    ASSERT_NE(platform::backgroundNumber(window.get()), chosen);
    // On the slider Enter chooses nothing: the student is still mixing.
    QTest::keyClick(c.Slider1[2], Qt::Key_Return);
    EXPECT_TRUE(c.isVisible());
    // Tab on to the preview, where Enter is "Запис".
    for (int i = 0; i < 12 && c.focusWidget() != c.Text_Cv[0]; ++i)
        QTest::keyClick(c.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(c.focusWidget(), c.Text_Cv[0]);
    QTest::keyClick(c.Text_Cv[0], Qt::Key_Return);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(platform::backgroundNumber(window.get()), chosen);
}

TEST_F(Accessibility, TheTypeAndLevelListsMoveByKeyAndChooseWithEnter)
{
    startWithConfig();
    window->mnu_Wyprosi->setEnabled(true);
    window->mnu_Wyprosi_Click();
    tasks::Dalp_n &t = tasks();
    t.mnu_Tip_Wid_Click();
    tasks::Dalp_Glos &glos = *window->secondaryWindows().typeAndLevelIfOpen();
    activate(&glos);
    glos.Wremena3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(glos.Wremena3, Qt::Key_Down);
    QTest::keyClick(glos.Wremena3, Qt::Key_Down);
    // Moving chooses nothing: the window stays and the shown task is still task 1.
    EXPECT_TRUE(glos.isVisible());
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_TRUE(fake.messages.shown.empty());
    const QString line = glos.Wremena3->currentItem()->text();
    const int task = line.right(2).trimmed().toInt();
    ASSERT_NE(task, 1);

    fake.messages.answers.push_back(Answer::Yes);  // "Да премина ли към друга задача?"
    QTest::keyClick(glos.Wremena3, Qt::Key_Return);
    EXPECT_FALSE(glos.isVisible());
    EXPECT_EQ(t.ShownTask(), task) << line.toStdString();
}

TEST_F(Accessibility, EnterOrSpaceOpensThePictureViewerLikeAClick)
{
    // The topic picture, larger than its box in the lesson window.
    QImage large(900, 700, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    store.content().setPicture(u"Grafika_G", 1, large);
    store.content().list(u"Spi_GR", 3).setItem(0, QStringLiteral("1"));
    startWithConfig();
    activate(window.get());
    window->Picture_Da[0]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(window->focusWidget(), window->Picture_Da[0]);
    EXPECT_EQ(window->secondaryWindows().pictureViewerIfOpen(), nullptr);

    // Another key leaves the picture where it is.
    QTest::keyClick(window->Picture_Da[0], Qt::Key_A);
    EXPECT_EQ(window->secondaryWindows().pictureViewerIfOpen(), nullptr);

    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    for (const auto &k : keys) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        if (lesson::Dalp_Gra *open = window->secondaryWindows().pictureViewerIfOpen())
            open->close();
        QTest::keyClick(window->Picture_Da[0], k.key, k.modifiers);
        lesson::Dalp_Gra *viewer = window->secondaryWindows().pictureViewerIfOpen();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
    }
}

} // namespace
