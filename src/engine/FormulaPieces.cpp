// Cutting a formula into pieces, and the forms of the words between them.
#include "FormulaPieces.h"

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

constexpr std::string_view kOperatorCharacters = "()*+-/=^%:;";

bool IsPoint(char c, char separator) {
    return c == '.' || c == separator;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

// Where the piece that starts at the operator character at ends: at the next
// operator character, unless that is the sign of a literal's exponent.
size_t PieceEnd(std::string_view formula, size_t at, std::string_view operators, char separator) {
    const size_t next = formula.find_first_of(operators, at + 1);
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
    const size_t after = formula.find_first_of(operators, next + 1);
    return after == std::string_view::npos ? formula.size() : after;
}

}  // namespace

char UsableSeparator(char separator) {
    const bool clashes = kOperatorCharacters.find(separator) != std::string_view::npos ||
                         IsDigit(separator) || separator == ' ' || IsExponentMark(separator) ||
                         separator == '\0' || separator == '$' || IsLetter(separator);
    return clashes ? '.' : separator;
}

std::vector<std::string_view> CutFormula(std::string_view formula, char separator) {
    const std::string_view operators =
        separator == ',' ? kOperatorCharacters : std::string_view("()*+-/=^%:;,");
    std::vector<std::string_view> pieces;
    size_t at = formula.find_first_of(operators);
    while (at != std::string_view::npos) {
        const size_t end = PieceEnd(formula, at, operators, separator);
        pieces.push_back(formula.substr(at, end - at));
        at = end < formula.size() ? end : std::string_view::npos;
    }
    return pieces;
}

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

bool IsFunctionName(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!IsLetter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace uniFonksiyon::detail
