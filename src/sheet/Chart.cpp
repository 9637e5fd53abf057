/*
 * Holds the rules for a chart's data: the fixed names of kinds and legends, the step between a
 * cell block and its range text, the move of a chart when lines are inserted or deleted, and the
 * text form of a list of charts. Ranges are read and rewritten by the formula engine, for which
 * they are dressed up as formulas with a leading "=". ChartsCode and ChartsFromCode must name the
 * same fields in the same order, because the text carries no field names.
 */
#include "Chart.h"

#include <algorithm>
#include <array>
#include <utility>

#include "FieldCode.h"

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellGrid;
using uniFonksiyon::LineChange;

// Each name stands beside its kind, so the order here is free. The names are also written by
// ChartsCode: after a renaming, text saved with the old name is no longer read.
constexpr std::array<std::pair<TChartKind, std::string_view>, 7> kKindNames{{
    {TChartKind::Column, "column"},
    {TChartKind::StackedColumn, "stacked column"},
    {TChartKind::Bar, "bar"},
    {TChartKind::Line, "line"},
    {TChartKind::Area, "area"},
    {TChartKind::Pie, "pie"},
    {TChartKind::Scatter, "scatter"},
}};

constexpr std::array<std::pair<TChartLegend, std::string_view>, 5> kLegendNames{{
    {TChartLegend::None, "none"},
    {TChartLegend::Top, "top"},
    {TChartLegend::Bottom, "bottom"},
    {TChartLegend::Left, "left"},
    {TChartLegend::Right, "right"},
}};

// Row 0 and column 0 of the grid hold the headers, so labels "B" and "2" give "$B$2".
std::string AnchoredName(const CellGrid& grid, int col, int row) {
    return "$" + std::string(grid.Cells(col, 0)) + "$" + std::string(grid.Cells(0, row));
}

// The range as the engine rewrites a formula that reads it.
std::string RangeAfter(const std::string& range, const LineChange& change, const CellGrid& grid) {
    // An empty range means the series has none, and it must stay empty rather than reach the
    // engine as a bare "=".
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
    // Count is positive for inserted lines and negative for deleted ones. An insertion could push
    // the chart past the grid, hence the cap at lastLine.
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
    // Reached by a value outside the table; the empty name is one that KindFromName does not know.
    return {};
}

std::string_view ChartLegendName(TChartLegend legend) {
    for (const auto& [each, name] : kLegendNames) {
        if (each == legend) {
            return name;
        }
    }
    return {};
}

bool LegendFromName(std::string_view name, TChartLegend& legend) {
    for (const auto& [each, eachName] : kLegendNames) {
        if (eachName == name) {
            legend = each;
            return true;
        }
    }
    return false;
}

bool IsChartColour(std::string_view colour) {
    // The length is tested first, so colour[0] is there to read. Digits of either case pass:
    // "#1f77b4" does, "#fff" does not.
    return colour.size() == 7 && colour[0] == '#' &&
           colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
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
    // A block of one cell is named without a colon, so a series' name reads as a plain reference.
    if (block.Right != block.Left || block.Bottom != block.Top) {
        text += ":" + AnchoredName(grid, block.Right, block.Bottom);
    }
    return text;
}

bool RangeBlock(std::string_view range, const CellGrid& grid, CellBlock& block) {
    if (range.empty()) {
        return false;
    }
    // The engine parses the text, so a range is understood just as in a formula. It must yield
    // exactly one block; otherwise block is left untouched.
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
    // A change runs along one axis, so one half of the anchor moves. The ranges below go to the
    // engine either way, since it sees from change which axis is meant. The chart's size in cells
    // stays.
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

// code = count { kind column row columns rows title xtitle ytitle legend
//                count { name values categories colour } }
std::string ChartsCode(const TCharts& charts) {
    std::string code;
    // Each list is preceded by its count, which is how the reader knows where the series of one
    // chart end and the next chart begins.
    PutField(code, std::to_string(charts.size()));
    for (const TChart& chart : charts) {
        PutField(code, ChartKindName(chart.Kind));
        for (int number : {chart.Anchor.column, chart.Anchor.row, chart.Columns, chart.Rows}) {
            PutField(code, std::to_string(number));
        }
        PutField(code, chart.Title);
        PutField(code, chart.XTitle);
        PutField(code, chart.YTitle);
        PutField(code, ChartLegendName(chart.Legend));
        PutField(code, std::to_string(chart.Series.size()));
        for (const TChartSeries& series : chart.Series) {
            PutField(code, series.Name);
            PutField(code, series.Values);
            PutField(code, series.Categories);
            PutField(code, series.Colour);
        }
    }
    return code;
}

std::optional<TCharts> ChartsFromCode(std::string_view code) {
    // Far more than a sheet holds; a count past them is no code of ours.
    constexpr int kMost = 100000;
    TCharts charts;
    int count = 0;
    if (!TakeNumber(code, count, 0, kMost)) {
        return std::nullopt;
    }
    // Nothing is reserved for count: the list grows as charts are really read, so a large count
    // before a short text fails at the first field that is missing.
    for (int i = 0; i < count; ++i) {
        TChart chart;
        std::string kind;
        std::string legend;
        int seriesCount = 0;
        // Each call takes its field off the front of code, and || runs them left to right, so the
        // order of this condition is the order of the format. It stops at the first failure.
        // Anchor and size begin at 1; the number of series may be 0.
        if (!TakeField(code, kind) || !KindFromName(kind, chart.Kind) ||
            !TakeNumber(code, chart.Anchor.column, 1, kMost) ||
            !TakeNumber(code, chart.Anchor.row, 1, kMost) ||
            !TakeNumber(code, chart.Columns, 1, kMost) || !TakeNumber(code, chart.Rows, 1, kMost) ||
            !TakeField(code, chart.Title) || !TakeField(code, chart.XTitle) ||
            !TakeField(code, chart.YTitle) || !TakeField(code, legend) ||
            !LegendFromName(legend, chart.Legend) || !TakeNumber(code, seriesCount, 0, kMost)) {
            return std::nullopt;
        }
        for (int j = 0; j < seriesCount; ++j) {
            TChartSeries series;
            // An empty colour is the automatic one and passes; any other must have the form
            // IsChartColour asks for.
            if (!TakeField(code, series.Name) || !TakeField(code, series.Values) ||
                !TakeField(code, series.Categories) || !TakeField(code, series.Colour) ||
                (!series.Colour.empty() && !IsChartColour(series.Colour))) {
                return std::nullopt;
            }
            chart.Series.push_back(std::move(series));
        }
        charts.push_back(std::move(chart));
    }
    // Text left over after the last chart means that the counts do not fit it, so all of it is
    // refused.
    if (!code.empty()) {
        return std::nullopt;
    }
    return charts;
}
