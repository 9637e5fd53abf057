// A sheet for tests: a grid of the window's size whose header row and column
// carry the window's labels and row numbers, and whose other cells hold
// whatever a test writes. Empty cells take no storage. A header written
// takes a new header revision.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/uniFonksiyon.h"

namespace gridcalc_test {

class Sheet : public uniFonksiyon::CellGrid {
public:
    explicit Sheet(int columns = 1500, int rows = 1500) : columns_(columns), rows_(rows) {
        std::string label = "A";
        for (int column = 1; column < columns_; ++column) {
            Set(column, 0, label);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        for (int row = 1; row < rows_; ++row) {
            Set(0, row, std::to_string(row));
        }
    }

    int ColCount() const override { return columns_; }
    std::uint64_t HeaderRevision() const override { return headerRevision_; }
    int RowCount() const override { return rows_; }
    std::string_view Cells(int column, int row) const override {
        auto found = cells_.find({column, row});
        return found == cells_.end() ? std::string_view{} : std::string_view(found->second);
    }

    void Set(int column, int row, std::string text) {
        cells_[{column, row}] = std::move(text);
        if (column == 0 || row == 0) {
            headerRevision_ = uniFonksiyon::NewHeaderRevision();
        }
    }

    // Sets a cell by its name as a user writes it, such as "B12".
    void Set(std::string_view name, std::string text) {
        const auto split = name.find_first_of("0123456789");
        int column = 0;
        for (char c : name.substr(0, split)) {
            column = column * 26 + (c - 'A' + 1);
        }
        Set(column, std::stoi(std::string(name.substr(split))), std::move(text));
    }

private:
    int columns_;
    int rows_;
    std::uint64_t headerRevision_ = uniFonksiyon::NewHeaderRevision();
    std::map<std::pair<int, int>, std::string> cells_;
};

// A grid seen without its header revision, as a grid that cannot tell when
// its headers change: the engine indexes its headers afresh each time.
class Unrevised : public uniFonksiyon::CellGrid {
public:
    explicit Unrevised(const uniFonksiyon::CellGrid& grid) : m_grid(grid) {}
    int ColCount() const override { return m_grid.ColCount(); }
    int RowCount() const override { return m_grid.RowCount(); }
    std::string_view Cells(int column, int row) const override { return m_grid.Cells(column, row); }

private:
    const uniFonksiyon::CellGrid& m_grid;
};

}  // namespace gridcalc_test
