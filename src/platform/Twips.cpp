/*
 * Converts between twips and pixels using each widget's logical resolution, or 96 dpi when no
 * widget is given. placeInTwips keeps a widget's exact twips rectangle in a dynamic property
 * before setting its pixel geometry. twipsGeometry reads that property back, so repeated layouts
 * start from twips rather than from rounded pixels. When the property was never set, twipsGeometry
 * converts the widget's current pixels instead.
 */
#include "Twips.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr const char *kTwipsProperty = "twipsGeometry";

double dpiX(const QWidget *w) { return w ? w->logicalDpiX() : 96.0; }
double dpiY(const QWidget *w) { return w ? w->logicalDpiY() : 96.0; }

// The nearest whole pixel, a half to the even neighbour.
int nearestPixel(double pixels)
{
    return int(std::nearbyint(pixels));
}

QPoint toPixels(const QPointF &twips, const QWidget *widget)
{
    // At 96 dpi, 1440 twips become 96 pixels and 120 twips become 8.
    return QPoint(nearestPixel(twips.x() * dpiX(widget) / kTwipsPerInch),
                  nearestPixel(twips.y() * dpiY(widget) / kTwipsPerInch));
}
} // namespace

QRect twipsToPixels(const QRectF &twips, const QWidget *widget)
{
    // Place and size are rounded each on its own, so a control is as large as
    // its table says wherever it stands.
    const QPoint topLeft = toPixels(twips.topLeft(), widget);
    const QSize size = twipsToPixels(twips.size(), widget);
    // Negative twips sizes round to negative pixels, so they are clamped to zero so that the
    // rectangle never comes out inverted.
    return QRect(topLeft, QSize(std::max(0, size.width()), std::max(0, size.height())));
}

QSize twipsToPixels(const QSizeF &twips, const QWidget *widget)
{
    return QSize(nearestPixel(twips.width() * dpiX(widget) / kTwipsPerInch),
                 nearestPixel(twips.height() * dpiY(widget) / kTwipsPerInch));
}

QSizeF pixelsToTwips(const QSize &pixels, const QWidget *widget)
{
    return QSizeF(pixels.width() * kTwipsPerInch / dpiX(widget), pixels.height() * kTwipsPerInch / dpiY(widget));
}

void placeInTwips(QWidget *widget, const QRectF &twips)
{
    widget->setProperty(kTwipsProperty, twips);
    widget->setGeometry(twipsToPixels(twips, widget));
}

QRectF twipsGeometry(const QWidget *widget)
{
    const QVariant stored = widget->property(kTwipsProperty);
    if (stored.isValid())
        return stored.toRectF();
    // The pixel position goes through pixelsToTwips as a size only to reuse the conversion; x and
    // y stay independent.
    const QSizeF topLeft = pixelsToTwips(QSize(widget->x(), widget->y()), widget);
    return QRectF(QPointF(topLeft.width(), topLeft.height()), pixelsToTwips(widget->size(), widget));
}

void openMaximized(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
}

} // namespace platform
