// Filling a sheet from a checked CSV, as an open does, with no window: each
// field lands once in its cell whatever shape its column has (room for a
// column is made at once when its first rows are all filled, and given back
// when it goes unused), on one thread or, for a large file, two.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/persistence/CsvSheetFill.h"

namespace {

constexpr int kRows = 400;
constexpr int kColumns = 30;

// The shapes a column takes, by column number; pad lengthens every text so
// that the same file passes the size from which two threads fill it.
std::string Field(int col, int row, const std::string& pad) {
    const std::string number = std::to_string(1000 + row) + "." + std::to_string(100 + col);
    switch (col % 6) {
        case 0:  // filled to the end
            return number + pad;
        case 1:  // its first rows filled, then nothing: room made and left unused
            return row < 20 ? number + pad : "";
        case 2:  // every other row
            return row % 2 == 0 ? number + pad : "";
        case 3:  // filled from row 50 on with ever longer texts than its first ones
            return row < 50 ? ""
                            : number + std::string(static_cast<std::size_t>(row / 10), 'x') + pad;
        case 4:  // short texts, which sit in their slots
            return std::to_string(row % 100);
        default:  // only the last row
            return row == kRows - 1 ? "last" + pad : "";
    }
}

// The label a window keeps above a column's cells.
std::string Label(int col) {
    std::string label = "L";
    label += std::to_string(col);
    return label;
}

struct TFile {
    std::string Bytes;
    std::map<std::pair<int, int>, std::string> Cells;  // (col, row) from 1
};

TFile MakeFile(const std::string& pad) {
    TFile file;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const std::string field = Field(col, row, pad);
            file.Bytes += (col > 0 ? "," : "") + field;
            if (!field.empty()) {
                file.Cells[{col + 1, row + 1}] = field;
            }
        }
        file.Bytes += "\n";
    }
    return file;
}

TEST(CsvSheetFill, EveryFieldLandsOnceWhateverItsColumnsShape) {
    struct TCase {
        const char* Rule;
        std::string Pad;
        bool Labels;  // the sheet holds column labels above the cells, as a window's does
    };
    const TCase cases[] = {
        {"a small file, one thread", "", true},
        {"a large file, two threads", std::string(300, 'p'), true},
        {"a large file into texts without labels, as read ahead", std::string(300, 'p'), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        const TFile file = MakeFile(c.Pad);
        // Two threads take a file from 1 MiB.
        ASSERT_EQ(file.Bytes.size() >= std::size_t{1} << 20, !c.Pad.empty());
        csv::TReadOptions options;
        const csv::TCheckedCsv checked = csv::CheckCsv(file.Bytes, options);
        ASSERT_EQ(checked.Result.Status, csv::TReadStatus::Read);
        TSheetTexts sheet;
        if (c.Labels) {
            for (int col = 1; col <= kColumns; ++col) {
                sheet.SetStoredAndShown(col, 0, Label(col));
            }
        }
        TCellFormats formats;
        ASSERT_TRUE(FillSheetFromCsv(checked, options, sheet, &formats, TNumberForms()));

        for (int col = 1; col <= kColumns; ++col) {
            for (int row = 1; row <= kRows; ++row) {
                const auto cell = file.Cells.find({col, row});
                const std::string expected = cell == file.Cells.end() ? "" : cell->second;
                ASSERT_EQ(sheet.Stored(col, row), expected) << "col " << col << " row " << row;
            }
            if (c.Labels) {
                EXPECT_EQ(sheet.Stored(col, 0), Label(col));
            }
        }
        EXPECT_EQ(sheet.StoredCount(), file.Cells.size() + (c.Labels ? kColumns : 0));
        // The texts stay writable where the room made for them ran out or
        // was given back.
        sheet.SetStoredAndShown(2, kRows + 1, "after");
        sheet.SetStoredAndShown(1, 10, "");
        EXPECT_EQ(sheet.Stored(2, kRows + 1), "after");
        EXPECT_EQ(sheet.Stored(1, 10), "");
        EXPECT_EQ(sheet.Stored(1, 11), file.Cells.at({1, 11}));
    }
}

}  // namespace
