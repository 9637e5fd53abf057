// The cell table filled with a whole sheet (1,499 by 1,499) and read back,
// against the node-based hash map it replaced, built here as it was, in the
// same run: time to fill, heap bytes per filled cell, time per read.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheet/SparseTexts.h"

namespace {

constexpr int kSide = 1499;

// The former table: one hash-map node per filled cell.
class TMapTexts {
public:
    std::string_view Get(int col, int row) const {
        const auto found = m_texts.find(KeyOf(col, row));
        return found == m_texts.end() ? std::string_view() : std::string_view(found->second);
    }
    void Set(int col, int row, std::string_view text) {
        if (text.empty()) {
            m_texts.erase(KeyOf(col, row));
            return;
        }
        m_texts[KeyOf(col, row)].assign(text);
    }

private:
    static std::uint64_t KeyOf(int col, int row) {
        return (std::uint64_t{static_cast<std::uint32_t>(col)} << 32) |
               static_cast<std::uint32_t>(row);
    }
    std::unordered_map<std::uint64_t, std::string> m_texts;
};

// Short numbers (up to 6 characters, as a sheet of figures holds) for
// range 0; numbers of 10 to 12 characters, too long to sit in a slot, for 1.
const std::vector<std::string>& Texts(int longer) {
    static const std::vector<std::string> sets[2] = {
        [] {
            std::mt19937 random(20261215);
            std::uniform_int_distribution<int> number(0, 999999);
            std::vector<std::string> made(static_cast<std::size_t>(kSide) * kSide);
            for (auto& text : made) {
                const int n = number(random);
                text = n % 4 == 0 ? std::to_string(n / 1000) + "." + std::to_string(n % 100)
                                  : std::to_string(n);
            }
            return made;
        }(),
        [] {
            std::mt19937 random(20261215);
            std::uniform_int_distribution<int> number(0, 999999);
            std::vector<std::string> made(static_cast<std::size_t>(kSide) * kSide);
            for (auto& text : made) {
                text = std::to_string(number(random)) + "." + std::to_string(number(random));
            }
            return made;
        }(),
    };
    return sets[longer];
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Row by row, as a file is read.
template <class Table>
void Fill(Table& table, const std::vector<std::string>& texts) {
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            table.Set(col, row, texts[static_cast<std::size_t>(row) * kSide + col]);
        }
    }
}

template <class Table>
void BM_Fill(benchmark::State& state) {
    const auto& texts = Texts(static_cast<int>(state.range(0)));
    double bytesPerCell = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto* table = new Table;
        Fill(*table, texts);
        state.PauseTiming();
        bytesPerCell = static_cast<double>(HeapInUse() - before) / (double(kSide) * kSide);
        delete table;
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.counters["cells"] = double(kSide) * kSide;
}
BENCHMARK(BM_Fill<TMapTexts>)
    ->Name("BM_FillMapBaseline")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill<TSparseTexts>)
    ->Name("BM_FillCompact")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// Reads at cells drawn with a fixed seed from a full table, as formulas
// reading scattered references do.
template <class Table>
void BM_GetScattered(benchmark::State& state) {
    Table table;
    Fill(table, Texts(0));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, kSide - 1);
    std::vector<std::pair<int, int>> at(1 << 16);
    for (auto& [col, row] : at) {
        col = cell(random);
        row = cell(random);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [col, row] = at[i++ & (at.size() - 1)];
        benchmark::DoNotOptimize(table.Get(col, row).size());
    }
}
BENCHMARK(BM_GetScattered<TMapTexts>)->Name("BM_GetScatteredMapBaseline");
BENCHMARK(BM_GetScattered<TSparseTexts>)->Name("BM_GetScatteredCompact");

// A column read top to bottom, as =A1+A2+...+A1499 does.
template <class Table>
void BM_GetColumn(benchmark::State& state) {
    Table table;
    Fill(table, Texts(0));
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int row = 0; row < kSide; ++row) {
            sum += table.Get(5, row).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSide);
}
BENCHMARK(BM_GetColumn<TMapTexts>)->Name("BM_GetColumnMapBaseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetColumn<TSparseTexts>)->Name("BM_GetColumnCompact")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
