/*
 * Turns control geometry into ratios against a reference client size, and rebuilds geometry from
 * them for a new client size.
 */
#include "LayoutTable.h"

namespace lesson {

void LayoutTable::record(int row, const QRectF &g, const QSizeF &reference)
{
    // Example: reference width 9000 and left 900 store 10, so a client width of 12000 later places
    // the left edge at 1200.
    m_rows[row] = {float(reference.width() / g.left()), float(reference.height() / g.top()),
                   float(reference.width() / g.width()), float(reference.height() / g.height())};
}

QRectF LayoutTable::place(int row, const QSizeF &client) const
{
    const auto &r = m_rows[row];
    return QRectF(client.width() / r[0], client.height() / r[1], client.width() / r[2], client.height() / r[3]);
}

} // namespace lesson
