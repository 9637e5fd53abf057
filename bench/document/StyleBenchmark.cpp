// Bold set on a selection of the whole 1,499 by 1,499 sheet as one undo
// step, and its undo, on a sheet without styles and on one in bands (every
// other row filled). Budget: under 100 ms each.
#include <benchmark/benchmark.h>

#include "document/SheetDocument.h"

namespace {

constexpr int kSize = 1500;

void BoldAndUndo(benchmark::State& state) {
    const bool banded = state.range(0) != 0;
    TSheetDocument document(kSize, kSize);
    if (banded) {
        TCellStyle band;
        band.FillColor = OpaqueColor(0xDDEBF7);
        std::vector<TStyleSpan> spans;
        for (int row = 2; row < kSize; row += 2) {
            for (int col = 1; col < kSize; ++col) {
                spans.push_back({col, row, row, band});
            }
        }
        document.ReplayStyles(spans);
    }
    const uniFonksiyon::CellBlock sheet{1, 1, kSize - 1, kSize - 1};
    for (auto _ : state) {
        document.ChangeStyles(
            document.Sheet().Styles().Edited(sheet, [](TCellStyle& style) { style.Bold = true; }),
            "Bold");
        document.UndoStack().undo();
    }
    state.counters["runs"] = static_cast<double>(document.Sheet().Styles().Runs().size());
}

void BM_BoldWholeSheetAndUndo(benchmark::State& state) {
    BoldAndUndo(state);
}

}  // namespace

BENCHMARK(BM_BoldWholeSheetAndUndo)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("banded")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
