// The sheets of an .xlsx or .ods file after the one shown: kept as the file
// has them when it opens, and saved back under their names, in their places,
// with their cells, widths, formats and kept formulas; one that cannot be
// kept is left out and said so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/persistence/OfficeFile.h"
#include "office/FileError.h"

namespace {

using office::TFileFormat;
using office::TValueKind;

// Binary mode keeps the zipped bytes as they are. A file that cannot be opened gives an empty
// string rather than a failure here.
std::string ReadBytes(const std::string& name) {
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES "/") + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Only the .ods ending is tested; any other name counts as Office Open XML.
TFileFormat FormatOf(const std::string& name) {
    return name.ends_with(".ods") ? TFileFormat::OpenDocument : TFileFormat::OfficeOpenXml;
}

// Both limits are 1499, which the too-large test relies on, and "book" is the name that the
// expected notes begin with.
void Open(const std::string& bytes, TFileFormat format, TSheetTexts& sheet, TFileExtras& extras) {
    ReadOfficeSheet(bytes, format, "book", 1499, 1499, '.', sheet, extras);
}

// The shown sheet saved as the window saves it, B1 changed to "edited".
std::string Saved(const TSheetTexts& sheet, const TFileExtras& extras, TFileFormat format) {
    // The edit to B1 lives only in the two callbacks, so the caller's sheet keeps its old text and
    // can still be compared with what is read back. The callbacks hold the sheet by reference and
    // are used before this function returns.
    TSheetToWrite write;
    write.Columns = 8;
    write.Rows = 20;
    write.WidthColumns = 0;
    write.Stored = [&](int col, int row) {
        return col == 2 && row == 1 ? std::string_view("edited") : sheet.Stored(col, row);
    };
    write.Shown = [&](int col, int row) {
        return col == 2 && row == 1 ? std::string_view("edited") : sheet.Shown(col, row);
    };
    write.Width = [](int) { return 0.0; };
    // The list is not handed back, so callers judge a save by opening its bytes again.
    std::vector<std::string> leftOut;
    return WriteOfficeSheet(format, write, extras, '.', leftOut);
}

// Cells are compared by index, so their order must survive the save as well as their contents. For
// formats only their presence is compared, and for widths only their number. The fatal size check
// ends this helper before an index could run past the shorter list, but the calling test goes on.
void ExpectSameSheet(const TKeptSheet& was, const TKeptSheet& is, const std::string& where) {
    EXPECT_EQ(is.Name, was.Name) << where;
    EXPECT_EQ(is.Hidden, was.Hidden) << where;
    ASSERT_EQ(is.FileCells.size(), was.FileCells.size()) << where << ": " << was.Name;
    for (std::size_t i = 0; i < was.FileCells.size(); ++i) {
        const TKeptCell& a = was.FileCells[i];
        const TKeptCell& b = is.FileCells[i];
        const std::string cell = where + ": " + was.Name + " (" + std::to_string(a.Column) + "," +
                                 std::to_string(a.Row) + ")";
        EXPECT_EQ(b.Column, a.Column) << cell;
        EXPECT_EQ(b.Row, a.Row) << cell;
        EXPECT_EQ(b.Kind, a.Kind) << cell;
        EXPECT_EQ(b.Stored, a.Stored) << cell;
        EXPECT_EQ(b.Cached, a.Cached) << cell;
        EXPECT_EQ(b.Kept, a.Kept) << cell;
        EXPECT_EQ(b.HasFormat, a.HasFormat) << cell;
    }
    EXPECT_EQ(is.ColumnWidths.size(), was.ColumnWidths.size()) << where;
}

TEST(KeptSheets, PeerFilesKeepTheirOtherSheetsThroughASave) {
    for (const std::string name :
         {"libreoffice.xlsx", "libreoffice.ods", "gnumeric.xlsx", "gnumeric.ods"}) {
        const TFileFormat format = FormatOf(name);
        TSheetTexts sheet;
        TFileExtras extras;
        Open(ReadBytes(name), format, sheet, extras);
        EXPECT_EQ(extras.SheetName, "Budget") << name;
        // Fatal, since the lines below index both kept sheets.
        ASSERT_EQ(extras.OtherSheets.size(), 2u) << name;
        EXPECT_EQ(extras.OtherSheets[0].Name, "Other") << name;
        EXPECT_EQ(extras.OtherSheets[1].Name, "Notes") << name;
        EXPECT_TRUE(extras.LeftOutSheets.empty()) << name;
        ASSERT_EQ(extras.Notes.size(), 1u) << name;
        EXPECT_EQ(extras.Notes[0],
                  "book: gridcalc shows its first sheet, Budget; it keeps Other and Notes as "
                  "the file has them and saves them back");

        // The second read goes into new objects, so nothing from the first open can pass for
        // something the file brought back.
        TSheetTexts again;
        TFileExtras back;
        Open(Saved(sheet, extras, format), format, again, back);
        EXPECT_EQ(back.SheetName, "Budget") << name << ": the shown sheet's own name";
        // B1 proves the callbacks' text was written; A2, compared next, proves that its neighbour
        // was not disturbed.
        EXPECT_EQ(again.Stored(2, 1), "edited") << name;
        EXPECT_EQ(again.Stored(1, 2), sheet.Stored(1, 2)) << name;
        ASSERT_EQ(back.OtherSheets.size(), 2u) << name;
        for (std::size_t i = 0; i < 2; ++i) {
            ExpectSameSheet(extras.OtherSheets[i], back.OtherSheets[i], name);
        }
    }
}

// A kept sheet of its own making: a hidden one and the sheet shown at open.
TEST(KeptSheets, HiddenSheetsAndTheSheetShownStay) {
    for (const TFileFormat format : {TFileFormat::OfficeOpenXml, TFileFormat::OpenDocument}) {
        TSheetTexts sheet;
        sheet.SetStoredAndShown(1, 1, "1");
        TFileExtras extras;
        extras.SheetName = "Main";
        // Counted from 0 with Main first, 2 is the last sheet, "Shown"; 1 would be the hidden one.
        extras.ActiveSheet = 2;
        for (const char* name : {"Hidden one", "Shown"}) {
            // The reference is used only within this pass, as adding the next sheet may move the
            // earlier ones.
            TKeptSheet& other = extras.OtherSheets.emplace_back();
            other.Name = name;
            other.Hidden = other.Name == "Hidden one";
            other.Columns = 3;
            other.Rows = 2;
            TKeptCell& cell = other.FileCells.emplace_back();
            cell.Column = 2;
            cell.Row = 1;
            cell.Kind = TValueKind::Text;
            cell.Stored = std::string("in ") + name;
            other.ColumnWidths[2] = 50;
        }
        TSheetTexts again;
        TFileExtras back;
        Open(Saved(sheet, extras, format), format, again, back);
        EXPECT_EQ(back.SheetName, "Main");
        EXPECT_EQ(back.ActiveSheet, 2);
        ASSERT_EQ(back.OtherSheets.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            ExpectSameSheet(extras.OtherSheets[i], back.OtherSheets[i], "made");
            // The formats store widths in units of their own, so 50 may come back slightly
            // rounded; 49.6 would pass and 49 would not. ExpectSameSheet compares only how many
            // widths there are, so the value is checked here.
            EXPECT_NEAR(back.OtherSheets[i].ColumnWidths.at(2), 50, 0.5);
        }
    }
}

TEST(KeptSheets, ASheetTooLargeIsLeftOutAndSaidSo) {
    TSheetTexts sheet;
    TFileExtras extras;
    TKeptSheet& large = extras.OtherSheets.emplace_back();
    large.Name = "Log";
    large.Columns = 1;
    // One cell in row 4999 is enough to put the sheet far past the 1499 rows that Open allows,
    // with no need to fill the rows between.
    large.Rows = 5000;
    TKeptCell& cell = large.FileCells.emplace_back();
    cell.Row = 4999;
    cell.Kind = TValueKind::Number;
    cell.Stored = "7";
    // The save is expected to write the large sheet; the limit applies when the bytes are read
    // back.
    const std::string bytes = Saved(sheet, extras, TFileFormat::OfficeOpenXml);
    TSheetTexts again;
    TFileExtras back;
    Open(bytes, TFileFormat::OfficeOpenXml, again, back);
    // A sheet left out must appear in one place only: its name goes to LeftOutSheets and no empty
    // entry stays among the kept sheets, where a later save would write it.
    EXPECT_TRUE(back.OtherSheets.empty());
    EXPECT_EQ(back.LeftOutSheets, std::vector<std::string>{"Log"});
    ASSERT_EQ(back.Notes.size(), 1u);
    EXPECT_EQ(back.Notes[0],
              "gridcalc left out the sheet Log: book has 5,000 rows; gridcalc holds 1,499");
}

}  // namespace
