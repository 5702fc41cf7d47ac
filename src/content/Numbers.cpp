/*
 * Reads, rounds and prints the plain numbers that lesson lists store as text; QString's
 * conversions used here follow the C locale, so a point is always the decimal separator.
 */
#include "Numbers.h"

#include <QString>
#include <cmath>

namespace content {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    bool point = false;
    // At most one decimal point is taken: "1.2.3" stops before the second point and reads 1.2.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digits, such as "-.", reads 0.
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toString().toDouble(&ok);
    return ok ? value : 0.0;
}

long long roundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<long long>(std::nearbyint(value));
}

QString decimalText(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace content
