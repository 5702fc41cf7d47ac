#pragma once

#include <QRectF>
#include <QSizeF>

class QWidget;

// Positions and sizes of controls are kept in twips, 1/1440 inch, and turned
// into pixels with the screen's logical resolution.
namespace platform {

inline constexpr double kTwipsPerInch = 1440.0;

QRect twipsToPixels(const QRectF &twips, const QWidget *widget);
QSize twipsToPixels(const QSizeF &twips, const QWidget *widget);
QSizeF pixelsToTwips(const QSize &pixels, const QWidget *widget);

// Moves and sizes `widget` in one operation and remembers the exact twips
// geometry, so proportional layout never accumulates pixel rounding.
void placeInTwips(QWidget *widget, const QRectF &twips);
// The twips geometry last given by placeInTwips (converted from pixels when none was).
QRectF twipsGeometry(const QWidget *widget);

// Opens `window` maximized; where no window manager maximizes it, it is given
// the screen's available area itself.
void openMaximized(QWidget *window);

} // namespace platform
