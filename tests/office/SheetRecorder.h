// A sink that keeps every cell and width a reader hands over, for the tests.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "office/Cell.h"

namespace office_test {

// Owns its texts and its format, so it stays valid after the reader has moved on from the cell.
// The tests fill it by position, so the order of the fields matters. The defaulted comparison
// takes in every field, and the tests that compare whole maps of cells rely on that.
struct Recorded {
    office::TValueKind Kind;
    std::string Stored;
    office::TValueKind CachedKind;
    std::string Cached;
    std::string Kept;
    office::TDialect KeptDialect;
    std::string Reason;
    std::optional<office::TNumberFormat> Format;
    bool operator==(const Recorded&) const = default;
};

class TSheetRecorder : public office::TSheetSink {
public:
    std::map<std::pair<int, int>, Recorded> Cells;  // (column, row)
    std::map<int, double> Widths;
    // Counts calls, not cells: an address handed over twice leaves one entry in Cells but two
    // visits.
    int Visits = 0;

    void Cell(const office::TCell& cell) override {
        ++Visits;
        Cells[{cell.Column, cell.Row}] = {
            cell.Kind,
            std::string(cell.Stored),
            cell.CachedKind,
            std::string(cell.Cached),
            std::string(cell.Kept),
            cell.KeptDialect,
            std::string(cell.Reason),
            cell.Format ? std::optional<office::TNumberFormat>(*cell.Format) : std::nullopt};
    }
    void ColumnWidth(int column, double points) override { Widths[column] = points; }
    // The extent told, and whether any cell came before it.
    std::optional<std::pair<int, int>> ToldExtent;
    bool ExtentAfterCells = false;
    void Extent(int columns, int rows) override {
        ToldExtent = {columns, rows};
        ExtentAfterCells = Visits > 0;
    }

    // Takes a single capital letter and a row number, so B3 looks up {1, 2}. A cell that was not
    // recorded makes at() throw.
    const Recorded& At(const std::string& address) const {
        return Cells.at({address[0] - 'A', std::stoi(address.substr(1)) - 1});
    }
};

// What a recorder kept, handed to a writer.
class TRecordedSource : public office::TSheetSource {
public:
    TRecordedSource(const TSheetRecorder& sheet, int columns, int rows)
        : m_sheet(sheet), m_columns(columns), m_rows(rows) {}

    int Columns() const override { return m_columns; }
    int Rows() const override { return m_rows; }
    // A width may be set beyond the last cell. With 3 columns and a last width at column 5, the
    // result is max(3, 6) = 6. The empty case is split off because rbegin() of an empty map must
    // not be dereferenced.
    int WidthColumns() const override {
        return m_sheet.Widths.empty() ? m_columns
                                      : std::max(m_columns, m_sheet.Widths.rbegin()->first + 1);
    }
    // Returns false for a gap and leaves the caller's cell untouched. Otherwise the format pointer
    // leads into the recorder, so it is good only while that entry exists.
    bool CellAt(int column, int row, office::TCell& cell) const override {
        const auto found = m_sheet.Cells.find({column, row});
        if (found == m_sheet.Cells.end()) {
            return false;
        }
        const Recorded& r = found->second;
        cell.Column = column;
        cell.Row = row;
        cell.Kind = r.Kind;
        cell.Stored = r.Stored;
        cell.CachedKind = r.CachedKind;
        cell.Cached = r.Cached;
        cell.Kept = r.Kept;
        cell.KeptDialect = r.KeptDialect;
        cell.Reason = r.Reason;
        cell.Format = r.Format ? &*r.Format : nullptr;
        return true;
    }
    double ColumnWidth(int column) const override {
        const auto found = m_sheet.Widths.find(column);
        // Zero stands for a column without a width of its own.
        return found != m_sheet.Widths.end() ? found->second : 0;
    }

private:
    // Borrowed: the recorder must outlive the source.
    const TSheetRecorder& m_sheet;
    int m_columns;
    int m_rows;
};

// Binary mode keeps the bytes of the zip from being translated. A file that cannot be opened gives
// an empty string, not an exception, so the failure shows up later, in the read.
inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace office_test
