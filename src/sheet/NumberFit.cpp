// The candidates, widest first, the first that fits taken:
//   1. the drawn text;
//   2. General only: the fixed form with one decimal fewer each time, down
//      to none, while the integer digits stay whole;
//   3. General only: the scientific form d.ddE+nn with fewer digits each
//      time, down to one;
//   4. "###".
#include "NumberFit.h"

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
            for (int decimals = static_cast<int>(text.size() - point - 1) - 1; decimals >= 0;
                 --decimals) {
                const std::string fixed = FixedText(text, decimals, "", forms);
                // Rounded away to nothing is no longer the number.
                if (fixed.find_first_of("123456789") != std::string::npos && fits(fixed)) {
                    return fixed;
                }
            }
        }
        // 3. Scientific, fewer digits each time.
        const int exponent = LeadingExponent(text, forms.DecimalSeparator);
        for (int decimals = 14; decimals >= 0; --decimals) {
            const std::string scientific = Scientific(text, decimals, exponent, forms);
            if (fits(scientific)) {
                return scientific;
            }
        }
    }
    return std::string(kNoRoom);
}
