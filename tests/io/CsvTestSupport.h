// Reading CSV into a table of cells and writing a table back, for the tests.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "io/Csv.h"

namespace gridcalc_test {

// (col, row) -> text of the non-empty cells.
using Cells = std::map<std::pair<int, int>, std::string>;

struct ReadOutcome {
    csv::TReadResult Result;
    Cells Got;
    int Visits = 0;
};

inline ReadOutcome ReadAll(std::string_view bytes, const csv::TReadOptions& options = {}) {
    ReadOutcome outcome;
    outcome.Result = csv::ReadCsv(bytes, options, [&](int col, int row, std::string_view text) {
        outcome.Got[{col, row}] = std::string(text);
        ++outcome.Visits;
    });
    return outcome;
}

inline std::string WriteAll(const Cells& cells, char separator) {
    int columns = 0;
    int rows = 0;
    for (const auto& [at, text] : cells) {
        columns = std::max(columns, at.first + 1);
        rows = std::max(rows, at.second + 1);
    }
    const auto cell = [&](int col, int row) -> std::string_view {
        const auto found = cells.find({col, row});
        return found == cells.end() ? std::string_view() : std::string_view(found->second);
    };
    return csv::WriteCsv(columns, rows, cell, separator).value();
}

}  // namespace gridcalc_test
