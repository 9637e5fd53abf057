// What formats cost a whole sheet (1,499 by 1,499 cells): the heap bytes of a
// sheet with no format against the same sheet before formats existed (its
// texts alone), a Currency column, a column set cell by cell, and the worst
// case of alternating formats down a column; and the time of the look-up the
// grid makes for each cell it paints. Floors measured in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "sheet/CellFormats.h"
#include "sheet/Sheet.h"

namespace {

constexpr int kSide = 1500;  // headers included

std::size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A sheet filled with numbers in every cell, as the 2.25M-cell sheet is.
void Fill(TSheet& sheet) {
    for (int col = 1; col < kSide; ++col) {
        for (int row = 1; row < kSide; ++row) {
            sheet.SetStoredAndShown(col, row, std::to_string((col * 7919 + row) % 100000));
        }
    }
}

void FilledSheet(benchmark::State& state, int formatted) {
    for (auto _ : state) {
        const std::size_t before = HeapBytes();
        TSheet sheet(kSide, kSide);
        Fill(sheet);
        const std::size_t texts = HeapBytes() - before;
        const auto money = TCellFormat::Currency(2, "$", false);
        if (formatted == 1) {
            sheet.SetFormat({2, 1, 2, kSide - 1}, money);
        } else if (formatted == 2) {
            for (int row = 1; row < kSide; ++row) {
                sheet.SetFormat({2, row, 2, row}, money);
            }
        } else if (formatted == 3) {
            for (int row = 1; row < kSide; ++row) {
                sheet.SetFormat({2, row, 2, row}, row % 2 == 0 ? money : TCellFormat::Percent(0));
            }
        }
        state.counters["sheet MB"] = static_cast<double>(HeapBytes() - before) / 1e6;
        state.counters["formats bytes"] = static_cast<double>(HeapBytes() - before - texts);
        // What every sheet carries for formats, set or not: the table object
        // and its one General entry.
        state.counters["formats object bytes"] =
            static_cast<double>(sizeof(TCellFormats) + sizeof(TCellFormat));
        benchmark::DoNotOptimize(sheet);
    }
}

// The look-up the painter makes per cell, with one formatted column among
// the painted ones, against reading the cell's text (the floor).
void LookUp(benchmark::State& state, bool floor) {
    TSheet sheet(kSide, kSide);
    Fill(sheet);
    sheet.SetFormat({2, 1, 2, kSide - 1}, TCellFormat::Currency(2, "$", false));
    sheet.SetFormat({5, 1, 9, kSide - 1}, TCellFormat::Percent(1));
    int col = 1;
    int row = 1;
    for (auto _ : state) {
        if (floor) {
            benchmark::DoNotOptimize(sheet.Shown(col, row).size());
        } else {
            benchmark::DoNotOptimize(sheet.Formats().Shown(col, row).Kind);
        }
        col = col % 40 + 1;
        row = col == 1 ? row % 48 + 1 : row;
    }
}

}  // namespace

BENCHMARK_CAPTURE(FilledSheet, no format, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilledSheet, a Currency column, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilledSheet, a column set cell by cell, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilledSheet, alternating formats down a column, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookUp, floor cell text, true);
BENCHMARK_CAPTURE(LookUp, cell format, false);
BENCHMARK_MAIN();
