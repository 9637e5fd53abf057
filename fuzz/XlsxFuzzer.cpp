// The .xlsx reader and writer under the checks of OfficeFuzzing.h.
#include "OfficeFuzzing.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    // With an odd first byte the rest becomes the first sheet's XML. Shared string 0 is "a" and 1
    // is " b c", joined from two runs; cell styles run from 0 to 4, and style 3 uses the custom
    // format 164.
    const std::string bytes = office_fuzz::FileOf(
        data, size, "xl/worksheets/sheet1.xml",
        {{"xl/workbook.xml",
          "<workbook><workbookPr date1904=\"1\"/><sheets><sheet name=\"S\" r:id=\"rId1\"/>"
          "<sheet name=\"T\" r:id=\"rId2\"/></sheets></workbook>"},
         {"xl/sharedStrings.xml",
          "<sst><si><t>a</t></si><si><r><t xml:space=\"preserve\"> b </t></r><r><t>c</t></r></si>"
          "</sst>"},
         {"xl/styles.xml",
          "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"#,##0.00 [$€-407]\"/>"
          "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"10\"/>"
          "<xf numFmtId=\"164\"/><xf numFmtId=\"21\"/></cellXfs></styleSheet>"}});
    // A first byte of 3 cuts the XML into pieces of 1 + 1 % 64 = 2 bytes.
    office_fuzz::CheckSkimming(data, size, "row");
    office_fuzz::CheckReadingPastExpat(bytes, office::ReadXlsx);
    office_fuzz::Check(bytes, "fuzz.xlsx", office::ReadXlsx, office::WriteXlsx);
    return 0;
}
