// A kept sheet as the engine reads it: the window's headers, then each
// cell's shown text as the file had it.
#include <algorithm>
#include <utility>

#include "OfficeFile.h"
#include "sheet/HeaderLabels.h"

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
        return StandardLabel(col, row);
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
