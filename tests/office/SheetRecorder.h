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

// Holds its own strings, so a record stays valid after the reader has gone on to the next cell.
// The tests fill it by position in braces, so a change in the order of the fields has to be
// followed in all of them.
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
    // Both numbers count from 0. The map sorts by column first, so a loop over it goes down each
    // column and not along the rows.
    std::map<std::pair<int, int>, Recorded> Cells;  // (column, row)
    std::map<int, double> Widths;
    int Visits = 0;

    void Cell(const office::TCell& cell) override {
        ++Visits;
        // A position handed over twice keeps only the later cell, while Visits counts both calls.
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
        // Goes by calls to Cell and not by the extent's content. If the extent is told again, the
        // later call replaces both values.
        ExtentAfterCells = Visits > 0;
    }

    // Turns "B3" into column 1, row 2. It takes a single capital letter for the column, and an
    // address with no recorded cell throws.
    const Recorded& At(const std::string& address) const {
        return Cells.at({address[0] - 'A', std::stoi(address.substr(1)) - 1});
    }
};

// What a recorder kept, handed to a writer.
class TRecordedSource : public office::TSheetSource {
public:
    // Keeps a reference to the recorder, which must outlive the source. The size is taken as given
    // and not checked against the cells.
    TRecordedSource(const TSheetRecorder& sheet, int columns, int rows)
        : m_sheet(sheet), m_columns(columns), m_rows(rows) {}

    int Columns() const override { return m_columns; }
    int Rows() const override { return m_rows; }
    // Widths may reach past the last cell: with 3 columns of cells and a width on column 5, the
    // answer is the larger of 3 and 5 + 1, so 6. Without this a writer would miss the widths
    // further right.
    int WidthColumns() const override {
        return m_sheet.Widths.empty() ? m_columns
                                      : std::max(m_columns, m_sheet.Widths.rbegin()->first + 1);
    }
    bool CellAt(int column, int row, office::TCell& cell) const override {
        const auto found = m_sheet.Cells.find({column, row});
        if (found == m_sheet.Cells.end()) {
            // No cell at this place; the caller's cell is left as it was.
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
        // Points at the format inside the recorder's map, so the recorder must not change while a
        // writer still uses the cell. Null stands for no format.
        cell.Format = r.Format ? &*r.Format : nullptr;
        return true;
    }
    double ColumnWidth(int column) const override {
        const auto found = m_sheet.Widths.find(column);
        // Zero stands for a column whose width was never recorded.
        return found != m_sheet.Widths.end() ? found->second : 0;
    }

private:
    const TSheetRecorder& m_sheet;
    int m_columns;
    int m_rows;
};

inline std::string Fixture(const std::string& name) {
    // Binary mode, as line-end translation would damage the zip data. The folder is a macro the
    // build has to define. A file that cannot be opened yields an empty string, so the failure
    // shows only in the reader.
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A recorder that keeps the styles and the layout too.
class TStyledRecorder : public TSheetRecorder {
public:
    // Kept apart from Cells because an empty cell can have a style; such a place appears here and
    // not there.
    std::map<std::pair<int, int>, TCellStyle> Styles;
    TSheetLayout Laid;
    void Style(int column, int row, const TCellStyle& style) override {
        Styles[{column, row}] = style;
    }
    void Layout(const TSheetLayout& layout) override { Laid = layout; }
};

// Adds styles and layout to the recorded cells. The base and this class each hold a reference to
// the same recorder, and the pointers they return lead into it.
class TStyledSource : public TRecordedSource {
public:
    TStyledSource(const TStyledRecorder& sheet, int columns, int rows)
        : TRecordedSource(sheet, columns, rows), m_styled(sheet) {}
    const TCellStyle* StyleAt(int column, int row) const override {
        const auto found = m_styled.Styles.find({column, row});
        return found != m_styled.Styles.end() ? &found->second : nullptr;
    }
    const TSheetLayout* Layout() const override { return &m_styled.Laid; }

private:
    const TStyledRecorder& m_styled;
};

// The styled sheet of the styles' round trips (the peers' fixtures of
// it are described in fixtures/README.md): a bold, centred title merged
// over A1:C1, a band over B3:C3 and A4 (C3 empty), row heights, a hidden
// row and column; the number in B3 formatted by code.
inline TStyledRecorder StyledSheet(office::TDialect dialect, const std::string& code) {
    TStyledRecorder sheet;
    sheet.Cells[{0, 0}] = {office::TValueKind::Text,
                           "Invoice",
                           office::TValueKind::Empty,
                           "",
                           "",
                           dialect,
                           "",
                           std::nullopt};
    sheet.Cells[{1, 2}] = {
        office::TValueKind::Number,
        "12.5",
        office::TValueKind::Empty,
        "",
        "",
        dialect,
        "",
        office::TNumberFormat{office::TFormatKind::Number, 2, false, "", false, code}};
    TCellStyle title;
    title.Bold = true;
    // Sizes are in tenths of a point, so this is 18 points.
    title.FontSize = 180;
    title.FontFamily = "DejaVu Sans";
    title.Horizontal = HorizontalAlign::Center;
    TCellStyle band;
    band.FillColor = OpaqueColor(0xDDEBF7);
    band.Bottom = {BorderLine::Medium, OpaqueColor(0x1F4E78)};
    band.TextColor = OpaqueColor(0x333333);
    band.Italic = true;
    band.Wrap = true;
    band.Vertical = VerticalAlign::Center;
    sheet.Styles[{0, 0}] = title;
    sheet.Styles[{1, 2}] = band;
    sheet.Styles[{2, 2}] = band;  // empty, and still in the band
    sheet.Styles[{0, 3}] = band;
    // The layout counts from 1 and a block is given as left, top, right, bottom, whereas the keys
    // of Cells and Styles count from 0. Row 3 hidden below is thus the row of the cell at {1, 2}.
    sheet.Laid.Merge({1, 1, 3, 1});
    sheet.Laid.RowHeights = {{1, 30}, {4, 7.5}};
    sheet.Laid.HiddenRows = {3};
    // Column 4 lies to the right of every cell, so a source for this sheet must be at least 4
    // columns wide to include it.
    sheet.Laid.HiddenColumns = {4};
    return sheet;
}

}  // namespace office_test
