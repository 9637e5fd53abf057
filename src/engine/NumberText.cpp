// Reading and writing numbers as text: the readers TextToNumber, ReadSigns,
// ReadNumber and CutLastNumber, and the writer NumberToText.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::CharAt;
using detail::IsDigit;
using detail::IsNumberChar;
using detail::IsSign;

namespace {

// 2^120: from here on NumberToText writes the exponent form.
constexpr Extended kExponentFormFrom = 0x1p120L;

// From here on a further digit moves the accumulated integer by less than its
// last bit (2^64 is below 10^20).
constexpr Extended kAccumulatorFull = 1e20L;

// Divides by 10^count one rounded step at a time, rescaling before the power
// could overflow, so a long fraction underflows to zero instead of failing.
Extended DivideByPowerOfTen(Extended value, long count) {
    Extended power = 1;
    for (long i = 0; i < count; ++i) {
        power *= 10;
        if (power > 1e4000L) {
            value /= power;
            power = 1;
        }
    }
    return value / power;
}

// The value of a mantissa (digits with at most one point) and a decimal
// exponent, rounded once to extended.
Extended ExponentValue(std::string_view mantissa, std::string_view exponent) {
    std::string clean;
    clean.reserve(mantissa.size() + exponent.size() + 1);
    for (char c : mantissa) {
        if (c != ' ') {
            clean += c;
        }
    }
    clean += 'e';
    clean += exponent;
    Extended value = 0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    (void)end;
    if (error != std::errc::result_out_of_range) {
        return value;
    }
    // Out of range either way: tell overflow from underflow by the decimal
    // order of the leading digit.
    long order = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    for (char c : clean) {
        if (c == 'e') {
            break;
        }
        if (c == '.') {
            seenPoint = true;
        } else if (!seenPoint && (seenSignificant || c != '0')) {
            seenSignificant = true;
            ++order;
        } else if (seenPoint && !seenSignificant) {
            if (c != '0') {
                seenSignificant = true;
            } else {
                --order;
            }
        }
    }
    const bool negativeExponent = exponent.front() == '-';
    const size_t digitsFrom = IsSign(exponent.front()) ? 1 : 0;
    long scale = 0;
    auto parsed =
        std::from_chars(exponent.data() + digitsFrom, exponent.data() + exponent.size(), scale);
    if (parsed.ec == std::errc::result_out_of_range) {
        scale = 1000000000L;  // far beyond the range either way
    }
    if (negativeExponent) {
        scale = -scale;
    }
    if (order + scale > 0) {
        throw EOverflow();
    }
    return 0;
}

}  // namespace

namespace detail {

int ExponentLength(std::string_view text, int position) {
    char e = CharAt(text, position);
    if (e != 'E' && e != 'e') {
        return 0;
    }
    int p = position + 1;
    if (IsSign(CharAt(text, p))) {
        ++p;
    }
    int digitsFrom = p;
    while (IsDigit(CharAt(text, p))) {
        ++p;
    }
    return p > digitsFrom ? p - position : 0;
}

bool TakesExponent(std::string_view text, int from, int to) {
    if (to < from) {
        return false;
    }
    char last = CharAt(text, to);
    if (!IsDigit(last) && last != '.') {
        return false;
    }
    for (int p = from; p <= to; ++p) {
        if (IsDigit(CharAt(text, p))) {
            return true;
        }
    }
    return false;
}

// The exponent form with 21 significant digits, which a 64-bit significand
// needs at most to be read back (from_chars rounds correctly) as this very
// value; one conversion, faster than finding the shortest digits.
std::string FoldResultText(Extended value) {
    WideDigits whole = 0;
    int order = 0;
    if (ExactDigits(std::fabs(value), 21, whole, order)) {
        // As the library writes it: d.dddddddddddddddddddd, then the power
        // of ten signed and of two digits (from 1 to 18 here).
        constexpr std::uint64_t kLow = 1000000000000000000ULL;
        std::array<char, 40> digits{};
        const auto high = std::to_chars(digits.data(), digits.data() + 3,
                                        static_cast<std::uint64_t>(whole / kLow));
        std::string low = std::to_string(static_cast<std::uint64_t>(whole % kLow));
        std::string text = value < 0 ? "-" : "";
        text += digits[0];
        text += '.';
        text.append(digits.data() + 1, high.ptr);
        text.append(18 - low.size(), '0');
        text += low;
        text += order < 10 ? "E+0" : "E+";
        text += std::to_string(order);
        return text;
    }
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, 20);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

Extended KeepNineDecimals(Extended value) {
    // A whole number below 10^15 is written with all its digits and no
    // decimals, and reads back as itself.
    if (value != 0 && std::fabs(value) < 1e15L && value == std::trunc(value)) {
        return value;
    }
    return TextToNumber(NumberToText(value));
}

std::string ExactText(Extended value) {
    return FoldResultText(value);
}

}  // namespace detail

// A number text: blanks, one optional sign, digits with one optional point,
// and an optional exponent. Blanks among the digits are passed over; a second
// point ends the number. The digits accumulate as one integer, each step
// rounded, which is then divided by ten to the count of decimals. Decimals
// past what the accumulator holds would change no digit of it: they are
// dropped, so that a long fraction cannot overflow.
Extended TextToNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && IsSign(text[i])) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t mantissaFrom = i;
    long decimals = 0;
    bool point = false;
    bool anyDigit = false;
    char previous = '\0';
    // A character of the mantissa other than a digit: the point or a blank
    // is passed over, anything else ends it.
    const auto passes = [&](char c) {
        if (c == '.' && !point) {
            point = true;
        } else if (c != ' ') {
            return false;
        }
        previous = c;
        return true;
    };
    // Below 2^64 every step of the extended accumulator is exact, so the
    // first 18 digits accumulate as a whole number with the same value.
    std::uint64_t whole = 0;
    for (; i < n && whole < 100000000000000000ULL; ++i) {
        const char c = text[i];
        if (!IsDigit(c)) {
            if (!passes(c)) {
                break;
            }
            continue;
        }
        anyDigit = true;
        previous = c;
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += point ? 1 : 0;
    }
    Extended accumulated = static_cast<Extended>(whole);
    for (; i < n; ++i) {
        const char c = text[i];
        if (!IsDigit(c)) {
            if (!passes(c)) {
                break;
            }
            continue;
        }
        anyDigit = true;
        previous = c;
        if (point && accumulated >= kAccumulatorFull) {
            continue;
        }
        accumulated = accumulated * 10 + (c - '0');
        if (std::isinf(accumulated)) {
            throw EOverflow();
        }
        decimals += point ? 1 : 0;
    }
    Extended value;
    int exponentLength = 0;
    if (anyDigit && (IsDigit(previous) || previous == '.')) {
        exponentLength = detail::ExponentLength(text, static_cast<int>(i) + 1);
    }
    if (exponentLength > 0) {
        value = ExponentValue(text.substr(mantissaFrom, i - mantissaFrom),
                              text.substr(i + 1, exponentLength - 1));
    } else {
        value = DivideByPowerOfTen(accumulated, decimals);
    }
    return negative ? -value : value;
}

int ReadSigns(std::string_view text, int& position) {
    int sign = 1;
    for (char c = CharAt(text, position); IsSign(c) || c == ' '; c = CharAt(text, ++position)) {
        if (c == '-') {
            sign = -sign;
        }
    }
    return sign;
}

Extended ReadNumber(std::string_view text, int& position) {
    const int sign = ReadSigns(text, position);
    const int from = position;
    while (IsNumberChar(CharAt(text, position))) {
        ++position;
    }
    if (detail::TakesExponent(text, from, position - 1)) {
        position += detail::ExponentLength(text, position);
    }
    // Outside the text (before position 1, or past the NUL after its end)
    // there is no number.
    const bool inside = from >= 1 && static_cast<size_t>(from) <= text.size() + 1;
    const Extended value = inside ? TextToNumber(text.substr(from - 1, position - from)) : 0;
    return sign < 0 ? -value : value;
}

Extended CutLastNumber(std::string& text, int last) {
    last = std::clamp(last, 0, static_cast<int>(text.size()));
    // 1. Step back over trailing blanks, then over an exponent with its
    //    mantissa, or else over the number run.
    int end = last;
    while (end >= 1 && CharAt(text, end) == ' ') {
        --end;
    }
    int p = end;
    while (p >= 1 && IsDigit(CharAt(text, p))) {
        --p;
    }
    const int e = IsSign(CharAt(text, p)) ? p - 1 : p;
    bool exponent = false;
    if (p < end && detail::IsExponentMark(CharAt(text, e))) {
        int m = e - 1;
        while (m >= 1 && IsNumberChar(CharAt(text, m))) {
            --m;
        }
        exponent = detail::TakesExponent(text, m + 1, e - 1);
        p = exponent ? m : p;
    }
    if (!exponent) {
        p = end;
        while (p >= 1 && IsNumberChar(CharAt(text, p))) {
            --p;
        }
    }
    // 2. A sign belongs to the number when only blanks or an operator stand
    //    before it; otherwise it stays as the operator.
    if (p >= 1 && IsSign(CharAt(text, p))) {
        int before = p - 1;
        while (before >= 1 && CharAt(text, before) == ' ') {
            --before;
        }
        if (before == 0 || detail::IsOperator(CharAt(text, before))) {
            --p;
        }
    }
    // 3. Cut the piece out.
    const std::string piece = text.substr(p, last - p);
    text.erase(p, last - p);
    return TextToNumber(piece);
}

std::string NumberToText(Extended value) {
    detail::RequireFinite(value);
    const bool negative = std::signbit(value);
    const Extended magnitude = std::fabs(value);
    std::array<char, 128> buffer{};
    char* const begin = buffer.data();
    char* const end = begin + buffer.size();
    std::string text = negative ? "-" : "";

    if (magnitude >= kExponentFormFrom) {
        // d.dE+XXXX: two significant digits, a four-digit exponent.
        auto result = std::to_chars(begin, end, magnitude, std::chars_format::scientific, 1);
        std::string_view written(begin, result.ptr - begin);
        size_t e = written.find('e');
        text.append(written.substr(0, e));
        text += 'E';
        text += written[e + 1];
        std::string_view exponent = written.substr(e + 2);
        text.append(4 - std::min<size_t>(4, exponent.size()), '0');
        text.append(exponent);
        return text;
    }

    // Fixed form in two rounding steps.
    // 1. Expand to 17 decimals below 10, else to 18 significant digits,
    //    rounded to nearest with halves to even.
    auto [whole, decimals] = detail::FixedExpansion(magnitude);
    // 2. Round at the ninth decimal, halves away from zero, judged by the
    //    tenth decimal of the expansion alone.
    if (decimals.size() > 9) {
        const bool up = decimals[9] >= '5';
        decimals.resize(9);
        if (up) {
            std::string digits = whole + decimals;
            detail::IncrementDigits(digits);
            whole = digits.substr(0, digits.size() - 9);
            decimals = digits.substr(digits.size() - 9);
        }
    } else {
        decimals.append(9 - decimals.size(), '0');
    }
    size_t firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string::npos ? "0" : whole.substr(firstSignificant);
    text += whole;
    text += '.';
    text += decimals;
    return text;
}

}  // namespace uniFonksiyon
