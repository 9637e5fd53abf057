// Files gridcalc cannot read: one message that names the file and the
// problem in a person's words, and no sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"
#include "office/Zip.h"

namespace {

using office_test::Fixture;

std::string ZipOf(std::initializer_list<std::pair<std::string, std::string>> entries) {
    office::TZipWriter zip;
    for (const auto& [name, bytes] : entries) {
        zip.Add(name, bytes, name == "mimetype");
    }
    return zip.Finish();
}

// An OLE2 compound file's signature, then a directory entry's UTF-16 name.
std::string CompoundFile(std::string_view stream) {
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(504, '\0');
    for (const char c : stream) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A workbook of one sheet whose part holds sheetXml.
std::string XlsxWithSheet(const std::string& sheetXml) {
    return ZipOf({{"xl/workbook.xml",
                   "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>"},
                  {"xl/worksheets/sheet1.xml", sheetXml}});
}

const std::string kOdsMime = "application/vnd.oasis.opendocument.spreadsheet";

struct BadFile {
    const char* rule;
    std::string fileName;
    std::function<std::string()> bytes;
    std::string message;  // the whole message, or its start when it ends in "..."
};

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithOneMessageNamingTheFile) {
    const BadFile& c = GetParam();
    const std::string bytes = c.bytes();
    office_test::TSheetRecorder sheet;
    office::TReadOptions options;
    options.FileName = c.fileName;
    std::string message;
    try {
        switch (office::FormatToRead(c.fileName, bytes)) {
            case office::TFileFormat::OfficeOpenXml:
                office::ReadXlsx(bytes, options, sheet);
                break;
            case office::TFileFormat::OpenDocument:
                office::ReadOds(bytes, options, sheet);
                break;
            case office::TFileFormat::Csv:
                FAIL() << "taken for CSV";
        }
    } catch (const office::TFileError& error) {
        message = error.what();
    }
    if (c.message.ends_with("...")) {
        EXPECT_TRUE(message.starts_with(c.message.substr(0, c.message.size() - 3))) << message;
    } else {
        EXPECT_EQ(message, c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        BadFile{"cut_short_xlsx", "budget.xlsx",
                [] { return Fixture("libreoffice.xlsx").substr(0, 3000); },
                "budget.xlsx is damaged: it is not a zip container"},
        BadFile{"cut_short_ods", "budget.ods",
                [] { return Fixture("libreoffice.ods").substr(0, 3000); },
                "budget.ods is damaged: it is not a zip container"},
        BadFile{"not_a_zip_at_all", "budget.xlsx", [] { return std::string("Item,Amount\n"); },
                "budget.xlsx is damaged: it is not a zip container"},
        BadFile{"xlsx_without_its_workbook", "budget.xlsx",
                [] {
                    return ZipOf({{"[Content_Types].xml", "<Types/>"}});
                },
                "budget.xlsx is not an Office Open XML spreadsheet: it has no part "
                "xl/workbook.xml"},
        BadFile{"xlsx_without_its_sheet", "budget.xlsx",
                [] {
                    return ZipOf({{"xl/workbook.xml",
                                   "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets>"
                                   "</workbook>"}});
                },
                "budget.xlsx is damaged: its part xl/worksheets/sheet1.xml is missing"},
        BadFile{"xlsx_cell_outside_any_row", "budget.xlsx",
                [] { return XlsxWithSheet("<worksheet><c><v>1</v></c></worksheet>"); },
                "budget.xlsx is damaged: its first sheet has a cell outside any row"},
        BadFile{"xlsx_row_numbered_zero", "budget.xlsx",
                [] {
                    return XlsxWithSheet(
                        "<worksheet><sheetData><row r=\"0\"><c><v>1</v></c></row></sheetData>"
                        "</worksheet>");
                },
                "budget.xlsx is damaged: its first sheet names a row 0"},
        BadFile{"ods_without_its_content", "budget.ods",
                [] {
                    return ZipOf({{"mimetype", kOdsMime}});
                },
                "budget.ods is not an OpenDocument spreadsheet: it has no part content.xml"},
        BadFile{"xlsx_workbook_that_does_not_parse", "budget.xlsx",
                [] {
                    return ZipOf({{"xl/workbook.xml", "<workbook><sheets></workbook>"}});
                },
                "budget.xlsx is damaged: its part xl/workbook.xml is not well-formed XML (line "
                "1: mismatched tag)"},
        BadFile{"ods_content_that_does_not_parse", "budget.ods",
                [] {
                    return ZipOf({{"mimetype", kOdsMime},
                                  {"content.xml", "<office:document-content>\n<table:table"}});
                },
                "budget.ods is damaged: its part content.xml is not well-formed XML (line 2: "
                "..."},
        BadFile{"password_protected_xlsx", "budget.xlsx",
                [] { return CompoundFile("EncryptedPackage"); },
                "budget.xlsx is protected by a password; gridcalc cannot open encrypted files "
                "(save it without a password first)"},
        BadFile{"password_protected_ods", "budget.ods",
                [] {
                    return ZipOf({{"mimetype", kOdsMime},
                                  {"META-INF/manifest.xml",
                                   "<manifest:manifest><manifest:file-entry "
                                   "manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                                   "</manifest:file-entry></manifest:manifest>"},
                                  {"content.xml", std::string("\x93\x11\x00\xfe", 4)}});
                },
                "budget.ods is protected by a password; gridcalc cannot open encrypted files "
                "(save it without a password first)"},
        BadFile{"older_binary_xls", "budget.xls", [] { return CompoundFile("Workbook"); },
                "budget.xls is in the older binary .xls format; gridcalc reads .csv, .tsv, "
                ".xlsx and .ods (save it as .xlsx or .ods first)"},
        BadFile{"older_binary_renamed_xlsx", "budget.xlsx", [] { return CompoundFile("Book"); },
                "budget.xlsx is in the older binary .xls format; ..."},
        BadFile{"unknown_format", "budget.numbers",
                [] {
                    return ZipOf({{"Index.zip", "x"}});
                },
                "budget.numbers: gridcalc reads .csv, .tsv, .xlsx and .ods"},
        BadFile{"too_many_rows", "budget.ods",
                [] {
                    return ZipOf({{"mimetype", kOdsMime},
                                  {"content.xml",
                                   "<office:document-content><table:table table:name=\"S\">"
                                   "<table:table-row table:number-rows-repeated=\"2000\">"
                                   "<table:table-cell office:value-type=\"float\" "
                                   "office:value=\"1\"/></table:table-row></table:table>"
                                   "</office:document-content>"}});
                },
                "budget.ods has 2,000 rows; gridcalc holds 1,499"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.rule); });

}  // namespace
