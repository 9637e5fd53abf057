// A sheet's filter in the files: the peers' own (fixtures/README.md says how
// they were made) read as the conditions they hold, with the rows they hid,
// and each kind of condition written and read back in both formats.
#include <gtest/gtest.h>

#include "SheetRecorder.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

namespace {

using office_test::Fixture;
using office_test::TStyledRecorder;
using office_test::TStyledSource;
using Kind = TColumnFilter::TKind;

TSheetLayout Read(const std::string& name, const std::string& bytes) {
    TStyledRecorder read;
    office::TReadOptions options;
    options.FileName = name;
    if (office::FormatToRead(name, bytes) == office::TFileFormat::OpenDocument) {
        office::ReadOds(bytes, options, read);
    } else {
        office::ReadXlsx(bytes, options, read);
    }
    return read.Laid;
}

TEST(FileAutoFilter, APeersFilterIsReadWithTheRowsItHid) {
    // filter.fods: A in East, North, South; B's top 4, which the peer writes
    // as a condition of no value (left out here); C contains "paid".
    for (const std::string file : {"libreoffice-filter.xlsx", "libreoffice-filter.ods"}) {
        const TSheetLayout layout = Read(file, Fixture(file));
        ASSERT_TRUE(layout.Filter.has_value()) << file;
        EXPECT_EQ(layout.Filter->Block, (uniFonksiyon::CellBlock{1, 1, 3, 6})) << file;
        ASSERT_EQ(layout.Filter->Conditions.size(), 2u) << file;
        const TColumnFilter& region = layout.Filter->Conditions.at(1);
        EXPECT_EQ(region.Kind, Kind::Values) << file;
        EXPECT_EQ(region.Shown, (std::set<std::string>{"East", "North", "South"})) << file;
        const TColumnFilter& note = layout.Filter->Conditions.at(3);
        EXPECT_EQ(note.Kind, Kind::Contains) << file;
        EXPECT_EQ(note.Text, "paid") << file;
        EXPECT_EQ(layout.HiddenRows, (std::set<int>{4, 5, 6})) << file;
        EXPECT_EQ(layout.FilteredRows, layout.HiddenRows) << file << ": the filter's own rows";
    }
}

TEST(FileAutoFilter, EachKindOfConditionComesBackFromBothFormats) {
    TStyledRecorder sheet;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            sheet.Cells[{col, row}] = {office::TValueKind::Text,
                                       "x",
                                       office::TValueKind::Empty,
                                       "",
                                       "",
                                       office::TDialect::OfficeOpenXml,
                                       "",
                                       std::nullopt};
        }
    }
    TAutoFilter filter{{2, 2, 5, 8}, {}};
    filter.Conditions[2] = {Kind::Values, {"", "a & <b>", "Zürich", "\"q\""}, 10, false, ""};
    filter.Conditions[3] = {Kind::Top, {}, 3, true, ""};
    filter.Conditions[5] = {Kind::Contains, {}, 10, false, "50% * off?~"};
    sheet.Laid.Filter = filter;
    sheet.Laid.HiddenRows = {1, 4, 6};
    sheet.Laid.FilteredRows = {4, 6};  // row 1, above the headers, was hidden by a person
    TStyledRecorder unfiltered = sheet;
    unfiltered.Laid = {};
    unfiltered.Laid.Filter = TAutoFilter{{1, 1, 2, 3}, {}};
    for (const TStyledRecorder* each : {&sheet, &unfiltered}) {
        office::TWriteOptions options;
        options.SheetName = "Sales data";
        const TStyledSource source(*each, 5, 8);
        EXPECT_EQ(Read("f.xlsx", office::WriteXlsx(source, options).Bytes), each->Laid);
        EXPECT_EQ(Read("f.ods", office::WriteOds(source, options).Bytes), each->Laid);
    }
}

}  // namespace
