/*
 * Builds the colour and font window from control tables and links the student's choices to the
 * store's appearance list. Form_Load fills the font list, selects the stored face and size, splits
 * each of the four stored colours into red, green and blue parts that it writes back into the
 * list, and sets the sliders for colour 0. Choosing a target loads that target's parts into the
 * sliders with their signals blocked. Moving a slider writes the part and the combined colour into
 * the list and repaints the previews. CurrentTarget and CurrentColour carry the selection between
 * these handlers, and "Запис" gives the list to the targets supplied at construction.
 */
#include "Cwiat.h"

#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>

namespace appearance {

using Item = content::AppearanceItem;

namespace {

using platform::colourCodeText;
using platform::colourParts;
using platform::ColourParts;
using platform::ControlKind;
using platform::ControlSpec;
using platform::MenuSpec;
using platform::rgbNumber;
using platform::setBackgroundNumber;
using platform::setTextColourNumber;

// Letter label i and value label i take colour i as their text colour: 0 red, 1 green, 2 blue.
constexpr qint32 kRed = rgbNumber(192, 0, 0);
constexpr qint32 kGreen = rgbNumber(0, 192, 0);
constexpr qint32 kBlue = rgbNumber(0, 0, 192);

// The colour code spans the swatch's width and the captions reach to the
// window's edge, so their longest texts fit at the window's font.
const ControlSpec kControls[] = {
    {"picColor", -1, ControlKind::Label, 240, 120, 5055, 915, "", "Получен изходен цвят"},
    {"Label_Cv", 3, ControlKind::Label, 240, 1150, 5055, 255, "Цвят",
     "Показва цифровата стойност на формирания цвят в 16-ична бройна система "},
    {"Label_Cv", 0, ControlKind::Label, 120, 1560, 320, 315, "Ч", ""},
    {"Label_Cv", 1, ControlKind::Label, 120, 2040, 320, 315, "З", ""},
    {"Label_Cv", 2, ControlKind::Label, 120, 2520, 320, 315, "С", ""},
    {"Slider1", 0, ControlKind::Slider, 440, 1560, 3000, 315, "", "Промяна на стойн остта на червената съставка "},
    {"Slider1", 1, ControlKind::Slider, 440, 2040, 3000, 315, "", "Промяна на стойн остта на зелената съставка "},
    {"Slider1", 2, ControlKind::Slider, 440, 2520, 3000, 315, "", "Промяна на стойн остта на синята съставка "},
    {"Label_ST", 0, ControlKind::Label, 3440, 1560, 315, 315, "R",
     "Цифрова стойност на червения цвят в обхвата [0 - 255] "},
    {"Label_ST", 1, ControlKind::Label, 3440, 2040, 315, 315, "G",
     "Цифрова стойност на зеления цвят в обхвата [0 - 255] "},
    {"Label_ST", 2, ControlKind::Label, 3440, 2520, 315, 315, "B",
     "Цифрова стойност на синия цвят в обхвата [0 - 255] "},
    {"Option1", 0, ControlKind::OptionButton, 3860, 1560, 345, 285, "", " За настройване цвета на фона на формата "},
    {"Option1", 1, ControlKind::OptionButton, 3860, 2040, 345, 285, "",
     " За настройване цвета на фона в текстовите полета "},
    {"Option1", 2, ControlKind::OptionButton, 3860, 2520, 345, 285, "",
     " За настройване цвета на текста в текстовите полета "},
    {"Option1", 3, ControlKind::OptionButton, 3860, 3000, 345, 285, "", " За настройване цвета на фона на бутоните "},
    {"Label_Cv", 5, ControlKind::Label, 4200, 1560, 1275, 285, "Цвят форма", "За настройване цвета на фона на формата "},
    {"Label_Cv", 6, ControlKind::Label, 4200, 2040, 1275, 285, "Фон текст",
     "За настройване цвета на фона в текстовите полета "},
    {"Label_Cv", 7, ControlKind::Label, 4200, 2520, 1275, 285, "Цвят текст",
     " За настройване цвета на текста в текстовите полета "},
    {"Label_Cv", 8, ControlKind::Label, 4200, 3000, 1275, 285, "Цвят бутон", " За настройване цвета на фона на бутоните "},
    {"List_font", 0, ControlKind::SortedList, 600, 2900, 2655, 1200, "", " Определя избрания шрифт "},
    {"Text_Cv", 0, ControlKind::TextField, 600, 4200, 2655, 405, "Шрифт",
     "Полето илюстрира шрифт, размер на букви, цвят и фон на букви "},
    {"Label_Cv", 4, ControlKind::Label, 3860, 3450, 1620, 285, "Размер  шрифт",
     "Показва размера на буквите във формирания текст "},
    {"List_font", 1, ControlKind::List, 3840, 3840, 855, 735, "", " Определя размера на буквите "},
};

// Both entries are top-level menus; the constructor finds their actions by name.
const MenuSpec kMenus[] = {
    {"mnu_zapis", -1, nullptr, "Запис"},
    {"mnu_Otkaz", -1, nullptr, "Отказ"},
};

// Accessible names, plus descriptions for the sliders. Members of a control array are named with
// their index in parentheses, as in the tab order.
const platform::AccessibleSpec kAccessible[] = {
    {"picColor", "Получен цвят"},
    {"Label_Cv(3)", "Код на цвета"},
    {"Slider1(0)", "Червено", "Стойността на червената съставка на цвета, от 0 до 255"},
    {"Slider1(1)", "Зелено", "Стойността на зелената съставка на цвета, от 0 до 255"},
    {"Slider1(2)", "Синьо", "Стойността на синята съставка на цвета, от 0 до 255"},
    {"Option1(0)", "Цвят на формата"},
    {"Option1(1)", "Фон на текста"},
    {"Option1(2)", "Цвят на текста"},
    {"Option1(3)", "Цвят на бутоните"},
    {"List_font(0)", "Шрифт"},
    {"List_font(1)", "Размер на шрифта"},
    {"Text_Cv(0)", "Образец"},
};

// Tab moves through the four targets, then the three sliders, the two lists and the preview;
// labels are left out.
const char *const kTabOrder[] = {"Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)", "Slider1(0)",
                                 "Slider1(1)", "Slider1(2)", "List_font(0)", "List_font(1)", "Text_Cv(0)"};

// Each menu takes two shortcuts, the Cyrillic letter and the Latin one, separated by a semicolon.
const platform::MenuKeySpec kMenuKeys[] = {
    {"mnu_zapis", "Alt+З; Alt+Z"},
    {"mnu_Otkaz", "Alt+О; Alt+O"},
};

} // namespace

QStringList fontFamilyNames(const QStringList &databaseFamilies)
{
    // Matches a bracketed tag only at the very end: "C059 [UKWN]" becomes "C059", while brackets
    // elsewhere in a name stay.
    static const QRegularExpression foundryTag(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList names;
    // `family` is a copy, so remove() leaves the caller's list unchanged.
    for (QString family : databaseFamilies)
        names.append(family.remove(foundryTag));
    // A family offered by several foundries becomes one entry, kept at its first position.
    names.removeDuplicates();
    return names;
}

Cwiat::Cwiat(content::Store &store, std::function<AppearanceTargets()> targets, QWidget *parent)
    : QMainWindow(parent), m_store(store), m_targets(std::move(targets))
{
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setCentralWidget(new QWidget(this));
    // This grey stays until a change to target 0 repaints the window in its own colour.
    setBackgroundNumber(this, rgbNumber(128, 128, 128));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    createControls();
    const platform::Menus m = platform::createMenus(menuBar(), kMenus);
    mnu_zapis = m.value(QStringLiteral("mnu_zapis"));
    mnu_Otkaz = m.value(QStringLiteral("mnu_Otkaz"));
    platform::setMenuKeys(this, m, kMenuKeys);
    connect(mnu_zapis, &QAction::triggered, this, &Cwiat::mnu_zapis_Click);
    connect(mnu_Otkaz, &QAction::triggered, this, &Cwiat::mnu_Otkaz_Click);
    // The client size is given in twips; the menu bar's height is added so the central area keeps
    // that size.
    const QSize client = platform::twipsToPixels(QSizeF(kClientWidth, kClientHeight), this);
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    // Form_Load runs last because it reads and sets the controls and menus created above.
    Form_Load();
}

void Cwiat::createControls()
{
    const platform::Controls c = platform::createControls(centralWidget(), kControls);
    picColor = static_cast<QLabel *>(c.value(QStringLiteral("picColor")));
    platform::bindGroup(c, "Label_Cv", Label_Cv);
    platform::bindGroup(c, "Slider1", Slider1);
    platform::bindGroup(c, "Label_ST", Label_ST);
    platform::bindGroup(c, "Option1", Option1);
    platform::bindGroup(c, "List_font", List_font);
    platform::bindGroup(c, "Text_Cv", Text_Cv);
    const qint32 letterColours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        setTextColourNumber(Label_Cv[i], letterColours[i]);
        setTextColourNumber(Label_ST[i], letterColours[i]);
        // Every move by the student, by mouse or keyboard; code sets the
        // sliders with their signals blocked.
        connect(Slider1[i], &QSlider::valueChanged, this, [this, i] { Slider1_Scroll(i); });
    }
    // Index k is the target number that Option1_Click, setSliders and Otdelni_Update use.
    for (int k = 0; k < 4; ++k) {
        // Auto-fill lets each radio button show the colour of its target as its background.
        Option1[k]->setAutoFillBackground(true);
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }
    // The filter turns Enter in the preview into saving (see eventFilter).
    Text_Cv[0]->installEventFilter(this);
    // Seven sizes, from 8 to 14; a stored size outside them selects no row.
    for (int size = 8; size <= 14; ++size)
        List_font[1]->addItem(QString::number(size));
    platform::onSelectionChange(List_font[0], [this] { List_font_Click(0); });
    platform::onSelectionChange(List_font[1], [this] { List_font_Click(1); });
    platform::describeControls(this, kAccessible);
    platform::setTabOrder(this, kTabOrder);
}

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Controls on which the student is still choosing: Enter there must not
// apply everything and close the window.
bool isChoosing(const QWidget *focus)
{
    // Item views, sliders and buttons of any kind (the radio targets among them) count as
    // choosing.
    return qobject_cast<const QAbstractItemView *>(focus) || qobject_cast<const QAbstractSlider *>(focus)
           || qobject_cast<const QAbstractButton *>(focus);
}

} // namespace

void Cwiat::keyPressEvent(QKeyEvent *event)
{
    // Enter that no control took is "Запис", the window's default action,
    // unless it comes from a list, a slider or a target button.
    if (isEnter(event)) {
        if (!isChoosing(focusWidget()))
            mnu_zapis_Click();
        // Enter is consumed in both cases and never reaches QMainWindow, even when nothing is
        // saved.
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool Cwiat::eventFilter(QObject *watched, QEvent *event)
{
    // The preview is a one-line sample: Enter there is "Запис", as in a
    // dialog's line field, not a new line that pushes the sample out of sight.
    if (watched == Text_Cv[0] && isEnter(event)) {
        mnu_zapis_Click();
        // Returning true keeps the key from the text field, so no line break goes in.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

content::List &Cwiat::look()
{
    // Every read and write goes to the store's list, so choices last even when the window is
    // cancelled.
    return m_store.appearance();
}

void Cwiat::Form_Load()
{
    FillFontList();
    QFont preview = Text_Cv[0]->font();
    // Only a positive stored size is applied; otherwise the preview keeps its font's size.
    if (look().number(Item::FontSize) > 0)
        preview.setPointSizeF(look().number(Item::FontSize));
    Text_Cv[0]->setFont(preview);
    // A size that is not in the list (9.75) selects nothing and stays the preview's.
    for (int i = 0; i < List_font[1]->count(); ++i)
        if (List_font[1]->item(i)->text() == look().item(Item::FontSize))
            List_font[1]->setCurrentRow(i);
    // Opredeli_cwqt must come before setSliders, because it writes the parts that the sliders
    // read.
    Opredeli_cwqt();
    setSliders(0);
    // Setting the button checked does not emit clicked, so Option1_Click does not run and
    // CurrentColour stays 0 until the student chooses.
    CurrentTarget = 0;
    Option1[0]->setChecked(true);
}

void Cwiat::FillFontList()
{
    List_font[0]->clear();
    // The families are taken from the font database on each fill, with foundry tags removed and
    // sorted by content::sortedByText.
    List_font[0]->addItems(content::sortedByText(fontFamilyNames(QFontDatabase::families())));
    for (int i = 0; i < List_font[0]->count(); ++i)
        if (List_font[0]->item(i)->text() == look().item(Item::FontFace))
            List_font[0]->setCurrentRow(i);
}

void Cwiat::Opredeli_cwqt()
{
    // k indexes the same four targets as Option1: window, text background, text colour and button
    // colour.
    const auto colour = [this](int k) { return qint32(look().number(Item::colour(k))); };
    setBackgroundNumber(picColor, colour(0));
    setBackgroundNumber(Option1[0], colour(0));
    setBackgroundNumber(Text_Cv[0], colour(1));
    setBackgroundNumber(Option1[1], colour(1));
    setTextColourNumber(Text_Cv[0], colour(2));
    setBackgroundNumber(Option1[2], colour(2));
    setBackgroundNumber(Option1[3], colour(3));
    // cwetowe_RGB leaves the split in RedPart, GreenPart and BluePart, which are then stored as
    // the three parts of colour k.
    for (int k = 0; k < 4; ++k) {
        cwetowe_RGB(colour(k));
        look().setItem(Item::part(k, 0), QString::number(RedPart));
        look().setItem(Item::part(k, 1), QString::number(GreenPart));
        look().setItem(Item::part(k, 2), QString::number(BluePart));
    }
}

void Cwiat::cwetowe_RGB(qint32 colour)
{
    const ColourParts parts = colourParts(colour);
    RedPart = parts.red;
    GreenPart = parts.green;
    BluePart = parts.blue;
}

void Cwiat::setSliders(int target)
{
    for (int i = 0; i < 3; ++i) {
        // Blocking valueChanged keeps Slider1_Scroll from writing a half-set colour into the list
        // while the three sliders change one by one.
        const QSignalBlocker quiet(Slider1[i]);
        Slider1[i]->setValue(int(look().number(Item::part(target, i))));
    }
}

qint32 Cwiat::sliderColour() const
{
    return rgbNumber(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value());
}

void Cwiat::List_font_Click(int index)
{
    // An index other than 0 or 1 reads list 0 here, but the check below turns it away before the
    // row is used.
    const int row = platform::selectedRow(List_font[index == 1 ? 1 : 0]);
    // A negative row means nothing is selected, as after clear().
    if (row < 0 || index < 0 || index > 1)
        return;
    QFont preview = Text_Cv[0]->font();
    if (index == 0) {
        const QString face = List_font[0]->item(row)->text();
        preview.setFamily(face);
        Text_Cv[0]->setFont(preview);
        look().setItem(Item::FontFace, face);
        return;
    }
    // The size is read from the row's text, e.g. "12".
    preview.setPointSizeF(content::leadingNumber(List_font[1]->item(row)->text()));
    Text_Cv[0]->setFont(preview);
    // The stored size is the preview's actual point size as rounded by content::roundHalfEven, not
    // the row text.
    look().setItem(Item::FontSize, QString::number(content::roundHalfEven(Text_Cv[0]->font().pointSizeF())));
}

void Cwiat::Option1_Click(int index)
{
    // CurrentTarget changes first, because Otdelni_Update chooses what to repaint by it.
    CurrentTarget = quint8(index);
    setSliders(index);
    // CurrentColour comes from the sliders just set, that is from the stored parts of the new
    // target.
    CurrentColour = sliderColour();
    Otdelni_Update();
}

void Cwiat::Slider1_Scroll(int index)
{
    // Only the moved part is written; the target's colour number is then rebuilt from all three
    // sliders and stored as well.
    look().setItem(Item::part(CurrentTarget, index), QString::number(Slider1[index]->value()));
    CurrentColour = sliderColour();
    look().setItem(Item::colour(CurrentTarget), QString::number(CurrentColour));
    Otdelni_Update();
}

void Cwiat::Otdelni_Update()
{
    for (int i = 0; i < 3; ++i)
        Label_ST[i]->setText(QString::number(Slider1[i]->value()));
    // Target 3, the button colour, is shown only on its radio button and the swatch.
    switch (CurrentTarget) {
    case 0:  // the window shows the window colour on itself
        setBackgroundNumber(this, CurrentColour);
        break;
    case 1:
        setBackgroundNumber(Text_Cv[0], CurrentColour);
        break;
    case 2:
        setTextColourNumber(Text_Cv[0], CurrentColour);
        break;
    default:
        break;
    }
    // The guard keeps the index within Option1's four entries.
    if (CurrentTarget < 4)
        setBackgroundNumber(Option1[CurrentTarget], CurrentColour);
    setBackgroundNumber(picColor, CurrentColour);
    Label_Cv[3]->setText(colourCodeText(CurrentColour));
}

void Cwiat::mnu_zapis_Click()
{
    // An empty target function leaves every group empty, so saving then only updates the list and
    // closes.
    const AppearanceTargets targets = m_targets ? m_targets() : AppearanceTargets{};
    applyColours(look(), targets);
    // The face comes from the preview's font, so when no face was picked, the preview's current
    // family replaces the stored face.
    look().setItem(Item::FontFace, Text_Cv[0]->font().family());
    applyFonts(look(), targets);
    close();
}

void Cwiat::mnu_Otkaz_Click()
{
    // Nothing is applied; what the choices wrote into the list stays there.
    close();
}

} // namespace appearance
