// A workbook file's names as an open hands them to the document, by sheet
// names, and as a save writes the document's names back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/persistence/OfficeFile.h"
#include "app/persistence/OfficeNames.h"

namespace {

using office::TFileFormat;

// Takes the defined names of an .xlsx and an .ods fixture through a full round trip. Each file is
// read into sheet texts and extras, and its names are checked as one string. Two names are then
// added to a copy, the sheet is written in its own format, and the result is read into fresh
// objects. The write gets its cells through callbacks that refer to the first sheet, so that sheet
// must stay alive until the write returns.
std::string ReadBytes(const std::string& name) {
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES "/") + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names as name@sheet=definition, in the table's order.
std::string Listed(const TDefinedNames& names) {
    std::string listed;
    // A name with an empty Sheet prints nothing after the @, as in Vat@=0.2.
    for (const TDefinedName& name : names.All()) {
        listed +=
            (listed.empty() ? "" : " ") + name.Name + "@" + name.Sheet + "=" + name.Definition;
    }
    return listed;
}

TEST(OfficeNames, AFilesNamesOpenAndSaveByTheirSheetsNames) {
    for (const std::string file : {"libreoffice-names.xlsx", "libreoffice-names.ods"}) {
        const TFileFormat format =
            file.ends_with(".ods") ? TFileFormat::OpenDocument : TFileFormat::OfficeOpenXml;
        TSheetTexts sheet;
        TFileExtras extras;
        ReadOfficeSheet(ReadBytes(file), format, file, 1499, 1499, '.', sheet, extras);
        EXPECT_EQ(Listed(extras.Names),
                  "Local@Rates=Rates!$B$3 Prices@=Items!$B$2:$B$4 Rate@=Rates!$B$2 Vat@=0.2")
            << file;

        TDefinedNames edited = extras.Names;
        ASSERT_EQ(edited.Define({"Total", "Items!$C$2", "Items"}), "");
        // Define accepts a sheet the file lacks, so the name is gone only after the save and
        // reopen.
        ASSERT_EQ(edited.Define({"Gone", "1", "No such sheet"}), "");
        TSheetToWrite write;
        // Three columns by four rows take in C2 and B2:B4, which the names refer to.
        write.Columns = 3;
        write.Rows = 4;
        write.Stored = [&](int col, int row) { return sheet.Stored(col, row); };
        write.Shown = [&](int col, int row) { return sheet.Shown(col, row); };
        write.Width = [](int) { return 0.0; };
        std::vector<std::string> leftOut;
        const std::string saved = WriteOfficeSheet(format, write, extras, '.', leftOut, edited);

        TSheetTexts back;
        TFileExtras backExtras;
        ReadOfficeSheet(saved, format, file, 1499, 1499, '.', back, backExtras);
        EXPECT_EQ(Listed(backExtras.Names),
                  "Local@Rates=Rates!$B$3 Prices@=Items!$B$2:$B$4 Rate@=Rates!$B$2 "
                  "Total@Items=Items!$C$2 Vat@=0.2")
            << file << ": a name of a sheet the file does not hold is left out";
        // The formula still spells Prices and Vat as names, not as their range and value.
        EXPECT_EQ(back.Stored(3, 2), "=SUM(Prices)*(1+Vat)") << file;
    }
}

}  // namespace
