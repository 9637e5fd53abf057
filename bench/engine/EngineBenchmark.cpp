// How the engine's time grows with its input: Calculate over long arithmetic
// texts (the time per byte must stay flat from 1 MB to 10 MB), and formulas
// of 1,499 references along a column and along a row of the window's grid
// against Calculate of the arithmetic text each becomes, measured in the same
// run (budget: 5 times), a sum over the whole sheet against the same
// numbers as one text (budget: 3 times), and SUMIF, SUMIFS, SUMPRODUCT,
// VLOOKUP and XLOOKUP over a full column against SUM of the column (budget:
// 3 times); and what writing each product back with every digit costs
// against the nine decimals it once kept.
#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "NumberChars.h"
#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

// Terms of sums, products and quotients, drawn with a fixed seed so every
// run calculates the same text.
std::string ArithmeticText(size_t bytes) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> number(1, 999);
    std::uniform_int_distribution<int> operation(0, 3);
    const char operators[] = {'+', '-', '*', '/'};
    std::string text = std::to_string(number(random));
    while (text.size() < bytes) {
        text += operators[operation(random)];
        text += std::to_string(number(random));
        if (number(random) % 4 == 0) {
            text += '.';
            text += std::to_string(number(random));
        }
    }
    return text;
}

void BM_Calculate(benchmark::State& state) {
    const std::string text = ArithmeticText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::Calculate(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Calculate)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// What the digits a fold keeps cost: each product or quotient of a formula
// is written back into the work text and read again, now in the 21-digit
// exponent form that reads back to the same extended value, once with nine
// decimals (NumberToText). The same quotients both ways, in one run.
std::vector<uniFonksiyon::Extended> Quotients() {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> number(1, 99999);
    std::vector<uniFonksiyon::Extended> quotients;
    for (int i = 0; i < 4096; ++i) {
        quotients.push_back(static_cast<uniFonksiyon::Extended>(number(random)) / number(random));
    }
    return quotients;
}

void BM_FoldWrittenBack(benchmark::State& state, bool everyDigit) {
    const std::vector<uniFonksiyon::Extended> quotients = Quotients();
    for (auto _ : state) {
        for (const uniFonksiyon::Extended quotient : quotients) {
            const std::string text = everyDigit ? uniFonksiyon::detail::FoldResultText(quotient)
                                                : uniFonksiyon::NumberToText(quotient);
            benchmark::DoNotOptimize(uniFonksiyon::TextToNumber(text));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * quotients.size()));
}
BENCHMARK_CAPTURE(BM_FoldWrittenBack, every_digit, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FoldWrittenBack, nine_decimals_before, false)->Unit(benchmark::kMicrosecond);

// A formula of 1,000 products and quotients of cells, as a sheet holds them
// (=A1/7*B1/3*...), worked out whole.
void BM_FormulaOfProducts(benchmark::State& state) {
    gridcalc_test::Sheet sheet;
    std::string formula = "=1";
    for (int row = 1; row <= 500; ++row) {
        sheet.Set(1, row, std::to_string(row) + ".25");
        formula += "*A" + std::to_string(row) + "/" + std::to_string(row + 1);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, sheet));
    }
}
BENCHMARK(BM_FormulaOfProducts)->Unit(benchmark::kMicrosecond);

enum Shape { kAlongAColumn, kAlongARow };
enum Headers { kRevised, kUnrevised };

// A full column A1..A1499 or row A1..BEQ1 of numbers with two decimals, the
// formula that adds them all, and the arithmetic text it becomes.
struct References {
    gridcalc_test::Sheet sheet;
    std::string formula = "=";
    std::string arithmetic;

    explicit References(Shape shape) {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> cents(0, 99999);
        std::string label = "A";
        for (int i = 1; i < 1500; ++i) {
            const int value = cents(random);
            const std::string text =
                std::to_string(value / 100) + "." + std::to_string(100 + value % 100).substr(1);
            const std::string joint = i > 1 ? "+" : "";
            if (shape == kAlongAColumn) {
                sheet.Set(1, i, text);
                formula += joint + "A" + std::to_string(i);
            } else {
                sheet.Set(i, 1, text);
                formula += joint + label + "1";
                label = uniFonksiyon::NextColumnLabel(label);
            }
            arithmetic += joint + text;
        }
    }
};

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor seconds per call of run, over enough calls to fill a fifth of a
// second; processor time, because the machine is shared.
template <typename Run>
double SecondsPerCall(Run run) {
    long calls = 0;
    const double start = ThreadSeconds();
    double spent = 0;
    do {
        run();
        ++calls;
        spent = ThreadSeconds() - start;
    } while (spent < 0.2);
    return spent / static_cast<double>(calls);
}

void BM_FormulaOfReferences(benchmark::State& state) {
    const References references(static_cast<Shape>(state.range(0)));
    const gridcalc_test::Unrevised unrevised(references.sheet);
    const uniFonksiyon::CellGrid& grid =
        state.range(1) == kRevised ? static_cast<const uniFonksiyon::CellGrid&>(references.sheet)
                                   : unrevised;
    if (uniFonksiyon::EvaluateFormula(references.formula, grid) !=
        uniFonksiyon::FormatGeneral(uniFonksiyon::Calculate(references.arithmetic))) {
        state.SkipWithError("the formula and its arithmetic text disagree");
        return;
    }
    const double arithmetic = SecondsPerCall(
        [&] { benchmark::DoNotOptimize(uniFonksiyon::Calculate(references.arithmetic)); });
    const double formula = SecondsPerCall(
        [&] { benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(references.formula, grid)); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(references.formula, grid));
    }
    state.counters["arithmetic_us"] = arithmetic * 1e6;
    state.counters["times_arithmetic"] = formula / arithmetic;
}
BENCHMARK(BM_FormulaOfReferences)
    ->ArgNames({"along_row", "unrevised"})
    ->Args({kAlongAColumn, kRevised})
    ->Args({kAlongARow, kRevised})
    ->Args({kAlongAColumn, kUnrevised})
    ->Args({kAlongARow, kUnrevised})
    ->Unit(benchmark::kMicrosecond);

// A full sheet of the window's size held densely, as a grid holds it: every
// cell a number with two decimals, drawn with a fixed seed.
class FullSheet : public uniFonksiyon::CellGrid {
public:
    static constexpr int kSize = 1500;

    FullSheet() : m_cells(static_cast<size_t>(kSize) * kSize) {
        std::string label = "A";
        for (int i = 1; i < kSize; ++i) {
            At(i, 0) = label;
            At(0, i) = std::to_string(i);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> cents(0, 99999);
        for (int column = 1; column < kSize; ++column) {
            for (int row = 1; row < kSize; ++row) {
                const int value = cents(random);
                At(column, row) =
                    std::to_string(value / 100) + "." + std::to_string(100 + value % 100).substr(1);
            }
        }
    }
    int ColCount() const override { return kSize; }
    int RowCount() const override { return kSize; }
    std::string_view Cells(int column, int row) const override {
        return m_cells[static_cast<size_t>(column) * kSize + row];
    }
    std::uint64_t HeaderRevision() const override { return m_revision; }

private:
    std::string& At(int column, int row) {
        return m_cells[static_cast<size_t>(column) * kSize + row];
    }
    std::vector<std::string> m_cells;
    std::uint64_t m_revision = uniFonksiyon::NewHeaderRevision();
};

// =SUM(A1:BEQ1499) over the full sheet against Calculate of the same numbers
// joined by "+" as one text, measured in the same run (budget: 3 times).
void BM_SumOfTheFullSheet(benchmark::State& state) {
    const FullSheet sheet;
    std::string arithmetic;
    arithmetic.reserve(16 << 20);
    for (int column = 1; column < FullSheet::kSize; ++column) {
        for (int row = 1; row < FullSheet::kSize; ++row) {
            if (!arithmetic.empty()) {
                arithmetic += '+';
            }
            arithmetic += sheet.Cells(column, row);
        }
    }
    const std::string formula = "=SUM(A1:BEQ1499)";
    if (uniFonksiyon::EvaluateFormula(formula, sheet) !=
        uniFonksiyon::FormatGeneral(uniFonksiyon::Calculate(arithmetic))) {
        state.SkipWithError("the call and the arithmetic text disagree");
        return;
    }
    const double text =
        SecondsPerCall([&] { benchmark::DoNotOptimize(uniFonksiyon::Calculate(arithmetic)); });
    const double call = SecondsPerCall(
        [&] { benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, sheet)); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, sheet));
    }
    state.counters["arithmetic_ms"] = text * 1e3;
    state.counters["times_arithmetic"] = call / text;
}
BENCHMARK(BM_SumOfTheFullSheet)->Unit(benchmark::kMillisecond);

// Columns A and B of 1,499 rows: whole numbers from 0 to 9 in A, numbers
// with two decimals in B, drawn with a fixed seed; the last row's key in A
// is 10, found only there.
struct KeyedColumns {
    gridcalc_test::Sheet sheet;
    KeyedColumns() {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> key(0, 9);
        std::uniform_int_distribution<int> cents(0, 99999);
        for (int row = 1; row < 1500; ++row) {
            const int value = cents(random);
            sheet.Set(1, row, std::to_string(row == 1499 ? 10 : key(random)));
            sheet.Set(
                2, row,
                std::to_string(value / 100) + "." + std::to_string(100 + value % 100).substr(1));
        }
    }
};

// A formula over the full column against =SUM(B1:B1499), the same cells
// read as numbers, measured in the same run (budget: 3 times).
void BM_ColumnFormulaAgainstSum(benchmark::State& state, const char* formula) {
    const KeyedColumns columns;
    const std::string sum = "=SUM(B1:B1499)";
    try {
        uniFonksiyon::EvaluateFormula(formula, columns.sheet);
    } catch (const uniFonksiyon::FormulaError& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double budget = SecondsPerCall(
        [&] { benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(sum, columns.sheet)); });
    const double spent = SecondsPerCall(
        [&] { benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, columns.sheet)); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, columns.sheet));
    }
    state.counters["sum_us"] = budget * 1e6;
    state.counters["times_sum"] = spent / budget;
}
BENCHMARK_CAPTURE(BM_ColumnFormulaAgainstSum, sumif, "=SUMIF(A1:A1499;\">5\";B1:B1499)")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColumnFormulaAgainstSum, sumifs, "=SUMIFS(B1:B1499;A1:A1499;\">5\")")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColumnFormulaAgainstSum, sumproduct, "=SUMPRODUCT(A1:A1499;B1:B1499)")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColumnFormulaAgainstSum, xlookup, "=XLOOKUP(10;A1:A1499;B1:B1499)")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColumnFormulaAgainstSum, vlookup_exact, "=VLOOKUP(10;A1:B1499;2;0)")
    ->Unit(benchmark::kMicrosecond);

// A column of 1,499 formulas, each calling function on its row's cell of C
// (probabilities from 0.0003 to 0.9997), against the same column of
// =SUM(C1), ..., the same count of cells summed, in the same run (budget:
// 3 times).
void BM_ColumnOfCallsAgainstSum(benchmark::State& state, const char* function) {
    gridcalc_test::Sheet sheet;
    std::vector<std::string> calls;
    std::vector<std::string> sums;
    for (int row = 1; row < 1500; ++row) {
        sheet.Set(3, row, uniFonksiyon::FormatGeneral((row - 0.5L) / 1499));
        calls.push_back("=" + std::string(function) + "(C" + std::to_string(row) + ")");
        sums.push_back("=SUM(C" + std::to_string(row) + ")");
    }
    const auto column = [&](const std::vector<std::string>& formulas) {
        for (const std::string& formula : formulas) {
            benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, sheet));
        }
    };
    try {
        column(calls);
    } catch (const uniFonksiyon::FormulaError& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double budget = SecondsPerCall([&] { column(sums); });
    const double spent = SecondsPerCall([&] { column(calls); });
    for (auto _ : state) {
        column(calls);
    }
    state.counters["sum_us"] = budget * 1e6;
    state.counters["times_sum"] = spent / budget;
}
BENCHMARK_CAPTURE(BM_ColumnOfCallsAgainstSum, norm_s_inv, "NORM.S.INV")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
