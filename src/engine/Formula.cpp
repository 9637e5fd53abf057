// Formula evaluation by text substitution: the formula is cut at its
// operator characters, each piece is replaced by the text of the cell it
// names (or by the number it spells), and the arithmetic text that results
// is calculated.
#include <string>
#include <unordered_set>
#include <vector>

#include "HeaderIndex.h"
#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::IsDigit;
using detail::IsExponentMark;
using detail::IsSign;

namespace {

constexpr std::string_view kOperatorCharacters = "()*+-/=";

// A separator that could be mistaken for something else is no separator.
char UsableSeparator(char separator) {
    const bool clashes = kOperatorCharacters.find(separator) != std::string_view::npos ||
                         IsDigit(separator) || separator == ' ' || IsExponentMark(separator) ||
                         separator == '\0';
    return clashes ? '.' : separator;
}

struct CellRefHash {
    size_t operator()(const CellRef& cell) const {
        return std::hash<long long>{}((static_cast<long long>(cell.column) << 32) ^ cell.row);
    }
};

bool IsPoint(char c, char separator) {
    return c == '.' || c == separator;
}

// The length of the mantissa that text starts with (digits with at most one
// decimal point, at least one digit); 0 when it starts with none.
size_t MantissaLength(std::string_view text, char separator) {
    size_t length = 0;
    int points = 0;
    bool digit = false;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (IsDigit(c)) {
            digit = true;
        } else if (IsPoint(c, separator) && points == 0) {
            ++points;
        } else {
            break;
        }
    }
    return digit ? length : 0;
}

// literal = mantissa [ ("E" / "e") [sign] digits ]
// A number written in the formula; a reference begins with a letter, so E3
// stays a reference.
bool IsNumberLiteral(std::string_view text, char separator) {
    const size_t mantissa = MantissaLength(text, separator);
    if (mantissa == 0 || mantissa == text.size()) {
        return mantissa != 0;
    }
    size_t at = mantissa;
    if (!IsExponentMark(text[at++])) {
        return false;
    }
    if (at < text.size() && IsSign(text[at])) {
        ++at;
    }
    const size_t digitsFrom = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at == text.size() && at > digitsFrom;
}

// Where the piece that starts at the operator character at ends: at the next
// operator character, unless that is the sign of a literal's exponent
// (1E-3), which the piece keeps.
size_t PieceEnd(std::string_view formula, size_t at, char separator) {
    const size_t next = formula.find_first_of(kOperatorCharacters, at + 1);
    if (next == std::string_view::npos || !IsSign(formula[next]) || next + 1 >= formula.size() ||
        !IsDigit(formula[next + 1])) {
        return next == std::string_view::npos ? formula.size() : next;
    }
    // The mantissa and its E stand directly before the sign.
    const std::string_view before = formula.substr(at + 1, next - at - 1);
    const size_t from = before.find_first_not_of(' ');
    if (from == std::string_view::npos || !IsExponentMark(before.back()) ||
        MantissaLength(before.substr(from), separator) != before.size() - from - 1) {
        return next;
    }
    const size_t after = formula.find_first_of(kOperatorCharacters, next + 1);
    return after == std::string_view::npos ? formula.size() : after;
}

// Appends text with the regional separator read as the decimal point. Where
// the separator is no point, a number run holding both (1.234,5) is no
// number rather than two.
void AppendNumberText(std::string& arithmetic, std::string_view text, char separator) {
    if (separator == '.') {
        arithmetic.append(text);
        return;
    }
    size_t runFrom = 0;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsPoint(c, separator)) {
            if (++points > 1) {
                size_t runTo = i;
                while (runTo < text.size() &&
                       (detail::IsNumberChar(text[runTo]) || text[runTo] == separator)) {
                    ++runTo;
                }
                throw ENotANumber(
                    std::string(detail::TrimBlanks(text.substr(runFrom, runTo - runFrom))));
            }
        } else if (!detail::IsNumberChar(c)) {
            runFrom = i + 1;
            points = 0;
        }
        arithmetic += c == separator ? '.' : c;
    }
}

// What one piece (an operator character and what follows up to the next
// one) puts into the arithmetic text.
void AppendPiece(std::string& arithmetic, std::string_view piece, detail::HeaderLookup& headers,
                 char separator, CellRef self) {
    if (piece.front() != '=') {
        arithmetic += piece.front();
    }
    const std::string_view rest = detail::TrimBlanks(piece.substr(1));
    if (rest.empty()) {
        return;
    }
    if (IsNumberLiteral(rest, separator)) {
        AppendNumberText(arithmetic, rest, separator);
        return;
    }
    const CellRef cell = detail::ResolveReference(piece, headers);
    if (cell.column <= 0 || cell.row <= 0) {
        throw EInvalidReference(std::string(rest));
    }
    const CellGrid& grid = headers.Grid();
    if (cell == self) {
        throw ECircularReference(detail::CellName(grid, cell));
    }
    const std::string_view text = grid.Cells(cell.column, cell.row);
    if (text.empty()) {
        arithmetic += '0';
        return;
    }
    if (const char* meaning = MarkerMeaning(text)) {
        throw ECellShowsError(detail::CellName(grid, cell), std::string(text), meaning);
    }
    AppendNumberText(arithmetic, text, separator);
}

// Calls visit(piece) for each piece of the formula: an operator character
// and what follows up to the next one. Text before the first is no piece.
template <typename Visit>
void ForEachPiece(std::string_view formula, char separator, Visit visit) {
    size_t at = formula.find_first_of(kOperatorCharacters);
    while (at != std::string_view::npos) {
        const size_t end = PieceEnd(formula, at, separator);
        visit(formula.substr(at, end - at));
        at = end < formula.size() ? end : std::string_view::npos;
    }
}

}  // namespace

std::string EvaluateFormula(std::string_view formula, const CellGrid& grid, char decimalSeparator,
                            CellRef cell) {
    const char separator = UsableSeparator(decimalSeparator);
    detail::HeaderLookup headers(grid);
    std::string arithmetic;
    ForEachPiece(formula, separator, [&](std::string_view piece) {
        AppendPiece(arithmetic, piece, headers, separator, cell);
    });
    return FormatGeneral(Calculate(arithmetic), separator);
}

std::vector<CellRef> FormulaReferences(std::string_view formula, const CellGrid& grid,
                                       char decimalSeparator) {
    const char separator = UsableSeparator(decimalSeparator);
    detail::HeaderLookup headers(grid);
    std::vector<CellRef> cells;
    std::unordered_set<CellRef, CellRefHash> seen;
    ForEachPiece(formula, separator, [&](std::string_view piece) {
        const std::string_view rest = detail::TrimBlanks(piece.substr(1));
        if (rest.empty() || IsNumberLiteral(rest, separator)) {
            return;
        }
        const CellRef cell = detail::ResolveReference(piece, headers);
        if (cell.column > 0 && cell.row > 0 && seen.insert(cell).second) {
            cells.push_back(cell);
        }
    });
    return cells;
}

}  // namespace uniFonksiyon
