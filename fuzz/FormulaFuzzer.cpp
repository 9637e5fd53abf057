// Whatever a user types into cells, the engine answers with a result text or
// one of its own errors, and nothing else. The input's first line is a
// formula; the following lines are the texts of A1, B1, C1, A2, B2, C2, ...
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SheetFixture.h"
#include "uniFonksiyon.h"

namespace {

// A fault the engine must never show: abort so the fuzzer keeps the input.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <typename Run>
void Guarded(Run run) {
    try {
        run();
    } catch (const uniFonksiyon::FormulaError&) {
        // The engine's own report of a bad formula: an expected outcome.
    }
}

void CheckNumberReaders(std::string_view text) {
    Guarded([&] { uniFonksiyon::TextToNumber(text); });
    const int length = static_cast<int>(text.size());
    // Positions inside the text, at its ends and outside it.
    for (int start : {-1, 0, 1, length / 2, length, length + 1, length + 2}) {
        Guarded([&] {
            int position = start;
            uniFonksiyon::ReadNumber(text, position);
            Require(position >= start);
        });
        Guarded([&] {
            std::string cut(text);
            uniFonksiyon::CutLastNumber(cut, start);
            Require(cut.size() <= text.size());
        });
    }
    Guarded([&] {
        std::string cut(text);
        uniFonksiyon::CutLastNumber(cut, length);
        Require(text.substr(0, cut.size()) == cut);
    });
    Guarded([&] { uniFonksiyon::SumTerms(text); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string_view formula = input.substr(0, lineEnd);

    static gridcalc_test::Sheet* sheet = new gridcalc_test::Sheet(30, 12);
    const int cellsUsed = 9;
    for (int i = 0; i < cellsUsed; ++i) {
        sheet->Set(1 + i % 3, 1 + i / 3, "");
    }
    size_t from = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
    for (int i = 0; i < cellsUsed && from < input.size(); ++i) {
        const size_t to = std::min(input.find('\n', from), input.size());
        sheet->Set(1 + i % 3, 1 + i / 3, std::string(input.substr(from, to - from)));
        from = to + 1;
    }

    for (char separator : {'.', ','}) {
        Guarded([&] {
            const std::string result = uniFonksiyon::EvaluateFormula(formula, *sheet, separator);
            Require(!result.empty() && result.find(' ') == std::string::npos);
        });
    }
    Guarded([&] {
        const uniFonksiyon::Extended value = uniFonksiyon::Calculate(formula);
        Require(!std::isnan(value) && !std::isinf(value));
        const std::string text = uniFonksiyon::NumberToText(value);
        Require(!text.empty() && text.front() != ' ');
    });
    CheckNumberReaders(formula);
    Guarded([&] { uniFonksiyon::FindColumn(formula, *sheet); });
    Guarded([&] { uniFonksiyon::FindRow(formula, *sheet); });
    uniFonksiyon::NextColumnLabel(formula);
    return 0;
}
