/*
 * Converts between doubles and the decimal text that cells keep. StoredNumber first tries
 * PlainNumber and SignificantDigits on the text itself; when either turns it down, ParseNumber
 * reads a double and ShortestNumber writes it afresh. ShortestNumber is a wrapper round
 * AppendShortestNumber, which does the formatting. The work is done with a point as decimal mark,
 * and another separator is put in as the last step. No state is kept between calls.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace office {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// number = ["-"] 1*DIGIT ["." 1*DIGIT] [("E" / "e") ["+" / "-"] 1*DIGIT]
bool PlainNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') {
        ++i;
    }
    // Takes a run of digits at i and tells whether there was one, so "1.", ".5" and "1e" are all
    // refused.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
        }
        return i > from;
    };
    if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    // Anything left over refuses the text, as do a leading plus and spaces; StoredNumber then
    // tries ParseNumber.
    return i == t.size();
}

// Zeros before the first other digit don't count, later ones do: "0.0120" has 3, "1200" has 4, "0"
// none.
std::size_t SignificantDigits(std::string_view t) {
    std::size_t digits = 0;
    bool leading = true;
    for (const char c : t) {
        if (c == 'E' || c == 'e') {
            break;
        }
        if (IsDigit(c) && !(leading && c == '0')) {
            leading = false;
            ++digits;
        }
    }
    return digits;
}

}  // namespace

std::string ShortestNumber(double value) {
    std::string text;
    AppendShortestNumber(text, value);
    return text;
}

void AppendShortestNumber(std::string& out, double value) {
    if (value == 0) {
        out += '0';  // -0 too: gridcalc shows no negative zero
        return;
    }
    // to_chars' plain form picks fixed notation on a tie in length, and then
    // writes a large double's every integer digit (1.23456789012346e+19 as
    // 12345678901234599936): the scientific form's digits are the shortest.
    char plain[32];
    const auto p = std::to_chars(plain, plain + sizeof plain, value);
    if (p.ec != std::errc()) {
        out += '0';
        return;
    }
    const std::string_view fixed(plain, static_cast<std::size_t>(p.ptr - plain));
    // Below 2^53 every integer digit is a digit of the shortest form.
    if (std::fabs(value) < 9007199254740992.0 || fixed.find('e') != std::string_view::npos) {
        out += fixed;
        return;
    }
    char scientific[32];
    const auto s = std::to_chars(scientific, scientific + sizeof scientific, value,
                                 std::chars_format::scientific);
    if (s.ec != std::errc()) {
        out += '0';
        return;
    }
    const std::string_view exponent(scientific, static_cast<std::size_t>(s.ptr - scientific));
    // Trailing zeros of the integer only hold places, so they are cut before counting. On equal
    // counts the fixed text stays.
    const std::size_t fixedDigits =
        SignificantDigits(fixed.substr(0, fixed.find_last_not_of("0.") + 1));
    out += fixedDigits > SignificantDigits(exponent) ? exponent : fixed;
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus but no plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and accepts "inf" and "nan", so the end
    // and finiteness are tested too: "12abc" and "1e999" give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> StoredNumber(std::string_view text, char decimalSeparator) {
    std::string stored;
    // Up to 15 significant digits stand for themselves; more, as some writers
    // give ("1234.56699999999999995"), are the double they read as.
    if (PlainNumber(text) && SignificantDigits(text) <= 15) {
        // Trailing zeros survive here: "1.50" stays as it is, where its double would give "1.5".
        stored = text;
    } else if (const std::optional<double> value = ParseNumber(text)) {
        stored = ShortestNumber(*value);
    } else {
        return std::nullopt;
    }
    if (decimalSeparator != '.') {
        for (char& c : stored) {
            if (c == '.') {
                c = decimalSeparator;
            }
        }
    }
    return stored;
}

}  // namespace office
