// office_convert IN OUT: reads IN (.xlsx or .ods) with gridcalc's reader and
// writes its first sheet to OUT (.xlsx or .ods) with gridcalc's writer, for
// bench/office_round_trip.sh, which has the peers read OUT back.
#include <fstream>
#include <iostream>
#include <sstream>

#include "SheetRecorder.h"
#include "office/FileError.h"
#include "office/FileFormat.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

// Reads the whole input file, passes it through the chosen reader into a recorder, and hands that
// recording to the chosen writer. The exit code is 2 for a wrong number of arguments, 1 when a
// TFileError was caught and its message printed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: office_convert IN OUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        office::TReadOptions options;
        options.FileName = argv[1];
        office_test::TSheetRecorder sheet;
        const std::string text = bytes.str();
        // Whatever is not recognised as OpenDocument goes to the .xlsx reader.
        const office::TReadResult read =
            office::FormatToRead(options.FileName, text) == office::TFileFormat::OpenDocument
                ? office::ReadOds(text, options, sheet)
                : office::ReadXlsx(text, options, sheet);
        const office_test::TRecordedSource source(sheet, read.Columns, read.Rows);
        office::TWriteOptions writeOptions;
        // front needs at least one sheet name in the result; the first belongs to the sheet that
        // was read.
        writeOptions.SheetName = read.Sheets.front();
        // The output format follows from the name of OUT alone, so one run can also convert
        // between the two formats.
        const office::TWriteResult written =
            office::FormatToWrite(argv[2]) == office::TFileFormat::OpenDocument
                ? office::WriteOds(source, writeOptions)
                : office::WriteXlsx(source, writeOptions);
        // A formula left out is only reported; the file is still written and the exit code stays
        // 0.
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
