// Formula evaluation by text substitution: the formula is cut at its
// operator characters, each piece is replaced by the text of the cell it
// names (or by the number it spells), and the arithmetic text that results
// is calculated.
#include <string>

#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::IsDigit;

namespace {

constexpr std::string_view kOperatorCharacters = "()*+-/=";

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A separator that could be mistaken for something else is no separator.
char UsableSeparator(char separator) {
    const bool clashes = kOperatorCharacters.find(separator) != std::string_view::npos ||
                         IsDigit(separator) || separator == ' ' || separator == 'E' ||
                         separator == 'e' || separator == '\0';
    return clashes ? '.' : separator;
}

// Digits with at most one decimal point: a number written in the formula.
bool IsNumberLiteral(std::string_view text, char separator) {
    int points = 0;
    bool digit = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' || c == separator) {
            ++points;
        } else {
            return false;
        }
    }
    return digit && points <= 1;
}

// Appends text with the regional separator read as the decimal point.
void AppendNumberText(std::string& arithmetic, std::string_view text, char separator) {
    if (separator == '.') {
        arithmetic.append(text);
        return;
    }
    for (char c : text) {
        arithmetic += c == separator ? '.' : c;
    }
}

// What one reference text (an operator character and what follows up to the
// next one) puts into the arithmetic text.
void AppendReference(std::string& arithmetic, std::string_view reference, const CellGrid& grid,
                     char separator) {
    if (reference.front() != '=') {
        arithmetic += reference.front();
    }
    const std::string_view rest = TrimBlanks(reference.substr(1));
    if (rest.empty()) {
        return;
    }
    if (IsNumberLiteral(rest, separator)) {
        AppendNumberText(arithmetic, rest, separator);
        return;
    }
    const int column = FindColumn(reference, grid);
    const int row = FindRow(reference, grid);
    if (column <= 0 || row <= 0) {
        throw EInvalidReference(std::string(rest));
    }
    AppendNumberText(arithmetic, grid.Cells(column, row), separator);
}

}  // namespace

std::string EvaluateFormula(std::string_view formula, const CellGrid& grid, char decimalSeparator) {
    const char separator = UsableSeparator(decimalSeparator);
    std::string arithmetic;
    size_t at = formula.find_first_of(kOperatorCharacters);
    while (at != std::string_view::npos) {
        const size_t next = formula.find_first_of(kOperatorCharacters, at + 1);
        const size_t end = next == std::string_view::npos ? formula.size() : next;
        AppendReference(arithmetic, formula.substr(at, end - at), grid, separator);
        at = next;
    }
    return FormatGeneral(Calculate(arithmetic), separator);
}

}  // namespace uniFonksiyon
