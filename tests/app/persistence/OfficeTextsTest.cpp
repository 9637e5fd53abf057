// Texts of an .xlsx or .ods file that look like something else (a formula,
// a number, a typed text's mark) open as texts, stored behind the mark a
// typed "'=1+1" gets, and are saved as the same texts: never worked out as
// formulas, never dropped. The peers wrote the fixtures from equals-texts.fods.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/persistence/OfficeFile.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"
#include "office/Zip.h"

namespace {

using office::TFileFormat;
using office::TValueKind;

struct TextRow {
    std::string text;    // the file's text, in column A of its own row
    std::string stored;  // what the cell stores
};

// equals-texts.fods, row by row: texts that begin with "=" of every kind
// documentation holds (functions gridcalc lacks, ranges, errors, quotes,
// other sheets, the other files' references, bad brackets), the same behind
// blanks (texts anyway), a typed text's own mark, and texts a formula would
// read as numbers.
const std::vector<TextRow> kTexts = {
    {"=1+1", "'=1+1"},
    {"=IFERROR(FOO(1), \"\")", "'=IFERROR(FOO(1), \"\")"},
    {"=SUM(A1:A2)", "'=SUM(A1:A2)"},
    {"=A1/0", "'=A1/0"},
    {"=#REF!", "'=#REF!"},
    {"=#N/A", "'=#N/A"},
    {"=\"quoted\"&\" text\"", "'=\"quoted\"&\" text\""},
    {" =1+1", " =1+1"},
    {"  =SUM(B1:B9)", "  =SUM(B1:B9)"},
    {"==1", "'==1"},
    {"=", "'="},
    {"= 1 + 1", "'= 1 + 1"},
    {"=VLOOKUP(A1,Other!A:B,2,FALSE)", "'=VLOOKUP(A1,Other!A:B,2,FALSE)"},
    {"=SUM(A1;A2)", "'=SUM(A1;A2)"},
    {"=A1:B2 C3", "'=A1:B2 C3"},
    {"=[.A1]+[.B1]", "'=[.A1]+[.B1]"},
    {"=R1C1", "'=R1C1"},
    {"=TRUE()", "'=TRUE()"},
    {"=<b>&amp;</b>", "'=<b>&amp;</b>"},
    {"=\u201csmart\u201d & \u00e9t\u00e9", "'=\u201csmart\u201d & \u00e9t\u00e9"},
    {"'=1+1", "''=1+1"},
    {"'quoted", "''quoted"},
    {"=1+1 (two lines)\nsecond line", "'=1+1 (two lines)\nsecond line"},
    {"=$A$1*2", "'=$A$1*2"},
    {"=A1%", "'=A1%"},
    {"=-A1", "'=-A1"},
    {"=SUM(1,2", "'=SUM(1,2"},
    {"=)(", "'=)("},
    {"=NOW()", "'=NOW()"},
    {"00123", "'00123"},
    {"1.5", "'1.5"},
    {"-7", "'-7"},
    {"1e3", "'1e3"},
    {"=1+1\t", "'=1+1\t"},
};
// Row 35: A35 =ASC("=1+2"), which gridcalc lacks, kept as the file had it,
// whose result "=1+2" is a text too; B35 =1+2.
constexpr int kKeptRow = 35;

std::string ReadBytes(const std::string& name) {
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES "/") + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Open(const std::string& bytes, TFileFormat format, TSheetTexts& sheet, TFileExtras& extras) {
    ReadOfficeSheet(bytes, format, "texts", 1499, 1499, '.', sheet, extras);
}

// The sheet saved as format, as the window saves it.
std::string Saved(const TSheetTexts& sheet, const TFileExtras& extras, TFileFormat format) {
    TSheetToWrite write;
    write.Columns = 2;
    write.Rows = kKeptRow;
    write.WidthColumns = 2;
    write.Stored = [&](int col, int row) { return sheet.Stored(col, row); };
    write.Shown = [&](int col, int row) { return sheet.Shown(col, row); };
    write.Width = [](int) { return 0.0; };
    std::vector<std::string> leftOut;
    return WriteOfficeSheet(format, write, extras, '.', leftOut);
}

// A cell as the file itself holds it, read with no sheet in between.
class TFileCells : public office::TSheetSink {
public:
    std::map<std::pair<int, int>, std::pair<TValueKind, std::string>> Cells;
    std::map<std::pair<int, int>, std::string> Kept;
    void Cell(const office::TCell& cell) override {
        Cells[{cell.Column + 1, cell.Row + 1}] = {cell.Kind, std::string(cell.Stored)};
        Kept[{cell.Column + 1, cell.Row + 1}] = std::string(cell.Kept);
    }
    void ColumnWidth(int, double) override {}
};

TFileCells InTheFile(const std::string& bytes, TFileFormat format) {
    TFileCells cells;
    office::TReadOptions options;
    options.FileName = "saved";
    if (format == TFileFormat::OpenDocument) {
        office::ReadOds(bytes, options, cells);
    } else {
        office::ReadXlsx(bytes, options, cells);
    }
    return cells;
}

void ExpectTexts(const TSheetTexts& sheet, const std::string& file) {
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(sheet.Stored(1, row), kTexts[i].stored) << file << " row " << row;
        EXPECT_EQ(sheet.Shown(1, row), kTexts[i].stored) << file << " row " << row;
    }
    EXPECT_EQ(sheet.Stored(1, kKeptRow), "'=1+2") << file;
    EXPECT_EQ(sheet.Stored(2, kKeptRow), "=1+2") << file;
}

struct PeerFile {
    std::string name;
    TFileFormat format;
};

class EqualsTexts : public testing::TestWithParam<PeerFile> {};

TEST_P(EqualsTexts, OpenAsTextsAndGoBackAsTheSameTextsInEitherFormat) {
    const PeerFile& file = GetParam();
    TSheetTexts sheet;
    TFileExtras extras;
    Open(ReadBytes(file.name), file.format, sheet, extras);
    ExpectTexts(sheet, file.name);
    ASSERT_FALSE(extras.KeptReason(1, kKeptRow, "'=1+2").empty()) << file.name;

    for (const TFileFormat to : {TFileFormat::OfficeOpenXml, TFileFormat::OpenDocument}) {
        const std::string bytes = Saved(sheet, extras, to);
        const std::string again =
            file.name + (to == TFileFormat::OpenDocument ? " as .ods" : " as .xlsx");
        // The file holds the texts as texts, without the mark.
        const TFileCells cells = InTheFile(bytes, to);
        for (std::size_t i = 0; i < kTexts.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const auto found = cells.Cells.find({1, row});
            ASSERT_NE(found, cells.Cells.end()) << again << " row " << row;
            EXPECT_EQ(found->second.first, TValueKind::Text) << again << " row " << row;
            EXPECT_EQ(found->second.second, kTexts[i].text) << again << " row " << row;
        }
        // A kept formula goes back with its text result, in its own language.
        const auto kept = cells.Cells.find({1, kKeptRow});
        ASSERT_NE(kept, cells.Cells.end()) << again;
        EXPECT_EQ(kept->second, std::make_pair(TValueKind::Text, std::string("=1+2"))) << again;
        const bool sameLanguage =
            (to == TFileFormat::OpenDocument) == (file.format == TFileFormat::OpenDocument);
        EXPECT_EQ(cells.Kept.at({1, kKeptRow}).empty(), !sameLanguage) << again;

        // And opens as it was.
        TSheetTexts reopened;
        TFileExtras reopenedExtras;
        Open(bytes, to, reopened, reopenedExtras);
        ExpectTexts(reopened, again);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, EqualsTexts,
    testing::Values(PeerFile{"libreoffice-equals-texts.xlsx", TFileFormat::OfficeOpenXml},
                    PeerFile{"libreoffice-equals-texts.ods", TFileFormat::OpenDocument},
                    PeerFile{"gnumeric-equals-texts.xlsx", TFileFormat::OfficeOpenXml},
                    PeerFile{"gnumeric-equals-texts.ods", TFileFormat::OpenDocument}),
    [](const testing::TestParamInfo<PeerFile>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Each way an .xlsx cell holds a text, by hand: a shared text, an inline
// one, a formula's result type without a formula; none is worked out.
struct XlsxCell {
    const char* rule;
    std::string cellXml;
};

class XlsxTextCells : public testing::TestWithParam<XlsxCell> {};

TEST_P(XlsxTextCells, HoldingAFormulaTextOpenAsTexts) {
    office::TZipWriter zip;
    zip.Add("xl/workbook.xml",
            "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>", false);
    zip.Add("xl/sharedStrings.xml", "<sst><si><t>=SUM(A2:A3)</t></si></sst>", false);
    zip.Add("xl/worksheets/sheet1.xml",
            "<worksheet><sheetData><row r=\"1\">" + GetParam().cellXml +
                "</row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row></sheetData></worksheet>",
            false);
    TSheetTexts sheet;
    TFileExtras extras;
    Open(zip.Finish(), TFileFormat::OfficeOpenXml, sheet, extras);
    EXPECT_EQ(sheet.Stored(1, 1), "'=SUM(A2:A3)");
    EXPECT_EQ(sheet.Stored(1, 2), "2");
    const TFileCells cells =
        InTheFile(Saved(sheet, extras, TFileFormat::OfficeOpenXml), TFileFormat::OfficeOpenXml);
    EXPECT_EQ(cells.Cells.at({1, 1}), std::make_pair(TValueKind::Text, std::string("=SUM(A2:A3)")));
}

// A text that is an error's marker opens as that text, behind the mark, so
// no formula reads it as the error; it is saved as the same text.
TEST(XlsxTextCells, HoldingAnErrorsMarkerOpenAsTexts) {
    office::TZipWriter zip;
    zip.Add("xl/workbook.xml",
            "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>", false);
    zip.Add("xl/sharedStrings.xml", "<sst><si><t>#N/A</t></si></sst>", false);
    zip.Add("xl/worksheets/sheet1.xml",
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
            "<c r=\"B1\" t=\"e\"><v>#N/A</v></c></row></sheetData></worksheet>",
            false);
    TSheetTexts sheet;
    TFileExtras extras;
    Open(zip.Finish(), TFileFormat::OfficeOpenXml, sheet, extras);
    EXPECT_EQ(sheet.Stored(1, 1), "'#N/A") << "a text";
    EXPECT_EQ(sheet.Stored(2, 1), "#N/A") << "an error value stays one";
    const TFileCells cells =
        InTheFile(Saved(sheet, extras, TFileFormat::OfficeOpenXml), TFileFormat::OfficeOpenXml);
    EXPECT_EQ(cells.Cells.at({1, 1}), std::make_pair(TValueKind::Text, std::string("#N/A")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, XlsxTextCells,
    testing::Values(
        XlsxCell{"shared", "<c r=\"A1\" t=\"s\"><v>0</v></c>"},
        XlsxCell{"inline", "<c r=\"A1\" t=\"inlineStr\"><is><t>=SUM(A2:A3)</t></is></c>"},
        XlsxCell{
            "inline_of_runs",
            "<c r=\"A1\" t=\"inlineStr\"><is><r><t>=SUM(</t></r><r><t>A2:A3)</t></r></is></c>"},
        XlsxCell{"result_type_without_formula", "<c r=\"A1\" t=\"str\"><v>=SUM(A2:A3)</v></c>"}),
    [](const testing::TestParamInfo<XlsxCell>& info) { return info.param.rule; });

}  // namespace
