// Whatever a user types into cells, the engine answers with a result text or
// one of its own errors, and nothing else. The input's first line is a
// formula; the following lines are the texts of A1, B1, C1, A2, B2, C2, ...
// up to C3, and a tenth line is the header of the second column; an eleventh
// is the formula C3 holds (for SUBTOTAL). Formulas may compare, join texts,
// hold text literals and call functions over ranges; their references are
// listed and shifted too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"
#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

bool IsMarker(std::string_view text) {
    return text == "#DIV/0!" || text == "#NUM!" || text == "#REF!" || text == "#VALUE!" ||
           text == "#NAME?" || text == "#N/A";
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

// Whether a formula may read the place of its own cell: it holds a range (or
// a whole line), which stands for the cell on its row or column where one
// value stands, or calls a function that names or reaches places.
bool ReadsItsPlace(std::string_view formula) {
    std::string upper(formula);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (upper.find(':') != std::string::npos) {
        return true;
    }
    for (const char* call : {"ROW", "COLUMN", "CELL", "INDIRECT", "OFFSET", "SHEET"}) {
        if (upper.find(call) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The text literals of a formula: every '"' starts one (it is an operator
// character), which runs to its closing quote, a doubled quote inside.
std::vector<std::string_view> Literals(std::string_view formula) {
    std::vector<std::string_view> literals;
    for (size_t at = formula.find('"'); at != std::string_view::npos;) {
        size_t end = at + 1;
        while (end < formula.size() &&
               (formula[end] != '"' || (end + 1 < formula.size() && formula[end + 1] == '"'))) {
            end += formula[end] == '"' ? 2 : 1;
        }
        literals.push_back(formula.substr(at, std::min(end + 1, formula.size()) - at));
        at = end + 1 < formula.size() ? formula.find('"', end + 1) : std::string_view::npos;
    }
    return literals;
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
    sheet->SetFormula("C3", "");
    size_t from = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
    bool blankInCells = false;
    for (int i = 0; i <= cellsUsed + 1 && from < input.size(); ++i) {
        const size_t to = std::min(input.find('\n', from), input.size());
        const std::string line(input.substr(from, to - from));
        if (i < cellsUsed) {
            sheet->Set(1 + i % 3, 1 + i / 3, line);
            blankInCells = blankInCells || line.find(' ') != std::string::npos;
        } else if (i == cellsUsed) {
            sheet->Set(2, 0, line);
        } else {
            sheet->SetFormula("C3", line);
        }
        from = to + 1;
    }
    const gridcalc_test::Unrevised unrevised(*sheet);

    // Only a text literal or a cell's text brings a blank into a result.
    const bool mayShowBlanks = blankInCells || formula.find('"') != std::string_view::npos;
    const bool isVolatile = uniFonksiyon::IsVolatileFormula(formula);
    for (char separator : {'.', ','}) {
        Guarded([&] {
            const std::string result = uniFonksiyon::EvaluateFormula(formula, *sheet, separator);
            Require(mayShowBlanks || result.find(' ') == std::string::npos);
        });
        const std::string outcome = Outcome(formula, *sheet, separator);
        if (isVolatile) {
            continue;
        }
        // Worked out again, a formula that draws no random numbers gives the
        // same, on a grid that tells its header revision or not.
        Require(Outcome(formula, *sheet, separator) == outcome);
        Require(Outcome(formula, unrevised, separator) == outcome);
        // Its own cell may only make a formula fail, unless the formula reads
        // its own place: a range where one value stands takes the cell on
        // the formula's row or column, and ROW() and the like name it.
        if (!ReadsItsPlace(formula)) {
            const std::string inB2 = Outcome(formula, *sheet, separator, {2, 2});
            Require(inB2 == outcome || IsMarker(inB2));
        }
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
        // A text literal is never shifted, whatever it looks like.
        Require(Literals(once) == Literals(formula));
        Require(uniFonksiyon::ShiftFormula(once, step, step, *sheet) ==
                uniFonksiyon::ShiftFormula(formula, 2 * step, 2 * step, *sheet));
    }
    Require(uniFonksiyon::ShiftFormula(formula, 0, 0, *sheet) == formula);
    uniFonksiyon::NextColumnLabel(formula);
    return 0;
}
