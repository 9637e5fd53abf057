// Reading and writing a 1,499 by 1,499 sheet of 8-character numbers
// (1234.567) as .xlsx and .ods, beside the floor measured in the same run:
// unpacking the sheet's part alone, handing its bytes to nothing; and the
// part's XML, unpacked beforehand, parsed by expat alone and with its rows
// skimmed, handed to a handler that does nothing. The same sheet in one
// style (every cell bold) and in bands (every other row filled) is read into
// the cells' styles beside it without styles, in the same run.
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
#include "sheet/CellStyles.h"

namespace {

// Counts cells only, without a header line; kSide * kSide is 2,247,001, which fits an int.
constexpr int kSide = 1499;

// How the numbers' cells look.
enum class Looks { None, OneStyle, Banded };

// The source the writers pull cells from. Every text is made in the constructor, so a timed write
// pays nothing for generating numbers.
class TNumbers : public office::TSheetSource {
public:
    explicit TNumbers(Looks looks = Looks::None) : m_looks(looks) {
        // Both styles are set whatever the looks, because StyleAt hands out their addresses; those
        // pointers are valid only as long as this object lives.
        m_bold.Bold = true;
        m_band.FillColor = OpaqueColor(0xDDEBF7);
        // With the fixed seed every instance holds the same numbers, so the plain, bold and banded
        // files differ in style alone.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> digits(1000000, 9999999);
        m_texts.reserve(static_cast<std::size_t>(kSide) * kSide);
        for (int i = 0; i < kSide * kSide; ++i) {
            char text[16];
            const int n = digits(random);
            // The range of seven-digit numbers gives four digits before the point, and %03d keeps
            // the zeros after it: 1234005 becomes "1234.005", 8 characters in every case.
            std::snprintf(text, sizeof text, "%d.%03d", n / 1000, n % 1000);
            m_texts.emplace_back(text);
        }
    }
    int Columns() const override { return kSide; }
    int Rows() const override { return kSide; }
    // Columns and rows count from 0 and the texts lie row by row: column 2 of row 1 is m_texts[1 *
    // 1499 + 2], the text at 1501. Every cell is reported as present.
    bool CellAt(int column, int row, office::TCell& cell) const override {
        cell.Kind = office::TValueKind::Number;
        cell.Stored = m_texts[static_cast<std::size_t>(row) * kSide + column];
        return true;
    }
    double ColumnWidth(int) const override { return 0; }
    // Cells of one style all get the same address, which a caller can compare instead of the
    // contents. Rows count from 0, so the first band is row 1, the sheet's second row; null stands
    // for a cell without style.
    const TCellStyle* StyleAt(int, int row) const override {
        switch (m_looks) {
            case Looks::OneStyle:
                return &m_bold;
            case Looks::Banded:
                return row % 2 == 1 ? &m_band : nullptr;
            case Looks::None:
                break;
        }
        return nullptr;
    }

private:
    std::vector<std::string> m_texts;
    Looks m_looks;
    TCellStyle m_bold;
    TCellStyle m_band;
};

class TCounter : public office::TSheetSink {
public:
    std::size_t Cells = 0;
    // Adds 1 for a cell with text and 0 for an empty one. The total gives the benchmarks a result
    // to consume.
    void Cell(const office::TCell& cell) override { Cells += cell.Stored.size() > 0; }
    void ColumnWidth(int, double) override {}
};

// Keeps the styles as the open does, in the cells' runs.
class TStyleKeeper : public TCounter {
public:
    TCellStyles Styles;
    void Style(int column, int row, const TCellStyle& style) override {
        // Compares addresses, not contents, so IdOf runs only when the style object differs from
        // the one of the call before. This needs an address to stand for the same style as long as
        // the keeper lives.
        if (&style != m_last) {
            m_last = &style;
            m_id = Styles.IdOf(style);
        }
        // The reader counts from 0 and the styles from 1, so cell (0, 0) is appended as column 1,
        // rows 1 to 1: a run one row long.
        Styles.AppendId(column + 1, row + 1, row + 1, m_id);
    }

private:
    // Null equals no style's address, so the first call always looks the id up and the initial
    // m_id is never appended.
    const TCellStyle* m_last = nullptr;
    std::uint32_t m_id = 0;
};

// The first call writes all three files, whichever is asked for, and later calls reuse them.
// Callers fetch the file before their timed loop to keep this work out of the figures.
const std::string& StyledFile(Looks looks) {
    static const std::string plain = office::WriteXlsx(TNumbers(Looks::None), {}).Bytes;
    static const std::string one = office::WriteXlsx(TNumbers(Looks::OneStyle), {}).Bytes;
    static const std::string banded = office::WriteXlsx(TNumbers(Looks::Banded), {}).Bytes;
    return looks == Looks::None ? plain : looks == Looks::OneStyle ? one : banded;
}

// The styled file read into a sink that drops the styles, as a reader
// without them did: what keeping them costs beyond the read.
void BM_ReadXlsxOneStyleDropped(benchmark::State& state) {
    const std::string& bytes = StyledFile(Looks::OneStyle);
    office::TReadOptions options;
    options.FileName = "bench.xlsx";
    for (auto _ : state) {
        TCounter counter;
        office::ReadXlsx(bytes, options, counter);
        benchmark::DoNotOptimize(counter.Cells);
    }
}

void ReadStyled(benchmark::State& state, Looks looks) {
    const std::string& bytes = StyledFile(looks);
    office::TReadOptions options;
    options.FileName = "bench.xlsx";
    for (auto _ : state) {
        // A new keeper for each read, so the runs start out empty; building and destroying it
        // count in the time.
        TStyleKeeper keeper;
        office::ReadXlsx(bytes, options, keeper);
        benchmark::DoNotOptimize(keeper.Cells);
        // Assigned, not added up: the counter shows the size after the last read.
        state.counters["style bytes"] = static_cast<double>(keeper.Styles.MemoryBytes());
    }
}

const std::string& File(bool ods) {
    // Made once and shared by both formats; the first call writes both files even though it
    // returns one.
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
        // The inner block closes the file before the loop, so that buffered bytes have been handed
        // to the system when the reads begin.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::string& bytes = File(ods);
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            // Covers a failed open as well as a short write, such as on a full disk. The loop
            // below then runs no iteration.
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
        // Opened anew in each iteration, so opening the archive is part of the measured read.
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
        // The pieces are only measured, not kept, so the time holds no cost of gathering the whole
        // part in memory.
        zip.Stream(ods ? "content.xml" : "xl/worksheets/sheet1.xml",
                   [&size](std::string_view piece) { size += piece.size(); });
        benchmark::DoNotOptimize(size);
    }
}

class TIgnored : public office::TXmlHandler {
public:
    void Start(std::string_view, const char**) override {}
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

void Parse(benchmark::State& state, bool ods, bool skim) {
    const office::TZipReader zip(File(ods), "bench");
    const std::string part = ods ? "content.xml" : "xl/worksheets/sheet1.xml";
    // Unpacked once ahead of the loop, which leaves only parsing in the time.
    const std::string xml = zip.Read(part);
    constexpr std::size_t kPiece = std::size_t{1} << 20;  // as the part comes unpacked
    for (auto _ : state) {
        TIgnored ignored;
        // The closing Feed ends a parser's document, so each iteration needs a new one.
        office::TXmlParser parser(ignored, "bench", part);
        if (skim) {
            // Names the element that holds a row in each format, the ODS one with its prefix; set
            // before the first piece is fed.
            parser.Skim(ods ? "table:table-row" : "row");
        }
        // substr cuts the last piece short: 2,500,000 bytes go in as two pieces of 1,048,576 and
        // one of 402,848.
        for (std::size_t at = 0; at < xml.size(); at += kPiece) {
            parser.Feed(std::string_view(xml).substr(at, kPiece), false);
        }
        // The empty final piece tells the parser that the document is complete, so the loop above
        // need not know which piece is last.
        parser.Feed({}, true);
    }
    // Counts the unpacked XML, not the compressed file, so the rate is the parser's own.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

void Write(benchmark::State& state, bool ods) {
    // Static, so the numbers are generated once for both formats and outside the timed loop.
    static const TNumbers numbers;
    for (auto _ : state) {
        const office::TWriteResult written =
            ods ? office::WriteOds(numbers, {}) : office::WriteXlsx(numbers, {});
        benchmark::DoNotOptimize(written.Bytes.size());
    }
}

// BENCHMARK registers a function that takes the state alone, so this and the wrappers below fix
// the remaining arguments and give each case its name in the report.
void BM_ReadXlsxWithoutStyles(benchmark::State& state) {
    ReadStyled(state, Looks::None);
}
void BM_ReadXlsxOneStyle(benchmark::State& state) {
    ReadStyled(state, Looks::OneStyle);
}
void BM_ReadXlsxBanded(benchmark::State& state) {
    ReadStyled(state, Looks::Banded);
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

// Wall-clock time includes waiting for the disk and work on other threads. The iteration count is
// fixed so that the library does not choose its own for such long runs.
BENCHMARK(BM_ReadXlsxWithoutStyles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsxOneStyleDropped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsxOneStyle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsxBanded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnzipXlsxSheetFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadXlsxOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_UnzipOdsContentFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadOds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadOdsOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteOds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// Without UseRealTime the parse cases, and their bytes per second, go by processor time.
BENCHMARK(BM_ParseXlsxSheetExpat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseXlsxSheetSkimmed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseOdsContentExpat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseOdsContentSkimmed)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
