// A worksheet's commonest rows are read straight from their bytes; every
// other row is declined and goes through the XML parser. Either way the
// reader must hand over what expat alone would give it.
#include <gtest/gtest.h>

#include <string>

#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/XlsxPlainRow.h"
#include "office/XlsxReader.h"
#include "office/Zip.h"

namespace {

// Keeps an absent attribute apart from an empty one: a view with null data shows as "-", an empty
// value as "[]". Comparing the views themselves would not do, since both have length zero and are
// equal.
std::string Shown(std::string_view attribute) {
    return attribute.data() == nullptr ? "-" : "[" + std::string(attribute) + "]";
}

// "r=[1]: [A1] [0] [n] [1301.329]; ..." or "declined".
std::string PlainRead(const std::string& bytes, std::size_t& taken) {
    office::TPlainRow row;
    taken = office::ReadPlainRow(bytes, row);
    // Zero is the reader's way of declining, so the row's fields are looked at only after a
    // non-zero count.
    if (taken == 0) {
        return "declined";
    }
    std::string shown = "r=" + Shown(row.Number) + ":";
    for (const office::TPlainCell& cell : row.Cells) {
        shown += " " + Shown(cell.Address) + " " + Shown(cell.Style) + " " + Shown(cell.Type) +
                 " [" + std::string(cell.Value) + "];";
    }
    return shown;
}

struct RowCase {
    const char* rule;
    std::string bytes;
    std::string read;  // as PlainRead shows it
};

class PlainRows : public testing::TestWithParam<RowCase> {};

TEST_P(PlainRows, AreReadStraightOrDeclined) {
    const RowCase& c = GetParam();
    std::size_t taken = 0;
    // A second row follows the one under test, so the reader must stop by itself at the first
    // row's end. Without it, a reader that simply took all its input would pass the length check
    // below.
    EXPECT_EQ(PlainRead(c.bytes + "<row r=\"9\"/>", taken), c.read);
    if (taken != 0) {
        EXPECT_EQ(taken, c.bytes.size()) << "the row ends where its </row> does";
    }
}

// Used twice: the table expects it to be read whole, and the test of cut rows takes its prefixes.
const std::string kCalcRow =
    "<row r=\"1\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\"><c r=\"A1\" s=\"0\" "
    "t=\"n\"><v>1301.329</v></c><c r=\"B1\" s=\"0\" t=\"n\"><v>72.5</v></c></row>";

// Accepted rows show which attributes are picked out and that values keep their blanks and line
// breaks untrimmed. Blanks are allowed inside a start tag but not between tags, which is why two
// nearly equal cases with single quotes end differently. Much of what is declined is valid XML:
// declining costs only the slower way, while accepting something that expat reads differently
// would change the sheet.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainRows,
    testing::Values(
        RowCase{"a_row_as_a_peer_writes_it", kCalcRow,
                "r=[1]: [A1] [0] [n] [1301.329]; [B1] [0] [n] [72.5];"},
        RowCase{"absent_attributes_and_empty_cells",
                "<row><c/><c r=\"B1\"></c><c t=\"\"><v></v></c></row>",
                "r=-: - - - []; [B1] - - []; - - [] [];"},
        RowCase{"blanks_and_single_quotes_inside_tags",
                "<row r = '2' >\n<c r='A2'  s = \"3\" />\t</row>", "declined"},
        RowCase{"blanks_and_single_quotes_inside_tags_only",
                "<row\nr = '2' ><c r='A2'  s = \"3\" /><c\tt='s'\n><v>0</v></c></row>",
                "r=[2]: [A2] [3] - []; - - [s] [0];"},
        RowCase{"other_attributes_kept_out",
                "<row spans=\"1:2\" x14ac:dyDescent=\"0.25\" r=\"4\"><c cm=\"1\" "
                "r=\"A4\"><v>1</v></c></row>",
                "r=[4]: [A4] - - [1];"},
        RowCase{"blanks_and_line_breaks_in_a_value", "<row><c><v> 1\n\t2 </v></c></row>",
                "r=-: - - - [ 1\n\t2 ];"},
        RowCase{"an_empty_row", "<row r=\"3\"></row>", "r=[3]:"},
        RowCase{"a_formula", "<row><c r=\"A1\"><f>B1</f><v>1</v></c></row>", "declined"},
        RowCase{"an_inline_text", "<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>",
                "declined"},
        RowCase{"a_blank_between_cells", "<row><c/> <c/></row>", "declined"},
        RowCase{"a_reference_in_a_value", "<row><c><v>1&amp;</v></c></row>", "declined"},
        RowCase{"a_reference_in_an_attribute", "<row r=\"&#49;\"></row>", "declined"},
        RowCase{"a_less_than_in_an_attribute", "<row r=\"<\"></row>", "declined"},
        RowCase{"a_greater_than_in_a_value", "<row><c><v>]]></v></c></row>", "declined"},
        RowCase{"a_character_beyond_ascii", "<row><c><v>\xC3\xA9</v></c></row>", "declined"},
        RowCase{"a_carriage_return_expat_folds", "<row><c><v>1\r</v></c></row>", "declined"},
        RowCase{"a_tab_in_a_value_expat_makes_a_blank", "<row r=\"1\t\"></row>", "declined"},
        RowCase{"a_prefixed_cell", "<row><x:c r=\"A1\"/></row>", "declined"},
        RowCase{"a_name_that_only_starts_like_a_cell", "<row><col r=\"A1\"/></row>", "declined"},
        RowCase{"a_blank_inside_an_end_tag", "<row><c><v>1</v ></c></row>", "declined"},
        RowCase{"an_empty_row_tag", "<row r=\"1\"/>", "declined"},
        RowCase{"a_name_that_only_starts_like_a_row", "<rows></rows>", "declined"},
        // Malformed rows go to expat, which refuses them with its message.
        RowCase{"the_same_attribute_twice", "<row><c r=\"A1\" r=\"B1\"/></row>", "declined"},
        RowCase{"no_blank_between_attributes", "<row><c r=\"A1\"s=\"0\"/></row>", "declined"},
        RowCase{"an_unquoted_value", "<row r=1></row>", "declined"},
        RowCase{"a_cell_closed_by_another_name", "<row><c></d></row>", "declined"},
        RowCase{"a_slash_without_its_greater_than", "<row><c/ ></row>", "declined"},
        RowCase{"an_attribute_starting_with_a_digit", "<row 1r=\"1\"></row>", "declined"},
        RowCase{"seventeen_attributes_are_left_to_expat",
                "<row a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"\" g=\"\" h=\"\" i=\"\" j=\"\" "
                "k=\"\" l=\"\" m=\"\" n=\"\" o=\"\" p=\"\" q=\"\"></row>",
                "declined"}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.rule); });

// Tries every proper prefix, from the empty one to the one that lacks just the last character. A
// row that is cut off must be declined as a whole, even where its first cell is already complete;
// otherwise the rest of its cells would be lost.
TEST(PlainRowsCutOff, AreDeclinedAtEveryCut) {
    for (std::size_t size = 0; size < kCalcRow.size(); ++size) {
        office::TPlainRow row;
        EXPECT_EQ(office::ReadPlainRow(std::string_view(kCalcRow).substr(0, size), row), 0u)
            << kCalcRow.substr(0, size);
    }
}

// A file whose sheet part holds rows, with shared texts, formats and 1904
// dates to give the cells' values every way to go.
std::string Workbook(const std::string& rows) {
    // The cases count on these parts: shared texts have the indexes 0 and 1, so 2 is past the end,
    // and cell styles run from 0 to 2.
    office::TZipWriter zip;
    zip.Add("xl/workbook.xml",
            "<workbook><workbookPr date1904=\"1\"/><sheets><sheet name=\"S\" r:id=\"rId1\"/>"
            "</sheets></workbook>");
    zip.Add("xl/sharedStrings.xml", "<sst><si><t>a</t></si><si><t>b</t></si></sst>");
    zip.Add("xl/styles.xml",
            "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"10\"/>"
            "</cellXfs></styleSheet>");
    zip.Add("xl/worksheets/sheet1.xml",
            "<?xml version=\"1.0\"?>\n<worksheet><dimension ref=\"A1:C3\"/><sheetData>" + rows +
                "</sheetData></worksheet>");
    return zip.Finish();
}

// The outcome of one read. Message stays empty on success; after a failure, Sheet still holds the
// cells handed over before it, so they can be compared too.
struct Read {
    office_test::TSheetRecorder Sheet;
    office::TReadResult Result;
    std::string Message;
};

// Skimming switches the straight way on; without it the whole part goes through the XML parser.
// Only TFileError becomes a message, so any other exception fails the test that called this.
Read ReadXlsx(const std::string& bytes, bool skimming) {
    Read read;
    office::TReadOptions options;
    options.FileName = "sheet.xlsx";
    options.Skimming = skimming;
    try {
        read.Result = office::ReadXlsx(bytes, options, read.Sheet);
    } catch (const office::TFileError& error) {
        read.Message = error.what();
    }
    return read;
}

struct SheetCase {
    const char* rule;
    std::string rows;
    std::string message;  // empty when the file reads
};

class RowsReadStraight : public testing::TestWithParam<SheetCase> {};

// Reads the same bytes both ways and compares the outcomes. The expected message is checked
// against the straight read and then against the other, so the two cannot agree on a wrong one.
// Comparing the visits as well catches a row handed over twice, once by each way, which the map of
// cells would hide.
TEST_P(RowsReadStraight, GiveWhatExpatGives) {
    const SheetCase& c = GetParam();
    const std::string file = Workbook(c.rows);
    const Read straight = ReadXlsx(file, true);
    const Read expat = ReadXlsx(file, false);
    EXPECT_EQ(straight.Message, c.message);
    EXPECT_EQ(straight.Message, expat.Message);
    EXPECT_EQ(straight.Sheet.Cells, expat.Sheet.Cells);
    EXPECT_EQ(straight.Sheet.Visits, expat.Sheet.Visits);
    EXPECT_EQ(straight.Result.Columns, expat.Result.Columns);
    EXPECT_EQ(straight.Result.Rows, expat.Result.Rows);
    if (c.message.empty()) {
        // Keeps a case from passing because both ways read nothing.
        EXPECT_GT(straight.Sheet.Visits, 0);
    }
}

// The cases with an empty message must read, odd styles included: " 2", "-1" and an index too
// large for 32 bits have to give the same cells either way. The others fix the exact message, so a
// fault found on the straight way must be worded as on the slow one. In the case with a doubled
// attribute, a good row comes first, so the failure strikes after a cell has been read.
INSTANTIATE_TEST_SUITE_P(
    Table, RowsReadStraight,
    testing::Values(
        SheetCase{"values_of_every_kind",
                  "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>1</v></c>"
                  "<c r=\"C1\" t=\"e\"><v>#N/A</v></c></row><row r=\"2\"><c r=\"A2\" "
                  "t=\"str\"><v>x</v></c><c r=\"B2\" t=\"d\"><v>2024-02-29</v></c><c "
                  "r=\"C2\" s=\"1\"><v>45000</v></c></row><row><c s=\"2\"><v>0.5</v></c><c "
                  "s=\" 2\"><v>1E3</v></c><c s=\"-1\"><v>2</v></c></row>",
                  ""},
        SheetCase{
            "plain_rows_beside_declined_ones",
            "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n<row r=\"2\"><c r=\"A2\"><f>A1*2</f>"
            "<v>2</v></c><c><v>3</v></c></row><row><c r=\"C3\" t=\"inlineStr\"><is><t>x</t></is>"
            "</c></row>",
            ""},
        SheetCase{"cells_and_rows_without_addresses",
                  "<row><c><v>1</v></c><c/><c><v>3</v></c></row><row><c><v>4</v></c></row>", ""},
        SheetCase{"a_style_past_the_styles", "<row><c s=\"99999999999\"><v>1</v></c></row>", ""},
        SheetCase{"a_cell_named_wrongly", "<row><c r=\"A0\"><v>1</v></c></row>",
                  "sheet.xlsx is damaged: its first sheet names a cell A0"},
        SheetCase{"a_row_named_wrongly", "<row r=\"x\"><c><v>1</v></c></row>",
                  "sheet.xlsx is damaged: its first sheet names a row x"},
        SheetCase{"a_number_that_is_none", "<row><c><v>1,5</v></c></row>",
                  "sheet.xlsx is damaged: a cell of its first sheet holds the number \"1,5\""},
        SheetCase{"a_shared_text_past_the_end", "<row><c t=\"s\"><v>2</v></c></row>",
                  "sheet.xlsx is damaged: a cell of its first sheet indexes no shared text"},
        SheetCase{"the_same_attribute_twice",
                  "<row><c><v>1</v></c></row>\n<row><c r=\"A1\" r=\"B1\"/></row>",
                  "sheet.xlsx is damaged: its part xl/worksheets/sheet1.xml is not well-formed "
                  "XML (line 3: duplicate attribute)"},
        SheetCase{"a_sheet_too_large", "<row r=\"1500\"><c r=\"A1500\"><v>1</v></c></row>",
                  "sheet.xlsx has 1,500 rows; gridcalc holds 1,499"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.rule); });

// A part over 4 MiB is unpacked in pieces that cut rows anywhere.
TEST(RowsReadStraightAtLength, GiveWhatExpatGivesAcrossPieces) {
    // 1400 rows stay below the limit of 1,499 that another case runs into. With 110 columns that
    // makes 154,000 cells of about 30 bytes each, some 4.6 million bytes.
    constexpr int kRows = 1400;
    constexpr int kColumns = 110;
    std::string rows;
    for (int r = 1; r <= kRows; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < kColumns; ++c) {
            // Every seventh row has a formula in its fourth cell and is declined, so the reader
            // has to change between its two ways 200 times while pieces end in mid-row. The other
            // cells take the styles 0 to 2 in turn: row 7, cell 4 has style 1 and the value
            // 7004.125. None has an address, so a lost or doubled cell would shift those after it
            // in its row.
            rows += r % 7 == 0 && c == 3 ? "<c><f>1+1</f><v>2</v></c>"
                                         : "<c s=\"" + std::to_string(c % 3) + "\"><v>" +
                                               std::to_string(r * 1000 + c) + ".125</v></c>";
        }
        rows += "</row>\n";
    }
    // Guards the test's premise: with less text the part would not be unpacked in pieces, and the
    // comparison would pass without trying the cuts.
    ASSERT_GT(rows.size(), std::size_t{4} << 20);
    const std::string file = Workbook(rows);
    const Read straight = ReadXlsx(file, true);
    const Read expat = ReadXlsx(file, false);
    ASSERT_EQ(straight.Message, "");
    EXPECT_EQ(expat.Message, "");
    // The count is checked against the generator as well, since two reads that lost the same cells
    // would still be equal to each other.
    EXPECT_EQ(straight.Sheet.Cells.size(), std::size_t{kRows} * kColumns);
    EXPECT_EQ(straight.Sheet.Cells, expat.Sheet.Cells);
}

}  // namespace
