// Recalculation through the dependency graph, each beside its floor in the
// same run:
// - an edit no formula reads, automatic on, on a sheet of 1,499 by 1,499
//   cells holding 149,900 formulas, against writing the same text into the
//   sheet alone;
// - an edit at the root of a chain of 1,499 formulas, against evaluating
//   those 1,499 formulas alone;
// - an edit read by one SUM of a full column, against that SUM alone;
// - building the graph of the 149,900 formulas, against the whole open
//   (Load: the texts taken, the graph built, every formula worked out), and
//   the graph's heap bytes per formula;
// - F9 with nothing out of date.
// The big sheet: column A numbers; columns B to CW (100 columns) in rows 1
// to 1,498 each read their left neighbour (=A7+1), and row 1,499 holds the
// column's SUM of the rows above; the columns after CW hold numbers.
//
// Usage: bench_recalc [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <random>
#include <string>

#include "document/Recalculation.h"
#include "document/SheetDocument.h"
#include "sheet/CellNames.h"
#include "sheet/TextBlock.h"

namespace {

constexpr int kSide = 1500;  // headers included
constexpr int kLast = kSide - 1;
constexpr int kFormulaColumns = 100;

void WriteHeaders(TSheetTexts& texts) {
    std::string label = "A";
    for (int col = 1; col < kSide; ++col) {
        texts.SetStoredAndShown(col, 0, label);
        label = uniFonksiyon::NextColumnLabel(label);
    }
    for (int row = 1; row < kSide; ++row) {
        texts.SetStoredAndShown(0, row, std::to_string(row));
    }
}

std::unique_ptr<TSheetDocument> EmptyDocument() {
    auto document = std::make_unique<TSheetDocument>(kSide, kSide);
    TSheetTexts texts = document->EmptySheet();
    WriteHeaders(texts);
    document->Load(texts);
    return document;
}

std::string Name(const TSheetDocument& document, int col, int row) {
    return CellName(document.Sheet(), col, row);
}

TSheetTexts BigSheet(const TSheetDocument& document) {
    std::mt19937 random(42);
    TSheetTexts texts = document.EmptySheet();
    for (int col = 1; col <= kLast; ++col) {
        const bool formulas = col >= 2 && col <= kFormulaColumns + 1;
        for (int row = 1; row <= kLast; ++row) {
            if (!formulas) {
                texts.SetStoredAndShown(col, row, std::to_string(random() % 100000));
            } else if (row < kLast) {
                texts.SetStoredAndShown(col, row, "=" + Name(document, col - 1, row) + "+1");
            } else {
                texts.SetStoredAndShown(
                    col, row,
                    "=SUM(" + Name(document, col, 1) + ":" + Name(document, col, kLast - 1) + ")");
            }
        }
    }
    return texts;
}

// The big sheet, opened once for the benchmarks that edit it.
TSheetDocument& Big() {
    static std::unique_ptr<TSheetDocument> document = [] {
        auto made = EmptyDocument();
        TSheetTexts texts = BigSheet(*made);
        made->Load(texts);
        made->SetAutoRecalc(true);
        return made;
    }();
    return *document;
}

void Edit(TSheetDocument& document, int col, int row, const std::string& text) {
    TTextBlock block(1, 1);
    block.Push(text);
    benchmark::DoNotOptimize(document.Change(block, col, row, "Edit"));
}

// Floor: the text written into the sheet, nothing else.
void BM_EditNoReader_Floor(benchmark::State& state) {
    TSheetDocument& document = Big();
    int i = 0;
    for (auto _ : state) {
        document.Sheet().SetStoredAndShown(1200, 700, std::to_string(i++ % 2));
    }
}
BENCHMARK(BM_EditNoReader_Floor);

void BM_EditNoReader_Automatic(benchmark::State& state) {
    TSheetDocument& document = Big();
    int i = 0;
    for (auto _ : state) {
        Edit(document, 1200, 700, std::to_string(i++ % 2));
    }
}
BENCHMARK(BM_EditNoReader_Automatic);

// A chain: B1 reads A1, each B below reads the one above it.
struct TChain {
    std::unique_ptr<TSheetDocument> document = EmptyDocument();
    TChain() {
        Edit(*document, 1, 1, "1");
        Edit(*document, 2, 1, "=A1+1");
        for (int row = 2; row <= kLast; ++row) {
            Edit(*document, 2, row, "=B" + std::to_string(row - 1) + "+1");
        }
        document->SetAutoRecalc(true);
    }
};

void BM_Chain_Floor(benchmark::State& state) {
    TChain chain;
    for (auto _ : state) {
        for (int row = 1; row <= kLast; ++row) {
            const std::string formula(chain.document->Sheet().Stored(2, row));
            benchmark::DoNotOptimize(chain.document->EvaluateInto(2, row, formula));
        }
    }
}
BENCHMARK(BM_Chain_Floor);

void BM_Chain_EditAtRoot(benchmark::State& state) {
    TChain chain;
    int i = 0;
    for (auto _ : state) {
        Edit(*chain.document, 1, 1, std::to_string(i++ % 2));
    }
}
BENCHMARK(BM_Chain_EditAtRoot);

// One SUM of a full column of numbers.
struct TColumnSum {
    std::unique_ptr<TSheetDocument> document = EmptyDocument();
    TColumnSum() {
        TTextBlock numbers(1, kLast);
        for (int row = 1; row <= kLast; ++row) {
            numbers.Push(std::to_string(row));
        }
        (void)document->Change(numbers, 1, 1, "Fill");
        Edit(*document, 3, 1, "=SUM(A1:A1499)");
        document->SetAutoRecalc(true);
    }
};

void BM_ColumnSum_Floor(benchmark::State& state) {
    TColumnSum sum;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sum.document->EvaluateInto(3, 1, "=SUM(A1:A1499)"));
    }
}
BENCHMARK(BM_ColumnSum_Floor);

void BM_ColumnSum_EditRead(benchmark::State& state) {
    TColumnSum sum;
    int i = 0;
    for (auto _ : state) {
        Edit(*sum.document, 1, 700, std::to_string(i++ % 2));
    }
}
BENCHMARK(BM_ColumnSum_EditRead);

// The whole open of the big sheet: taken, graph built, worked out.
void BM_Open_Load(benchmark::State& state) {
    auto document = EmptyDocument();
    for (auto _ : state) {
        state.PauseTiming();
        TSheetTexts texts = BigSheet(*document);
        state.ResumeTiming();
        benchmark::DoNotOptimize(document->Load(texts));
    }
}
BENCHMARK(BM_Open_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

// The graph's part of that open, and its heap bytes per formula.
void BM_Open_GraphBuild(benchmark::State& state) {
    TSheetDocument& document = Big();
    double bytesPerFormula = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        TRecalculation recalculation(document.Sheet(), document.Book(),
                                     [](int, int) { return true; });
        recalculation.TrackAll();
        state.PauseTiming();
        bytesPerFormula = static_cast<double>(mallinfo2().uordblks - before) /
                          static_cast<double>(recalculation.Graph().FormulaCount());
        state.ResumeTiming();
    }
    state.counters["formulas"] = static_cast<double>(document.Graph().FormulaCount());
    state.counters["bytes_per_formula"] = bytesPerFormula;
}
BENCHMARK(BM_Open_GraphBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_F9_NothingOutOfDate(benchmark::State& state) {
    TSheetDocument& document = Big();
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.RecalculateOutOfDate());
    }
    state.counters["out_of_date"] = static_cast<double>(document.OutOfDateCount());
}
BENCHMARK(BM_F9_NothingOutOfDate);

}  // namespace

BENCHMARK_MAIN();
