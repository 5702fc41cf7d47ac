#include "Twips.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {
constexpr const char *kTwipsProperty = "twipsGeometry";

double dpiX(const QWidget *w) { return w ? w->logicalDpiX() : 96.0; }
double dpiY(const QWidget *w) { return w ? w->logicalDpiY() : 96.0; }
} // namespace

QRect twipsToPixels(const QRectF &twips, const QWidget *widget)
{
    const double sx = dpiX(widget) / kTwipsPerInch;
    const double sy = dpiY(widget) / kTwipsPerInch;
    // Edges are rounded, not sizes, so neighbouring controls stay flush.
    const int left = int(std::lround(twips.left() * sx));
    const int top = int(std::lround(twips.top() * sy));
    const int right = int(std::lround((twips.left() + twips.width()) * sx));
    const int bottom = int(std::lround((twips.top() + twips.height()) * sy));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QSize twipsToPixels(const QSizeF &twips, const QWidget *widget)
{
    return QSize(int(std::lround(twips.width() * dpiX(widget) / kTwipsPerInch)),
                 int(std::lround(twips.height() * dpiY(widget) / kTwipsPerInch)));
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
