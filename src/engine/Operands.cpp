// The operand rule of the arithmetic: every operator has an operand on each
// side (a sign before an operand is no operator), and every group holds one.
// Checked on the whole text before it is worked out, so that the message can
// quote the place where the operand is missing.
#include <algorithm>
#include <string>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// The longest stretch of the text a message quotes.
constexpr int kQuoteBefore = 30;
constexpr int kQuoteAfter = 10;

// The text around the 1-based position, shortened with "..." where cut.
std::string QuoteAround(std::string_view text, int position) {
    const int length = static_cast<int>(text.size());
    const int from = std::max(1, position - kQuoteBefore);
    const int to = std::min(length, position + kQuoteAfter);
    std::string quote = from > 1 ? "..." : "";
    quote.append(text.substr(from - 1, to - from + 1));
    if (to < length) {
        quote += "...";
    }
    return quote;
}

[[noreturn]] void Missing(std::string_view text, int position, const std::string& where) {
    throw EMissingOperand("Missing operand " + where + " in '" + QuoteAround(text, position) + "'");
}

}  // namespace

// arithmetic = [operand] { operator operand }   with signs before any operand
// operand    = (number / word / "(" arithmetic ")") { "%" }
// operator   = "+" / "-" / "*" / "/" / "^"
// An unmatched parenthesis is left for the evaluation to report.
void RequireOperands(std::string_view text) {
    const int length = static_cast<int>(text.size());
    bool expectOperand = true;
    // What stands before the operand expected: an operator or sign, "(" or,
    // at the start, nothing.
    char before = '\0';
    int beforeAt = 0;
    int position = 1;
    while (position <= length) {
        const char c = CharAt(text, position);
        if (!expectOperand) {
            if (IsOperator(c) || c == '(') {
                expectOperand = true;
                before = c;
                beforeAt = position;
            }
            ++position;
            continue;
        }
        if (c == ' ') {
            ++position;
        } else if (IsSign(c) || c == '(') {
            before = c;
            beforeAt = position;
            ++position;
        } else if (c == '*' || c == '/' || c == '^' || c == '%') {
            if (before == '*' || before == '/' || before == '^') {
                Missing(text, beforeAt, std::string("after '") + before + "'");
            }
            Missing(text, position, std::string("before '") + c + "'");
        } else if (c == ')') {
            if (before == '(') {
                Missing(text, position, "between '(' and ')'");
            }
            if (before == '\0') {
                return;  // an unmatched ")"
            }
            Missing(text, beforeAt, std::string("after '") + before + "'");
        } else {
            // An operand: a number run with its exponent, or anything else
            // up to the next operator.
            const int from = position;
            while (IsNumberChar(CharAt(text, position))) {
                ++position;
            }
            if (position > from && TakesExponent(text, from, position - 1)) {
                position += ExponentLength(text, position);
            }
            if (position == from) {
                ++position;
            }
            expectOperand = false;
        }
    }
    if (!expectOperand || before == '(') {
        return;
    }
    if (before == '\0') {
        throw EMissingOperand(text.empty() ? "Missing operand: the formula is empty"
                                           : "Missing operand in '" + QuoteAround(text, 1) + "'");
    }
    Missing(text, beforeAt, std::string("after '") + before + "'");
}

}  // namespace uniFonksiyon::detail
