// A sheet's automatic filter: a block whose first row holds the headers and
// whose other rows are shown only when each column's condition keeps them
// (a list of the shown texts kept, the top or bottom so many numbers, or a
// text the cell's contains). The rows a filter hides are the layout's hidden
// rows; the layout also remembers which of them the filter hid, so that
// rows a person hid stay hidden when the filter goes.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"

struct TColumnFilter {
    enum class TKind { Values, Top, Contains };
    TKind Kind = TKind::Values;
    std::set<std::string> Shown;  // Values: the texts of the rows kept ("" for an empty cell)
    int Count = 10;               // Top: how many numbers
    bool Bottom = false;          // Top: the smallest instead of the largest
    std::string Text;             // Contains: in any case of its ASCII letters

    bool operator==(const TColumnFilter&) const = default;
};

struct TAutoFilter {
    uniFonksiyon::CellBlock Block;            // Block.Top is the header row
    std::map<int, TColumnFilter> Conditions;  // by the sheet's column, inside Block

    bool operator==(const TAutoFilter&) const = default;
    bool Filters() const { return !Conditions.empty(); }
};

// The rows below the header row of filter's block that some condition does
// not keep, read from the texts cells show (numbers written with
// decimalSeparator).
std::set<int> RowsFilteredOut(const TAutoFilter& filter, const uniFonksiyon::CellGrid& cells,
                              char decimalSeparator = '.');

// The distinct texts column shows below filter's header row, numbers first
// in their order, then texts in any case's order, an empty cell's "" last.
std::vector<std::string> ColumnValues(const TAutoFilter& filter, int column,
                                      const uniFonksiyon::CellGrid& cells,
                                      char decimalSeparator = '.');

struct TSheetLayout;

// layout with filter as its filter: the rows the last filter hid shown
// again, those filter does not keep hidden (a row hidden already stays the
// person's); no filter at all with nullopt.
TSheetLayout FilteredLayout(TSheetLayout layout, std::optional<TAutoFilter> filter,
                            const uniFonksiyon::CellGrid& cells, char decimalSeparator = '.');

// The filter as one piece of a layout's code (no ';' in it) and back.
std::string AutoFilterCode(const TAutoFilter& filter);
std::optional<TAutoFilter> AutoFilterFromCode(std::string_view code);
