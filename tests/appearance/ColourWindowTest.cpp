// The colour and font window opened from the lesson window, and "Запис" and
// "Отказ" with their effect on every window.
#include "appearance/Cwiat.h"
#include "appearance/Dalp_Zad.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

using platform::backgroundNumber;
using platform::rgbNumber;
using platform::textColourNumber;

constexpr qint32 kSystemText = qint32(0x80000008u);  // -2147483640

// Colour numbers keep red in the low byte, so rgbNumber(255, 0, 0) is 255 and shows as /HFF. The
// first case is 128 + 128·256 + 128·65536 = 8421504, which is /H808080. The hex part has no
// leading zeros, so 0 shows as /H0. kSystemText is negative in decimal but prints as 80000008 in
// hex.
TEST(ColourCode, ShowsDecimalAndUpperCaseHexadecimal)
{
    const std::pair<qint32, const char *> cases[] = {
        {rgbNumber(128, 128, 128), "Цвят в 10/16-тичен код =8421504 /H808080"},
        {rgbNumber(255, 0, 0), "Цвят в 10/16-тичен код =255 /HFF"},
        {0, "Цвят в 10/16-тичен код =0 /H0"},
        {rgbNumber(255, 255, 255), "Цвят в 10/16-тичен код =16777215 /HFFFFFF"},
        {kSystemText, "Цвят в 10/16-тичен код =-2147483640 /H80000008"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(platform::colourCodeText(number), QString::fromUtf8(text)) << number;
    // Only the three low bytes are split out: 0x80000008 gives red 8, green 0, blue 0, and its top
    // byte is dropped.
    const platform::ColourParts parts = platform::colourParts(kSystemText);
    EXPECT_EQ(std::tuple(parts.red, parts.green, parts.blue), std::tuple(8, 0, 0));
}

class ColourWindow : public LessonWindowTest
{
protected:
    // Triggers the lesson window's colour command and returns the window that secondaryWindows
    // then holds. A second call returns the same object (see
    // AnotherColourFontKeepsTheWindowButRereadsTheLessonWindow).
    appearance::Cwiat &open()
    {
        window->mnu_Cwqt->trigger();
        appearance::Cwiat *c = window->secondaryWindows().colourWindowIfOpen();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Item k of the store's appearance list, as text. The tests read 1 as the font face and 2 as
    // the size. Items 3, 7 and 11 are the window colour, text background and text colour, each
    // followed by its red, green and blue parts. Item 15 is the button colour.
    QString item(int k) { return store.appearance().item(k); }
    // The student moves slider i of the colour window to `value`.
    static void move(appearance::Cwiat &c, int i, int value) { c.Slider1[i]->setValue(value); }
};

// The start config gives window colour 128 (128, 0, 0), text background 32768 (0, 128, 0), text
// colour kSystemText and button colour 192, 0, 0. Opening copies them into the list. Target 0 is
// checked, so the sliders take the window colour's parts.
TEST_F(ColourWindow, OpensFilledFromTheLessonWindow)
{
    lesson::Dalp &w = startWithConfig();
    appearance::Cwiat &c = open();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Формиране на цвят/избор на шрифт"));
    // Items 1, 2, 3, 7, 11 and 15 come from the lesson window.
    EXPECT_EQ(item(1), w.Text_D[0]->font().family());
    EXPECT_EQ(item(2), QStringLiteral("12"));
    EXPECT_EQ(item(3), QStringLiteral("128"));
    EXPECT_EQ(item(7), QStringLiteral("32768"));
    EXPECT_EQ(item(11), QString::number(kSystemText));
    EXPECT_EQ(item(15), QString::number(rgbNumber(192, 0, 0)));
    // Their parts are written, the sliders stand at the window colour's.
    EXPECT_EQ(store.appearance().items().mid(4, 3), (QStringList{"128", "0", "0"}));
    // The parts of kSystemText are its low bytes, not the colour the system resolves it to.
    EXPECT_EQ(store.appearance().items().mid(12, 3), (QStringList{"8", "0", "0"}));
    EXPECT_EQ(c.Slider1[0]->value(), 128);
    EXPECT_EQ(c.Slider1[1]->value(), 0);
    EXPECT_TRUE(c.Option1[0]->isChecked());
    EXPECT_EQ(c.CurrentTarget, 0);
    // Labels keep their first texts until the first choice.
    EXPECT_EQ(c.Label_ST[0]->text(), QStringLiteral("R"));
    EXPECT_EQ(c.Label_Cv[3]->text(), QStringLiteral("Цвят"));
    // Until a slider moves, the colour window keeps its own grey.
    // TheWindowColourTargetPaintsTheColourWindowItself shows it taking the window colour once one
    // does.
    EXPECT_EQ(backgroundNumber(&c), rgbNumber(128, 128, 128));
    // The target buttons show their colours, the preview the text colours.
    EXPECT_EQ(backgroundNumber(c.Option1[1]), 32768);
    EXPECT_EQ(backgroundNumber(c.Text_Cv[0]), 32768);
    EXPECT_EQ(textColourNumber(c.Text_Cv[0]), kSystemText);
    // picColor shows the checked target's colour, here the window colour 128, 0, 0.
    EXPECT_EQ(backgroundNumber(c.picColor), 128);
    // Controls as the window's design has them.
    EXPECT_EQ(c.Label_Cv[4]->text(), QStringLiteral("Размер  шрифт"));
    EXPECT_EQ(c.Label_Cv[6]->text(), QStringLiteral("Фон текст"));
    // Design texts are compared verbatim, odd spaces included, so editing them breaks this test.
    EXPECT_EQ(c.Slider1[0]->toolTip(), QStringLiteral("Промяна на стойн остта на червената съставка "));
    EXPECT_EQ(c.Slider1[2]->maximum(), 255);
    EXPECT_EQ(c.mnu_zapis->iconText(), QStringLiteral("Запис"));
    EXPECT_EQ(c.mnu_Otkaz->iconText(), QStringLiteral("Отказ"));
}

TEST_F(ColourWindow, TheFontListHoldsTheScreenFontsSortedWithTheCurrentFaceChosen)
{
    lesson::Dalp &w = startWithConfig();
    // Setting the lesson face to the last family makes the list select a row other than the first.
    const QStringList families = appearance::fontFamilyNames(QFontDatabase::families());
    ASSERT_FALSE(families.isEmpty());
    QFont face = w.Text_D[0]->font();
    face.setFamily(families.last());
    w.Text_D[0]->setFont(face);
    appearance::Cwiat &c = open();
    ASSERT_EQ(c.List_font[0]->count(), families.size());
    for (int i = 1; i < c.List_font[0]->count(); ++i)
        EXPECT_FALSE(content::textLess(c.List_font[0]->item(i)->text(), c.List_font[0]->item(i - 1)->text()));
    // Asserted first, because the row is then used as an index.
    ASSERT_GE(platform::selectedRow(c.List_font[0]), 0);
    EXPECT_EQ(c.List_font[0]->item(platform::selectedRow(c.List_font[0]))->text(), families.last());
    EXPECT_EQ(c.Text_Cv[0]->font().family(), families.last());

    // Another face: the preview and item 1 follow.
    c.List_font[0]->setCurrentRow(0);
    EXPECT_EQ(item(1), c.List_font[0]->item(0)->text());
    EXPECT_EQ(c.Text_Cv[0]->font().family(), item(1));
}

// The font list names families as a user knows them, each once.
TEST(FontFamilyNames, DropTheFoundryTagAndNameEachFamilyOnce)
{
    const QStringList database{QStringLiteral("C059 [UKWN]"), QStringLiteral("C059 [urw]"),
                               QStringLiteral("D050000L [urw]"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("Noto Sans [GOOG]"), QStringLiteral("Noto Sans")};
    // Once the " [...]" tag is dropped, "C059" and "Noto Sans" each occur twice, and they come out
    // once.
    EXPECT_EQ(appearance::fontFamilyNames(database),
              (QStringList{QStringLiteral("C059"), QStringLiteral("D050000L"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto Sans")}));
}

TEST_F(ColourWindow, TheFontListShowsNoFoundryTagAndStoresTheFamilyName)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    ASSERT_GT(c.List_font[0]->count(), 0);
    for (int i = 0; i < c.List_font[0]->count(); ++i)
        EXPECT_FALSE(c.List_font[0]->item(i)->text().contains(QLatin1String(" ["))) << i;
    const int last = c.List_font[0]->count() - 1;
    c.List_font[0]->setCurrentRow(last);
    // After "Запис" item 1 equals the family Text_D[0] really got. So the listed name is one Qt
    // applies unchanged.
    EXPECT_EQ(item(1), c.List_font[0]->item(last)->text());
    c.mnu_zapis->trigger();
    EXPECT_EQ(item(1), window->Text_D[0]->font().family());
    EXPECT_EQ(item(1), c.List_font[0]->item(last)->text());
}

// Each target button shows the colour it stands for, as drawn on the screen:
// the pixels of its background (right of the indicator) are that colour.
TEST_F(ColourWindow, TheTargetButtonsShowTheirColours)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    // Target 2 is painted with colourOf(kSystemText), the resolved colour, even though its sliders
    // show the low bytes 8, 0, 0.
    const QColor expected[] = {QColor(128, 0, 0), QColor(0, 128, 0), platform::colourOf(kSystemText),
                               QColor(192, 0, 0)};
    const auto shown = [&c](int k) {
        const QImage shot = c.Option1[k]->grab().toImage();
        // The pixel two in from the bottom-right corner lies right of the indicator and inside any
        // frame.
        return shot.pixelColor(shot.width() - 2, shot.height() - 2).name().toStdString();
    };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shown(k), expected[k].name().toStdString()) << k;
    // Checking target 3 first makes the slider move write the button colour.
    c.Option1[3]->click();
    move(c, 2, 255);  // the button colour becomes 192, 0, 255
    EXPECT_EQ(shown(3), QColor(192, 0, 255).name().toStdString());
}

// Enter on a control where the student is still choosing (a list, a slider,
// a target button) keeps the window open and applies nothing; in the preview
// field it is "Запис".
TEST_F(ColourWindow, EnterIsSaveOnlyOutsideListsSlidersAndTargetButtons)
{
    lesson::Dalp &w = startWithConfig();
    appearance::Cwiat &c = open();
    move(c, 0, 10);  // a window colour that "Запис" would give the lesson window
    QWidget *choosing[] = {c.List_font[0], c.List_font[1], c.Slider1[0], c.Slider1[1], c.Slider1[2],
                           c.Option1[0],   c.Option1[1],   c.Option1[2], c.Option1[3]};
    for (QWidget *control : choosing) {
        // Each control gets focus before its keys. Both main Return and keypad Enter are sent,
        // because they arrive as different keys.
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(c.isVisible()) << control->objectName().toStdString();
        // The lesson window still shows 128, 0, 0, so neither key applied the red value 10 set
        // above.
        EXPECT_EQ(backgroundNumber(&w), rgbNumber(128, 0, 0)) << control->objectName().toStdString();
    }
    // In the preview field Return saves and closes, and the lesson window takes 10, 0, 0.
    c.Text_Cv[0]->setFocus();
    QTest::keyClick(c.Text_Cv[0], Qt::Key_Return);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(backgroundNumber(&w), rgbNumber(10, 0, 0));
    EXPECT_EQ(c.Text_Cv[0]->toPlainText(), QStringLiteral("Шрифт"));  // no new line in the sample
}

TEST_F(ColourWindow, SizeTwelveIsTheFifthEntryAndFractionalSizesChooseNone)
{
    lesson::Dalp &w = startWithConfig();
    appearance::Cwiat &c = open();
    // The colour window's size list selects the row whose text equals item 2, here row 4.
    EXPECT_EQ(platform::selectedRow(c.List_font[1]), 4);
    EXPECT_EQ(c.List_font[1]->item(4)->text(), QStringLiteral("12"));
    EXPECT_EQ(item(2), QStringLiteral("12"));
    c.List_font[1]->setCurrentRow(6);
    EXPECT_EQ(c.Text_Cv[0]->font().pointSizeF(), 14);
    EXPECT_EQ(item(2), QStringLiteral("14"));
    // "Отказ" closes this window. The lesson font is changed only after that, so the next open
    // reads 9.75.
    c.mnu_Otkaz->trigger();

    QFont font = w.Text_D[0]->font();
    font.setPointSizeF(9.75);
    w.Text_D[0]->setFont(font);
    appearance::Cwiat &again = open();
    // A new window after "Отказ": it opens afresh from the lesson window.
    EXPECT_EQ(item(2), QStringLiteral("9.75"));
    // 9.75 matches no entry, so no row is selected, yet item 2 and the preview keep 9.75.
    EXPECT_EQ(platform::selectedRow(again.List_font[1]), -1);
    EXPECT_EQ(again.Text_Cv[0]->font().pointSizeF(), 9.75);
}

TEST_F(ColourWindow, ASliderMoveWritesTheListAtOnceEvenIfTheStudentCancels)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    // Checking a target moves the sliders to its parts, green 128 here, but writes nothing to the
    // list.
    c.Option1[1]->click();  // text background
    EXPECT_EQ(c.CurrentTarget, 1);
    EXPECT_EQ(c.Slider1[1]->value(), 128);
    EXPECT_EQ(item(7), QStringLiteral("32768"));  // choosing a target writes nothing
    move(c, 1, 200);
    // One slider move writes the part (item 9) and rebuilds the colour (item 7): 200·256 = 51200 =
    // 0xC800.
    EXPECT_EQ(item(9), QStringLiteral("200"));
    EXPECT_EQ(item(7), QString::number(rgbNumber(0, 200, 0)));
    EXPECT_EQ(c.Label_ST[1]->text(), QStringLiteral("200"));
    EXPECT_EQ(c.Label_Cv[3]->text(), QStringLiteral("Цвят в 10/16-тичен код =51200 /HC800"));
    EXPECT_EQ(backgroundNumber(c.Text_Cv[0]), rgbNumber(0, 200, 0));
    EXPECT_EQ(backgroundNumber(c.Option1[1]), rgbNumber(0, 200, 0));
    EXPECT_EQ(backgroundNumber(c.picColor), rgbNumber(0, 200, 0));
    // "Отказ" does not roll back item 7.
    c.mnu_Otkaz->trigger();
    EXPECT_FALSE(c.isVisible());

    // Nothing was applied, but the tasks window's next focus change uses item 7.
    tasks::Dalp_n &t = tasks();
    EXPECT_EQ(backgroundNumber(t.Text_Dn[0]), 32768);
    // Calling the focus handler directly recolours tasks fields 1 to 4 from item 7. The lesson
    // window's field, never reapplied, stays at 32768.
    t.Text_Dn_GotFocus(0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(backgroundNumber(t.Text_Dn[k]), rgbNumber(0, 200, 0)) << k;
    EXPECT_EQ(backgroundNumber(window->Text_D[0]), 32768);
}

TEST_F(ColourWindow, ASystemColourTargetShowsItsLowBytesAndKeepsTheStoredNumber)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    // The sliders and the colour code show only the low bytes 8, 0, 0. Item 11 keeps the full
    // number because no slider has moved.
    c.Option1[2]->click();  // text colour: the system's window-text colour
    EXPECT_EQ(c.Slider1[0]->value(), 8);
    EXPECT_EQ(c.Slider1[1]->value(), 0);
    EXPECT_EQ(c.Slider1[2]->value(), 0);
    EXPECT_EQ(c.Label_Cv[3]->text(), QStringLiteral("Цвят в 10/16-тичен код =8 /H8"));
    EXPECT_EQ(item(11), QString::number(kSystemText));
}

TEST_F(ColourWindow, TheWindowColourTargetPaintsTheColourWindowItself)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    // Target 0 is checked on opening, so blue 77 gives 128 + 77·65536 in item 3 and "77" in item
    // 6, and repaints the colour window.
    move(c, 2, 77);
    EXPECT_EQ(backgroundNumber(&c), rgbNumber(128, 0, 77));
    EXPECT_EQ(item(3), QString::number(rgbNumber(128, 0, 77)));
    EXPECT_EQ(item(6), QStringLiteral("77"));
}

TEST_F(ColourWindow, AnotherColourFontKeepsTheWindowButRereadsTheLessonWindow)
{
    startWithConfig();
    appearance::Cwiat &c = open();
    move(c, 0, 10);
    EXPECT_EQ(item(3), QString::number(rgbNumber(10, 0, 0)));
    // A second trigger reuses the window and rereads item 3 from the lesson window. The sliders
    // keep 10, so the list and the sliders now disagree.
    appearance::Cwiat &same = open();
    EXPECT_EQ(&same, &c);
    EXPECT_EQ(item(3), QStringLiteral("128"));  // from the lesson window again
    EXPECT_EQ(c.Slider1[0]->value(), 10);      // the opening steps did not run again
}

TEST_F(ColourWindow, SaveGivesEveryWindowTheLook)
{
    lesson::Dalp &w = startWithConfig();
    w.mnu_Fokus->trigger();  // the full-screen window exists
    appearance::Dalp_Zad *zad = w.secondaryWindows().fullScreenTextIfOpen();
    ASSERT_NE(zad, nullptr);
    const QString zadFace = zad->Obsho_Pole->font().family();
    // The lesson window's own look, which "Запис" right after opening spreads.
    platform::setBackgroundNumber(w.Text_D[0], rgbNumber(1, 2, 3));
    platform::setTextColourNumber(w.Text_D[0], rgbNumber(4, 5, 6));
    QFont font = w.Text_D[0]->font();
    font.setPointSizeF(9.75);
    w.Text_D[0]->setFont(font);

    appearance::Cwiat &c = open();
    move(c, 2, 50);  // the window colour becomes 128, 0, 50
    c.Option1[3]->click();
    move(c, 1, 99);  // the button colour becomes 192, 99, 0
    c.mnu_zapis->trigger();
    EXPECT_FALSE(c.isVisible());

    tasks::Dalp_n &t = tasks();
    const qint32 windowColour = rgbNumber(128, 0, 50);
    // The window colour goes to the windows, labels 1 and 2 and the pictures. The button colour
    // goes to labels 0 and 3 only.
    for (QWidget *target : std::initializer_list<QWidget *>{&w, &t, zad, w.Label_D[1], w.Label_D[2], w.Picture_Da[0],
                                                            t.Picture_Dn[0]})
        EXPECT_EQ(backgroundNumber(target), windowColour) << target->objectName().toStdString();
    EXPECT_EQ(backgroundNumber(w.Label_D[0]), rgbNumber(192, 99, 0));
    EXPECT_EQ(backgroundNumber(w.Label_D[3]), rgbNumber(192, 99, 0));
    std::vector<QWidget *> fields{w.Text_D[0], w.Text_D[1], w.List_Da[0], zad->Obsho_Pole};
    for (int k = 0; k <= 4; ++k)
        fields.push_back(t.Text_Dn[k]);
    for (QWidget *field : fields) {
        EXPECT_EQ(backgroundNumber(field), rgbNumber(1, 2, 3)) << field->objectName().toStdString();
        EXPECT_EQ(textColourNumber(field), rgbNumber(4, 5, 6)) << field->objectName().toStdString();
    }
    // Face and size reach these fields, but not the full-screen field's face.
    for (QWidget *field : {static_cast<QWidget *>(w.Text_D[1]), static_cast<QWidget *>(w.List_Da[0]),
                           static_cast<QWidget *>(t.Text_Dn[0]), static_cast<QWidget *>(t.Text_Dn[4])}) {
        EXPECT_EQ(field->font().pointSizeF(), 9.75) << field->objectName().toStdString();
        EXPECT_EQ(field->font().family(), w.Text_D[0]->font().family());
    }
    // Outside the look: the full-screen text keeps its face, the lists theirs.
    EXPECT_EQ(zad->Obsho_Pole->font().family(), zadFace);
    // These two controls keep the start background 32768 even after "Запис".
    EXPECT_EQ(backgroundNumber(t.List_Dn[1]), 32768);
    EXPECT_EQ(backgroundNumber(w.Text_D[2]), 32768);
}

TEST_F(ColourWindow, TheCloseBoxAppliesNothing)
{
    lesson::Dalp &w = startWithConfig();
    appearance::Cwiat &c = open();
    // Red 0 makes the window colour 0, 0, 0 in the list, yet closing leaves both windows at 128.
    move(c, 0, 0);
    c.close();
    EXPECT_EQ(backgroundNumber(&w), 128);
    EXPECT_EQ(backgroundNumber(&tasks()), 128);
}

// Without the colour window opened at all, the start look shows the very values that opening reads
// into items 3, 7 and 15.
TEST_F(ColourWindow, EveryStartShowsTheBuiltInLook)
{
    lesson::Dalp &w = startWithConfig();
    tasks::Dalp_n &t = tasks();
    EXPECT_EQ(backgroundNumber(&w), rgbNumber(128, 0, 0));
    EXPECT_EQ(backgroundNumber(&t), rgbNumber(128, 0, 0));
    for (QWidget *field : {static_cast<QWidget *>(w.Text_D[0]), static_cast<QWidget *>(w.Text_D[1]),
                           static_cast<QWidget *>(w.List_Da[0]), static_cast<QWidget *>(t.Text_Dn[0])})
        EXPECT_EQ(backgroundNumber(field), rgbNumber(0, 128, 0)) << field->objectName().toStdString();
    EXPECT_EQ(backgroundNumber(w.Label_D[0]), rgbNumber(192, 0, 0));
    EXPECT_EQ(backgroundNumber(w.Label_D[3]), rgbNumber(192, 0, 0));
    EXPECT_EQ(store.appearance().item(3), QStringLiteral("128"));
}

} // namespace
