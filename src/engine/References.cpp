// Cell references: a column label and a row number, looked up among the texts
// that the grid's header row and header column show.
#include <string>

#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::IsDigit;

namespace {

bool IsReferenceOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

// The reference as the headers are searched for it: an operator becomes
// "=", and after it the blanks at either end go and letters are capitals.
// A text that does not start with an operator stays as it is.
std::string SearchText(std::string_view reference) {
    if (reference.empty() ||
        (reference.front() != '=' && !IsReferenceOperator(reference.front()))) {
        return std::string(reference);
    }
    std::string_view rest = reference.substr(1);
    const size_t first = rest.find_first_not_of(' ');
    rest = first == std::string_view::npos ? std::string_view{} : rest.substr(first);
    rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
    std::string text = "=";
    for (char c : rest) {
        text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

size_t FirstDigit(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The first of count header texts, searched from index 0, that equals text
// exactly; 0 when none does. The headers are searched as they stand now.
template <typename HeaderText>
int FirstHeaderEqualTo(std::string_view text, int count, HeaderText headerText) {
    for (int index = 0; index < count; ++index) {
        if (headerText(index) == text) {
            return index;
        }
    }
    return 0;
}

}  // namespace

std::string ColumnPart(std::string_view reference) {
    const size_t digit = FirstDigit(reference);
    return digit == std::string_view::npos || digit == 0
               ? std::string()
               : std::string(reference.substr(1, digit - 1));
}

std::string RowPart(std::string_view reference) {
    const size_t digit = FirstDigit(reference);
    return digit == std::string_view::npos ? std::string() : std::string(reference.substr(digit));
}

int FindColumn(std::string_view reference, const CellGrid& grid) {
    std::string text = SearchText(reference);
    if (!text.empty() && text.front() == '=') {
        text = ColumnPart(text);
    }
    return FirstHeaderEqualTo(text, grid.ColCount(),
                              [&](int column) { return grid.Cells(column, 0); });
}

int FindRow(std::string_view reference, const CellGrid& grid) {
    std::string text = SearchText(reference);
    if (!text.empty() && text.front() == '=') {
        text = RowPart(text);
    }
    return FirstHeaderEqualTo(text, grid.RowCount(), [&](int row) { return grid.Cells(0, row); });
}

}  // namespace uniFonksiyon
