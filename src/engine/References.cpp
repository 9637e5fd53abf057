// Cell references: a column label and a row number, looked up among the texts
// that the grid's header row and header column show, through the header
// index, which finds the first header equal to a text as a scan from index 0
// would.
#include <algorithm>
#include <string>

#include "HeaderIndex.h"
#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::IsDigit;

namespace {

bool IsReferenceOperator(char c) {
    return std::string_view("+-*/^%():;,").find(c) != std::string_view::npos;
}

size_t FirstDigit(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            return i;
        }
    }
    return std::string_view::npos;
}

// reference = ["$"] letters ["$"] digits
// The word after an operator as the headers are searched for it: "=", then
// the word without the blanks at either end and its "$" anchors, in capitals.
std::string SearchText(std::string_view word) {
    std::string_view rest = detail::TrimBlanks(word);
    if (!rest.empty() && rest.front() == '$') {
        rest.remove_prefix(1);
    }
    const size_t digit = FirstDigit(rest);
    std::string text = "=";
    text.reserve(rest.size() + 1);
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '$' && i + 1 == digit && i > 0) {
            continue;
        }
        text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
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
    detail::HeaderLookup headers(grid);
    return detail::ResolveReference(reference, headers).column;
}

int FindRow(std::string_view reference, const CellGrid& grid) {
    detail::HeaderLookup headers(grid);
    return detail::ResolveReference(reference, headers).row;
}

namespace detail {

CellRef ResolveReference(std::string_view reference, HeaderLookup& headers) {
    // A text that does not start with an operator is searched as it stands.
    if (reference.empty() ||
        (reference.front() != '=' && !IsReferenceOperator(reference.front()))) {
        const std::string text(reference);
        return {headers.Column(text), headers.Row(text)};
    }
    return ResolveWord(reference.substr(1), headers);
}

CellRef ResolveWord(std::string_view word, HeaderLookup& headers) {
    const std::string text = SearchText(word);
    return {headers.Column(ColumnPart(text)), headers.Row(RowPart(text))};
}

namespace {

enum class Line { Cell, Column, Row };

// Whether a range's end is a whole column's label or a whole row's number.
Line LineOf(std::string_view word) {
    std::string_view rest = detail::TrimBlanks(word);
    if (!rest.empty() && rest.front() == '$') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return Line::Cell;
    }
    const bool digits = rest.find_first_not_of("0123456789") == std::string_view::npos;
    const bool letters =
        rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
        std::string_view::npos;
    return digits ? Line::Row : letters ? Line::Column : Line::Cell;
}

}  // namespace

CellBlock ResolveRange(std::string_view first, std::string_view second, HeaderLookup& headers) {
    const Line line = LineOf(first);
    if (line != Line::Cell && LineOf(second) == line) {
        const int last =
            line == Line::Column ? headers.Grid().RowCount() - 1 : headers.Grid().ColCount() - 1;
        const auto end = [&](std::string_view word) {
            const std::string text = SearchText(word);
            return line == Line::Column ? headers.Column(text.substr(1))
                                        : headers.Row(text.substr(1));
        };
        const int from = end(first);
        const int to = end(second);
        if (from <= 0 || to <= 0 || last < 1) {
            return {0, 0, 0, 0};
        }
        return line == Line::Column ? CellBlock{std::min(from, to), 1, std::max(from, to), last}
                                    : CellBlock{1, std::min(from, to), last, std::max(from, to)};
    }
    const CellRef a = ResolveWord(first, headers);
    const CellRef b = ResolveWord(second, headers);
    if (a.column <= 0 || a.row <= 0 || b.column <= 0 || b.row <= 0) {
        return {0, 0, 0, 0};
    }
    return {std::min(a.column, b.column), std::min(a.row, b.row), std::max(a.column, b.column),
            std::max(a.row, b.row)};
}

}  // namespace detail

}  // namespace uniFonksiyon
