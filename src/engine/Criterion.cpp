// Criteria and wildcards. The matcher walks text and pattern once, going
// back only to the last "*" when a character fails: linear for patterns
// with one star, and never recursive.
#include "Criterion.h"

#include <vector>

#include "FormulaPieces.h"
#include "Utf8Text.h"

namespace uniFonksiyon::detail {

namespace {

// The pattern as characters (code point texts), each marked literal or a
// wildcard.
struct PatternChar {
    std::string_view text;
    char wildcard;  // '*', '?' or 0 for a literal
};

// The pieces are views, so the string passed in must outlive the list; MatchesWildcards keeps its
// lowered copy in a local for this.
std::vector<PatternChar> ReadPattern(std::string_view pattern) {
    std::vector<PatternChar> chars;
    const size_t count = CharacterCount(pattern);
    for (size_t i = 0; i < count; ++i) {
        std::string_view c = Characters(pattern, i, 1);
        // "a~*" gives "a" and a literal "*". A "~" at the very end has nothing to escape and
        // stands for itself.
        if (c == "~" && i + 1 < count) {
            chars.push_back({Characters(pattern, ++i, 1), 0});
        } else if (c == "*" || c == "?") {
            chars.push_back({c, c[0]});
        } else {
            chars.push_back({c, 0});
        }
    }
    return chars;
}

}  // namespace

bool HasWildcards(std::string_view pattern) {
    // "~" counts too: "a~*" has no live wildcard, but only the matcher drops the "~".
    return pattern.find_first_of("*?~") != std::string_view::npos;
}

bool MatchesWildcards(std::string_view text, std::string_view pattern) {
    const std::string lowerText = LowerCase(text);
    const std::string lowerPattern = LowerCase(pattern);
    const std::vector<PatternChar> wanted = ReadPattern(lowerPattern);
    std::vector<std::string_view> chars;
    const size_t count = CharacterCount(lowerText);
    for (size_t i = 0; i < count; ++i) {
        chars.push_back(Characters(lowerText, i, 1));
    }
    size_t t = 0;
    size_t p = 0;
    size_t starAt = std::string::npos;  // the last "*" seen, and where it began
    // Where the text after the star's run is tried; each retry moves it on by one.
    size_t starText = 0;
    while (t < chars.size()) {
        // Tested before the literal case, since a star's own text would equal a "*" in the text
        // and be used up as one character.
        if (p < wanted.size() && wanted[p].wildcard == '*') {
            starAt = p++;
            starText = t;
        } else if (p < wanted.size() && (wanted[p].wildcard == '?' || wanted[p].text == chars[t])) {
            ++p;
            ++t;
        } else if (starAt != std::string::npos) {
            // The star takes one more character and the rest is tried again: for "aab" against
            // "*ab", "b" fails on the second "a", so the star takes the first "a" and "ab" then
            // matches.
            p = starAt + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // With the text used up, only stars may remain, as they can stand for nothing.
    while (p < wanted.size() && wanted[p].wildcard == '*') {
        ++p;
    }
    return p == wanted.size();
}

Criterion::Criterion(const Value& criterion, char separator) {
    if (criterion.Is(Value::Kind::Empty)) {
        m_op = Op::Nothing;
        return;
    }
    if (!criterion.Is(Value::Kind::Text)) {
        m_value = criterion;
        return;
    }
    struct Prefix {
        std::string_view text;
        Op op;
    };
    // Two-character signs come first; otherwise "<=5" would be read as "<" with "=5" left over.
    static constexpr Prefix kPrefixes[] = {
        {"<>", Op::NotEqual}, {"<=", Op::LessOrEqual}, {">=", Op::GreaterOrEqual},
        {"<", Op::Less},      {">", Op::Greater},      {"=", Op::Equal},
    };
    std::string_view rest = criterion.text;
    for (const Prefix& prefix : kPrefixes) {
        if (rest.substr(0, prefix.text.size()) == prefix.text) {
            m_op = prefix.op;
            rest.remove_prefix(prefix.text.size());
            break;
        }
    }
    Extended number = 0;
    bool truth = false;
    if (rest.empty()) {
        m_value = {};  // "=" and "<>" against the empty cell
    } else if (ReadsAsNumber(rest, separator, number)) {
        m_value = Value::Of(number);
        m_numberText = rest;
    } else if (IsTruthWord(rest, truth)) {
        m_value = Value::Truth(truth);
    } else {
        m_value = Value::Of(std::string(rest));
        m_wildcards = HasWildcards(m_value.text);
    }
}

// The number's text is checked before the kinds, because a text cell never has a number's kind:
// "=12" matches the number 12 and the text "12", but not the text "12.0".
bool Criterion::Equal(const Value& cell) const {
    if (m_value.Is(Value::Kind::Empty) || cell.Is(Value::Kind::Empty)) {
        return m_value.kind == cell.kind;
    }
    if (cell.Is(Value::Kind::Text) && !m_numberText.empty()) {
        return EqualIgnoringCase(cell.text, m_numberText);
    }
    if (cell.kind != m_value.kind) {
        return false;
    }
    if (cell.Is(Value::Kind::Text) && m_wildcards) {
        return MatchesWildcards(cell.text, m_value.text);
    }
    return CompareValues(cell, m_value) == 0;
}

bool Criterion::Matches(const Value& cell) const {
    switch (m_op) {
        case Op::Nothing:
            return false;
        case Op::Equal:
            return Equal(cell);
        case Op::NotEqual:
            // The plain opposite of Equal, so "<>5" also matches empty cells and texts other than
            // "5".
            return !Equal(cell);
        default:
            break;
    }
    // Ordering holds within one kind only: ">5" passes over the text "9", and a bare ">" matches
    // nothing.
    if (cell.kind != m_value.kind || cell.Is(Value::Kind::Empty)) {
        return false;
    }
    const int order = CompareValues(cell, m_value);
    switch (m_op) {
        case Op::Less:
            return order < 0;
        case Op::Greater:
            return order > 0;
        case Op::LessOrEqual:
            return order <= 0;
        default:
            // Only GreaterOrEqual is left here, the other operators having returned above.
            return order >= 0;
    }
}

}  // namespace uniFonksiyon::detail
