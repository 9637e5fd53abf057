// How the engine's time grows with its input: Calculate over long arithmetic
// texts (the time per byte must stay flat from 1 MB to 10 MB) and a formula
// that reads a whole column of the window's grid.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "SheetFixture.h"
#include "uniFonksiyon.h"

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

void BM_EvaluateColumnSum(benchmark::State& state) {
    gridcalc_test::Sheet sheet;
    std::string formula = "=A1";
    sheet.Set(1, 1, "1");
    for (int row = 2; row < 1500; ++row) {
        sheet.Set(1, row, std::to_string(row));
        formula += "+A" + std::to_string(row);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(uniFonksiyon::EvaluateFormula(formula, sheet));
    }
}
BENCHMARK(BM_EvaluateColumnSum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
