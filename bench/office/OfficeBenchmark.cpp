// Reading and writing a 1,499 by 1,499 sheet of 8-character numbers
// (1234.567) as .xlsx and .ods, beside the floor measured in the same run:
// unpacking the sheet's part alone, handing its bytes to nothing; and the
// part's XML, unpacked beforehand, parsed by expat alone and with its rows
// skimmed, handed to a handler that does nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "office/Cell.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "office/Xml.h"
#include "office/Zip.h"

namespace {

constexpr int kSide = 1499;

// The sheet handed to the writers. The texts are made once in the constructor, so a timed write
// pays only for copying them out. The fixed seed gives every instance in a run the same cells.
class TNumbers : public office::TSheetSource {
public:
    TNumbers() {
        std::mt19937 random(42);
        // Seven digits split into four and three: 1234567 becomes 1234.567 and 5000007 becomes
        // 5000.007. The %03d keeps the leading zeros, so every text has 8 characters.
        std::uniform_int_distribution<int> digits(1000000, 9999999);
        m_texts.reserve(static_cast<std::size_t>(kSide) * kSide);
        for (int i = 0; i < kSide * kSide; ++i) {
            char text[16];
            const int n = digits(random);
            std::snprintf(text, sizeof text, "%d.%03d", n / 1000, n % 1000);
            m_texts.emplace_back(text);
        }
    }
    int Columns() const override { return kSide; }
    int Rows() const override { return kSide; }
    bool CellAt(int column, int row, office::TCell& cell) const override {
        cell.Kind = office::TValueKind::Number;
        // Row by row from zero: column 2 of row 1 is text 1 * 1499 + 2 = 1501. Both indexes must
        // stay below kSide, as nothing checks them here.
        cell.Stored = m_texts[static_cast<std::size_t>(row) * kSide + column];
        return true;
    }
    double ColumnWidth(int) const override { return 0; }

private:
    std::vector<std::string> m_texts;
};

// Adds one for each cell whose stored text isn't empty and keeps no text, so the reader's own work
// dominates the timing.
class TCounter : public office::TSheetSink {
public:
    std::size_t Cells = 0;
    void Cell(const office::TCell& cell) override { Cells += cell.Stored.size() > 0; }
    void ColumnWidth(int, double) override {}
};

// The first call builds the numbers and both files, whichever format is asked for; later calls
// return the same bytes. Callers take the reference before their timed loop, which keeps the
// writing out of their figures.
const std::string& File(bool ods) {
    static const TNumbers numbers;
    static const std::string xlsx = office::WriteXlsx(numbers, {}).Bytes;
    static const std::string odsBytes = office::WriteOds(numbers, {}).Bytes;
    return ods ? odsBytes : xlsx;
}

void Read(benchmark::State& state, bool ods) {
    const std::string& bytes = File(ods);
    office::TReadOptions options;
    options.FileName = ods ? "bench.ods" : "bench.xlsx";
    for (auto _ : state) {
        TCounter counter;
        ods ? office::ReadOds(bytes, options, counter) : office::ReadXlsx(bytes, options, counter);
        benchmark::DoNotOptimize(counter.Cells);
    }
}

// The same read from a file on the disk, unpacked as it is read.
void ReadOnDisk(benchmark::State& state, bool ods) {
    const std::string path = std::string("/tmp/gridcalc-bench-office.") + (ods ? "ods" : "xlsx");
    {
        // The inner block closes the file before the loop, since bytes still in the stdio buffer
        // would not be seen by a reader opening the path.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::string& bytes = File(ods);
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            // After this the loop below runs no pass, and control goes on to the removal of the
            // file.
            state.SkipWithError("cannot write the file");
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    office::TReadOptions options;
    options.FileName = ods ? "bench.ods" : "bench.xlsx";
    for (auto _ : state) {
        TCounter counter;
        // Built in every pass, so opening the archive counts as part of the read.
        const office::TZipReader zip(office::TZipReader::TOnDisk{path}, options.FileName);
        ods ? office::ReadOdsFrom(zip, options, counter)
            : office::ReadXlsxFrom(zip, options, counter);
        benchmark::DoNotOptimize(counter.Cells);
    }
    std::remove(path.c_str());
}

void Unzip(benchmark::State& state, bool ods) {
    const std::string& bytes = File(ods);
    for (auto _ : state) {
        const office::TZipReader zip(bytes, "bench");
        std::size_t size = 0;
        // The pieces are only measured, never joined, so the floor has no cost for holding the
        // whole part.
        zip.Stream(ods ? "content.xml" : "xl/worksheets/sheet1.xml",
                   [&size](std::string_view piece) { size += piece.size(); });
        benchmark::DoNotOptimize(size);
    }
}

// The parser still makes its calls to the handler, but they do no work, which leaves the cost of
// parsing alone.
class TIgnored : public office::TXmlHandler {
public:
    void Start(std::string_view, const char**) override {}
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

void Parse(benchmark::State& state, bool ods, bool skim) {
    const office::TZipReader zip(File(ods), "bench");
    const std::string part = ods ? "content.xml" : "xl/worksheets/sheet1.xml";
    const std::string xml = zip.Read(part);
    // substr cuts the last piece short: 2.5 MiB of XML goes in as 1, 1 and 0.5 MiB.
    constexpr std::size_t kPiece = std::size_t{1} << 20;  // as the part comes unpacked
    for (auto _ : state) {
        TIgnored ignored;
        // A new parser for each pass, because the document is ended at the bottom of the loop.
        office::TXmlParser parser(ignored, "bench", part);
        if (skim) {
            parser.Skim(ods ? "table:table-row" : "row");
        }
        for (std::size_t at = 0; at < xml.size(); at += kPiece) {
            parser.Feed(std::string_view(xml).substr(at, kPiece), false);
        }
        // Every piece above is fed as not final, so this empty one ends the document, also when
        // the size is an exact multiple of kPiece.
        parser.Feed({}, true);
    }
    // Makes the library report bytes per second of unpacked XML, not of the compressed file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

void Write(benchmark::State& state, bool ods) {
    // Made on the first call, before its loop, and shared by both formats. It is a second copy
    // beside the one in File, with equal texts.
    static const TNumbers numbers;
    for (auto _ : state) {
        const office::TWriteResult written =
            ods ? office::WriteOds(numbers, {}) : office::WriteXlsx(numbers, {});
        benchmark::DoNotOptimize(written.Bytes.size());
    }
}

void BM_UnzipXlsxSheetFloor(benchmark::State& state) {
    Unzip(state, false);
}
void BM_ReadXlsx(benchmark::State& state) {
    Read(state, false);
}
void BM_ReadXlsxOnDisk(benchmark::State& state) {
    ReadOnDisk(state, false);
}
void BM_WriteXlsx(benchmark::State& state) {
    Write(state, false);
}
void BM_UnzipOdsContentFloor(benchmark::State& state) {
    Unzip(state, true);
}
void BM_ReadOds(benchmark::State& state) {
    Read(state, true);
}
void BM_ReadOdsOnDisk(benchmark::State& state) {
    ReadOnDisk(state, true);
}
void BM_WriteOds(benchmark::State& state) {
    Write(state, true);
}
void BM_ParseXlsxSheetExpat(benchmark::State& state) {
    Parse(state, false, false);
}
void BM_ParseXlsxSheetSkimmed(benchmark::State& state) {
    Parse(state, false, true);
}
void BM_ParseOdsContentExpat(benchmark::State& state) {
    Parse(state, true, false);
}
void BM_ParseOdsContentSkimmed(benchmark::State& state) {
    Parse(state, true, true);
}

}  // namespace

// Iterations fixes the number of passes instead of letting the library choose it, as one pass
// handles 1499 * 1499 = 2,247,001 cells.
BENCHMARK(BM_UnzipXlsxSheetFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsxOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_UnzipOdsContentFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadOds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadOdsOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteOds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ParseXlsxSheetExpat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseXlsxSheetSkimmed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseOdsContentExpat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseOdsContentSkimmed)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
