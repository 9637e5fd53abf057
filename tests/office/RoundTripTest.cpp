// Read, write, read again: the peers' files come back the same through both
// writers, and the writers keep what a sheet typed in gridcalc holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SheetRecorder.h"
#include "office/FileFormat.h"
#include "office/FormulaTranslation.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "office/Zip.h"

namespace {

using office::TDialect;
using office::TFormatKind;
using office::TValueKind;
using office_test::Fixture;
using office_test::Recorded;
using office_test::TRecordedSource;
using office_test::TSheetRecorder;

// Pairs a writer with the reader that understands its output, so one test body can run for both
// formats. Name serves as the extension of made-up file names such as again.ods and as a part of
// generated test names, so it may hold only letters, digits and underscores.
struct TFormat {
    const char* Name;
    std::function<office::TWriteResult(const office::TSheetSource&, const office::TWriteOptions&)>
        Write;
    std::function<office::TReadResult(std::string_view, const office::TReadOptions&,
                                      office::TSheetSink&)>
        Read;
    TDialect Dialect;
};

// Tests hold these two by address and ask "is it .xlsx" by comparing with &kXlsx. A copy with the
// same contents would not count as the same format.
const TFormat kXlsx{"xlsx", office::WriteXlsx, office::ReadXlsx, TDialect::OfficeOpenXml};
const TFormat kOds{"ods", office::WriteOds, office::ReadOds, TDialect::OpenDocument};

office::TReadResult ReadAny(const std::string& name, const std::string& bytes,
                            TSheetRecorder& sheet, char separator = '.') {
    office::TReadOptions options;
    options.FileName = name;
    options.DecimalSeparator = separator;
    return office::FormatToRead(name, bytes) == office::TFileFormat::OpenDocument
               ? office::ReadOds(bytes, options, sheet)
               : office::ReadXlsx(bytes, options, sheet);
}

// One fixture and the format it is written to. The rule becomes the test's name, so it must be
// unique in the suite and free of spaces and punctuation; the file's extension also decides which
// formula language the source speaks.
struct RoundTrip {
    const char* rule;
    std::string file;
    const TFormat* to;
};

class PeerFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

// The description a format carries; Code only where both ends speak .xlsx.
void ExpectSameFormat(const std::optional<office::TNumberFormat>& was,
                      const std::optional<office::TNumberFormat>& is, bool sameCode,
                      const std::string& where) {
    // Guards the dereferences below. An ASSERT leaves only this helper, so the calling test goes
    // on to its next cell.
    ASSERT_EQ(was.has_value(), is.has_value()) << where;
    if (!was) {
        return;
    }
    EXPECT_EQ(was->Kind, is->Kind) << where;
    EXPECT_EQ(was->Decimals, is->Decimals) << where;
    EXPECT_EQ(was->Thousands, is->Thousands) << where;
    EXPECT_EQ(was->Currency, is->Currency) << where;
    EXPECT_EQ(was->CurrencyAfter, is->CurrencyAfter) << where;
    if (sameCode) {
        EXPECT_EQ(was->Code, is->Code) << where;
    }
}

// A number is the same double however the file spelled it ("1.23456789012346E+019"
// written back as "1.23456789012346e+19").
void ExpectSameValue(TValueKind kind, const std::string& is, const std::string& was,
                     const std::string& where) {
    // Two spellings pass only when they parse to exactly the same double; there is no tolerance.
    // Every other kind must match character for character, so a text "1.0" that came back as "1"
    // would fail.
    if (kind == TValueKind::Number && is != was) {
        EXPECT_EQ(std::stod(is), std::stod(was)) << where << ": " << is << " for " << was;
    } else {
        EXPECT_EQ(is, was) << where;
    }
}

TEST_P(PeerFileRoundTrip, KeepsCellsFormulasFormatsAndWidths) {
    const RoundTrip& c = GetParam();
    TSheetRecorder first;
    const office::TReadResult read = ReadAny(c.file, Fixture(c.file), first);
    // The source keeps a reference to the first recorder, which must therefore outlive it. Its
    // size is the one the reader reported, not one counted from the cells, so a wrong extent from
    // the first read goes on into the written file.
    const TRecordedSource source(first, read.Columns, read.Rows);
    const office::TWriteResult written = c.to->Write(source, {});
    TSheetRecorder second;
    // The name takes the extension of the format just written, not of the fixture:
    // libreoffice.xlsx sent to .ods is read again as again.ods.
    const std::string again = std::string("again.") + c.to->Name;
    const office::TReadResult reread = ReadAny(again, written.Bytes, second);

    EXPECT_EQ(reread.Columns, read.Columns);
    EXPECT_EQ(reread.Rows, read.Rows);
    // Equal counts here, and each first cell found in the second read below, together prove that
    // both reads hold exactly the same positions, with none added.
    ASSERT_EQ(second.Cells.size(), first.Cells.size());
    // True when source and target use the same formula language: .ods to .ods compares true with
    // true, .xlsx to .xlsx false with false. A mixed pair gives false.
    const bool sameDialect =
        (c.file.ends_with(".ods")) == (c.to->Dialect == TDialect::OpenDocument);
    for (const auto& [at, was] : first.Cells) {
        // Positions count from 0 and the address from 1, so row 2 is printed as 3. The text is
        // more than a label: it is also looked up among the formulas the writer left out.
        const std::string where = office::ColumnName(at.first) + std::to_string(at.second + 1);
        ASSERT_TRUE(second.Cells.contains(at)) << where;
        const Recorded& is = second.Cells.at(at);
        EXPECT_EQ(is.Kind, was.Kind) << where;
        ExpectSameValue(is.Kind, is.Stored, was.Stored, where);
        // Kept holds a formula carried along in its file's own language. With none, or with the
        // same language on both ends, the cached result and the kept text must both survive.
        // Otherwise the formula cannot go out, and the writer has to report its address. Kind and
        // Stored were compared above for either case.
        if (was.Kept.empty() || sameDialect) {
            EXPECT_EQ(is.CachedKind, was.CachedKind) << where;
            ExpectSameValue(is.CachedKind, is.Cached, was.Cached, where);
            EXPECT_EQ(is.Kept, was.Kept) << where << ": a kept formula goes back unchanged";
        } else {
            EXPECT_TRUE(is.Kept.empty()) << where << ": only the cached result goes out";
            EXPECT_NE(
                std::find(written.FormulasLeftOut.begin(), written.FormulasLeftOut.end(), where),
                written.FormulasLeftOut.end())
                << where << ": a formula in the other file language is named as left out";
        }
        // An .ods to .ods trip also has the same dialect, but its format code is not compared;
        // that needs .xlsx at both ends.
        ExpectSameFormat(was.Format, is.Format, sameDialect && c.to == &kXlsx, where);
    }
    if (sameDialect) {
        EXPECT_TRUE(written.FormulasLeftOut.empty());
    }
    // With equal counts, the lookup by column below throws if a width moved to another column. The
    // hundredth of a point allows for rounding when points pass through the file's own unit.
    ASSERT_EQ(second.Widths.size(), first.Widths.size());
    for (const auto& [column, points] : first.Widths) {
        EXPECT_NEAR(second.Widths.at(column), points, 0.01) << "column " << column;
    }
}

// Every fixture goes through both writers, so each meets its own formula language once and the
// other one once.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PeerFileRoundTrip,
    testing::Values(RoundTrip{"libreoffice_xlsx_to_xlsx", "libreoffice.xlsx", &kXlsx},
                    RoundTrip{"libreoffice_xlsx_to_ods", "libreoffice.xlsx", &kOds},
                    RoundTrip{"libreoffice_ods_to_ods", "libreoffice.ods", &kOds},
                    RoundTrip{"libreoffice_ods_to_xlsx", "libreoffice.ods", &kXlsx},
                    RoundTrip{"gnumeric_xlsx_to_xlsx", "gnumeric.xlsx", &kXlsx},
                    RoundTrip{"gnumeric_xlsx_to_ods", "gnumeric.xlsx", &kOds},
                    RoundTrip{"gnumeric_ods_to_ods", "gnumeric.ods", &kOds},
                    RoundTrip{"gnumeric_ods_to_xlsx", "gnumeric.ods", &kXlsx},
                    RoundTrip{"date1904_to_xlsx", "edited-1904-shared-inline.xlsx", &kXlsx},
                    RoundTrip{"date1904_to_ods", "edited-1904-shared-inline.xlsx", &kOds}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.rule); });

// Cells typed in gridcalc, each written and read back by both formats.
struct TypedCell {
    const char* rule;
    Recorded cell;
    // Null means the text must come back exactly as it went in. Only 1.5e300 needs it, since it
    // returns as 1.5e+300.
    const char* storedBack = nullptr;  // when the file spells it otherwise
};

// A cell with no cached result, no kept formula and no format. The dialect only fills its place,
// as there is no kept text for it to describe.
Recorded Plain(TValueKind kind, std::string stored) {
    return {kind, std::move(stored), TValueKind::Empty, "", "", TDialect::OfficeOpenXml, "", {}};
}

// The formula stands in Stored in gridcalc's own spelling and Kept stays empty, so these cells
// test the translation to and from the file's language and not the carrying of a kept text.
Recorded Formula(std::string stored, TValueKind cachedKind, std::string cached) {
    return {TValueKind::Formula,
            std::move(stored),
            cachedKind,
            std::move(cached),
            "",
            TDialect::OfficeOpenXml,
            "",
            {}};
}

// Works on its own copy of the cell. Only the format's kind is set; ReadBackAsWritten does not
// compare formats, so the kind matters here for how the value is written.
Recorded Dated(Recorded cell, TFormatKind kind) {
    cell.Format = office::TNumberFormat{};
    cell.Format->Kind = kind;
    return cell;
}

// Combine crosses the typed cells with both formats: 17 cells give 34 tests.
class TypedCells : public testing::TestWithParam<std::tuple<TypedCell, const TFormat*>> {};

TEST_P(TypedCells, ReadBackAsWritten) {
    const auto& [c, format] = GetParam();
    TSheetRecorder sheet;
    // Column 1, row 2 leaves blank cells and rows before the value, so a writer or reader that
    // loses a gap puts it in the wrong place. The size 2 by 3 is the smallest that holds it.
    sheet.Cells[{1, 2}] = c.cell;
    const office::TWriteResult written = format->Write(TRecordedSource(sheet, 2, 3), {});
    TSheetRecorder back;
    ReadAny(std::string("typed.") + format->Name, written.Bytes, back);
    // The blanks around the value must not come back as cells of their own.
    ASSERT_EQ(back.Cells.size(), 1u);
    const Recorded& is = back.Cells.at({1, 2});
    EXPECT_EQ(is.Kind, c.cell.Kind);
    // Compared as text, stricter than ExpectSameValue: 0.30000000000000004 has to return with
    // every digit.
    EXPECT_EQ(is.Stored, c.storedBack != nullptr ? c.storedBack : c.cell.Stored);
    EXPECT_EQ(is.CachedKind, c.cell.CachedKind);
    EXPECT_EQ(is.Cached, c.cell.Cached);
}

// The dated values are chosen near the edges of a conversion to clock time. 0.520833333333333 of a
// day is about 3e-11 seconds short of 45000, that is 12:30:00, so rounding to the whole second
// would change the double. The fraction .123456789 is 10666.6665696 seconds, and 1e+19 fits no
// calendar, yet each must come back as the same text.
const TypedCell kTyped[] = {
    {"shortest_number_that_reads_back", Plain(TValueKind::Number, "0.30000000000000004")},
    {"number_text_with_exponent", Plain(TValueKind::Number, "1.5e300"), "1.5e+300"},
    {"number_with_many_integer_digits", Plain(TValueKind::Number, "1.23456789012346e+19")},
    {"date_time_with_a_fraction_of_a_second",
     Dated(Plain(TValueKind::Number, "45366.123456789"), TFormatKind::DateTime)},
    {"time_just_short_of_a_whole_second",
     Dated(Plain(TValueKind::Number, "0.520833333333333"), TFormatKind::Time)},
    {"number_beyond_any_date_with_a_date_format",
     Dated(Plain(TValueKind::Number, "1e+19"), TFormatKind::DateTime)},
    {"number_beyond_any_time_with_a_time_format",
     Dated(Plain(TValueKind::Number, "-1e+19"), TFormatKind::Time)},
    {"whole_date", Dated(Plain(TValueKind::Number, "45366"), TFormatKind::Date)},
    {"markup_characters_escaped", Plain(TValueKind::Text, "a<b & \"c\" > d")},
    {"spaces_tabs_and_lines_kept", Plain(TValueKind::Text, "  two\tcols  \nnext line ")},
    {"text_looking_like_a_number_stays_text", Plain(TValueKind::Text, "00123")},
    {"false_boolean", Plain(TValueKind::Boolean, "FALSE")},
    {"plain_error_value", Plain(TValueKind::Error, "#N/A")},
    {"formula_with_text_result", Formula("=A1", TValueKind::Text, "no")},
    {"formula_with_error_result", Formula("=1/0", TValueKind::Error, "#DIV/0!")},
    {"formula_without_cached_result", Formula("=SUM(A1:A2)", TValueKind::Empty, "")},
    {"array_formula", Formula("{=SUM(IF(A1:A3>2;A1:A3))}", TValueKind::Number, "8")},
};

// Each name joins the rule and the format, as in whole_date_ods.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedCells, testing::Combine(testing::ValuesIn(kTyped), testing::Values(&kXlsx, &kOds)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).rule) + "_" + std::get<1>(info.param)->Name;
    });

// The extent a reader tells, so the sheet can make room at once: .xlsx says
// it before its cells; .ods is estimated from its first rows, near enough.
TEST(ExtentHint, ToldByXlsxAndEstimatedForOds) {
    // Fills 3 columns by 1000 rows with distinct numbers from 0 to 2999.
    TSheetRecorder sheet;
    for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 3; ++column) {
            sheet.Cells[{column, row}] =
                Plain(TValueKind::Number, std::to_string(row * 3 + column));
        }
    }
    for (const TFormat* format : {&kXlsx, &kOds}) {
        const std::string bytes = format->Write(TRecordedSource(sheet, 3, 1000), {}).Bytes;
        TSheetRecorder back;
        ReadAny(std::string("extent.") + format->Name, bytes, back);
        // Stops the whole test when no extent was told, because the lines below dereference it.
        ASSERT_TRUE(back.ToldExtent) << format->Name;
        EXPECT_EQ(back.ToldExtent->first, 3) << format->Name;
        // For .xlsx the count must be exact and come before the first cell. For .ods any estimate
        // from 900 to 1100 rows passes, and when it came is not checked.
        if (format == &kXlsx) {
            EXPECT_EQ(back.ToldExtent->second, 1000);
            EXPECT_FALSE(back.ExtentAfterCells);
        } else {
            EXPECT_NEAR(back.ToldExtent->second, 1000, 100);
        }
        // The extent is only a hint: whatever it said, all 3 times 1000 cells have to arrive.
        EXPECT_EQ(back.Cells.size(), 3000u);
    }
}

// The format wants this entry first and uncompressed, so that a program can tell the file's type
// from bytes at a fixed place without unpacking anything.
TEST(OdsContainer, StartsWithItsMimetypeStored) {
    TSheetRecorder sheet;
    sheet.Cells[{0, 0}] = Plain(TValueKind::Number, "1");
    const std::string bytes = office::WriteOds(TRecordedSource(sheet, 1, 1), {}).Bytes;
    // A zip's first local header: the name at offset 30, the stored data after it.
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(bytes[8], 0) << "compression method: stored";
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    // 38 is the 30 bytes of fixed header plus the 8 letters of the name, and 46 is the length of
    // the media type. An extra field in the header would push the data further on and fail this
    // check.
    EXPECT_EQ(bytes.substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
}

// A repeated row hands over its cells at its end. A table opened inside the
// row (no valid file has one) ends the first sheet before that, so the
// sheet read is empty and must say so: were its width counted from the
// cells it never handed over, the save would write a sheet of another size.
TEST(RepeatedRowCutShort, ClaimsNoCellsItNeverHandedOver) {
    office::TZipWriter zip;
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    // One row repeated twice, with cells 1.5 and 2, and a nested table opened before the row ends.
    zip.Add("content.xml",
            "<office:document-content><office:body><office:spreadsheet><table:table "
            "table:name=\"S\"><table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
            "office:value-type=\"float\" office:value=\"1.5\"/><table:table-cell "
            "office:value-type=\"float\" office:value=\"2\"/><table:table/></table:table-row>"
            "</table:table></office:spreadsheet></office:body></office:document-content>");
    TSheetRecorder sheet;
    const office::TReadResult read = ReadAny("cut.ods", zip.Finish(), sheet);
    EXPECT_TRUE(sheet.Cells.empty());
    // Read whole, this row would make a sheet of 2 columns and 2 rows. As no cell was handed over,
    // both counts must be 0.
    EXPECT_EQ(read.Columns, 0);
    EXPECT_EQ(read.Rows, 0);
}

// A plain row hands over its cells as they come; cut short the same way, it
// must still count them in the extent the read gives.
TEST(RowCutShort, CountsTheCellsItHandedOver) {
    office::TZipWriter zip;
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    // The same markup as in the test above but without the repeat, which is what switches the
    // reader to handing cells over at once.
    zip.Add("content.xml",
            "<office:document-content><office:body><office:spreadsheet><table:table "
            "table:name=\"S\"><table:table-row><table:table-cell office:value-type=\"float\" "
            "office:value=\"1.5\"/><table:table-cell office:value-type=\"float\" "
            "office:value=\"2\"/><table:table/></table:table-row></table:table>"
            "</office:spreadsheet></office:body></office:document-content>");
    TSheetRecorder sheet;
    const office::TReadResult read = ReadAny("cut.ods", zip.Finish(), sheet);
    EXPECT_EQ(sheet.Cells.size(), 2u);
    // The two cells lie side by side in row 0, so the extent is 2 by 1 although the sheet ended
    // before the row did.
    EXPECT_EQ(read.Columns, 2);
    EXPECT_EQ(read.Rows, 1);
}

TEST(DecimalComma, NumbersAndFormulasGoOutWithAPointAndComeBackWithAComma) {
    TSheetRecorder sheet;
    sheet.Cells[{0, 0}] = Plain(TValueKind::Number, "1234,5");
    sheet.Cells[{1, 0}] = {TValueKind::Formula,
                           "=A1*0,5",
                           TValueKind::Number,
                           "617,25",
                           "",
                           TDialect::OfficeOpenXml,
                           "",
                           {}};
    // Both sides must be told the separator: the writer to understand the source's text, the
    // reader to spell what it hands back. Were the two to differ, 1234,5 could not come back as it
    // was typed.
    office::TWriteOptions options;
    options.DecimalSeparator = ',';
    for (const TFormat* format : {&kXlsx, &kOds}) {
        const std::string bytes = format->Write(TRecordedSource(sheet, 2, 1), options).Bytes;
        TSheetRecorder back;
        ReadAny(std::string("comma.") + format->Name, bytes, back, ',');
        EXPECT_EQ(back.Cells.at({0, 0}).Stored, "1234,5") << format->Name;
        EXPECT_EQ(back.Cells.at({1, 0}).Stored, "=A1*0,5") << format->Name;
        EXPECT_EQ(back.Cells.at({1, 0}).Cached, "617,25") << format->Name;
    }
}

// A part written in pieces, some of them empty (a sheet's names when it has
// none), holds their bytes in order; libzip read past an empty piece.
TEST(ZipPieces, EmptyPiecesAddNothing) {
    office::TZipWriter zip;
    // Empty pieces stand at the start, twice in a row in the middle, and at the end; the long
    // piece is more than 65535 bytes, so the part does not fit a 16-bit length.
    zip.Add("part.xml", std::vector<std::string>{"", "<a>", "", "", std::string(70000, 'x'), ""});
    const std::string bytes = zip.Finish();
    const office::TZipReader reader(bytes, "pieces.zip");
    EXPECT_EQ(reader.Read("part.xml"), "<a>" + std::string(70000, 'x'));
}

}  // namespace
