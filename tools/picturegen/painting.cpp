/*
 * Shared drawing helpers for the picture functions: fonts, canvas setup, anchored and centred
 * text, boxes, diamonds, arrows, numbered badges, code listings with highlighted pieces, titled
 * panels and tables. The text helpers measure text with QFontMetricsF first and warn on stderr
 * when it overflows its box or the picture, but draw it anyway. Most helpers save and restore the
 * painter, so pen, brush and font changes do not leak to the caller. prepareCanvas must be the
 * first call on each painter, because it sets the antialiasing hints and the white background that
 * the rest assumes.
 */
#include "painting.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <cmath>

namespace pg {
namespace {

// Length of an arrow head along the shaft and half its width across it. drawPolyArrow also uses
// the length to shorten the shaft.
constexpr qreal arrowHeadLength = 10.0;
constexpr qreal arrowHeadHalfWidth = 5.0;

void warn(const QString &message)
{
    QTextStream(stderr) << "picturegen: " << message << '\n';
}

// The families are tried in list order. Pixel size keeps text size independent of the device's
// DPI.
QFont makeFont(const QStringList &families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Warns when `box` does not lie inside the picture that `p` paints on.
void checkInsidePicture(const QPainter &p, const QRectF &box, const QString &text)
{
    // Empty text is skipped, so empty labels never produce a warning.
    if (text.isEmpty())
        return;
    // The check is done in device pixels: box is mapped through the painter's current transform,
    // so translated or scaled drawing is checked correctly. The half-pixel margin keeps rounding
    // from flagging text that sits flush with an edge.
    const QRectF picture(QPointF(0, 0), QSizeF(p.device()->width(), p.device()->height()));
    const QRectF mapped = p.transform().mapRect(box);
    if (!picture.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mapped))
        warn(QStringLiteral("text leaves the picture: \"%1\"").arg(text));
}

// angle points from the tip back toward from; back lies arrowHeadLength along it, and side is
// perpendicular with half-width length. Example: tip (100,50) and from (0,50) give angle π, back
// (90,50) and side (0,-5), so the triangle is (100,50), (90,45), (90,55).
void drawArrowHead(QPainter &p, QPointF tip, QPointF from, const QColor &colour)
{
    const QLineF direction(tip, from);
    const qreal angle = std::atan2(direction.dy(), direction.dx());
    const QPointF back = tip + QPointF(std::cos(angle), std::sin(angle)) * arrowHeadLength;
    const QPointF side(-std::sin(angle) * arrowHeadHalfWidth, std::cos(angle) * arrowHeadHalfWidth);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
    p.restore();
}

} // namespace

QFont sansFont(int pixelSize, bool bold)
{
    return makeFont({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}, pixelSize,
                    bold);
}

// The monospace style hint makes Qt fall back to a fixed-pitch font if neither listed family is
// installed.
QFont monoFont(int pixelSize, bool bold)
{
    QFont font = makeFont({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
                          pixelSize, bold);
    font.setStyleHint(QFont::Monospace);
    return font;
}

void prepareCanvas(QPainter &p, const QSize &size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
}

void drawCentredText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                     const QColor &colour)
{
    // boundingRect within r returns the area the centred text really needs, which may be larger
    // than r. A 0.5 px tolerance applies before warning, and the text is drawn even when it does
    // not fit.
    const QRectF needed = QFontMetricsF(font).boundingRect(r, Qt::AlignCenter, text);
    if (needed.width() > r.width() + 0.5 || needed.height() > r.height() + 0.5)
        warn(QStringLiteral("text does not fit its box: \"%1\"").arg(text));
    checkInsidePicture(p, needed, text);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// The text is measured inside a 10000 px box, so its natural size is used and it is never
// squeezed. By default the box is centred on anchor; AlignLeft/AlignRight put anchor on the
// left/right edge, and AlignTop/AlignBottom on the top/bottom edge. Example: an 80×20 text at
// (100,50) with AlignRight|AlignBottom gives the box (20,30,80,20).
QRectF placeText(QPointF anchor, const QString &text, const QFont &font, Qt::Alignment align)
{
    const QSizeF size =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, 10000, 10000), Qt::AlignLeft, text).size();
    qreal x = anchor.x() - size.width() / 2;
    if (align & Qt::AlignLeft)
        x = anchor.x();
    else if (align & Qt::AlignRight)
        x = anchor.x() - size.width();
    qreal y = anchor.y() - size.height() / 2;
    if (align & Qt::AlignTop)
        y = anchor.y();
    else if (align & Qt::AlignBottom)
        y = anchor.y() - size.height();

    return QRectF(QPointF(x, y), size);
}

QRectF drawTextAt(QPainter &p, QPointF anchor, const QString &text, const QFont &font,
                  const QColor &colour, Qt::Alignment align)
{
    const QRectF box = placeText(anchor, text, font, align);
    checkInsidePicture(p, box, text);
    // In multi-line text, each line is aligned inside the box on the same side as the anchor.
    Qt::Alignment lineAlign = Qt::AlignHCenter;
    if (align & Qt::AlignLeft)
        lineAlign = Qt::AlignLeft;
    else if (align & Qt::AlignRight)
        lineAlign = Qt::AlignRight;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, lineAlign | Qt::AlignVCenter, text);
    p.restore();
    // The box is returned so callers can place other items next to the text.
    return box;
}

void drawTitle(QPainter &p, const QSize &size, const QString &title)
{
    drawTextAt(p, QPointF(size.width() / 2.0, 8), title, sansFont(15, true), colour::ink,
               Qt::AlignHCenter | Qt::AlignTop);
}

void drawCaption(QPainter &p, const QSize &size, const QString &text, const QFont &font, const QColor &colour,
                 qreal bottomMargin)
{
    // bottomMargin is the gap between the picture's bottom edge and the bottom of the text.
    drawTextAt(p, QPointF(size.width() / 2.0, size.height() - bottomMargin), text, font, colour,
               Qt::AlignHCenter | Qt::AlignBottom);
}

void drawBox(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
             const QColor &fill, const QColor &line, qreal radius)
{
    p.save();
    p.setPen(QPen(line, 1.6));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
    // The text is inset 4 px sideways and 2 px vertically so it does not touch the border. Empty
    // text draws only the box.
    if (!text.isEmpty())
        drawCentredText(p, r.adjusted(4, 2, -4, -2), text, font);
}

void drawDiamond(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                 const QColor &fill, const QColor &line)
{
    // The corners sit at the midpoints of r's edges. The text band spans 14–86% of the width and
    // 22–78% of the height; a 200×100 diamond gets a 144×56 band starting 28 px in and 22 px down.
    const QPointF c = r.center();
    const QPolygonF shape({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                           QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())});
    p.save();
    p.setPen(QPen(line, 1.6));
    p.setBrush(fill);
    p.drawPolygon(shape);
    p.restore();
    // The widest band of a diamond that holds one line of text is about half its size.
    drawCentredText(p, QRectF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.22,
                              r.width() * 0.72, r.height() * 0.56),
                    text, font);
}

void drawArrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    drawPolyArrow(p, {from, to}, colour, width);
}

void drawPolyArrow(QPainter &p, const QList<QPointF> &points, const QColor &colour, qreal width)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    const QPointF tip = points.last();
    const QPointF before = points.at(points.size() - 2);
    const QLineF lastSegment(before, tip);
    // Stop the line where the head begins, so that it does not poke through the tip.
    QPolygonF line(points);
    // The last point is moved back to arrowHeadLength−1 before the tip, so the shaft overlaps the
    // head by one pixel and leaves no gap. Example: a last segment of 50 ends at pointAt(1−9/50) =
    // 0.82, 9 px short of the tip. Segments no longer than the head keep their full length.
    if (lastSegment.length() > arrowHeadLength)
        line.last() = lastSegment.pointAt(1.0 - (arrowHeadLength - 1) / lastSegment.length());

    p.save();
    // A flat cap keeps the line from extending past its shortened end.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    p.restore();
    // The head is aimed along the last segment, from the point before the tip.
    drawArrowHead(p, tip, before, colour);
}

void drawNumberBadge(QPainter &p, QPointF centre, int number, const QColor &fill)
{
    const qreal radius = 10;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    p.restore();
    // The badge is 20 px across, so numbers with many digits can trigger the fit warning.
    drawCentredText(p, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                    QString::number(number), sansFont(12, true), Qt::white);
}

// Text between « and » is drawn in accent, and the markers themselves are not drawn. The returned
// value is the widest line's width in pixels without markers.
qreal drawCode(QPainter &p, QPointF topLeft, const QStringList &lines, const QFont &font,
               qreal lineHeight, const QColor &colour, const QColor &accent)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    p.save();
    p.setFont(font);
    for (int i = 0; i < lines.size(); ++i) {
        // Centres the band between ascent and descent within the row. Example: lineHeight 20,
        // ascent 12, descent 3 give a baseline 14.5 px below the row top.
        const qreal baseline =
            topLeft.y() + i * lineHeight + (lineHeight + metrics.ascent() - metrics.descent()) / 2;
        qreal x = topLeft.x();
        bool accented = false;
        QString plain;
        // Split the line at « and », drawing each piece in its own colour.
        const QString &line = lines.at(i);
        // k runs one past the end, so the last piece is flushed with end set.
        for (int k = 0; k <= line.size(); ++k) {
            const bool end = k == line.size();
            const QChar ch = end ? QChar() : line.at(k);
            // At each marker the pending piece is drawn in the current colour and x advances by
            // its width. Then « switches to accent and » switches back.
            if (end || ch == QChar(0x00AB) || ch == QChar(0x00BB)) {
                p.setPen(accented ? accent : colour);
                p.drawText(QPointF(x, baseline), plain);
                x += metrics.horizontalAdvance(plain);
                plain.clear();
                if (!end)
                    accented = ch == QChar(0x00AB);
            } else {
                plain += ch;
            }
        }
        widest = std::max(widest, x - topLeft.x());
        checkInsidePicture(p, QRectF(topLeft.x(), topLeft.y() + i * lineHeight, x - topLeft.x(),
                                     lineHeight),
                           line);
    }
    p.restore();
    return widest;
}

QRectF drawPanel(QPainter &p, const QRectF &r, const QString &title, const QColor &titleFill,
                 const QColor &bodyFill)
{
    // Height of the title strip; the returned body rectangle starts below it.
    const qreal titleHeight = 22;
    p.save();
    p.setPen(QPen(colour::muted, 1.2));
    p.setBrush(bodyFill);
    p.drawRoundedRect(r, 5, 5);
    QPainterPath strip;
    strip.addRoundedRect(r, 5, 5);
    // Clipping to the rounded outline keeps the square strip fill from covering the rounded top
    // corners. The strip also paints over the top border, which is why the outline is drawn again
    // afterwards with no brush.
    p.setClipPath(strip);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), titleHeight), titleFill);
    p.setClipping(false);
    p.drawLine(QPointF(r.left(), r.top() + titleHeight), QPointF(r.right(), r.top() + titleHeight));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 5, 5);
    p.restore();
    drawTextAt(p, QPointF(r.left() + 8, r.top() + titleHeight / 2), title, sansFont(12, true),
               colour::ink, Qt::AlignLeft | Qt::AlignVCenter);
    return QRectF(r.left(), r.top() + titleHeight, r.width(), r.height() - titleHeight);
}

// rows[0] is the header, drawn with headerFont over headerFill. Short rows leave their last cells
// empty, and cells beyond columnWidths are ignored. The header fill is painted even when rows is
// empty.
void drawTable(QPainter &p, QPointF topLeft, const QList<qreal> &columnWidths, qreal rowHeight,
               const QList<QStringList> &rows, const QFont &headerFont, const QFont &bodyFont,
               const QColor &headerFill)
{
    qreal totalWidth = 0;
    for (qreal w : columnWidths)
        totalWidth += w;
    p.save();
    p.fillRect(QRectF(topLeft, QSizeF(totalWidth, rowHeight)), headerFill);
    p.setPen(QPen(colour::muted, 1));
    // rows.size()+1 horizontal lines and columnWidths.size()+1 vertical lines close the grid on
    // every side. They are drawn after the header fill so they stay on top of it.
    for (int r = 0; r <= rows.size(); ++r)
        p.drawLine(QPointF(topLeft.x(), topLeft.y() + r * rowHeight),
                   QPointF(topLeft.x() + totalWidth, topLeft.y() + r * rowHeight));
    qreal x = topLeft.x();
    for (int c = 0; c <= columnWidths.size(); ++c) {
        p.drawLine(QPointF(x, topLeft.y()), QPointF(x, topLeft.y() + rows.size() * rowHeight));
        if (c < columnWidths.size())
            x += columnWidths.at(c);
    }
    p.restore();

    for (int r = 0; r < rows.size(); ++r) {
        qreal cellX = topLeft.x();
        for (int c = 0; c < columnWidths.size() && c < rows.at(r).size(); ++c) {
            const QRectF cell(cellX, topLeft.y() + r * rowHeight, columnWidths.at(c), rowHeight);
            drawCentredText(p, cell, rows.at(r).at(c), r == 0 ? headerFont : bodyFont);
            cellX += columnWidths.at(c);
        }
    }
}

} // namespace pg
