#include "ColourNumber.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char *kBackgroundProperty = "backgroundNumber";
constexpr const char *kTextProperty = "textColourNumber";

QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 5: return QPalette::Base;          // window background
    case 8: return QPalette::Text;          // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;       // button face
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

// The roles a control paints its background and its text with: text fields
// and lists their content with Base/Text, every other control with its own
// background and foreground roles (Window for windows and labels, Button for
// option buttons).
QPalette::ColorRole backgroundRole(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) ? QPalette::Base : widget->backgroundRole();
}

QPalette::ColorRole textRole(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) ? QPalette::Text : widget->foregroundRole();
}

bool paintsBase(const QWidget *widget)
{
    return backgroundRole(widget) == QPalette::Base;
}

} // namespace

QString colourCodeText(qint32 number)
{
    return QStringLiteral("Цвят в 10/16-тичен код =") + QString::number(number) + QStringLiteral(" /H")
           + QString::number(quint32(number), 16).toUpper();
}

QColor colourOf(qint32 number)
{
    if (isSystemColour(number))
        return QApplication::palette().color(systemRole(number & 0xFF));
    const quint32 n = quint32(number);
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void setBackgroundNumber(QWidget *widget, qint32 number)
{
    widget->setProperty(kBackgroundProperty, number);
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole(widget), colourOf(number));
    if (!paintsBase(widget))
        widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}

void setTextColourNumber(QWidget *widget, qint32 number)
{
    widget->setProperty(kTextProperty, number);
    QPalette palette = widget->palette();
    // The disabled group keeps its own colour: a disabled control is greyed.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, textRole(widget), colourOf(number));
    widget->setPalette(palette);
}

qint32 backgroundNumber(const QWidget *widget)
{
    const QVariant v = widget->property(kBackgroundProperty);
    if (v.isValid())
        return v.toInt();
    const QColor c = widget->palette().color(backgroundRole(widget));
    return rgbNumber(c.red(), c.green(), c.blue());
}

qint32 textColourNumber(const QWidget *widget)
{
    const QVariant v = widget->property(kTextProperty);
    if (v.isValid())
        return v.toInt();
    const QColor c = widget->palette().color(textRole(widget));
    return rgbNumber(c.red(), c.green(), c.blue());
}

} // namespace platform
