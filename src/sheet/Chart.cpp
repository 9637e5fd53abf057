#include "Chart.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellGrid;
using uniFonksiyon::LineChange;

constexpr std::array<std::pair<TChartKind, std::string_view>, 7> kKindNames{{
    {TChartKind::Column, "column"},
    {TChartKind::StackedColumn, "stacked column"},
    {TChartKind::Bar, "bar"},
    {TChartKind::Line, "line"},
    {TChartKind::Area, "area"},
    {TChartKind::Pie, "pie"},
    {TChartKind::Scatter, "scatter"},
}};

std::string AnchoredName(const CellGrid& grid, int col, int row) {
    return "$" + std::string(grid.Cells(col, 0)) + "$" + std::string(grid.Cells(0, row));
}

// The range as the engine rewrites a formula that reads it.
std::string RangeAfter(const std::string& range, const LineChange& change, const CellGrid& grid) {
    if (range.empty()) {
        return range;
    }
    std::string moved = uniFonksiyon::FormulaAfterLineChange("=" + range, change, grid);
    return moved.substr(1);
}

// A line's place after change, kept on the grid: inserted lines push it on,
// deleted ones bring it back, and a deleted line's chart goes to the line
// that takes its place.
int LineAfter(int line, const LineChange& change, int lastLine) {
    if (line < change.At) {
        return line;
    }
    if (change.Count > 0) {
        return std::min(line + change.Count, lastLine);
    }
    return std::max(change.At, line + change.Count);
}

}  // namespace

std::string_view ChartKindName(TChartKind kind) {
    for (const auto& [each, name] : kKindNames) {
        if (each == kind) {
            return name;
        }
    }
    return {};
}

bool KindFromName(std::string_view name, TChartKind& kind) {
    for (const auto& [each, eachName] : kKindNames) {
        if (eachName == name) {
            kind = each;
            return true;
        }
    }
    return false;
}

std::string RangeText(const CellGrid& grid, CellBlock block) {
    std::string text = AnchoredName(grid, block.Left, block.Top);
    if (block.Right != block.Left || block.Bottom != block.Top) {
        text += ":" + AnchoredName(grid, block.Right, block.Bottom);
    }
    return text;
}

bool RangeBlock(std::string_view range, const CellGrid& grid, CellBlock& block) {
    if (range.empty()) {
        return false;
    }
    const std::vector<CellBlock> blocks =
        uniFonksiyon::FormulaBlocks("=" + std::string(range), grid);
    if (blocks.size() != 1) {
        return false;
    }
    block = blocks.front();
    return true;
}

TChart ChartAfterLineChange(const TChart& chart, const LineChange& change, const CellGrid& grid) {
    TChart moved = chart;
    if (change.Columns) {
        moved.Anchor.column = LineAfter(chart.Anchor.column, change, grid.ColCount() - 1);
    } else {
        moved.Anchor.row = LineAfter(chart.Anchor.row, change, grid.RowCount() - 1);
    }
    for (TChartSeries& series : moved.Series) {
        for (std::string* range : {&series.Name, &series.Values, &series.Categories}) {
            *range = RangeAfter(*range, change, grid);
        }
    }
    return moved;
}

TCharts ChartsAfterLineChange(const TCharts& charts, const LineChange& change,
                              const CellGrid& grid) {
    TCharts moved;
    moved.reserve(charts.size());
    for (const TChart& chart : charts) {
        moved.push_back(ChartAfterLineChange(chart, change, grid));
    }
    return moved;
}
