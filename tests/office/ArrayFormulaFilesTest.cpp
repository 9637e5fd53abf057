// Array formulas in the peers' files (tests/office/fixtures/README.md says
// how they were made): each reader tells one from a plain formula, and each
// writer writes it back as one.
#include <gtest/gtest.h>

#include <string>

#include "SheetRecorder.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

namespace {

using office::TValueKind;
using office_test::Fixture;
using office_test::TSheetRecorder;

// Takes sheets with array formulas through a read, write and read again, and compares the recorded
// cells with one table each time. Read picks the reader from FormatToRead's answer and serves both
// the fixtures and the bytes the test has just written. The recorder it fills is then wrapped as a
// source for the two writers, so what the second read finds depends on what the first one
// recorded. The test body runs once for each fixture named at the end.
void Read(const std::string& name, const std::string& bytes, TSheetRecorder& sheet) {
    office::TReadOptions options;
    options.FileName = name;
    if (office::FormatToRead(name, bytes) == office::TFileFormat::OpenDocument) {
        (void)office::ReadOds(bytes, options, sheet);
    } else {
        (void)office::ReadXlsx(bytes, options, sheet);
    }
}

struct Expected {
    const char* address;
    TValueKind kind;
    const char* stored;
    const char* rule;
};

// Braces around the stored text mark an array formula. C1 has none, so a reader that marked plain
// formulas too would fail here.
const Expected kCells[] = {
    {"B1", TValueKind::Formula, "{=SUM(IF(A1:A3>2;A1:A3))}", "an array formula of one cell"},
    {"C1", TValueKind::Formula, "=SUM(A1:A3)", "a plain formula stays plain"},
    {"B2", TValueKind::Formula, "{=A1:A3*2}", "over three cells: the first holds the formula"},
    {"B3", TValueKind::Number, "2", "the others keep their values"},
};

class ArrayFormulaFiles : public testing::TestWithParam<const char*> {};

TEST_P(ArrayFormulaFiles, ReadAsArrayFormulasAndWrittenBackAsThem) {
    const std::string name = GetParam();
    const std::string bytes = Fixture(name);
    // An empty fixture ends the test here, before its bytes reach a reader.
    ASSERT_FALSE(bytes.empty());
    TSheetRecorder sheet;
    Read(name, bytes, sheet);
    for (const Expected& e : kCells) {
        EXPECT_EQ(sheet.At(e.address).Kind, e.kind) << e.rule;
        EXPECT_EQ(sheet.At(e.address).Stored, e.stored) << e.rule;
    }
    // The result is checked on the first read alone; after writing, the stored texts are what is
    // compared.
    EXPECT_EQ(sheet.At("B1").Cached, "8") << "the file's result";
    for (const bool ods : {false, true}) {
        // Three columns and four rows take in A1:C4, which holds the cells of the table.
        const office_test::TRecordedSource source(sheet, 3, 4);
        const office::TWriteResult written =
            ods ? office::WriteOds(source, {}) : office::WriteXlsx(source, {});
        TSheetRecorder back;
        Read(ods ? "back.ods" : "back.xlsx", written.Bytes, back);
        for (const Expected& e : kCells) {
            EXPECT_EQ(back.At(e.address).Stored, e.stored) << e.rule << ", written back";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, ArrayFormulaFiles,
                         testing::Values("libreoffice-array-formulas.xlsx",
                                         "libreoffice-array-formulas.ods",
                                         "gnumeric-array-formulas.xlsx",
                                         "gnumeric-array-formulas.ods"),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in a test's name,
                             // so dashes and dots are replaced. The extension stays in the name,
                             // since without it the .xlsx and .ods fixtures of one peer would
                             // clash.
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-' || c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
