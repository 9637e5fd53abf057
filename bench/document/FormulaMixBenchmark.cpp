// The workbook of mixed formulas (FormulaMix.h) beside floors of as many
// =$A2+1 formulas, in the same run:
// - the open: the texts taken, the graph built and every formula worked out;
// - Recalculate All;
// - an edit of a lookup price that 52,430 formulas read, directly or through
//   others, automatic on, against an edit of A1 read by as many =$A$1+1;
// - an edit no formula reads, automatic on, against writing the text into
//   the sheet alone;
// - an edit at the root of a chain of 100,000 formulas, each reading the one
//   before (down column B, then column C), against an edit of A1 read by
//   100,000 =$A$1+1.
//
// Usage: bench_formula_mix [Google Benchmark flags]
//   FORMULA_MIX_ROWS=n   data rows (1,498 by default: 100,366 formulas)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FormulaMix.h"
#include "document/SheetDocument.h"
#include "engine/uniFonksiyon.h"
#include "sheet/CellKey.h"
#include "sheet/TextBlock.h"

namespace {

int DataRows() {
    const char* rows = std::getenv("FORMULA_MIX_ROWS");
    return rows != nullptr && std::atoi(rows) > 0 ? std::atoi(rows) : 1498;
}

enum class TKind { Mix, Floor, OneCellFloor };

// A document of the workbook's size with its headers (A, B... and 1, 2...),
// by which references find their cells.
std::unique_ptr<TSheetDocument> EmptyDocument() {
    const int rows = DataRows() + 3;
    auto document = std::make_unique<TSheetDocument>(formula_mix::kColumns, rows);
    TSheetTexts texts = document->EmptySheet();
    for (int col = 1; col < formula_mix::kColumns; ++col) {
        texts.SetStoredAndShown(col, 0, formula_mix::Label(col));
    }
    for (int row = 1; row < rows; ++row) {
        texts.SetStoredAndShown(0, row, std::to_string(row));
    }
    document->Load(texts);
    return document;
}

TSheetTexts Texts(const TSheetDocument& document, TKind kind) {
    TSheetTexts texts = document.EmptySheet();
    const auto put = [&](int col, int row, const std::string& text) {
        texts.SetStoredAndShown(col, row, text);
    };
    if (kind == TKind::Mix) {
        formula_mix::Generate(DataRows(), put);
    } else {
        formula_mix::GenerateFloor(
            DataRows(),
            kind == TKind::Floor ? formula_mix::kFormulaColumns : formula_mix::kPriceReaders,
            kind == TKind::OneCellFloor, put);
    }
    return texts;
}

std::unique_ptr<TSheetDocument> Opened(TKind kind) {
    auto document = EmptyDocument();
    TSheetTexts texts = Texts(*document, kind);
    document->Load(texts);
    document->SetAutoRecalc(true);
    return document;
}

TSheetDocument& Document(TKind kind) {
    static std::unique_ptr<TSheetDocument> documents[3];
    auto& document = documents[static_cast<int>(kind)];
    if (!document) {
        document = Opened(kind);
    }
    return *document;
}

void Edit(TSheetDocument& document, int col, int row, const std::string& text) {
    TTextBlock block(1, 1);
    block.Push(text);
    benchmark::DoNotOptimize(document.Change(block, col, row, "Edit"));
}

void Open(benchmark::State& state, TKind kind) {
    auto document = EmptyDocument();
    std::size_t failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TSheetTexts texts = Texts(*document, kind);
        state.ResumeTiming();
        failed = document->Load(texts).Count;
    }
    state.counters["formulas"] = static_cast<double>(document->Graph().FormulaCount());
    // Every formula of both sheets works out: a failure would time an error.
    state.counters["failed"] = static_cast<double>(failed);
}

void BM_Open_Floor(benchmark::State& state) {
    Open(state, TKind::Floor);
}
void BM_Open_Mix(benchmark::State& state) {
    Open(state, TKind::Mix);
}
BENCHMARK(BM_Open_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open_Mix)->Unit(benchmark::kMillisecond)->Iterations(3);

void RecalculateAll(benchmark::State& state, TKind kind) {
    TSheetDocument& document = Document(kind);
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.RecalculateAll());
    }
    state.counters["formulas"] = static_cast<double>(document.Graph().FormulaCount());
}

void BM_RecalculateAll_Floor(benchmark::State& state) {
    RecalculateAll(state, TKind::Floor);
}
void BM_RecalculateAll_Mix(benchmark::State& state) {
    RecalculateAll(state, TKind::Mix);
}
BENCHMARK(BM_RecalculateAll_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecalculateAll_Mix)->Unit(benchmark::kMillisecond)->Iterations(3);

// An edit that changes the value read, alternating between two texts.
void EditRead(benchmark::State& state, TKind kind, int col, int row, const char* a, const char* b) {
    TSheetDocument& document = Document(kind);
    int i = 0;
    for (auto _ : state) {
        Edit(document, col, row, i++ % 2 == 0 ? a : b);
    }
    state.counters["dependents"] =
        static_cast<double>(document.Graph().Plan({CellKey(col, row)}).Order.size());
}

void BM_EditPrice_Floor(benchmark::State& state) {
    EditRead(state, TKind::OneCellFloor, 1, 1, "2", "1");
}
void BM_EditPrice_Mix(benchmark::State& state) {
    EditRead(state, TKind::Mix, formula_mix::kPriceCol, formula_mix::kPriceRow, "999.5", "12.5");
}
BENCHMARK(BM_EditPrice_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditPrice_Mix)->Unit(benchmark::kMillisecond)->Iterations(5);

// Floor: the text written into the sheet, nothing else.
void BM_EditUnread_Floor(benchmark::State& state) {
    TSheetDocument& document = Document(TKind::Mix);
    int i = 0;
    for (auto _ : state) {
        document.Sheet().SetStoredAndShown(formula_mix::kUnreadCol, formula_mix::kUnreadRow,
                                           std::to_string(i++ % 2));
    }
}
void BM_EditUnread_Mix(benchmark::State& state) {
    TSheetDocument& document = Document(TKind::Mix);
    int i = 0;
    for (auto _ : state) {
        Edit(document, formula_mix::kUnreadCol, formula_mix::kUnreadRow, std::to_string(i++ % 2));
    }
}
BENCHMARK(BM_EditUnread_Floor);
BENCHMARK(BM_EditUnread_Mix)->Unit(benchmark::kMicrosecond);

// Two columns of 50,000 formulas: a chain, or each reading A1.
std::unique_ptr<TSheetDocument> ChainDocument(bool chain) {
    constexpr int kHalf = 50000;
    auto document = std::make_unique<TSheetDocument>(4, kHalf + 1);
    TSheetTexts texts = document->EmptySheet();
    for (int col = 1; col <= 3; ++col) {
        texts.SetStoredAndShown(col, 0, formula_mix::Label(col));
    }
    for (int row = 1; row <= kHalf; ++row) {
        texts.SetStoredAndShown(0, row, std::to_string(row));
    }
    texts.SetStoredAndShown(1, 1, "1");
    for (int col = 2; col <= 3; ++col) {
        for (int row = 1; row <= kHalf; ++row) {
            const std::string before = row > 1 ? formula_mix::Label(col) + std::to_string(row - 1)
                                       : col == 2 ? "A1"
                                                  : "B" + std::to_string(kHalf);
            texts.SetStoredAndShown(col, row, chain ? "=" + before + "+1" : "=$A$1+1");
        }
    }
    document->Load(texts);
    document->SetAutoRecalc(true);
    return document;
}

void EditChainRoot(benchmark::State& state, bool chain) {
    auto document = ChainDocument(chain);
    int i = 0;
    for (auto _ : state) {
        Edit(*document, 1, 1, i++ % 2 == 0 ? "2" : "1");
    }
    state.counters["dependents"] =
        static_cast<double>(document->Graph().Plan({CellKey(1, 1)}).Order.size() - 1);
}

void BM_Chain100k_Floor(benchmark::State& state) {
    EditChainRoot(state, false);
}
void BM_Chain100k_EditRoot(benchmark::State& state) {
    EditChainRoot(state, true);
}
BENCHMARK(BM_Chain100k_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Chain100k_EditRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
