// Defined names in workbook files: written with the workbook and read back,
// the workbook's and each sheet's own, and as the peers write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BookFormats.h"
#include "SheetRecorder.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

namespace {

using office::TFileName;
using office_test::Fixture;
using office_test::TRecordedSource;
using office_test::TSheetRecorder;

using office_test::TBookFormat;
// Takes defined names through the workbook formats and compares both sides as one sorted line of
// text built by Listed. The first test writes two sheets with names of both scopes and reads the
// bytes back once per sheet. The second writes an .xlsx workbook from which a single name is
// expected to return. The third reads fixtures from other spreadsheet programs and also checks two
// formulas that use the names.
const auto& kFormats = office_test::kBookFormats;

// The names by name, each as name@sheet=definition.
std::string Listed(std::vector<TFileName> names) {
    std::sort(names.begin(), names.end(), [](const TFileName& a, const TFileName& b) {
        // The sheet breaks ties, because several scopes may hold the same name: Sheet_Title@0 has
        // to come before Sheet_Title@1 whatever order the reader gives.
        return a.Name != b.Name ? a.Name < b.Name : a.Sheet < b.Sheet;
    });
    std::string listed;
    for (const TFileName& name : names) {
        // A sheet of -1 means the workbook's own scope, so {"Vat", "0.2", -1} becomes Vat@-1=0.2.
        // The space goes in front of later entries alone, and no names give an empty string.
        listed += (listed.empty() ? "" : " ") + name.Name + "@" + std::to_string(name.Sheet) + "=" +
                  name.Definition;
    }
    return listed;
}

TEST(NamesFiles, ComeBackWithTheirScopeAndDefinition) {
    // Scopes 0 and 1 index the sheets passed to Write below, so Local belongs to My rates. The
    // definitions cover a quoted sheet name, a constant, a name built on another name, and text
    // whose & and < must be escaped in XML.
    const std::vector<TFileName> names{
        {"Prices", "Sheet1!$A$1:$A$3", -1},
        {"Rate", "'My rates'!$B$2", -1},
        {"Vat", "0.2", -1},
        {"Twice", "2*Rate+Sheet1!$A$1", -1},
        {"Local", "'My rates'!$B$3", 1},
        {"Label", "\"a & <b>\"", 0},
    };
    for (const TBookFormat& format : kFormats) {
        TSheetRecorder first;
        TSheetRecorder rates;
        const TRecordedSource firstSource(first, 1, 1);
        const TRecordedSource ratesSource(rates, 1, 1);
        office::TWriteOptions options;
        options.Names = names;
        const std::string bytes =
            format
                .Write({{"Sheet1", &firstSource, false}, {"My rates", &ratesSource, false}},
                       options)
                .Bytes;
        // Names belong to the whole file, so reading either sheet has to give all six, including
        // the one scoped to the other sheet.
        for (int sheet = 0; sheet < 2; ++sheet) {
            office::TReadOptions read;
            read.Sheet = sheet;
            TSheetRecorder back;
            const office::TReadResult result = format.Read(bytes, read, back);
            EXPECT_EQ(Listed(result.Names), Listed(names))
                << format.Name << ", reading sheet " << sheet;
        }
    }
}

TEST(NamesFiles, OnlyNamesGridcalcReadsAreTaken) {
    TSheetRecorder sheet;
    const TRecordedSource source(sheet, 1, 1);
    office::TWriteOptions options;
    options.Names = {{"_xlnm.Print_Area", "Sheet1!$A$1:$B$2", 0},
                     {"A1", "1", -1},
                     {"Kept", "SUM(Sheet1!A1:Other!A1)", -1},
                     {"Good", "1", -1}};
    const std::string bytes =
        office::WriteXlsxWorkbook({{"Sheet1", &source, false}}, options).Bytes;
    TSheetRecorder back;
    const office::TReadResult result = office::ReadXlsx(bytes, {}, back);
    EXPECT_EQ(Listed(result.Names), "Good@-1=1")
        << "the format's own names, a cell's name and a definition over sheets are left out";
}

// names.fods, typed by hand, as the peers wrote it (fixtures/README.md).
TEST(NamesFiles, ThePeersNamesAreRead) {
    const std::string common =
        "Local@1=Rates!$B$3 Prices@-1=Items!$B$2:$B$4 Rate@-1=Rates!$B$2 Vat@-1=0.2";
    // Definitions are compared as text, so Gnumeric's longer spelling of 0.2 needs its own
    // expectation although both parse to the same double.
    const struct {
        const char* file;
        std::string names;
    } cases[] = {
        {"libreoffice-names.xlsx", common},
        {"libreoffice-names.ods", common},
        // Gnumeric's own names: _xlnm. and #REF! are left out, a sheet's
        // title is a name like any other.
        {"gnumeric-names.xlsx",
         "Local@1=Rates!$B$3 Prices@-1=Items!$B$2:$B$4 Rate@-1=Rates!$B$2 "
         "Vat@-1=0.200000000000000000003"},
        {"gnumeric-names.ods",
         "Local@1=Rates!$B$3 Prices@-1=Items!$B$2:$B$4 Rate@-1=Rates!$B$2 "
         "Sheet_Title@0=\"Items\" Sheet_Title@1=\"Rates\" Vat@-1=0.200000000000000000003"},
    };
    for (const auto& c : cases) {
        office::TReadOptions read;
        read.FileName = c.file;
        TSheetRecorder sheet;
        const std::string bytes = Fixture(c.file);
        const office::TReadResult result = std::string(c.file).ends_with(".ods")
                                               ? office::ReadOds(bytes, read, sheet)
                                               : office::ReadXlsx(bytes, read, sheet);
        EXPECT_EQ(Listed(result.Names), c.names) << c.file;
        // The formulas must still refer to Prices, Vat and Rate by name, not by the range or value
        // behind them.
        EXPECT_EQ(sheet.At("C2").Stored, "=SUM(Prices)*(1+Vat)") << c.file;
        EXPECT_EQ(sheet.At("C3").Stored, "=B3*Rate") << c.file;
    }
}

}  // namespace
