// Whatever a user types into cells, the engine answers with a result text or
// one of its own errors, and nothing else. The input's first line is a
// formula; the following lines are the texts of A1, B1, C1, A2, B2, C2, ...
// up to C3, and a tenth line is the header of the second column. Formulas may
// call functions over ranges; their references are listed and shifted too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

// A fault the engine must never show: abort so the fuzzer keeps the input.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsMarker(std::string_view text) {
    return text == "#DIV/0!" || text == "#NUM!" || text == "#REF!" || text == "#VALUE!" ||
           text == "#NAME?";
}

// Runs run; the engine's own report of a bad formula is an expected outcome,
// and it names one of the markers and says something.
template <typename Run>
void Guarded(Run run) {
    try {
        run();
    } catch (const uniFonksiyon::FormulaError& error) {
        Require(IsMarker(error.Marker()) && error.what()[0] != '\0');
    }
}

// The result text of a formula, or the marker of its error.
std::string Outcome(std::string_view formula, const uniFonksiyon::CellGrid& grid, char separator,
                    uniFonksiyon::CellRef cell = {}) {
    try {
        return uniFonksiyon::EvaluateFormula(formula, grid, separator, cell);
    } catch (const uniFonksiyon::FormulaError& error) {
        return error.Marker();
    }
}

bool EndsInOperator(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last != std::string_view::npos &&
           std::string_view("+-*/^").find(text[last]) != std::string_view::npos;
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
    sheet->Set(2, 0, "B");
    size_t from = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
    for (int i = 0; i <= cellsUsed && from < input.size(); ++i) {
        const size_t to = std::min(input.find('\n', from), input.size());
        const std::string line(input.substr(from, to - from));
        if (i < cellsUsed) {
            sheet->Set(1 + i % 3, 1 + i / 3, line);
        } else {
            sheet->Set(2, 0, line);
        }
        from = to + 1;
    }
    const gridcalc_test::Unrevised unrevised(*sheet);

    for (char separator : {'.', ','}) {
        Guarded([&] {
            const std::string result = uniFonksiyon::EvaluateFormula(formula, *sheet, separator);
            Require(!result.empty() && result.find(' ') == std::string::npos);
        });
        const std::string outcome = Outcome(formula, *sheet, separator);
        Require(Outcome(formula, unrevised, separator) == outcome);
        // Its own cell may only make a formula fail.
        const std::string inB2 = Outcome(formula, *sheet, separator, {2, 2});
        Require(inB2 == outcome || IsMarker(inB2));
    }
    Guarded([&] {
        const uniFonksiyon::Extended value = uniFonksiyon::Calculate(formula);
        Require(!std::isnan(value) && !std::isinf(value));
        Require(!EndsInOperator(formula));
        const std::string text = uniFonksiyon::NumberToText(value);
        Require(!text.empty() && text.front() != ' ');
    });
    CheckNumberReaders(formula);
    Guarded([&] {
        const int column = uniFonksiyon::FindColumn(formula, *sheet);
        Require(column == uniFonksiyon::FindColumn(formula, unrevised));
    });
    Guarded([&] {
        const int row = uniFonksiyon::FindRow(formula, *sheet);
        Require(row == uniFonksiyon::FindRow(formula, unrevised));
    });
    // The cells a formula reads lie on the grid; where every header is
    // unique, shifting twice by one is shifting once by two.
    for (const auto& cell : uniFonksiyon::FormulaReferences(formula, *sheet)) {
        Require(cell.column >= 1 && cell.column < sheet->ColCount() && cell.row >= 1 &&
                cell.row < sheet->RowCount());
    }
    for (int step : {1, -1}) {
        if (sheet->Cells(2, 0) != "B") {
            break;
        }
        const std::string once = uniFonksiyon::ShiftFormula(formula, step, step, *sheet);
        Require(uniFonksiyon::ShiftFormula(once, step, step, *sheet) ==
                uniFonksiyon::ShiftFormula(formula, 2 * step, 2 * step, *sheet));
    }
    Require(uniFonksiyon::ShiftFormula(formula, 0, 0, *sheet) == formula);
    uniFonksiyon::NextColumnLabel(formula);
    return 0;
}
