// Files written by the peers (tests/office/fixtures/README.md says how):
// each reads as the sheet typed into sheets.fods.
#include <gtest/gtest.h>

#include <string>

#include "SheetRecorder.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"

namespace {

using office::TFormatKind;
using office::TValueKind;
using office_test::Fixture;
using office_test::TSheetRecorder;

// Reads workbooks saved by LibreOffice and Gnumeric, and one edited by hand, and checks that they
// give the same sheet. Each PeerFile states a fixture and the few things in which it may differ:
// its column widths and whether the euro format was kept. For each test the fixture class
// PeerFiles reads the file again in SetUp, leaving the cells in Sheet and the facts about the
// workbook in Result, which the tests then check by topic. A new file needs one more entry in the
// list at the end.
struct PeerFile {
    const char* rule;
    std::string file;
    double widthA;  // points
    double widthB;
    bool currencyKept;  // Gnumeric's .ods writes the euro amount as a plain number
};

class PeerFiles : public testing::TestWithParam<PeerFile> {
protected:
    TSheetRecorder Sheet;
    office::TReadResult Result;

    void SetUp() override {
        const std::string bytes = Fixture(GetParam().file);
        // A fatal failure in SetUp keeps the test body from running, so an unreadable fixture
        // gives this one clear failure and not a row of missing cells.
        ASSERT_FALSE(bytes.empty());
        office::TReadOptions options;
        options.FileName = GetParam().file;
        Result = office::FormatToRead(options.FileName, bytes) == office::TFileFormat::OpenDocument
                     ? office::ReadOds(bytes, options, Sheet)
                     : office::ReadXlsx(bytes, options, Sheet);
    }
};

TEST_P(PeerFiles, GiveTheFirstSheetAndNameTheOthers) {
    EXPECT_EQ(Result.Sheets, (std::vector<std::string>{"Budget", "Other", "Notes"}));
    EXPECT_EQ(Result.Columns, 4);
    EXPECT_EQ(Result.Rows, 11) << "the trailing million empty rows are not materialised";
    // The used area is 4 * 11 = 44 cells. The limit leaves some room for extra calls but fails at
    // once if the empty rows at the end are walked through.
    EXPECT_LT(Sheet.Visits, 60);
    // An .xlsx file says where its cells lie, before them.
    if (GetParam().file.ends_with(".xlsx")) {
        // The pair is columns first, then rows, and matches the extent in Result.
        EXPECT_EQ(Sheet.ToldExtent, std::make_pair(4, 11));
        EXPECT_FALSE(Sheet.ExtentAfterCells);
    }
}

TEST_P(PeerFiles, GiveNumbersTextsAndBooleans) {
    EXPECT_EQ(Sheet.At("A1").Stored, "Item");
    EXPECT_EQ(Sheet.At("A1").Kind, TValueKind::Text);
    EXPECT_EQ(Sheet.At("A2").Stored, "Rent") << "runs joined";
    EXPECT_EQ(Sheet.At("B2").Stored, "1234.567");
    EXPECT_EQ(Sheet.At("B2").Kind, TValueKind::Number);
    EXPECT_EQ(Sheet.At("A3").Stored, "Café «ünï»");
    EXPECT_EQ(Sheet.At("C3").Kind, TValueKind::Boolean);
    EXPECT_EQ(Sheet.At("C3").Stored, "TRUE");
    EXPECT_EQ(Sheet.At("C11").Stored, "-0.001");
    // The bold part must be joined to the plain text around it, and both spaces before "gap" must
    // be kept.
    EXPECT_EQ(Sheet.At("A11").Stored, "bold part and  gap");
}

TEST_P(PeerFiles, GiveDatesAndTimesAsDayNumbers) {
    EXPECT_EQ(Sheet.At("D2").Stored, "45366");  // 2024-03-15
    EXPECT_EQ(Sheet.At("D2").Format->Kind, TFormatKind::Date);
    // The time is the fraction of a day added to the date's number: 6 hours give 6 / 24 = 0.25.
    EXPECT_EQ(Sheet.At("D4").Stored, "45366.25");
    EXPECT_EQ(Sheet.At("D4").Format->Kind, TFormatKind::DateTime);
    // 12:30 is 12.5 / 24, which has no finite decimal form, and writers may cut its digits at
    // different places; hence a tolerance and not a comparison of text.
    EXPECT_NEAR(std::stod(Sheet.At("D3").Stored), 0.5208333333333333, 1e-12);
    EXPECT_EQ(Sheet.At("D3").Format->Kind, TFormatKind::Time);
}

TEST_P(PeerFiles, GiveFormatsAsDescriptions) {
    const office::TNumberFormat& thousands = *Sheet.At("B2").Format;
    EXPECT_EQ(thousands.Kind, TFormatKind::Number);
    EXPECT_EQ(thousands.Decimals, 1);
    EXPECT_TRUE(thousands.Thousands);
    const office::TNumberFormat& percent = *Sheet.At("C2").Format;
    EXPECT_EQ(percent.Kind, TFormatKind::Percent);
    EXPECT_EQ(percent.Decimals, 2);
    const office::TNumberFormat& euro = *Sheet.At("B3").Format;
    // The return ends the test for such a file, so a check meant for every file has to stand above
    // this line.
    if (!GetParam().currencyKept) {
        EXPECT_EQ(euro.Kind, TFormatKind::Number);
        return;
    }
    EXPECT_EQ(euro.Kind, TFormatKind::Currency);
    EXPECT_EQ(euro.Decimals, 2);
    EXPECT_EQ(euro.Currency, "€");
    EXPECT_TRUE(euro.CurrencyAfter);
    EXPECT_FALSE(Sheet.At("A1").Format.has_value()) << "General";
}

TEST_P(PeerFiles, GiveFormulasTranslatedWithTheirCachedResults) {
    EXPECT_EQ(Sheet.At("A4").Kind, TValueKind::Formula);
    EXPECT_EQ(Sheet.At("A4").Stored, "=SUM(B2:B3)");
    // The cached result is the file's own and fits its cells: 1234.567 in B2 plus 99.5 in B3.
    EXPECT_EQ(Sheet.At("A4").Cached, "1334.067");
    EXPECT_EQ(Sheet.At("B4").Stored, "=1/0");
    EXPECT_EQ(Sheet.At("B4").CachedKind, TValueKind::Error);
    EXPECT_EQ(Sheet.At("B4").Cached, "#DIV/0!");
    for (const char* cell : {"A8", "A9", "A10"}) {
        EXPECT_EQ(Sheet.At(cell).Kind, TValueKind::Formula) << cell;
    }
    // Each of these formulas points one row below its own cell. When a file stores them as one
    // shared formula, the reference must be moved for each cell, giving B10 for A9 and B11 for
    // A10.
    EXPECT_EQ(Sheet.At("A9").Stored, "=B10*2");
    EXPECT_EQ(Sheet.At("A9").Cached, "6");
    EXPECT_EQ(Sheet.At("A10").Stored, "=B11*2");
}

TEST_P(PeerFiles, TranslateAFormulaOverAnotherSheetWithItsResult) {
    const auto& lookup = Sheet.At("C4");
    EXPECT_EQ(lookup.Kind, TValueKind::Formula);
    // The expected text has semicolons between arguments and Other! before the range, whichever
    // notation the file itself uses.
    EXPECT_EQ(lookup.Stored, "=VLOOKUP(\"b\";Other!A1:B2;2;0)");
    EXPECT_EQ(lookup.Cached, "2");
    EXPECT_EQ(lookup.Reason, "");
    EXPECT_EQ(lookup.Kept, "");
}

TEST_P(PeerFiles, KeepTwoIdenticalRowsAndTheEmptyRow) {
    for (const char* cell : {"A6", "A7"}) {
        EXPECT_EQ(Sheet.At(cell).Stored, "same") << cell;
    }
    EXPECT_EQ(Sheet.At("B7").Stored, "7");
    // Cells are keyed by column and row from 0, so row 5 is 4 here. The cells must be absent, not
    // present with empty text.
    for (int col = 0; col < 4; ++col) {
        EXPECT_FALSE(Sheet.Cells.contains({col, 4})) << "row 5 stays empty";
    }
}

TEST_P(PeerFiles, GiveColumnWidthsInPoints) {
    // 2.5 cm and 1.5 in typed; an .xlsx width counts characters, which each
    // writer measures in its own font.
    EXPECT_NEAR(Sheet.Widths.at(0), GetParam().widthA, 0.5);
    // Where the typed sizes are kept, 2.5 cm is 2.5 / 2.54 * 72 = 70.87 points and 1.5 in is 1.5 *
    // 72 = 108.
    EXPECT_NEAR(Sheet.Widths.at(1), GetParam().widthB, 0.5);
}

// The rule becomes the end of the test's name, so it must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PeerFiles,
    testing::Values(PeerFile{"libreoffice_xlsx", "libreoffice.xlsx", 58.59, 89.30, true},
                    PeerFile{"libreoffice_ods", "libreoffice.ods", 70.87, 108, true},
                    PeerFile{"gnumeric_xlsx", "gnumeric.xlsx", 70.87, 108, true},
                    PeerFile{"gnumeric_ods", "gnumeric.ods", 70.87, 108, false},
                    PeerFile{"date1904_shared_formula_inline_string",
                             "edited-1904-shared-inline.xlsx", 58.59, 89.30, true}),
    [](const testing::TestParamInfo<PeerFile>& info) { return std::string(info.param.rule); });

}  // namespace
