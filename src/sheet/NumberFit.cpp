// The candidates, widest first, the first that fits taken:
//   1. the drawn text;
//   2. General only: the fixed form with one decimal fewer each time, down
//      to none, while the integer digits stay whole;
//   3. General only: the scientific form d.ddE+nn with fewer digits each
//      time, down to one;
//   4. "###".
#include "NumberFit.h"

#include <functional>
#include <string>
#include <utility>

#include "FormatText.h"

namespace {

constexpr std::string_view kNoRoom = "###";

// mantissa "E" sign two-or-more exponent digits, the mantissa rounded to
// decimals.
std::string Scientific(std::string_view numberText, int decimals, int exponent,
                       const TNumberForms& forms) {
    std::string mantissa = FixedText(numberText, decimals, "", forms, -exponent);
    // Rounding may carry to 10: one power more.
    const size_t first = mantissa.front() == '-' ? 1 : 0;
    if (mantissa.compare(first, 2, "10") == 0) {
        ++exponent;
        mantissa = FixedText(numberText, decimals, "", forms, -exponent);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    return mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

// The form with the most decimals, from most down to 0, that fits; empty
// when none does. A form is never wider for fewer decimals, so the search
// halves the candidates each time: a repaint measures a handful, not 15.
std::string MostDecimalsThatFit(int most, const std::function<std::string(int)>& form,
                                const std::function<bool(std::string_view)>& fits) {
    int low = 0;  // the answer lies in [low, high]; low may not fit
    int high = most;
    std::string found;
    while (low <= high) {
        const int middle = low + (high - low + 1) / 2;
        std::string candidate = form(middle);
        if (fits(candidate)) {
            found = std::move(candidate);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

}  // namespace

std::string FitNumber(std::string_view valueText, std::string_view drawn, const TCellFormat& format,
                      const TNumberForms& forms,
                      const std::function<bool(std::string_view)>& fits) {
    if (fits(drawn)) {
        return std::string(drawn);
    }
    if (format.IsGeneral()) {
        const std::string_view text = valueText;
        // 2. Fewer decimals, as long as the integer digits all show.
        const size_t point = text.find_first_of(std::string{'.', forms.DecimalSeparator});
        const size_t exponentAt = text.find_first_of("Ee");
        if (point != std::string_view::npos && exponentAt == std::string_view::npos) {
            const std::string fixed = MostDecimalsThatFit(
                static_cast<int>(text.size() - point - 1) - 1,
                [&](int decimals) { return FixedText(text, decimals, "", forms); }, fits);
            // Rounded away to nothing is no longer the number; fewer decimals
            // would round to nothing as well.
            if (!fixed.empty() && fixed.find_first_of("123456789") != std::string::npos) {
                return fixed;
            }
        }
        // 3. Scientific, fewer digits each time.
        const int exponent = LeadingExponent(text, forms.DecimalSeparator);
        const std::string scientific = MostDecimalsThatFit(
            14, [&](int decimals) { return Scientific(text, decimals, exponent, forms); }, fits);
        if (!scientific.empty()) {
            return scientific;
        }
    }
    return std::string(kNoRoom);
}
