// Files gridcalc cannot read: one message that names the file and the
// problem in a person's words, and no sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"
#include "office/Zip.h"

namespace {

using office_test::Fixture;

// Builds unreadable spreadsheets in memory and checks the exact refusal each one gets. The helpers
// go from small to large: ZipOf packs named parts, XlsxWithSheet and LargeXlsx build workbooks on
// it, WithWrongChecksum damages a finished container, and CompoundFile imitates the older binary
// files. Each table row pairs such a builder with a file name and the expected message. The one
// test runs the builder, lets office::FormatToRead choose a reader from name and bytes, and
// compares the text of the TFileError it catches.
std::string ZipOf(std::initializer_list<std::pair<std::string, std::string>> entries) {
    office::TZipWriter zip;
    for (const auto& [name, bytes] : entries) {
        // The last argument is true only for the mimetype entry, which an OpenDocument package
        // holds first and uncompressed. Entries are added in the order given, so callers list
        // mimetype first.
        zip.Add(name, bytes, name == "mimetype");
    }
    return zip.Finish();
}

// An OLE2 compound file's signature, then a directory entry's UTF-16 name.
std::string CompoundFile(std::string_view stream) {
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // 8 bytes of signature and 504 of zeros make 512, the size of a compound file's header, so the
    // name starts right after it.
    bytes.append(504, '\0');
    // Works for ASCII names only: each character becomes its own byte and a zero, low byte first,
    // so "Book" takes 8 bytes.
    for (const char c : stream) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A workbook of one sheet whose part holds sheetXml.
std::string XlsxWithSheet(const std::string& sheetXml) {
    // The workbook refers to its sheet as rId1, but no relationships part is packed to resolve it.
    // The expected messages rely on the reader looking for xl/worksheets/sheet1.xml all the same.
    return ZipOf({{"xl/workbook.xml",
                   "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>"},
                  {"xl/worksheets/sheet1.xml", sheetXml}});
}

const std::string kOdsMime = "application/vnd.oasis.opendocument.spreadsheet";

// A sheet part of over 4 MiB, unpacked on a thread of its own as the
// reader parses it, ending in lastRows.
std::string LargeXlsx(const std::string& lastRows) {
    std::string rows;
    // 1400 rows of 150 cells are 210,000 cells of about 22 bytes each, some 4.6 million bytes,
    // which is above 4 MiB (4,194,304). The row count also stays under the 1,499 that gridcalc
    // holds, so the size of the sheet is not what gets refused.
    for (int r = 1; r <= 1400; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < 150; ++c) {
            // The cells carry no reference, so their place follows from their order. The
            // multipliers vary the digits from cell to cell: row 1 starts with 7919.5 and then
            // 112648.5.
            rows += "<c><v>" + std::to_string((r * 7919 + c * 104729) % 1000003) + ".5</v></c>";
        }
        rows += "</row>";
    }
    return XlsxWithSheet("<worksheet><sheetData>" + rows + lastRows + "</sheetData></worksheet>");
}

// The file with the checksum of its part named entry made wrong, in the
// local header and in the central directory: the part unpacks whole and
// fails only at its end.
std::string WithWrongChecksum(std::string file, const std::string& entry) {
    // XOR with a nonzero constant changes a byte whatever its value, so the four stored bytes are
    // sure to differ from the right checksum.
    const auto flip = [&](std::size_t at) {
        for (std::size_t i = at; i < at + 4; ++i) {
            file[i] = static_cast<char>(file[i] ^ 0x5a);
        }
    };
    // Zip fields are little-endian: bytes 18 00 (hex) give 24, the length of
    // "xl/worksheets/sheet1.xml". The casts through unsigned char keep a byte of 0x80 or more from
    // being sign-extended into the upper bits.
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(file[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(file[at + 1])) << 8;
    };
    // Both places that hold an entry's checksum are visited, each with the offsets of the name and
    // of the checksum from its signature: 30 and 14 in a local header, 46 and 16 in a central
    // directory record.
    for (const auto& [signature, nameAt, crcAt] : {std::tuple{std::string("PK\x03\x04"), 30, 14},
                                                   std::tuple{std::string("PK\x01\x02"), 46, 16}}) {
        // The third byte of the signature tells the two records apart; the two-byte name length
        // lies at 26 in the local header and at 28 in the central record.
        const std::size_t nameSize = signature[2] == '\x03' ? 26 : 28;
        for (std::size_t at = file.find(signature); at != std::string::npos;
             at = file.find(signature, at + 1)) {
            // A matching name also rules out a signature that turns up by chance in packed data,
            // and the length check rules out a longer name that merely begins with entry. The name
            // is compared first: once it matches, the length field before it is sure to lie inside
            // the file.
            if (file.compare(at + nameAt, entry.size(), entry) == 0 &&
                u16(at + nameSize) == entry.size()) {
                flip(at + crcAt);
            }
        }
    }
    return file;
}

struct BadFile {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* rule;
    std::string fileName;
    // A function rather than the bytes themselves, so that a fixture is read or a large sheet
    // built only when its own case runs.
    std::function<std::string()> bytes;
    std::string message;  // the whole message, or its start when it ends in "..."
};

class BadFiles : public testing::TestWithParam<BadFile> {};

// A file that is read without complaint fails here too: message then stays empty, and no row
// expects an empty one.
TEST_P(BadFiles, AreRefusedWithOneMessageNamingTheFile) {
    const BadFile& c = GetParam();
    const std::string bytes = c.bytes();
    office_test::TSheetRecorder sheet;
    office::TReadOptions options;
    options.FileName = c.fileName;
    std::string message;
    try {
        // The choice of format stands inside the try, so a refusal at this step is compared just
        // like one from a reader.
        switch (office::FormatToRead(c.fileName, bytes)) {
            case office::TFileFormat::OfficeOpenXml:
                office::ReadXlsx(bytes, options, sheet);
                break;
            case office::TFileFormat::OpenDocument:
                office::ReadOds(bytes, options, sheet);
                break;
            case office::TFileFormat::Csv:
                // FAIL returns from the test, so the message comparison below is not reached.
                FAIL() << "taken for CSV";
        }
    } catch (const office::TFileError& error) {
        message = error.what();
    }
    if (c.message.ends_with("...")) {
        // The three dots are cut off before comparing: "...binary .xls format; ..." requires the
        // message to start with everything up to and including "; ".
        EXPECT_TRUE(message.starts_with(c.message.substr(0, c.message.size() - 3))) << message;
    } else {
        EXPECT_EQ(message, c.message);
    }
}

// No file called budget.* has to exist: the name only steers the choice of reader and appears in
// the message. The cut-short cases lose the end of the container, which is where a zip keeps its
// directory.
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
                    // A sound container without a workbook is reported as the wrong kind of file,
                    // whereas the next case, which has the workbook but not its sheet, counts as
                    // damaged.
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
                    // Row numbers in the file start at 1, so 0 names no row.
                    return XlsxWithSheet(
                        "<worksheet><sheetData><row r=\"0\"><c><v>1</v></c></row></sheetData>"
                        "</worksheet>");
                },
                "budget.xlsx is damaged: its first sheet names a row 0"},
        BadFile{"large_xlsx_sheet_damaged_inside", "budget.xlsx",
                [] { return WithWrongChecksum(LargeXlsx(""), "xl/worksheets/sheet1.xml"); },
                "budget.xlsx is damaged: its part xl/worksheets/sheet1.xml cannot be unpacked: a "
                "part fails its checksum"},
        BadFile{"large_xlsx_sheet_with_a_bad_cell_at_its_end", "budget.xlsx",
                [] { return LargeXlsx("<row><c r=\"A0\"><v>1</v></c></row>"); },
                "budget.xlsx is damaged: its first sheet names a cell A0"},
        BadFile{"ods_without_its_content", "budget.ods",
                [] {
                    // The mimetype alone marks the file as OpenDocument, so the complaint is about
                    // the absent content.xml.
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
                    // The manifest declares content.xml encrypted, and the part holds four bytes
                    // that are not XML. The password message can come out only if the manifest is
                    // heeded before a parse error of the content is reported. The explicit length
                    // 4 keeps the zero byte, which would otherwise end the string.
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
                    // A sound zip with neither a workbook nor a mimetype, under an extension that
                    // is not among the supported ones.
                    return ZipOf({{"Index.zip", "x"}});
                },
                "budget.numbers: gridcalc reads .csv, .tsv, .xlsx and .ods"},
        BadFile{"too_many_rows", "budget.ods",
                [] {
                    // One row element stands for 2,000 rows, so the limit has to be applied to the
                    // repeat count and not to the number of elements. The cell has a value, so
                    // these are not trailing empty rows.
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
