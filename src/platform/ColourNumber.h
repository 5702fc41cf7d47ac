#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colour numbers, the colours of the control tables and of every window, as
// twips are their measure: an explicit colour is red + 256 x green + 65536 x
// blue; a value with the top bit set names a system colour and is kept unchanged.
namespace platform {

constexpr qint32 rgbNumber(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

inline constexpr qint32 kSystemWindowText = qint32(0x80000008u);

constexpr bool isSystemColour(qint32 number)
{
    return number < 0;
}

// The red, green and blue parts of a colour number: its three low bytes (the
// top byte, which marks a system colour, is ignored).
struct ColourParts
{
    int red = 0, green = 0, blue = 0;
};
constexpr ColourParts colourParts(qint32 number)
{
    const auto n = quint32(number);
    return {int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)};
}

// "Цвят в 10/16-тичен код =" with the number in decimal, " /H" and the number
// in upper-case hexadecimal (a negative number as its 32-bit two's complement).
QString colourCodeText(qint32 number);

// The colour a number stands for; system colours come from the application palette.
QColor colourOf(qint32 number);

// Gives a control (or window) its background or text colour by colour number
// and remembers the number, so reading it back returns it unchanged.
void setBackgroundNumber(QWidget *widget, qint32 number);
void setTextColourNumber(QWidget *widget, qint32 number);
qint32 backgroundNumber(const QWidget *widget);
qint32 textColourNumber(const QWidget *widget);

} // namespace platform
