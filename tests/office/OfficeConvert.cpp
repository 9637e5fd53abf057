// office_convert IN OUT: reads every sheet of IN (.xlsx or .ods) with
// gridcalc's reader and writes them to OUT (.xlsx or .ods) with gridcalc's
// writer, names, order, hidden sheets, the sheet shown and the styles kept, for
// bench/office_round_trip.sh, which has the peers read OUT back.
// office_convert IN --looks: prints how IN's first sheet looks instead, one
// line a styled cell ("column row code", from 0) and one of its layout, for
// the round trip to compare two files' looks line by line. Left out, as the
// peers' rewrites state the workbook's default font on every cell, which
// gridcalc does not keep: any font family, a size of 10 or 11 points, and
// black text (the automatic colour written out); a side of no line has no
// colour.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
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
        std::cerr << "usage: office_convert IN OUT | office_convert IN --looks\n";
        return 2;
    }
    const bool looks = std::string(argv[2]) == "--looks";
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
        if (looks) {
            for (const auto& [place, read] : sheets.front().Styles) {
                TCellStyle style = read;
                style.FontFamily.clear();
                if (style.FontSize == 100 || style.FontSize == 110) {
                    style.FontSize = 0;
                }
                if (style.TextColor == OpaqueColor(0)) {
                    style.TextColor = kAutomaticColor;
                }
                for (TBorder* side : {&style.Left, &style.Right, &style.Top, &style.Bottom}) {
                    if (side->Line == BorderLine::None) {
                        *side = {};
                    }
                }
                if (!style.IsDefault()) {
                    std::cout << place.first << ' ' << place.second << ' ' << StyleCode(style)
                              << '\n';
                }
            }
            std::cout << "layout " << LayoutCode(sheets.front().Laid) << '\n';
            return 0;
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
        writeOptions.Names = reads.front().Names;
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
