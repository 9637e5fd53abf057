/*
 * Turns cell positions into header names and back, and groups the digits of counts.
 */
#include "CellNames.h"

std::string CellName(const uniFonksiyon::CellGrid& grid, int col, int row) {
    return std::string(grid.Cells(col, 0)) + std::string(grid.Cells(0, row));
}

bool FindCell(std::string_view name, const uniFonksiyon::CellGrid& grid, int& col, int& row) {
    // The engine reads a reference as it stands after an operator character.
    std::string reference = "=";
    reference.append(name);
    const int foundCol = uniFonksiyon::FindColumn(reference, grid);
    const int foundRow = uniFonksiyon::FindRow(reference, grid);
    // Index 0 holds the headers, so a cell needs both numbers from 1 up.
    if (foundCol < 1 || foundRow < 1) {
        return false;
    }
    col = foundCol;
    row = foundRow;
    return true;
}

std::string GroupedNumber(long long count) {
    std::string digits = std::to_string(count < 0 ? -count : count);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1.
    for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    if (count < 0) {
        digits.insert(0, 1, '-');
    }
    return digits;
}
