// What both office readers' fuzzers check: whatever bytes come in, the
// reader gives a sheet or one TFileError naming the file, never a crash;
// a sheet it gives, written back in the same format and read again, is the
// same sheet. The input's first byte picks how the rest is used: even, as
// the file's bytes (a zip); odd, as the XML of the sheet's part, put into
// an otherwise sound file, so the mutations reach the XML reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "SheetRecorder.h"
#include "XmlEvents.h"
#include "office/Cell.h"
#include "office/FileError.h"
#include "office/NumberText.h"
#include "office/SheetReading.h"
#include "office/SheetWriting.h"
#include "office/Zip.h"

namespace office_fuzz {

// A fault the readers or writers must never show: abort so the fuzzer keeps the input.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The readers read as the window does, up to its 1,499 by 1,499 cells, so
// a sheet's far corners and the "too large" refusal are reached; what keeps
// an input cheap is a cap on the cells taken, not on where they lie.
constexpr int kMostCells = 2000;
// A sheet written back and read again: no larger, as the writers go
// through every cell of the extent.
constexpr long long kMostRoundTripArea = 1 << 16;

// Thrown by a sheet that has taken kMostCells: the read stops there.
struct TEnoughCells {};

inline office::TReadOptions OptionsFor(const std::string& fileName) {
    office::TReadOptions options;
    options.FileName = fileName;
    return options;
}

// Checks each cell and width a reader hands over, and keeps them.
class TCheckedSheet : public office::TSheetSink {
public:
    explicit TCheckedSheet(const office::TReadOptions& options) : m_options(options) {}

    office_test::TSheetRecorder Kept;

    void Cell(const office::TCell& cell) override {
        Require(cell.Column >= 0 && cell.Column < m_options.MaxColumns);
        Require(cell.Row >= 0 && cell.Row < m_options.MaxRows);
        // Empty only for a kept formula the file gave no result.
        Require(cell.Kind != office::TValueKind::Empty || !cell.Kept.empty());
        Require(cell.Kept.empty() == cell.Reason.empty());
        Kept.Cell(cell);
        if (Kept.Visits >= kMostCells) {
            throw TEnoughCells();
        }
    }
    void ColumnWidth(int column, double points) override {
        Require(column >= 0 && column < m_options.MaxColumns);
        Kept.ColumnWidth(column, points);
    }
    // Each chart stands on the grid and covers a cell at least.
    TCharts Drawn;
    void Charts(const TCharts& charts) override {
        Require(!charts.empty());
        for (const TChart& chart : charts) {
            Require(chart.Anchor.column >= 1 && chart.Anchor.column <= m_options.MaxColumns);
            Require(chart.Anchor.row >= 1 && chart.Anchor.row <= m_options.MaxRows);
            Require(chart.Columns >= 1 && chart.Rows >= 1);
        }
        Drawn = charts;
    }

private:
    const office::TReadOptions& m_options;
};

// The same value, however the file spelled a number.
inline bool SameValue(office::TValueKind kind, const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    if (kind != office::TValueKind::Number) {
        return false;
    }
    const std::optional<double> x = office::ParseNumber(a);
    const std::optional<double> y = office::ParseNumber(b);
    return x && y && *x == *y;
}

using TRead = office::TReadResult (*)(std::string_view, const office::TReadOptions&,
                                      office::TSheetSink&);
using TWrite = office::TWriteResult (*)(const office::TSheetSource&, const office::TWriteOptions&);

// A sheet kept, with its charts, handed to a writer.
class TChartedSource : public office_test::TRecordedSource {
public:
    TChartedSource(const TCheckedSheet& sheet, int columns, int rows)
        : TRecordedSource(sheet.Kept, columns, rows), m_charts(sheet.Drawn) {}
    const TCharts* Charts() const override { return &m_charts; }

private:
    const TCharts& m_charts;
};

// Reads bytes; a sheet read is written with write and must read back the same.
inline void Check(std::string_view bytes, const std::string& fileName, TRead readFile,
                  TWrite write) {
    const office::TReadOptions options = OptionsFor(fileName);
    TCheckedSheet first(options);
    office::TReadResult read;
    try {
        read = readFile(bytes, options, first);
    } catch (const office::TFileError& error) {
        Require(std::string_view(error.what()).starts_with(fileName));
        return;
    } catch (const TEnoughCells&) {
        return;
    }
    for (const auto& [at, cell] : first.Kept.Cells) {
        Require(at.first < read.Columns && at.second < read.Rows);
    }
    if (static_cast<long long>(read.Columns) * read.Rows > kMostRoundTripArea) {
        return;
    }
    const office::TWriteResult written =
        write(TChartedSource(first, read.Columns, read.Rows), {});
    TCheckedSheet again(options);
    const office::TReadResult reread = readFile(written.Bytes, options, again);
    Require(reread.Columns == read.Columns && reread.Rows == read.Rows);
    Require(again.Kept.Cells.size() == first.Kept.Cells.size());
    Require(again.Drawn == first.Drawn);
    for (const auto& [at, was] : first.Kept.Cells) {
        const auto found = again.Kept.Cells.find(at);
        Require(found != again.Kept.Cells.end());
        const office_test::Recorded& is = found->second;
        Require(is.Kind == was.Kind && SameValue(is.Kind, is.Stored, was.Stored));
        Require(is.CachedKind == was.CachedKind && SameValue(is.CachedKind, is.Cached, was.Cached));
        Require(is.Kept == was.Kept);
    }
}

// The input as a file's bytes, or (first byte odd) part's XML in a file
// made of the fixed parts.
inline std::string FileOf(const uint8_t* data, size_t size, const std::string& part,
                          std::initializer_list<std::pair<std::string, std::string>> fixed) {
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        return std::string(rest);
    }
    office::TZipWriter zip;
    for (const auto& [name, bytes] : fixed) {
        zip.Add(name, bytes, name == "mimetype");
    }
    zip.Add(part, std::string(rest));
    return zip.Finish();
}

// A parse's events and, when it failed, its message up to the line named:
// how expat words a fault after the document's end depends on where its
// input was cut into pieces, skimming or not, and it cuts them elsewhere.
inline std::string EventsAndLine(std::string parsed) {
    const std::size_t failed = parsed.find(" ! ");
    const std::size_t line = parsed.find("(line ", failed == std::string::npos ? 0 : failed);
    if (failed != std::string::npos && line != std::string::npos) {
        parsed.resize(parsed.find(':', line));
    }
    return parsed;
}

// An odd input's XML, its elements named element skimmed and in pieces of
// one of a few sizes the input picks, must give the handler what expat alone
// gives it, and fail, if it fails, on the same line. Never a byte at a time:
// expat reads an unclosed token afresh from its start at every piece, so
// pieces that small take the square of a large part's size. Past 256 pieces
// they grow, for the same reason.
inline void CheckSkimming(const uint8_t* data, size_t size, std::string_view element) {
    if ((data[0] & 1) == 0) {
        return;
    }
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Sizes prime to each other and to the XML's usual runs, so the cuts
    // fall anywhere in a tag.
    constexpr std::size_t kPieces[] = {3, 7, 61, 509, 4093};
    const std::size_t piece =
        std::max(kPieces[(data[0] >> 1) % std::size(kPieces)], xml.size() / 256 + 1);
    Require(EventsAndLine(office_test::ParsedXml(xml, element, piece)) ==
            EventsAndLine(office_test::ParsedXml(xml, "", xml.size())));
}

// Skimming holds a part's last bytes back from expat until the next piece
// comes, so where a damaged part also fails its checksum, expat alone may
// have met the damage in those bytes first and named it instead.
inline bool SameRefusal(const std::string& skimmed, const std::string& expat) {
    return skimmed == expat || (skimmed.find(" cannot be unpacked: ") != std::string::npos &&
                                expat.find(" is not well-formed XML ") != std::string::npos);
}

// A file read with its rows skimmed and the commonest read straight to
// cells must give what expat alone gives: the same sheet, or the same
// message up to its line.
inline void CheckReadingPastExpat(std::string_view bytes, TRead readFile) {
    const auto read = [&](bool skimming, office_test::TSheetRecorder& sheet,
                          office::TReadResult& result) {
        office::TReadOptions options = OptionsFor("fuzz");
        options.Skimming = skimming;
        TCheckedSheet checked(options);
        std::string message;
        try {
            result = readFile(bytes, options, checked);
        } catch (const office::TFileError& error) {
            message = EventsAndLine(" ! " + std::string(error.what()));
        } catch (const TEnoughCells&) {
            message = "enough";
        }
        sheet = std::move(checked.Kept);
        return message;
    };
    office_test::TSheetRecorder skimmed;
    office_test::TSheetRecorder expat;
    office::TReadResult skimmedResult;
    office::TReadResult expatResult;
    const std::string skimmedMessage = read(true, skimmed, skimmedResult);
    Require(SameRefusal(skimmedMessage, read(false, expat, expatResult)));
    // Both stopped at the same cell, or both read the whole sheet.
    if (skimmedMessage.empty() || skimmedMessage == "enough") {
        Require(skimmed.Cells == expat.Cells && skimmed.Widths == expat.Widths);
    }
    if (skimmedMessage.empty()) {
        Require(skimmedResult.Columns == expatResult.Columns &&
                skimmedResult.Rows == expatResult.Rows);
    }
}

}  // namespace office_fuzz
