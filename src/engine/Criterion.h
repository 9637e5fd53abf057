// A criterion of COUNTIF, SUMIF and AVERAGEIF, and the wildcard match that
// exact lookups share. Internal to the engine.
#pragma once

#include <string>
#include <string_view>

#include "FormulaValue.h"

namespace uniFonksiyon::detail {

// criterion = value / [comparison] text
// comparison = "=" / "<>" / "<" / ">" / "<=" / ">="
// A value matches the cells equal to it; a text opening with a comparison
// compares each cell with the rest, read as a number when it reads as one
// (or as TRUE or FALSE). Bare "=" matches the empty cells and "<>" the
// others. An empty value matches nothing.
class Criterion {
public:
    Criterion(const Value& criterion, char separator);
    bool Matches(const Value& cell) const;

private:
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Nothing };
    bool Equal(const Value& cell) const;
    Op m_op = Op::Equal;
    Value m_value;
    // Whether m_value is a text with wildcards: looked for once, not per cell.
    bool m_wildcards = false;
    // A criterion's text that reads as a number ("123"), which a text cell
    // of the same text equals too, as Calc matches it.
    std::string m_numberText;
};

// Whether text matches pattern without regard to case, where "*" in the
// pattern stands for any run of characters, "?" for any one character and
// "~" takes the next character as it stands.
bool MatchesWildcards(std::string_view text, std::string_view pattern);
// Whether a text holds a wildcard, so that a match must go through
// MatchesWildcards.
bool HasWildcards(std::string_view pattern);

}  // namespace uniFonksiyon::detail
