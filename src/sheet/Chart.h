// A chart as data: where it stands on the sheet, its kind and title, and its
// series as ranges written as a formula writes them ("$B$2:$B$13"), so that
// they follow their cells when lines are inserted or deleted by the very
// rules a formula's references follow. Drawing it is the window's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

enum class TChartKind { Column, StackedColumn, Bar, Line, Area, Pie, Scatter };
inline constexpr TChartKind kChartKinds[] = {
    TChartKind::Column, TChartKind::StackedColumn, TChartKind::Bar,    TChartKind::Line,
    TChartKind::Area,   TChartKind::Pie,           TChartKind::Scatter};

// The kind's name as the user reads it and files keep it ("column",
// "stacked column"); KindFromName reads it back, false for no kind's name.
std::string_view ChartKindName(TChartKind kind);
bool KindFromName(std::string_view name, TChartKind& kind);

// Where a chart's legend stands, or none.
enum class TChartLegend { None, Top, Bottom, Left, Right };
inline constexpr TChartLegend kChartLegends[] = {TChartLegend::None, TChartLegend::Top,
                                                 TChartLegend::Bottom, TChartLegend::Left,
                                                 TChartLegend::Right};
// "none", "top"...; LegendFromName reads it back, false for no legend's name.
std::string_view ChartLegendName(TChartLegend legend);
bool LegendFromName(std::string_view name, TChartLegend& legend);

struct TChartSeries {
    // Written {name, values, categories} with the colour left automatic.
    TChartSeries(std::string name = {}, std::string values = {}, std::string categories = {},
                 std::string colour = {})
        : Name(std::move(name)),
          Values(std::move(values)),
          Categories(std::move(categories)),
          Colour(std::move(colour)) {}
    // Each a reference or a range as a formula writes it, without "=";
    // empty when the series has none (no name cell, no categories).
    std::string Name;
    std::string Values;
    std::string Categories;
    // "#1f77b4"; empty: the chart's own colour for the series' place.
    std::string Colour;
    bool operator==(const TChartSeries&) const = default;
};
// Whether colour is "#" and six hexadecimal digits.
bool IsChartColour(std::string_view colour);

struct TChart {
    TChartKind Kind = TChartKind::Column;
    // The cell its top left corner stands on, and its size in cells.
    uniFonksiyon::CellRef Anchor{1, 1};
    int Columns = 6;
    int Rows = 15;
    std::string Title;
    // The titles of the axis along the categories (a scatter's x values)
    // and of the axis of the values.
    std::string XTitle;
    std::string YTitle;
    TChartLegend Legend = TChartLegend::Right;
    std::vector<TChartSeries> Series;
    bool operator==(const TChart&) const = default;
};

using TCharts = std::vector<TChart>;

// "$B$2:$B$13" for block on grid's headers; "$B$2" for a block of one.
std::string RangeText(const uniFonksiyon::CellGrid& grid, uniFonksiyon::CellBlock block);
// The block range names; false when it names none (empty, #REF!, no such
// cell).
bool RangeBlock(std::string_view range, const uniFonksiyon::CellGrid& grid,
                uniFonksiyon::CellBlock& block);

// The chart after change: each range as FormulaAfterLineChange rewrites a
// formula reading it (grown over inserted lines, shrunk by deleted ones,
// #REF! when wholly deleted); the anchor moves with its cell, to the first
// line after a deleted one it stood on, and stays on the grid.
TChart ChartAfterLineChange(const TChart& chart, const uniFonksiyon::LineChange& change,
                            const uniFonksiyon::CellGrid& grid);
// Every chart after change; the same charts when none moves.
TCharts ChartsAfterLineChange(const TCharts& charts, const uniFonksiyon::LineChange& change,
                              const uniFonksiyon::CellGrid& grid);

// The charts as one text, each field as its length, ":" and its bytes, so a
// title or a range of any characters reads back; ChartsFromCode reads it,
// nothing for a text it did not write.
std::string ChartsCode(const TCharts& charts);
std::optional<TCharts> ChartsFromCode(std::string_view code);
