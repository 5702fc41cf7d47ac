#pragma once

#include <QStringView>

namespace content {

// The numeric value at the start of a stored item: leading blanks are skipped,
// then an optional sign, digits and a decimal point are read up to the first
// character that cannot continue the number. "01 " reads 1, "0 564" reads 0,
// "30.16" reads 30.16 and an item without a number (or an empty one) reads 0.
double leadingNumber(QStringView text);

// Rounds to the nearest whole number, an exact half to the even neighbour
// (30.5 gives 30, 31.5 gives 32).
long long roundHalfEven(double value);

// A number as decimal text without binary noise: 30.16 stays "30.16".
QString decimalText(double value);

} // namespace content
