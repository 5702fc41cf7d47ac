// Colours as the student sees them: controls rendered offscreen, pixels read
// back, so a colour put into a role that the control never paints shows.
#include "appearance/ApplyAppearance.h"
#include "appearance/Cwiat.h"
#include "content/Store.h"
#include "lesson/SecondaryWindows.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>

namespace {

using platform::ControlKind;

// 255 is pure red and 0xFF0000 pure blue: a colour number read as
// blue-green-red swaps them.
constexpr qint32 kPureRed = 255;
constexpr qint32 kPureBlue = 0xFF0000;

struct KindCase
{
    ControlKind kind;
    const char *name;
};

const KindCase kKindsWithBackground[] = {
    {ControlKind::Label, "Label"},           {ControlKind::List, "List"},
    {ControlKind::SortedList, "SortedList"}, {ControlKind::TextField, "TextField"},
    {ControlKind::MultiLineText, "MultiLineText"}, {ControlKind::Picture, "Picture"},
    {ControlKind::Shape, "Shape"},           {ControlKind::OptionButton, "OptionButton"},
};

// Every kind of control that a control table gives a background paints it:
// the pixel in the middle of the control (away from frames, scroll bars and
// an option button's indicator) is the colour of its table row.
TEST(ControlBackground, EveryKindPaintsTheColourOfItsTableRow)
{
    QWidget parent;
    parent.resize(1000, 240);
    std::vector<platform::ControlSpec> table;
    for (size_t i = 0; i < std::size(kKindsWithBackground); ++i) {
        const KindCase &k = kKindsWithBackground[i];
        const int left = int(i) * 1800;  // 120 px apart
        table.push_back({k.name, 0, k.kind, left, 0, 1500, 1500, "", "", kPureRed});
        table.push_back({k.name, 1, k.kind, left, 1800, 1500, 1500, "", "", kPureBlue});
    }
    const platform::Controls controls = platform::createControls(&parent, table);
    const QImage shot = parent.grab().toImage();
    for (const KindCase &k : kKindsWithBackground) {
        for (const auto &[index, expected] : {std::pair(0, QColor(255, 0, 0)), std::pair(1, QColor(0, 0, 255))}) {
            const QWidget *control = controls.value(platform::controlName(k.name, index));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(shot.pixelColor(control->geometry().center()).name().toStdString(), expected.name().toStdString())
                << k.name << "(" << index << ")";
        }
    }
}

// The lightness of the darkest pixel in `area`: the ink of the text drawn there.
int inkLightness(const QImage &image, const QRect &area)
{
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

class DisabledLook : public LessonWindowTest
{
};

// A menu command that does nothing is drawn greyed, in the lesson and the
// tasks window alike, after the student's appearance has been applied.
TEST_F(DisabledLook, DisabledMenuItemsAreDrawnLighterThanEnabledOnes)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    w.mnu_Cwqt->trigger();
    w.secondaryWindows().colourWindow().mnu_zapis->trigger();

    w.mnu_Wyprosi->setEnabled(false);
    w.mnu_Fokus->setEnabled(false);
    w.mnu_Cwqt->setEnabled(true);
    t.mnu_All_zadachi->setText(QStringLiteral("+0 задачи"));
    t.mnu_All_zadachi->setEnabled(false);
    t.mnu_Proweri->setEnabled(false);
    t.mnu_IzhodN->setEnabled(true);
    struct Case
    {
        QMenuBar *bar;
        QAction *enabled;
        std::vector<QAction *> disabled;
    };
    const Case cases[] = {{w.menuBar(), w.mnu_Cwqt, {w.mnu_Wyprosi, w.mnu_Fokus}},
                          {t.menuBar(), t.mnu_IzhodN, {t.mnu_All_zadachi, t.mnu_Proweri}}};
    for (const Case &c : cases) {
        c.bar->resize(std::max(c.bar->width(), c.bar->sizeHint().width()), c.bar->sizeHint().height());
        const QImage shot = c.bar->grab().toImage();
        const int enabledInk = inkLightness(shot, c.bar->actionGeometry(c.enabled));
        for (QAction *action : c.disabled) {
            const int disabledInk = inkLightness(shot, c.bar->actionGeometry(action));
            EXPECT_GT(disabledInk, enabledInk + 64) << action->text().toStdString();
        }
    }
}

// Lists and text fields that the program disables (the plan list, the task
// and term lists) keep a greyed text colour after the appearance is applied.
TEST_F(DisabledLook, TextFieldsAndListsKeepAGreyedDisabledText)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    w.mnu_Cwqt->trigger();
    w.secondaryWindows().colourWindow().mnu_zapis->trigger();
    for (QWidget *control : {static_cast<QWidget *>(w.List_Da[0]), static_cast<QWidget *>(w.Text_D[1]),
                             static_cast<QWidget *>(t.Text_Dn[0])}) {
        const QPalette &p = control->palette();
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text))
            << control->objectName().toStdString();
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), p.color(QPalette::Active, QPalette::Text))
            << control->objectName().toStdString();
    }
}

} // namespace
