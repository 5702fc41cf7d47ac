#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>

namespace lesson {

// Positions and sizes of the laid-out controls of the lesson and tasks windows
// as proportions of the lesson window's client area: each entry is the
// reference client size divided by the control's left, top, width or height.
class LayoutTable
{
public:
    static constexpr int kRows = 71;

    // Records the control's design geometry against the reference client size.
    void record(int row, const QRectF &geometry, const QSizeF &reference);
    // The control's geometry for the current client size.
    QRectF place(int row, const QSizeF &client) const;
    float entry(int row, int column) const { return m_rows[row][column]; }

private:
    std::array<std::array<float, 4>, kRows> m_rows{};
};

} // namespace lesson
