/*
 * Guesses the series of a chart from a block of cells. The first row and the first column are each
 * tested for being labels and cut off if they are; the rest is split along its longer side into
 * series, to which the labels are handed as names and categories.
 */
#include "ChartGuess.h"

#include <string_view>
#include <utility>

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellGrid;

// Whether the cells of one line of the block, its first cell left out when
// the line has others (that corner belongs to both labels), hold a text and
// no number: then the line labels the rest.
bool IsLabelLine(const CellGrid& grid, int first, int last, bool columnLine, int at) {
    // A line of a single cell keeps it, as nothing else could be judged.
    if (last > first) {
        ++first;
    }
    bool anyText = false;
    for (int i = first; i <= last; ++i) {
        const std::string_view text = columnLine ? grid.Cells(at, i) : grid.Cells(i, at);
        // One number is enough to make the line data. Blank cells do not count either way, but a
        // line of nothing else is no label line.
        if (uniFonksiyon::IsNumberText(text)) {
            return false;
        }
        anyText = anyText || !text.empty();
    }
    return anyText;
}

bool HoldsANumber(const CellGrid& grid, CellBlock block) {
    for (int col = block.Left; col <= block.Right; ++col) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            if (uniFonksiyon::IsNumberText(grid.Cells(col, row))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<TChartSeries> GuessSeries(const CellGrid& grid, CellBlock block) {
    // A block of one row is never taken as labels, since no data would be left under it. The same
    // goes for one column.
    const bool rowLabels =
        block.Bottom > block.Top && IsLabelLine(grid, block.Left, block.Right, false, block.Top);
    const bool columnLabels =
        block.Right > block.Left && IsLabelLine(grid, block.Top, block.Bottom, true, block.Left);
    CellBlock data = block;
    data.Top += rowLabels ? 1 : 0;
    data.Left += columnLabels ? 1 : 0;
    std::vector<TChartSeries> series;
    if (data.Top > data.Bottom || data.Left > data.Right || !HoldsANumber(grid, data)) {
        return series;
    }
    // A square goes by columns. A1:C5 with both labels leaves B2:C5, four rows by two columns, so
    // two series: the first has values $B$2:$B$5, name $B$1 and categories $A$2:$A$5.
    const bool inColumns = data.Bottom - data.Top >= data.Right - data.Left;
    const int count = inColumns ? data.Right - data.Left + 1 : data.Bottom - data.Top + 1;
    for (int i = 0; i < count; ++i) {
        TChartSeries each;
        if (inColumns) {
            const int col = data.Left + i;
            each.Values = RangeText(grid, {col, data.Top, col, data.Bottom});
            if (rowLabels) {
                each.Name = RangeText(grid, {col, block.Top, col, block.Top});
            }
            if (columnLabels) {
                each.Categories = RangeText(grid, {block.Left, data.Top, block.Left, data.Bottom});
            }
        } else {
            // Here the labels swap parts. A1:F3 leaves B2:F3, and its first series has values
            // $B$2:$F$2, name $A$2 and categories $B$1:$F$1.
            const int row = data.Top + i;
            each.Values = RangeText(grid, {data.Left, row, data.Right, row});
            if (columnLabels) {
                each.Name = RangeText(grid, {block.Left, row, block.Left, row});
            }
            if (rowLabels) {
                each.Categories = RangeText(grid, {data.Left, block.Top, data.Right, block.Top});
            }
        }
        series.push_back(std::move(each));
    }
    return series;
}
