/*
 * Builds the full-screen text window from a two-control table: a list of font sizes and a large
 * text field. The field's colours and the window's background are taken from the appearance list
 * once, when the window is built. Picking a size sets the field's font and stores both the size
 * text and its row in the session record. open() loads a text, selects the remembered row and
 * shows the window, and each resize refits the field to the window.
 */
#include "Dalp_Zad.h"

#include "content/Numbers.h"
#include "content/Store.h"
#include "platform/Accessibility.h"
#include "platform/ColourNumber.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

namespace appearance {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::rgbNumber;
using platform::setBackgroundNumber;
using platform::setTextColourNumber;

const ControlSpec kControls[] = {
    {"List_font", -1, ControlKind::List, 120, 120, 1815, 330, "", " Изберете желан размер на шрифта",
     rgbNumber(0, 192, 0)},
    {"Obsho_Pole", -1, ControlKind::MultiLineText, 120, 600, 11500, 6315, "",
     "Настройте размерите на цялата форма чрез мишката"},
};

const platform::AccessibleSpec kAccessible[] = {
    {"List_font", "Размер на шрифта", "Размерът на буквите в текста на цял екран"},
    {"Obsho_Pole", "Текст на цял екран", "Текстът с избрания размер на буквите. Escape затваря прозореца"},
};

const char *const kTabOrder[] = {"List_font", "Obsho_Pole"};

// 16 entries from 10 in steps of 2: the last is 10 + 2 × 15 = 40.
constexpr int kSizeCount = 16;  // "10", "12", ... "40"

} // namespace

Dalp_Zad::Dalp_Zad(content::Store &store, QWidget *parent) : QWidget(parent, Qt::Window), m_store(store)
{
    setObjectName(QStringLiteral("Dalp_Zad"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    const platform::Controls c = platform::createControls(this, kControls);
    List_font = static_cast<QListWidget *>(c.value(QStringLiteral("List_font")));
    Obsho_Pole = static_cast<QPlainTextEdit *>(c.value(QStringLiteral("Obsho_Pole")));
    List_font->setFont(QFont(QStringLiteral("Arial"), 12));
    List_font->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The loop runs while size is below 42, adding "10" to "40".
    for (int size = 10; size < 10 + 2 * kSizeCount; size += 2)
        List_font->addItem(QString::number(size));
    platform::onSelectionChange(List_font, [this] { List_font_Click(); });
    platform::describeControls(this, kAccessible);
    platform::setTabOrder(this, kTabOrder);
    resize(platform::twipsToPixels(QSizeF(kClientWidth, kClientHeight), this));
    Form_Load();
}

void Dalp_Zad::Form_Load()
{
    // No size is chosen yet: the text starts at the first entry's size.
    setTextSize(List_font->item(0)->text().toDouble());
    const content::List &look = m_store.appearance();
    setBackgroundNumber(Obsho_Pole, qint32(look.number(content::AppearanceItem::TextBackground)));
    setTextColourNumber(Obsho_Pole, qint32(look.number(content::AppearanceItem::TextColour)));
    setBackgroundNumber(this, qint32(look.number(content::AppearanceItem::WindowColour)));
    // Fitting reads the geometry of the created list and field, so it comes after them.
    FitTextField();
}

void Dalp_Zad::setTextSize(double points)
{
    QFont font = Obsho_Pole->font();
    font.setPointSizeF(points);
    Obsho_Pole->setFont(font);
}

void Dalp_Zad::List_font_Click()
{
    const int i = platform::selectedRow(List_font);
    // A negative row means nothing is selected; nothing changes.
    if (i < 0)
        return;
    const QString entry = List_font->item(i)->text();
    setTextSize(entry.toDouble());
    m_store.sessionRecord().setItem(content::SessionItem::FullScreenSize, entry);
    // Both the size text and the row are stored; open() reads back only the row.
    m_store.sessionRecord().setItem(content::SessionItem::FullScreenSizeRow, QString::number(i));
}

void Dalp_Zad::FitTextField()
{
    // The field keeps its left and top edges and follows the window's outer
    // size: 95 % of its width, and its height less room for the list above and
    // the frame below (four list heights).
    const QSizeF outer = platform::pixelsToTwips(frameGeometry().size(), this);
    // Four list heights, e.g. a list 330 twips high gives r = 1320.
    const double r = double(content::roundHalfEven(4 * platform::twipsGeometry(List_font).height()));
    QRectF field = platform::twipsGeometry(Obsho_Pole);
    field.setWidth(std::floor(0.95 * outer.width()));
    // In a window no taller than r the field keeps its height, so the height never drops to zero
    // or below.
    if (outer.height() > r)
        field.setHeight(std::floor(outer.height() - r));
    platform::placeInTwips(Obsho_Pole, field);
}

void Dalp_Zad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitTextField();
}

void Dalp_Zad::open(const QString &storedText, bool readOnly)
{
    Obsho_Pole->setReadOnly(readOnly);
    platform::setFieldText(Obsho_Pole, storedText);
    const int remembered = int(m_store.sessionRecord().number(content::SessionItem::FullScreenSizeRow));
    // A remembered row outside 0 to 15 is clamped, e.g. 20 becomes 15, which is "40".
    List_font->setCurrentRow(std::clamp(remembered, 0, kSizeCount - 1));
    // show() does not block, so the opener keeps running while this window is open.
    show();
    raise();
    activateWindow();
}

} // namespace appearance
