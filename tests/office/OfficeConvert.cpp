// office_convert IN OUT: reads every sheet of IN (.xlsx or .ods) with
// gridcalc's reader and writes them to OUT (.xlsx or .ods) with gridcalc's
// writer, names, order, hidden sheets, the sheet shown and the styles kept, for
// bench/office_round_trip.sh, which has the peers read OUT back.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: office_convert IN OUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        const bool ods = office::FormatToRead(argv[1], text) == office::TFileFormat::OpenDocument;
        // Every sheet read on its own, then all written as one workbook.
        std::vector<office_test::TStyledRecorder> sheets(1);
        std::vector<office::TReadResult> reads;
        for (std::size_t index = 0; index < sheets.size(); ++index) {
            office::TReadOptions options;
            options.FileName = argv[1];
            options.Sheet = static_cast<int>(index);
            reads.push_back(ods ? office::ReadOds(text, options, sheets[index])
                                : office::ReadXlsx(text, options, sheets[index]));
            sheets.resize(reads.front().Sheets.size());
        }
        std::vector<office_test::TStyledSource> sources;
        for (std::size_t index = 0; index < sheets.size(); ++index) {
            // Empty styled cells may lie past the cells.
            int columns = reads[index].Columns;
            int rows = reads[index].Rows;
            for (const auto& [place, style] : sheets[index].Styles) {
                columns = std::max(columns, place.first + 1);
                rows = std::max(rows, place.second + 1);
            }
            sources.emplace_back(sheets[index], columns, rows);
        }
        std::vector<office::TNamedSheet> named;
        for (std::size_t index = 0; index < sheets.size(); ++index) {
            named.push_back({reads.front().Sheets[index], &sources[index],
                             static_cast<bool>(reads.front().Hidden[index])});
        }
        office::TWriteOptions writeOptions;
        writeOptions.ActiveSheet = reads.front().Active;
        const office::TWriteResult written =
            office::FormatToWrite(argv[2]) == office::TFileFormat::OpenDocument
                ? office::WriteOdsWorkbook(named, writeOptions)
                : office::WriteXlsxWorkbook(named, writeOptions);
        for (const std::string& cell : written.FormulasLeftOut) {
            std::cerr << argv[2] << ": " << cell << " holds only its result\n";
        }
        std::ofstream(argv[2], std::ios::binary) << written.Bytes;
    } catch (const office::TFileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
