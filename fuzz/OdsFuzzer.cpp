// The .ods reader and writer under the checks of OfficeFuzzing.h.
#include "OfficeFuzzing.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // FileOf reads data[0] and takes size - 1 bytes after it, so an empty input has to leave here.
    if (size == 0) {
        return 0;
    }
    // With an odd first byte the rest becomes content.xml beside these parts, where a cell can
    // name the style pc and so reach the percentage format P.
    const std::string bytes = office_fuzz::FileOf(
        data, size, "content.xml",
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
         {"styles.xml",
          "<office:document-styles><office:styles><number:percentage-style style:name=\"P\">"
          "<number:number number:decimal-places=\"1\"/><number:text>%</number:text>"
          "</number:percentage-style><style:style style:name=\"pc\" style:family=\"table-cell\" "
          "style:data-style-name=\"P\"/></office:styles></office:document-styles>"}});
    // Takes the raw input, not bytes, and does nothing when the first byte is even.
    office_fuzz::CheckSkimming(data, size, "table:table-row");
    office_fuzz::CheckReadingPastExpat(bytes, office::ReadOds);
    office_fuzz::Check(bytes, "fuzz.ods", office::ReadOds, office::WriteOds);
    return 0;
}
