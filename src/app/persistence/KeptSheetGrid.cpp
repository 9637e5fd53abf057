// A kept sheet as the engine reads it: the window's headers, then each
// cell's shown text as the file had it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "OfficeFile.h"

namespace {

// The window's header texts, from line 1: column labels (A, B, ..., AA) or
// row numbers; made once for the largest grid asked for.
const std::vector<std::string>& Labels(bool columns, int count) {
    static std::vector<std::string> labels[2];
    std::vector<std::string>& made = labels[columns ? 0 : 1];
    while (static_cast<int>(made.size()) < count) {
        made.push_back(
            columns ? (made.empty() ? std::string("A") : uniFonksiyon::NextColumnLabel(made.back()))
                    : std::to_string(made.size() + 1));
    }
    return made;
}

}  // namespace

const TKeptCell* TKeptSheet::Find(int col, int row) const {
    // The grid counts from 1 past the headers, the file from 0.
    const std::pair<int, int> at{row - 1, col - 1};
    const auto found = std::lower_bound(FileCells.begin(), FileCells.end(), at,
                                        [](const TKeptCell& cell, std::pair<int, int> place) {
                                            return std::pair(cell.Row, cell.Column) < place;
                                        });
    return found != FileCells.end() && found->Row == at.first && found->Column == at.second
               ? &*found
               : nullptr;
}

std::string_view TKeptSheet::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= GridColumns || row >= GridRows || (col == 0 && row == 0)) {
        return {};
    }
    if (row == 0 || col == 0) {
        return row == 0 ? std::string_view(Labels(true, GridColumns)[col - 1])
                        : std::string_view(Labels(false, GridRows)[row - 1]);
    }
    const TKeptCell* cell = Find(col, row);
    if (cell == nullptr) {
        return {};
    }
    return cell->Kind == office::TValueKind::Formula ? std::string_view(cell->Cached)
                                                     : std::string_view(cell->Stored);
}

std::string_view TKeptSheet::CellFormula(int col, int row) const {
    const TKeptCell* cell = col > 0 && row > 0 ? Find(col, row) : nullptr;
    return cell != nullptr && cell->Kind == office::TValueKind::Formula
               ? std::string_view(cell->Stored)
               : std::string_view();
}
