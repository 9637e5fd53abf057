// Workbooks of several sheets: each sheet read on its own, and the sheets
// written with their names, order, the hidden ones and the one shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BookFormats.h"
#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "office/Zip.h"

namespace {

using office::TValueKind;
using office_test::Fixture;
using office_test::TRecordedSource;
using office_test::TSheetRecorder;

using office_test::TBookFormat;
const auto& kFormats = office_test::kBookFormats;

// The callers pass string literals, which outlive the cell however it holds its text.
office::TCell Number(int column, int row, const char* text) {
    office::TCell cell;
    cell.Column = column;
    cell.Row = row;
    cell.Kind = TValueKind::Number;
    cell.Stored = text;
    return cell;
}

office::TCell Text(int column, int row, const char* text) {
    office::TCell cell = Number(column, row, text);
    cell.Kind = TValueKind::Text;
    return cell;
}

TEST(WorkbookFiles, EverySheetComesBackUnderItsNameInItsPlace) {
    for (const TBookFormat& format : kFormats) {
        TSheetRecorder budget;
        // The recorders are filled through the same calls a reader makes, so what is written and
        // what is read back can be compared directly.
        budget.Cell(Number(0, 0, "1"));
        budget.Cell(Text(1, 2, "total"));
        TSheetRecorder notes;
        notes.Cell(Text(0, 0, "a note"));
        notes.ColumnWidth(0, 90);
        TSheetRecorder rates;
        rates.Cell(Number(1, 1, "0.2"));
        const TRecordedSource budgetSource(budget, 2, 3);
        const TRecordedSource notesSource(notes, 1, 1);
        const TRecordedSource ratesSource(rates, 2, 2);
        office::TWriteOptions options;
        // Counts from 0, so the third sheet, Rates, is the one shown. The hidden sheet is the
        // second, which keeps the two settings from being mistaken for each other.
        options.ActiveSheet = 2;
        const std::string bytes = format
                                      .Write({{"Budget", &budgetSource, false},
                                              {"My notes & 'quotes'", &notesSource, true},
                                              {"Rates", &ratesSource, false}},
                                             options)
                                      .Bytes;

        const std::vector<TSheetRecorder*> written = {&budget, &notes, &rates};
        // Each pass reads one sheet from the same bytes. The names, hidden marks and active sheet
        // describe the whole book, so they must come out the same whichever sheet was asked for.
        for (int sheet = 0; sheet < 3; ++sheet) {
            office::TReadOptions read;
            read.FileName = std::string("book.") + format.Name;
            read.Sheet = sheet;
            TSheetRecorder back;
            const office::TReadResult result = format.Read(bytes, read, back);
            EXPECT_EQ(result.Sheets,
                      (std::vector<std::string>{"Budget", "My notes & 'quotes'", "Rates"}))
                << format.Name;
            EXPECT_EQ(result.Hidden, (std::vector<bool>{false, true, false})) << format.Name;
            EXPECT_EQ(result.Active, 2) << format.Name;
            // With equal counts, finding each written cell below also rules out cells strayed in
            // from another sheet.
            ASSERT_EQ(back.Cells.size(), written[static_cast<size_t>(sheet)]->Cells.size())
                << format.Name << " sheet " << sheet;
            for (const auto& [at, cell] : written[static_cast<size_t>(sheet)]->Cells) {
                ASSERT_TRUE(back.Cells.contains(at)) << format.Name << " sheet " << sheet;
                EXPECT_EQ(back.Cells.at(at).Stored, cell.Stored) << format.Name;
                EXPECT_EQ(back.Cells.at(at).Kind, cell.Kind) << format.Name;
            }
        }
        // Only the second sheet was given a width, so finding 90 points there shows that widths
        // stay with their sheet. The half point allows for the file's coarser unit.
        office::TReadOptions width;
        width.Sheet = 1;
        TSheetRecorder back;
        format.Read(bytes, width, back);
        ASSERT_TRUE(back.Widths.contains(0)) << format.Name;
        EXPECT_NEAR(back.Widths.at(0), 90, 0.5) << format.Name << ": a sheet's own widths";
    }
}

TEST(WorkbookFiles, OnlyTheSheetShownHasItsTabSelected) {
    TSheetRecorder cells;
    cells.Cell(Number(0, 0, "1"));
    // One source can serve all three sheets, since a writer only reads from it.
    const TRecordedSource source(cells, 1, 1);
    office::TWriteOptions options;
    options.ActiveSheet = 1;
    const std::string bytes =
        office::WriteXlsxWorkbook(
            {{"A", &source, false}, {"B", &source, false}, {"C", &source, false}}, options)
            .Bytes;
    const office::TZipReader zip(bytes, "book.xlsx");
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const std::string xml = zip.Read("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
        // ActiveSheet counts from 0 and the part names from 1, so index 1 is sheet2.xml. Both
        // directions are checked: the second must have the mark, the first and third must not.
        // Spreadsheet programs treat several selected tabs as a group and apply an edit to all of
        // them.
        EXPECT_EQ(xml.find("tabSelected=\"1\"") != std::string::npos, sheet == 2) << sheet;
    }
}

TEST(WorkbookFiles, ASheetPastTheLastIsRefusedByNumber) {
    for (const TBookFormat& format : kFormats) {
        TSheetRecorder one;
        // A sheet of no columns and no rows still counts as a sheet, so the book holds one.
        const TRecordedSource source(one, 0, 0);
        const std::string bytes = format.Write({{"Only", &source, false}}, {}).Bytes;
        office::TReadOptions read;
        read.FileName = "one.file";
        // Index 1 is one past the end. The message counts from 1, as a user does, and so speaks of
        // sheet 2.
        read.Sheet = 1;
        TSheetRecorder back;
        try {
            format.Read(bytes, read, back);
            // Reached only when the read did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << format.Name << ": no error";
        } catch (const office::TFileError& error) {
            EXPECT_STREQ(error.what(), "one.file has no sheet 2: it holds 1") << format.Name;
        }
    }
}

// A sheet by its index from 0, and one cell in it with the text expected there. The address takes
// the form TSheetRecorder::At understands, with a single column letter.
struct PeerSheet {
    const char* file;
    int sheet;
    const char* address;
    const char* stored;
};

TEST(WorkbookFiles, APeersLaterSheetsReadOnTheirOwn) {
    // sheets.fods's Other (a lookup table) and Notes, as the peers wrote them.
    const PeerSheet cases[] = {
        {"libreoffice.xlsx", 1, "B1", "1"},
        {"libreoffice.ods", 1, "A1", "a"},
        {"gnumeric.xlsx", 1, "A1", "a"},
        {"gnumeric.ods", 1, "B1", "1"},
    };
    // Every case asks for index 1, Other, from one of the two peers in one of the two formats.
    // Notes is covered only through the list of names, which must be complete even though one
    // sheet is read.
    for (const auto& c : cases) {
        office::TReadOptions read;
        read.FileName = c.file;
        read.Sheet = c.sheet;
        TSheetRecorder sheet;
        const std::string bytes = Fixture(c.file);
        const office::TReadResult result = std::string(c.file).ends_with(".ods")
                                               ? office::ReadOds(bytes, read, sheet)
                                               : office::ReadXlsx(bytes, read, sheet);
        EXPECT_EQ(result.Sheets, (std::vector<std::string>{"Budget", "Other", "Notes"})) << c.file;
        EXPECT_EQ(result.Hidden, (std::vector<bool>{false, false, false})) << c.file;
        EXPECT_EQ(sheet.At(c.address).Stored, c.stored) << c.file;
    }
}

}  // namespace
