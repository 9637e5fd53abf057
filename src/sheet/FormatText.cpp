// Fixed decimals work on digits, not on binary fractions:
//   1. the number text becomes its significant digits d1d2... and the place
//      of the point, value = 0.d1d2... * 10^point (blanks dropped);
//   2. the point moves by the scale (a percentage's 2);
//   3. the digits are cut after the wanted decimal, rounding half away from
//      zero by the first digit cut, which may carry into a new first digit;
//   4. the integer part is grouped in threes and the decimals padded.
#include "FormatText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Dates.h"
#include "engine/uniFonksiyon.h"

namespace {

struct Digits {
    bool negative = false;
    std::string digits;  // significant digits, no leading zero; empty for zero
    long point = 0;      // value = 0.digits * 10^point
};

// number = [sign] digits [point digits] [exponent]    blanks anywhere
Digits ReadDigits(std::string_view text, char separator) {
    Digits number;
    long beforePoint = 0;
    bool seenPoint = false;
    bool leading = true;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            number.negative = !number.negative;
        } else if (c == '.' || c == separator) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (leading && c == '0') {
                // A leading zero after the point moves the point.
                beforePoint -= seenPoint ? 1 : 0;
                continue;
            }
            leading = false;
            number.digits += c;
            beforePoint += seenPoint ? 0 : 1;
        } else if (c == 'E' || c == 'e') {
            break;
        }
    }
    long exponent = 0;
    if (i < text.size()) {
        exponent = std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10);
    }
    number.point = beforePoint + exponent;
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.negative = false;
    }
    return number;
}

std::string Grouped(const std::string& integer, std::string_view separator) {
    if (separator.empty() || integer.size() <= 3) {
        return integer;
    }
    std::string text;
    const size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    text.append(integer, 0, first);
    for (size_t i = first; i < integer.size(); i += 3) {
        text.append(separator);
        text.append(integer, i, 3);
    }
    return text;
}

std::string DatePattern(const TCellFormat& format) {
    if (!format.Pattern.empty()) {
        return format.Pattern;
    }
    switch (format.Kind) {
        case FormatKind::Time:
            return "hh:mm:ss";
        case FormatKind::DateTime:
            return "yyyy-mm-dd hh:mm:ss";
        default:
            return "yyyy-mm-dd";
    }
}

}  // namespace

std::string_view WithoutTextMark(std::string_view valueText) {
    return !valueText.empty() && valueText.front() == '\'' ? valueText.substr(1) : valueText;
}

int LeadingExponent(std::string_view numberText, char decimalSeparator) {
    const Digits number = ReadDigits(numberText, decimalSeparator);
    return number.digits.empty() ? 0 : static_cast<int>(number.point - 1);
}

std::string FixedText(std::string_view numberText, int decimals, std::string_view groupSeparator,
                      const TNumberForms& forms, int shift) {
    // 1. and 2.
    Digits number = ReadDigits(numberText, forms.DecimalSeparator);
    number.point += number.digits.empty() ? 0 : shift;
    // 3. Keep the digits up to the wanted decimal.
    const long keep = number.point + decimals;
    std::string digits = number.digits;
    if (keep < static_cast<long>(digits.size())) {
        const bool up = keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(std::max(keep, 0L)));
        if (up) {
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++number.point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // 4. Digit k stands for 10^(point - 1 - k): integer digits while k is
    //    below the point, then decimals; zeros where the digits do not reach.
    std::string integer;
    std::string fraction;
    for (long k = std::min(number.point, 0L); k < number.point + decimals; ++k) {
        const char digit = k >= 0 && k < static_cast<long>(digits.size()) ? digits[k] : '0';
        (k < number.point ? integer : fraction) += digit;
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (number.negative && !zero) {
        text.push_back('-');
    }
    text.append(integer.empty() ? std::string("0") : Grouped(integer, groupSeparator));
    if (decimals > 0) {
        text += forms.DecimalSeparator;
        text += fraction;
    }
    return text;
}

std::string FormatValue(std::string_view valueText, const TCellFormat& format,
                        const TNumberForms& forms) {
    if (format.Kind == FormatKind::General || format.Kind == FormatKind::Text ||
        !uniFonksiyon::IsNumberText(valueText, forms.DecimalSeparator)) {
        return std::string(WithoutTextMark(valueText));
    }
    const int decimals = std::clamp(format.Decimals, 0, TCellFormat::kMostDecimals);
    switch (format.Kind) {
        case FormatKind::Number:
            return FixedText(valueText, decimals, format.Thousands ? forms.GroupSeparator : "",
                             forms);
        case FormatKind::Percent:
            return FixedText(valueText, decimals, "", forms, 2) + "%";
        case FormatKind::Currency: {
            std::string amount = FixedText(valueText, decimals, forms.GroupSeparator, forms);
            const bool negative = amount.front() == '-';
            if (negative) {
                amount.erase(0, 1);
            }
            std::string text = negative ? "-" : "";
            if (!format.SymbolAfter) {
                text.append(format.Symbol);
            }
            text.append(amount);
            if (format.SymbolAfter) {
                text.append(" ").append(format.Symbol);
            }
            return text;
        }
        default:
            break;
    }
    try {
        std::string dotted(valueText);
        std::replace(dotted.begin(), dotted.end(), forms.DecimalSeparator, '.');
        return uniFonksiyon::FormatDatePattern(uniFonksiyon::TextToNumber(dotted),
                                               DatePattern(format));
    } catch (const uniFonksiyon::FormulaError&) {
        return "###";
    }
}
