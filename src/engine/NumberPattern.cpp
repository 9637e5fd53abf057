// Writing a number by a pattern, in two steps: the pattern is read into
// tokens, then the tokens are written with the number's digits. A new kind
// of token (a date part, say) is a new Token kind and a new case in each.
#include "NumberPattern.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Functions.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

struct Token {
    enum class Kind { Digit, Point, Percent, Literal };
    Kind kind;
    std::string text;  // the digit place ('0', '#', '?') or the literal
};

// What Write needs to know before it writes the first token: how far to scale and round the
// number, and whether to group it. decimals counts the digit places after the point, whichever of
// the three characters they use.
struct Section {
    std::vector<Token> tokens;
    bool grouped = false;
    int percents = 0;
    int decimals = 0;
};

// Step 1: the tokens of one section.
Section ReadSection(std::string_view pattern) {
    Section section;
    bool afterPoint = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '0' || c == '#' || c == '?') {
            section.tokens.push_back({Token::Kind::Digit, std::string(1, c)});
            section.decimals += afterPoint ? 1 : 0;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            section.tokens.push_back({Token::Kind::Point, {}});
        } else if (c == ',' && !afterPoint && !section.tokens.empty() &&
                   section.tokens.back().kind == Token::Kind::Digit) {
            section.grouped = true;
        } else if (c == '%') {
            ++section.percents;
            section.tokens.push_back({Token::Kind::Percent, "%"});
        } else if (c == '"') {
            const size_t close = pattern.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            section.tokens.push_back(
                {Token::Kind::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            section.tokens.push_back({Token::Kind::Literal, std::string(1, pattern[++i])});
        } else if (c == '_' && i + 1 < pattern.size()) {
            // A blank as wide as the next character: a text has one width.
            section.tokens.push_back({Token::Kind::Literal, " "});
            ++i;
        } else if (c == '*' && i + 1 < pattern.size()) {
            ++i;  // a fill to the cell's width: a text has none
        } else if (c == '[') {
            // A colour or a condition: nothing to write.
            const size_t close = pattern.find(']', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else {
            section.tokens.push_back({Token::Kind::Literal, std::string(1, c)});
        }
    }
    return section;
}

std::string Grouped(const std::string& digits, char mark) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so groups form from the right: "1234567" gets a mark
        // before its 2 and its 5. The test on i keeps "123" from starting with a mark.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += mark;
        }
        out += digits[i];
    }
    return out;
}

// Step 2: the tokens written with the digits of magnitude. The whole digits
// fill the integer places from the right, the first place taking any more;
// the decimals fill the decimal places from the left.
std::string Write(const Section& section, Extended magnitude, bool negative, char separator) {
    for (int i = 0; i < section.percents; ++i) {
        magnitude *= 100;
    }
    // Scaling by 100 can overflow to infinity, which has no digits to write, so this must come
    // before the rounding.
    RequireFinite(magnitude);
    // Rounded after the scaling, so that the decimal places are those of the percentage: 0.1256
    // under "0.0%" becomes 12.56, then 12.6.
    const Extended rounded = RoundDecimal(magnitude, section.decimals, Rounding::HalfAway);
    auto [whole, decimals] = FixedExpansion(rounded);
    decimals.resize(static_cast<size_t>(section.decimals), '0');
    // A zero whole part counts as no digits, so 0.5 under "#.0" gives ".5". Under "0.0" the
    // padding below puts the zero back.
    if (whole == "0") {
        whole.clear();
    }
    int integerPlaces = 0;
    int zeroPlaces = 0;
    for (const Token& token : section.tokens) {
        if (token.kind == Token::Kind::Point) {
            break;
        }
        if (token.kind == Token::Kind::Digit) {
            ++integerPlaces;
            zeroPlaces += token.text == "0" ? 1 : 0;
        }
    }
    // The decimals '#' drops when they end in zeros.
    size_t shownDecimals = decimals.size();
    for (auto it = section.tokens.rbegin(); it != section.tokens.rend(); ++it) {
        if (it->kind == Token::Kind::Point) {
            break;
        }
        if (it->kind != Token::Kind::Digit) {
            continue;
        }
        // The test for zero must precede the index: in a pattern without a point this loop reaches
        // the integer places while decimals is empty. For 1.5 under "0.0##", "500" loses two zeros
        // and the "0" place stops the loop.
        if (it->text == "0" || shownDecimals == 0 || decimals[shownDecimals - 1] != '0') {
            break;
        }
        --shownDecimals;
    }
    if (whole.size() < static_cast<size_t>(zeroPlaces)) {
        whole.insert(0, static_cast<size_t>(zeroPlaces) - whole.size(), '0');
    }
    const char groupMark = separator == ',' ? '.' : ',';
    // The sign looks at the rounded value, so -0.001 under "0.00" gives "0.00", not "-0.00". It
    // goes before any literal: -5 under "$0" gives "-$5".
    std::string out = negative && (rounded != 0) ? "-" : "";
    int place = 0;
    size_t decimal = 0;
    bool afterPoint = false;
    const size_t extra =
        whole.size() > static_cast<size_t>(integerPlaces) ? whole.size() - integerPlaces : 0;
    std::string integerDigits;  // written at the last integer place, grouped
    for (const Token& token : section.tokens) {
        switch (token.kind) {
            case Token::Kind::Digit:
                if (!afterPoint) {
                    // Place i of n takes the digit n - i from the right.
                    const long from = static_cast<long>(whole.size()) - (integerPlaces - place);
                    const size_t take = place == 0 ? extra + 1 : 1;
                    const long begin = place == 0 ? from - static_cast<long>(extra) : from;
                    for (long d = begin; d < begin + static_cast<long>(take); ++d) {
                        if (d >= 0) {
                            integerDigits += whole[static_cast<size_t>(d)];
                        } else if (token.text == "?") {
                            integerDigits += ' ';
                        }
                    }
                    // The digits are held back until the last integer place because grouping
                    // counts from the right and needs them together.
                    if (++place == integerPlaces) {
                        out += section.grouped ? Grouped(integerDigits, groupMark) : integerDigits;
                    }
                } else if (decimal < shownDecimals) {
                    out += decimals[decimal++];
                } else if (token.text == "?") {
                    out += ' ';
                }
                break;
            case Token::Kind::Point:
                if (place < integerPlaces) {
                    out += integerDigits;
                    place = integerPlaces;
                }
                afterPoint = true;
                // The point goes when its decimals were all dropped, so 5 under "0.##" gives "5".
                // A pattern with no decimal places, such as "0.", keeps it: "5.".
                if (shownDecimals > 0 || section.decimals == 0) {
                    out += separator;
                }
                break;
            case Token::Kind::Percent:
            case Token::Kind::Literal:
                if (place > 0 && place < integerPlaces) {
                    out += integerDigits;
                    integerDigits.clear();
                }
                out += token.text;
                break;
        }
    }
    return out;
}

// A fraction's places: "# ?/?" writes 0.75 as " 3/4", "?/8" in eighths.
struct FractionPattern {
    std::string whole;        // the whole number's places, empty for none
    std::string between;      // what stands between it and the numerator
    std::string numerator;    // its places
    std::string denominator;  // its places, or its fixed digits
    std::string after;        // what follows
};

bool IsPlace(char c) {
    return c == '0' || c == '#' || c == '?';
}

// Whether section writes a fraction, and its parts.
bool ReadFraction(std::string_view section, FractionPattern& fraction) {
    const size_t slash = section.find('/');
    if (slash == std::string_view::npos || slash == 0 ||
        section.find('"') != std::string_view::npos) {
        return false;
    }
    size_t from = slash;
    while (from > 0 && IsPlace(section[from - 1])) {
        --from;
    }
    size_t to = slash + 1;
    while (to < section.size() && (IsPlace(section[to]) || IsDigit(section[to]))) {
        ++to;
    }
    if (from == slash || to == slash + 1) {
        return false;
    }
    fraction.numerator = std::string(section.substr(from, slash - from));
    fraction.denominator = std::string(section.substr(slash + 1, to - slash - 1));
    fraction.after = std::string(section.substr(to));
    size_t wholeEnd = from;
    while (wholeEnd > 0 && !IsPlace(section[wholeEnd - 1])) {
        --wholeEnd;
    }
    size_t wholeFrom = wholeEnd;
    while (wholeFrom > 0 && IsPlace(section[wholeFrom - 1])) {
        --wholeFrom;
    }
    if (wholeFrom != 0) {
        return false;  // more than a whole number's places before the fraction
    }
    fraction.whole = std::string(section.substr(0, wholeEnd));
    fraction.between = std::string(section.substr(wholeEnd, from - wholeEnd));
    return true;
}

// digits written in places: "?" a blank where no digit is, "0" a zero, "#"
// nothing; the blanks before the digits, or after them (a denominator's).
std::string InPlaces(const std::string& digits, const std::string& places, bool blanksAfter) {
    if (digits.size() >= places.size()) {
        return digits;
    }
    std::string pad;
    for (size_t i = 0; i < places.size() - digits.size(); ++i) {
        const char place = blanksAfter ? places[places.size() - 1 - i] : places[i];
        pad += place == '?' ? " " : place == '0' ? "0" : "";
    }
    return blanksAfter ? digits + pad : pad + digits;
}

std::string WriteFraction(const FractionPattern& fraction, Extended magnitude, bool negative) {
    Extended whole = fraction.whole.empty() ? 0 : std::floor(magnitude);
    const Extended part = magnitude - whole;
    long numerator = 0;
    long denominator = 1;
    const bool fixed = IsDigit(fraction.denominator.front());
    if (fixed) {
        denominator = std::max(1L, std::stol(fraction.denominator));
        numerator = std::lround(static_cast<double>(part * denominator));
    } else {
        // The closest fraction whose denominator has no more digits than its
        // places, the smallest denominator first.
        long most = 1;
        for (size_t i = 0; i < fraction.denominator.size() && most < 100000; ++i) {
            most *= 10;
        }
        Extended best = 2;
        for (long d = 1; d < most; ++d) {
            const long n = std::lround(static_cast<double>(part * d));
            const Extended apart = std::fabs(part - static_cast<Extended>(n) / d);
            if (apart < best - 1e-15L) {
                best = apart;
                numerator = n;
                denominator = d;
            }
        }
    }
    if (!fraction.whole.empty() && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }
    std::string out = negative && (whole != 0 || numerator != 0) ? "-" : "";
    if (!fraction.whole.empty()) {
        const std::string digits = whole == 0 ? "" : FixedExpansion(whole).whole;
        out += InPlaces(digits, fraction.whole, false);
        out += fraction.between;
        if (whole == 0 && numerator == 0) {
            out += "0";
        }
    }
    if (numerator == 0 && !fraction.whole.empty()) {
        // A whole number: blanks where the fraction would stand.
        out += std::string(fraction.numerator.size() + 1 + fraction.denominator.size(), ' ');
    } else {
        out += InPlaces(std::to_string(numerator), fraction.numerator, false);
        out += '/';
        out += fixed ? fraction.denominator
                     : InPlaces(std::to_string(denominator), fraction.denominator, true);
    }
    return out + fraction.after;
}

// The sections of a pattern, split at the ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    bool quoted = false;
    size_t from = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') {
            quoted = !quoted;
        } else if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == ';' && !quoted) {
            sections.push_back(pattern.substr(from, i - from));
            from = i + 1;
        }
    }
    sections.push_back(pattern.substr(from));
    return sections;
}

std::string WriteSection(std::string_view section, Extended magnitude, bool negative,
                         char separator) {
    FractionPattern fraction;
    if (ReadFraction(section, fraction)) {
        return WriteFraction(fraction, magnitude, negative);
    }
    return Write(ReadSection(section), magnitude, negative, separator);
}

bool IsGeneral(std::string_view pattern) {
    static constexpr std::string_view kGeneral = "general";
    if (pattern.size() != kGeneral.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kGeneral[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FormatByPattern(Extended number, std::string_view pattern, char separator) {
    if (pattern.empty()) {
        throw EInvalidArgument("TEXT needs a pattern");
    }
    if (IsGeneral(pattern)) {
        return FormatGeneral(number, separator);
    }
    // Sections: positive (and all), negative (written without its sign),
    // zero, text.
    const std::vector<std::string_view> sections = Sections(pattern);
    if (sections.size() > 2 && number == 0) {
        return WriteSection(sections[2], 0, false, separator);
    }
    if (sections.size() > 1 && number < 0) {
        return WriteSection(sections[1], -number, false, separator);
    }
    return WriteSection(sections[0], std::fabs(number), number < 0, separator);
}

std::string FormatTextByPattern(std::string_view text, std::string_view pattern) {
    const std::vector<std::string_view> sections = Sections(pattern);
    const std::string_view section = sections.size() > 3 ? sections[3] : sections[0];
    if (sections.size() <= 3 && section.find('@') == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '@') {
            out += text;
        } else if (c == '"') {
            const size_t close = section.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? section.size() : close;
            out += section.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            out += section[++i];
        } else if (c == '_' && i + 1 < section.size()) {
            out += ' ';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace uniFonksiyon::detail
