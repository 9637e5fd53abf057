// The arithmetic evaluator. Calculate rewrites its text into a work text in
// one left-to-right scan: numbers and signs are copied, and every product,
// quotient, power or percentage is folded into the work text as soon as its
// right operand is read, written with the 21 digits that read back to the
// very extended value it is (=1/3*3 is 1, as the peers give it); powers bind tighter than
// products, so the right operand of "*" or "/" takes its powers with it. SumTerms then adds up the
// signed numbers left over. Parenthesised groups are evaluated innermost first by the same rules,
// and each group's value takes its place in the text as a fold's result would.
#include <cmath>
#include <string>
#include <vector>

#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::CharAt;
using detail::IsDigit;
using detail::IsNumberChar;
using detail::IsOperator;
using detail::IsSign;

namespace {

// The longest text an error message quotes.
constexpr size_t kQuoteLimit = 40;

// A word as an error message quotes it.
std::string Shortened(std::string_view word) {
    if (word.size() > kQuoteLimit) {
        return std::string(word.substr(0, kQuoteLimit)) + "...";
    }
    return std::string(word);
}

// The word around a character that no rule reads, for the error message:
// the run between operators and blanks that holds it.
std::string WordAround(std::string_view text, int position) {
    int from = position;
    while (from > 1 && !IsOperator(CharAt(text, from - 1)) && CharAt(text, from - 1) != ' ') {
        --from;
    }
    int to = position;
    while (to < static_cast<int>(text.size()) && !IsOperator(CharAt(text, to + 1)) &&
           CharAt(text, to + 1) != ' ') {
        ++to;
    }
    return Shortened(text.substr(from - 1, to - from + 1));
}

// Moves position past one number in the arithmetic text: a number run and
// its exponent, if any. A run with a second decimal point is no number (a
// date such as 15.12.2026); after an exponent the number is over, and more
// digits or points there make the text no number.
void SkipNumber(std::string_view text, int& position) {
    const int from = position;
    int points = 0;
    for (char c = CharAt(text, position); IsNumberChar(c); c = CharAt(text, ++position)) {
        points += c == '.' ? 1 : 0;
    }
    if (points > 1) {
        throw ENotANumber(Shortened(detail::TrimBlanks(text.substr(from - 1, position - from))));
    }
    if (!detail::TakesExponent(text, from, position - 1)) {
        return;
    }
    const int exponent = detail::ExponentLength(text, position);
    if (exponent == 0) {
        return;
    }
    position += exponent;
    int after = position;
    while (CharAt(text, after) == ' ') {
        ++after;
    }
    if (IsDigit(CharAt(text, after)) || CharAt(text, after) == '.') {
        throw ENotANumber(WordAround(text, after));
    }
}

Extended Fold(Extended left, char operation, Extended right) {
    Extended result;
    if (operation == '*') {
        result = left * right;
    } else {
        if (right == 0) {
            if (left == 0) {
                throw EInvalidOp();
            }
            throw EZeroDivide();
        }
        result = left / right;
    }
    if (std::isinf(result)) {
        throw EOverflow();
    }
    return result;
}

// Applies each "%" that follows position (x% is x / 100, kept like a
// quotient) and moves past it.
Extended ApplyPercents(std::string_view text, int& position, Extended value) {
    while (CharAt(text, position) == '%') {
        value = Fold(value, '/', 100);
        ++position;
    }
    return value;
}

// operand = signs number { "%" } [ { "^" signs number { "%" } } ]
// The operand of an operator, with position just past the operator; the
// power chain is read only where powers bind tighter than the operator (after
// "*" and "/"). A sign before a base belongs to the base: -2^2 is 4. False
// when no number follows, which the scan then reports.
bool ReadOperand(std::string_view text, int& position, bool powers, Extended& value) {
    const int sign = ReadSigns(text, position);
    if (!IsNumberChar(CharAt(text, position))) {
        return false;
    }
    const int from = position;
    SkipNumber(text, position);
    int readPosition = from;
    value = ReadNumber(text.substr(0, position - 1), readPosition);
    value = ApplyPercents(text, position, sign < 0 ? -value : value);
    while (powers && CharAt(text, position) == '^') {
        ++position;
        Extended exponent = 0;
        if (!ReadOperand(text, position, false, exponent)) {
            return false;
        }
        value = detail::RaiseToPower(value, exponent);
    }
    return true;
}

// The rules of "*", "/" and "^", with position on the operator: the left
// operand is cut from the end of the work text, the right one read from the
// text, and the result written in their place.
void FoldAt(std::string_view text, int& position, std::string& work) {
    const char operation = CharAt(text, position);
    ++position;
    Extended right = 0;
    if (!ReadOperand(text, position, operation != '^', right)) {
        return;
    }
    const Extended left = CutLastNumber(work, static_cast<int>(work.size()));
    work += detail::FoldResultText(operation == '^' ? detail::RaiseToPower(left, right)
                                                    : Fold(left, operation, right));
}

// "%" after the number that ends the work text.
void PercentAt(std::string_view text, int& position, std::string& work) {
    const Extended value = CutLastNumber(work, static_cast<int>(work.size()));
    work += detail::FoldResultText(ApplyPercents(text, position, value));
    int after = position;
    while (CharAt(text, after) == ' ') {
        ++after;
    }
    if (IsDigit(CharAt(text, after)) || CharAt(text, after) == '.') {
        throw ENotANumber(WordAround(text, after));
    }
}

// Calculate for a text without parentheses.
Extended CalculateFlat(std::string_view text) {
    std::string work;
    work.reserve(text.size());
    int position = 1;
    const int length = static_cast<int>(text.size());
    while (position <= length) {
        const char c = CharAt(text, position);
        if (IsNumberChar(c)) {
            const int from = position;
            SkipNumber(text, position);
            work.append(text.substr(from - 1, position - from));
        } else if (IsSign(c)) {
            work += c;
            ++position;
        } else if (c == '*' || c == '/' || c == '^') {
            FoldAt(text, position, work);
        } else if (c == '%') {
            PercentAt(text, position, work);
        } else {
            throw ENotANumber(WordAround(text, position));
        }
    }
    return SumTerms(work);
}

// Whether text ends in a number, blanks aside: a group may not follow it.
bool EndsInNumber(const std::string& text) {
    size_t last = text.find_last_not_of(' ');
    return last != std::string::npos && (IsDigit(text[last]) || text[last] == '.');
}

}  // namespace

namespace detail {

// base^exponent, with the faults of the other operations: 0 to a negative
// power divides by zero; a negative base to a fractional power is an invalid
// operation.
Extended RaiseToPower(Extended base, Extended exponent) {
    if (base == 0 && exponent < 0) {
        throw EZeroDivide();
    }
    if (base < 0 && std::trunc(exponent) != exponent) {
        throw EInvalidOp();
    }
    const Extended result = std::pow(base, exponent);
    if (std::isnan(result)) {
        throw EInvalidOp();
    }
    if (std::isinf(result)) {
        throw EOverflow();
    }
    return result;
}

}  // namespace detail

Extended SumTerms(std::string_view terms) {
    int position = 1;
    Extended total = ReadNumber(terms, position);
    const int length = static_cast<int>(terms.size());
    while (position <= length) {
        const char c = CharAt(terms, position);
        ++position;
        if (c == '+') {
            total = detail::DecimalSum(total, ReadNumber(terms, position));
        } else if (c == '-') {
            total = detail::DecimalSum(total, -ReadNumber(terms, position));
        }
    }
    return total;
}

Extended Calculate(std::string_view arithmetic) {
    detail::RequireOperands(arithmetic);
    if (arithmetic.find_first_of("()") == std::string_view::npos) {
        return CalculateFlat(arithmetic);
    }
    // One text per open group, innermost last; a closed group's value is
    // appended to the text around it. A stack, not recursion, so that deep
    // nesting cannot exhaust the call stack.
    std::vector<std::string> groups(1);
    for (size_t i = 0; i < arithmetic.size(); ++i) {
        const char c = arithmetic[i];
        if (c == '(') {
            if (EndsInNumber(groups.back())) {
                throw EParenthesis("A number stands directly before \"(\"");
            }
            groups.emplace_back();
        } else if (c == ')') {
            if (groups.size() == 1) {
                throw EParenthesis("Unmatched \")\"");
            }
            const Extended value = CalculateFlat(groups.back());
            groups.pop_back();
            groups.back() += detail::FoldResultText(value);
            size_t next = arithmetic.find_first_not_of(' ', i + 1);
            if (next != std::string_view::npos &&
                (IsDigit(arithmetic[next]) || arithmetic[next] == '.')) {
                throw EParenthesis("A number stands directly after \")\"");
            }
        } else {
            groups.back() += c;
        }
    }
    if (groups.size() > 1) {
        throw EParenthesis("Unmatched \"(\"");
    }
    return CalculateFlat(groups.front());
}

}  // namespace uniFonksiyon
