// Formulas between the files' languages and gridcalc's, both ways.
#include <gtest/gtest.h>

#include <string>

#include "office/FormulaTranslation.h"

namespace {

// Checks the exact text of formulas translated between gridcalc's notation and those of .xlsx and
// .ods files. Three tables drive most of it: BothWays rows spell one formula three ways and go
// through four translations, Kept rows must give a reason in place of a formula, and Shift rows
// move a shared formula to another cell. The single tests between them cover decimal commas,
// string literals, column names and spellings that don't come back as they were. A row's rule
// becomes the test's name, so it must be unique and made of letters, digits and underscores.
struct BothWays {
    const char* rule;
    std::string xlsx;  // as an .xlsx file holds it
    std::string ods;   // as an .ods file holds it
    std::string gridcalc;
};

class TranslatedFormulas : public testing::TestWithParam<BothWays> {};

TEST_P(TranslatedFormulas, ReadIntoGridcalcAndWriteBack) {
    const BothWays& c = GetParam();
    // The .xlsx text has no leading "=", the .ods text starts with "of:=" and gridcalc's with "=",
    // so adding and removing these is part of the translation.
    const office::TTranslation fromXlsx = office::FromOfficeOpenXml(c.xlsx);
    // An empty reason means that the formula was translated; the Kept cases below expect the
    // reverse, a reason and no formula.
    EXPECT_EQ(fromXlsx.Reason, "");
    EXPECT_EQ(fromXlsx.Formula, c.gridcalc);
    const office::TTranslation fromOds = office::FromOpenDocument(c.ods);
    EXPECT_EQ(fromOds.Reason, "");
    EXPECT_EQ(fromOds.Formula, c.gridcalc);
    // Writing starts from the table's own text and not from what was just read, so a fault in one
    // direction doesn't hide the other.
    EXPECT_EQ(office::ToOfficeOpenXml(c.gridcalc), c.xlsx);
    EXPECT_EQ(office::ToOpenDocument(c.gridcalc), c.ods);
}

// Arguments are parted by "," in .xlsx and by ";" in .ods and gridcalc. Inside an array constant
// .xlsx and gridcalc use "," between columns and ";" between rows, while .ods uses ";" and "|". A
// row has to come back letter for letter, so a formula with a second accepted spelling belongs in
// the tests further down.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslatedFormulas,
    testing::Values(
        BothWays{"sum_of_range_and_number", "SUM(A1:B2,3)", "of:=SUM([.A1:.B2];3)",
                 "=SUM(A1:B2;3)"},
        BothWays{"arithmetic_and_anchors", "$A$1*2.5+B$3/C4^2", "of:=[.$A$1]*2.5+[.B$3]/[.C4]^2",
                 "=$A$1*2.5+B$3/C4^2"},
        BothWays{"nested_calls", "ROUND(AVERAGE(A1:A9,MAX(B1,B2)),2)",
                 "of:=ROUND(AVERAGE([.A1:.A9];MAX([.B1];[.B2]));2)",
                 "=ROUND(AVERAGE(A1:A9;MAX(B1;B2));2)"},
        BothWays{"percent_and_exponent", "A1*5%+1E-3", "of:=[.A1]*5%+1E-3", "=A1*5%+1E-3"},
        BothWays{"spaces_kept", "SUM( A1 , 2 )", "of:=SUM( [.A1] ; 2 )", "=SUM( A1 ; 2 )"},
        BothWays{"wide_column", "XFD1048576-AA10", "of:=[.XFD1048576]-[.AA10]", "=XFD1048576-AA10"},
        BothWays{"comparison_and_text", "IF(A1>=2,\"big\"&B1,\"small\")",
                 "of:=IF([.A1]>=2;\"big\"&[.B1];\"small\")", "=IF(A1>=2;\"big\"&B1;\"small\")"},
        BothWays{"lookup_and_not_equal", "VLOOKUP(A1,B1:C9,2,0)<>C1",
                 "of:=VLOOKUP([.A1];[.B1:.C9];2;0)<>[.C1]", "=VLOOKUP(A1;B1:C9;2;0)<>C1"},
        BothWays{"function_newer_than_the_format", "_xlfn.DAYS(A2,A1)", "of:=DAYS([.A2];[.A1])",
                 "=DAYS(A2;A1)"},
        // As Calc writes them: of:=SUM({1;2|3;4}) for two rows of two.
        BothWays{"array_constant", "SUM({1,2;3,4})", "of:=SUM({1;2|3;4})", "=SUM({1,2;3,4})"},
        BothWays{"array_of_texts_and_truth_values", "INDEX({1,\"a\";2,TRUE},2,1)",
                 "of:=INDEX({1;\"a\"|2;TRUE};2;1)", "=INDEX({1,\"a\";2,TRUE};2;1)"},
        // OpenDocument's names where the table gives them (as Calc
        // writes them: COM.MICROSOFT.XLOOKUP, FORMULA for FORMULATEXT).
        BothWays{"newer_function_of_the_table", "_xlfn.XLOOKUP(A1,B1:B9,C1:C9)",
                 "of:=COM.MICROSOFT.XLOOKUP([.A1];[.B1:.B9];[.C1:.C9])",
                 "=XLOOKUP(A1;B1:B9;C1:C9)"},
        BothWays{"function_named_otherwise_in_ods", "_xlfn.FORMULATEXT(B2)", "of:=FORMULA([.B2])",
                 "=FORMULATEXT(B2)"},
        BothWays{"newer_names_calc_writes_in_ods", "_xlfn.CONCAT(A1,_xlfn.CEILING.MATH(B1))",
                 "of:=COM.MICROSOFT.CONCAT([.A1];COM.MICROSOFT.CEILING.MATH([.B1]))",
                 "=CONCAT(A1;CEILING.MATH(B1))"},
        BothWays{"array_functions_with_their_worksheet_prefix",
                 "SUM(_xlfn._xlws.SORT(_xlfn.UNIQUE(A1:A9)),_xlfn._xlws.FILTER(B1:B9,C1:C9))",
                 "of:=SUM(COM.MICROSOFT.SORT(COM.MICROSOFT.UNIQUE([.A1:.A9]));"
                 "COM.MICROSOFT.FILTER([.B1:.B9];[.C1:.C9]))",
                 "=SUM(SORT(UNIQUE(A1:A9));FILTER(B1:B9;C1:C9))"},
        BothWays{"function_over_other_sheet", "VLOOKUP(A1,Prices!A1:B9,2,0)",
                 "of:=VLOOKUP([.A1];[$Prices.A1:.B9];2;0)", "=VLOOKUP(A1;Prices!A1:B9;2;0)"},
        BothWays{"quoted_sheet_and_anchors", "'My sheet'!$A$1+1", "of:=[$'My sheet'.$A$1]+1",
                 "='My sheet'!$A$1+1"},
        BothWays{"quote_inside_a_name", "'Bob''s'!A1*2", "of:=[$'Bob''s'.A1]*2", "='Bob''s'!A1*2"},
        BothWays{"a_name_of_digits_quoted", "SUM('2024'!B2:C3)", "of:=SUM([$'2024'.B2:.C3])",
                 "=SUM('2024'!B2:C3)"},
        // A defined name stands bare in both files, as Calc writes it.
        BothWays{"defined_names", "SUM(Prices)*Tax.Rate+A1", "of:=SUM(Prices)*Tax.Rate+[.A1]",
                 "=SUM(Prices)*Tax.Rate+A1"}),
    [](const testing::TestParamInfo<BothWays>& info) { return std::string(info.param.rule); });

TEST(TranslatedFormulas, UseTheDecimalSeparatorOfTheSheet) {
    // Two commas with different fates: the one between the arguments becomes ";", while the point
    // in 1.5 becomes the decimal comma.
    EXPECT_EQ(office::FromOfficeOpenXml("ROUND(A1*1.5,2)", ',').Formula, "=ROUND(A1*1,5;2)");
    EXPECT_EQ(office::ToOfficeOpenXml("=ROUND(A1*1,5;2)", ','), "ROUND(A1*1.5,2)");
    // The file's number has a point whatever the sheet uses, so 1,5 is written as 1.5.
    EXPECT_EQ(office::ToOpenDocument("=ROUND(A1*1,5;2)", ','), "of:=ROUND([.A1]*1.5;2)");
    // An array constant's columns are parted by "." there.
    EXPECT_EQ(office::FromOfficeOpenXml("SUM({1.5,2;3,4})", ',').Formula, "=SUM({1,5.2;3.4})");
    // The way back: "1,5.2" is 1.5 and 2, and "3.4" is the two columns 3 and 4, not one number.
    EXPECT_EQ(office::ToOfficeOpenXml("=SUM({1,5.2;3.4})", ','), "SUM({1.5,2;3,4})");
    // Where the decimal separator is ".", "," separates arguments as ";" does.
    EXPECT_EQ(office::ToOfficeOpenXml("=SUM(A1,2;3)"), "SUM(A1,2,3)");
}

TEST(TranslatedFormulas, SheetPartsAsEachFileSpellsThem) {
    // Quotes a name needs not, and the own sheet named in the bracket's
    // second end, are read; gridcalc spells the part its own way.
    EXPECT_EQ(office::FromOfficeOpenXml("'Prices'!A1").Formula, "=Prices!A1");
    // The second end of the range names no sheet and takes the first one's. In the next case both
    // ends name it, and the result is the same single sheet part.
    EXPECT_EQ(office::FromOpenDocument("of:=SUM([$'Other'.A1:.B2])").Formula, "=SUM(Other!A1:B2)");
    EXPECT_EQ(office::FromOpenDocument("of:=SUM([Prices.A1:Prices.B2])").Formula,
              "=SUM(Prices!A1:B2)");
    // Quotes are decided afresh on writing: Prices needs none and loses them, while Q1 could be
    // taken for a cell and gets them.
    EXPECT_EQ(office::ToOfficeOpenXml("='Prices'!A1+Q1!B2"), "Prices!A1+'Q1'!B2");
    // Each end has its own sheet part, so it becomes two bracketed references with the colon
    // between them, not one bracketed range.
    EXPECT_EQ(office::ToOpenDocument("=Prices!A1:Prices!B2"), "of:=[$Prices.A1]:[$Prices.B2]");
}

TEST(TranslatedFormulas, TruthValuesAreWordsInXlsxAndFunctionsInOds) {
    EXPECT_EQ(office::FromOfficeOpenXml("IF(A1,TRUE,FALSE)").Formula, "=IF(A1;TRUE;FALSE)");
    EXPECT_EQ(office::ToOfficeOpenXml("=IF(A1;TRUE;FALSE)"), "IF(A1,TRUE,FALSE)");
    // A bare TRUE gains its parentheses, and FALSE(), which has them already, must not get a
    // second pair.
    EXPECT_EQ(office::ToOpenDocument("=IF(A1;TRUE;FALSE())"), "of:=IF([.A1];TRUE();FALSE())");
    // The calls stay calls when read, so a bare TRUE written to .ods comes back as TRUE().
    EXPECT_EQ(office::FromOpenDocument("of:=IF([.A1];TRUE();FALSE())").Formula,
              "=IF(A1;TRUE();FALSE())");
}

// A formula that gridcalc can't take over, with the full text of the reason it must give. The flag
// ods selects the reader.
struct Kept {
    const char* rule;
    std::string formula;
    bool ods;
    std::string reason;
};

class KeptFormulas : public testing::TestWithParam<Kept> {};

TEST_P(KeptFormulas, SayWhatGridcalcCannotWorkOut) {
    const Kept& c = GetParam();
    const office::TTranslation t =
        c.ods ? office::FromOpenDocument(c.formula) : office::FromOfficeOpenXml(c.formula);
    EXPECT_EQ(t.Reason, c.reason);
    // No half-translated text may be left beside a reason.
    EXPECT_EQ(t.Formula, "");
}

// The reason names the part that stopped the translation, as the file spells it, but without the
// prefix of newer functions: _xlfn.WEBSERVICE is reported as WEBSERVICE. A whole column such as
// A:A has no rule of its own and is reported as the name A.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptFormulas,
    testing::Values(
        Kept{"range_across_sheets", "SUM(Jan:Mar!A1)", false,
             "a range across sheets: kept as the file had it"},
        Kept{"ods_range_across_sheets", "of:=SUM([$Jan.A1:$Mar.A1])", true,
             "the reference [$Jan.A1:$Mar.A1]: kept as the file had it"},
        Kept{"missing_function", "CUBEVALUE(A1:A9,B1:B9)", false,
             "CUBEVALUE, which gridcalc lacks: kept as the file had it"},
        Kept{"new_function_prefix", "_xlfn.WEBSERVICE(A1,B1)", false,
             "WEBSERVICE, which gridcalc lacks: kept as the file had it"},
        Kept{"name_past_gridcalcs_rules", "SUM(R1C1)+Tax_2024", false,
             "the name R1C1: kept as the file had it"},
        Kept{"ods_name_spelled_like_a_cell", "of:=SUM([.A1:.A2])+ce1", true,
             "the name ce1: kept as the file had it"},
        Kept{"structured_reference", "SUM(Sales[Amount])", false,
             "a table reference: kept as the file had it"},
        // An array constant is gridcalc's too (BothWays above); an error
        // value inside one is not.
        Kept{"error_value_in_an_array_constant", "SUM({1,#N/A})", false,
             "the error value #N/A: kept as the file had it"},
        Kept{"error_value", "#N/A", false, "the error value #N/A: kept as the file had it"},
        Kept{"union", "SUM((A1,B1))", false, "a union of ranges: kept as the file had it"},
        Kept{"whole_column", "SUM(A:A)", false, "the name A: kept as the file had it"},
        Kept{"other_namespace", "msoxl:=SUM(A1)", true,
             "a formula in another language: kept as the file had it"},
        Kept{"ods_deleted_reference", "of:=[.#REF!]+1", true,
             "the reference [.#REF!]: kept as the file had it"}),
    [](const testing::TestParamInfo<Kept>& info) { return std::string(info.param.rule); });

TEST(StringLiterals, PassUntouched) {
    // A string's commas, brackets and references are no part of the formula's syntax.
    EXPECT_EQ(office::ToOfficeOpenXml("=SUM(\"a;b [.A1] A1\";1)"), "SUM(\"a;b [.A1] A1\",1)");
    // A doubled quote inside a string is one quote character and doesn't end it. The whole of
    // "A1,""x""" is one argument, so its comma and its A1 stay, and what is translated starts
    // after the last quote.
    EXPECT_EQ(office::ToOpenDocument("=SUM(\"A1,\"\"x\"\"\";1)"), "of:=SUM(\"A1,\"\"x\"\"\";1)");
    // The comma inside the quotes stays, and the one after them becomes ";".
    EXPECT_EQ(office::FromOfficeOpenXml("SUM(\"1,5\",2)").Formula, "=SUM(\"1,5\";2)");
}

// One move of a shared formula: master is the text as an .xlsx file holds it, without "=", and
// columns and rows are the distance to the cell that shares it, negative for left or up.
struct Shift {
    const char* rule;
    std::string master;
    int columns;
    int rows;
    std::string expected;
};

class SharedFormulas : public testing::TestWithParam<Shift> {};

TEST_P(SharedFormulas, MoveRelativeReferencesOnly) {
    const Shift& c = GetParam();
    EXPECT_EQ(office::ShiftOfficeOpenXml(c.master, c.columns, c.rows), c.expected);
}

// Each half of a reference moves unless a "$" stands before it: one right and one down turns $A1
// into $A2 and A$1 into B$1. One row up, A1 would land on row 0 and becomes #REF!, while B2 in the
// same formula still moves to B1. LOG10 and the sheet AB1 look like cells but are followed by "("
// and "!", so they stay.
INSTANTIATE_TEST_SUITE_P(
    Table, SharedFormulas,
    testing::Values(Shift{"down", "A1*2", 0, 3, "A4*2"},
                    Shift{"right_and_down", "SUM(A1:B2)+C3", 2, 1, "SUM(C2:D3)+E4"},
                    Shift{"anchors_stay", "$A1+A$1+$A$1", 1, 1, "$A2+B$1+$A$1"},
                    Shift{"off_the_sheet", "A1-B2", 0, -1, "#REF!-B1"},
                    Shift{"names_and_strings_stay", "SUM(\"A1\")+Rate", 1, 1, "SUM(\"A1\")+Rate"},
                    Shift{"other_sheet_moves_too", "Prices!A1", 0, 1, "Prices!A2"},
                    Shift{"function_and_sheet_names_stay", "LOG10(AB1!A1)", 0, 1, "LOG10(AB1!A2)"}),
    [](const testing::TestParamInfo<Shift>& info) { return std::string(info.param.rule); });

TEST(ColumnNames, ReadAndWriteTheSame) {
    // Indexes count from 0. The values sit where the name changes its length or ends: 25 is Z and
    // 26 is AA, 701 is ZZ and 702 is AAA, and 16383 is XFD, the last column.
    for (const int index : {0, 25, 26, 701, 702, 16383}) {
        EXPECT_EQ(office::ColumnIndex(office::ColumnName(index)), index);
    }
    EXPECT_EQ(office::ColumnName(27), "AB");
    // XFE would be 16384, one past the last column. It gives -1, as does an empty name, so a
    // caller has to check for it before using the index.
    EXPECT_EQ(office::ColumnIndex("XFE"), -1);
    EXPECT_EQ(office::ColumnIndex(""), -1);
}

}  // namespace
