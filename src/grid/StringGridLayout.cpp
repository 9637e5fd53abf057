// The sheet's layout as the view's: merged blocks are spans, a row's height
// in points becomes pixels at the screen's resolution, hidden lines are the
// view's hidden rows and columns. Lines set by the last layout and named no
// more go back to the default.
#include <QHeaderView>
#include <cmath>

#include "StringGrid.h"

void TStringGrid::LayoutChanged() {
    const TSheetLayout& layout = m_sheet.Layout();
    for (const uniFonksiyon::CellBlock& block : m_laidOut.Merged) {
        setSpan(block.Top - 1, block.Left - 1, 1, 1);
    }
    for (const uniFonksiyon::CellBlock& block : layout.Merged) {
        setSpan(block.Top - 1, block.Left - 1, block.Bottom - block.Top + 1,
                block.Right - block.Left + 1);
    }
    const int defaultHeight = verticalHeader()->defaultSectionSize();
    for (const auto& [row, points] : m_laidOut.RowHeights) {
        if (layout.RowHeights.count(row) == 0 && row < m_rowCount) {
            setRowHeight(row - 1, defaultHeight);
        }
    }
    for (const auto& [row, points] : layout.RowHeights) {
        if (row < m_rowCount) {
            setRowHeight(row - 1,
                         std::max(1, static_cast<int>(std::lround(points * logicalDpiY() / 72.0))));
        }
    }
    const auto hide = [](const std::set<int>& lines, int count, bool hidden, auto setHidden) {
        for (const int line : lines) {
            if (line < count) {
                setHidden(line - 1, hidden);
            }
        }
    };
    const auto setRow = [this](int row, bool hidden) { setRowHidden(row, hidden); };
    const auto setColumn = [this](int col, bool hidden) { setColumnHidden(col, hidden); };
    hide(m_laidOut.HiddenRows, m_rowCount, false, setRow);
    hide(layout.HiddenRows, m_rowCount, true, setRow);
    hide(m_laidOut.HiddenColumns, m_colCount, false, setColumn);
    hide(layout.HiddenColumns, m_colCount, true, setColumn);
    m_laidOut = layout;
    viewport()->update();
}
