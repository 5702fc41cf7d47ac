// Shared drawing helpers of the picture generator: fonts, colours, boxes, arrows, text and code.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace pg {

// The palette every picture uses: a dark ink and pairs of (light fill, strong line) colours.
namespace colour {
inline const QColor ink{0x1f, 0x29, 0x33};
inline const QColor muted{0x6b, 0x72, 0x80};
inline const QColor grid{0xe5, 0xe7, 0xeb};
inline const QColor blueFill{0xdb, 0xea, 0xfe};
inline const QColor blue{0x1d, 0x4e, 0xd8};
inline const QColor greenFill{0xdc, 0xfc, 0xe7};
inline const QColor green{0x15, 0x80, 0x3d};
inline const QColor redFill{0xfe, 0xe2, 0xe2};
inline const QColor red{0xb9, 0x1c, 0x1c};
inline const QColor yellowFill{0xfe, 0xf3, 0xc7};
inline const QColor yellow{0xa1, 0x62, 0x07};
inline const QColor greyFill{0xf3, 0xf4, 0xf6};
inline const QColor purple{0x6d, 0x28, 0xd9};
inline const QColor terminal{0x11, 0x18, 0x27};
} // namespace colour

// Fonts by pixel size, so that a picture looks the same whatever the screen's dpi.
QFont sansFont(int pixelSize, bool bold = false);
QFont monoFont(int pixelSize, bool bold = false);

// Antialiasing on, a white background over the whole picture.
void prepareCanvas(QPainter &p, const QSize &size);

// Text centred in a rectangle; '\n' starts a new line. Warns on stderr when the text does not fit.
void drawCentredText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                     const QColor &colour = colour::ink);

// The box that drawTextAt() would fill with this text.
QRectF placeText(QPointF anchor, const QString &text, const QFont &font, Qt::Alignment align);

// Text placed beside an anchor point: `align` says where the anchor is on the text's bounding box
// (Qt::AlignLeft | Qt::AlignTop puts the text's top-left corner on the anchor). Returns the box used.
QRectF drawTextAt(QPainter &p, QPointF anchor, const QString &text, const QFont &font,
                  const QColor &colour = colour::ink, Qt::Alignment align = Qt::AlignCenter);

// The title line at the top of a picture.
void drawTitle(QPainter &p, const QSize &size, const QString &title);

// A line of text centred under the picture's content, `bottomMargin` pixels above its lower edge.
void drawCaption(QPainter &p, const QSize &size, const QString &text, const QFont &font = sansFont(13),
                 const QColor &colour = colour::ink, qreal bottomMargin = 10);

// A rounded box with centred text.
void drawBox(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
             const QColor &fill, const QColor &line = colour::ink, qreal radius = 6);

// A decision diamond (flow-chart condition) with centred text.
void drawDiamond(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                 const QColor &fill, const QColor &line = colour::ink);

// A straight arrow whose head touches `to`.
void drawArrow(QPainter &p, QPointF from, QPointF to, const QColor &colour = colour::ink,
               qreal width = 2);

// An arrow along a broken line; the head is on the last point.
void drawPolyArrow(QPainter &p, const QList<QPointF> &points, const QColor &colour = colour::ink,
                   qreal width = 2);

// A small filled circle with a number in it (used to tie two parts of a picture together).
void drawNumberBadge(QPainter &p, QPointF centre, int number, const QColor &fill);

// Program text, one line after another from `topLeft`. Parts written «like this» are drawn in
// `accent` (the guillemets themselves are not drawn). Returns the width of the longest line.
qreal drawCode(QPainter &p, QPointF topLeft, const QStringList &lines, const QFont &font,
               qreal lineHeight, const QColor &colour = colour::ink,
               const QColor &accent = colour::red);

// A window-like panel: a title strip with `title`, a light body. Returns the body rectangle.
QRectF drawPanel(QPainter &p, const QRectF &r, const QString &title, const QColor &titleFill,
                 const QColor &bodyFill = Qt::white);

// A grid table: rows of cells, the first row is the header. Column widths in pixels.
void drawTable(QPainter &p, QPointF topLeft, const QList<qreal> &columnWidths, qreal rowHeight,
               const QList<QStringList> &rows, const QFont &headerFont, const QFont &bodyFont,
               const QColor &headerFill);

} // namespace pg
