// Reading and writing a full sheet of short numbers (1,499 by 1,499, about
// 15 MB), each beside a floor measured in the same run: finding the line
// ends with memchr for reading, copying the bytes for writing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "io/Csv.h"

namespace {

// Both directions work on one synthetic sheet, built on first use and kept in function-local
// statics: first the cell texts, then the CSV bytes written from them through the cell callback.
// The reading benchmarks scan or parse those bytes; the writing ones copy them or produce them
// again from the texts. Throughput is reported against the size of that same file, so a benchmark
// and its floor compare directly.
constexpr int kSide = 1499;

// The sheet's texts, row by row, drawn with a fixed seed, kept end to end as
// a compact cell table keeps them.
struct TTexts {
    std::string Bytes;
    // Ends[i] is the offset just past cell i, which is also where cell i + 1 begins; 32 bits hold
    // it while the texts together stay under 4 GiB.
    std::vector<std::uint32_t> Ends;
};

const TTexts& Texts() {
    static const TTexts texts = [] {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> number(0, 999999);
        TTexts made;
        made.Ends.reserve(static_cast<std::size_t>(kSide) * kSide);
        for (int i = 0; i < kSide * kSide; ++i) {
            const int n = number(random);
            // Multiples of 4 get a decimal point: 123456 becomes "123.56", and 123404 becomes
            // "123.4" because the remainder is not padded.
            made.Bytes += n % 4 == 0 ? std::to_string(n / 1000) + "." + std::to_string(n % 100)
                                     : std::to_string(n);
            made.Ends.push_back(static_cast<std::uint32_t>(made.Bytes.size()));
        }
        return made;
    }();
    return texts;
}

std::string_view CellText(int col, int row) {
    static const TTexts& texts = Texts();
    const std::size_t at = static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(col);
    // Columns and rows count from 0 here: column 2 of row 1 is cell 1501 and begins at Ends[1500].
    // Cell 0 has no predecessor, so it begins at 0.
    const std::uint32_t begin = at == 0 ? 0 : texts.Ends[at - 1];
    return std::string_view(texts.Bytes).substr(begin, texts.Ends[at] - begin);
}

const std::string& File() {
    static const std::string bytes = *csv::WriteCsv(kSide, kSide, CellText, ',');
    return bytes;
}

void BM_ReadFloorMemchrLines(benchmark::State& state) {
    const std::string& bytes = File();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
            ++lines;
            // Without this step memchr would find the same line end forever. After a final newline
            // p equals end, and the zero length search returns null.
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFloorMemchrLines)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State& state) {
    const std::string& bytes = File();
    for (auto _ : state) {
        std::size_t sum = 0;
        const csv::TReadResult result =
            csv::ReadCsv(bytes, {}, [&](int col, int row, std::string_view text) {
                // Using every argument keeps the compiler from dropping the work of delivering the
                // cells.
                sum += text.size() + static_cast<std::size_t>(col + row);
            });
        if (result.Status != csv::TReadStatus::Read) {
            state.SkipWithError(result.Error.c_str());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().size()));
    state.counters["cells"] = static_cast<double>(kSide) * kSide;
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

void BM_WriteFloorCopy(benchmark::State& state) {
    const std::string& bytes = File();
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteFloorCopy)->Unit(benchmark::kMillisecond);

void BM_WriteCsv(benchmark::State& state) {
    // Generates the texts before timing starts; otherwise the first iteration would pay for it
    // inside CellText.
    Texts();
    for (auto _ : state) {
        const auto bytes = csv::WriteCsv(kSide, kSide, CellText, ',');
        benchmark::DoNotOptimize(bytes->data());
    }
    // File() may build its bytes here, but the timed loop has already ended.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().size()));
}
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond);

// Written in chunks to a sink, as a save hands them to the file.
void BM_WriteCsvChunks(benchmark::State& state) {
    Texts();
    for (auto _ : state) {
        std::size_t bytes = 0;
        csv::WriteCsv(kSide, kSide, CellText, ',', [&](std::string_view chunk) {
            bytes += chunk.size();
            benchmark::DoNotOptimize(chunk.data());
            return true;
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().size()));
}
BENCHMARK(BM_WriteCsvChunks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
