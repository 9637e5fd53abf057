/*
 * Picks the text a file keeps for a cell by formatting its number, reading the result back and
 * comparing the two values.
 */
#include "FileText.h"

#include <algorithm>

#include "FormatText.h"
#include "engine/uniFonksiyon.h"

namespace {

// Whether a and b are numbers of the same value, either point read.
bool SameValue(std::string_view a, std::string_view b, char separator) {
    const auto value = [separator](std::string_view text) {
        std::string dotted(text);
        std::replace(dotted.begin(), dotted.end(), separator, '.');
        return uniFonksiyon::TextToNumber(dotted);
    };
    try {
        return uniFonksiyon::IsNumberText(a, separator) &&
               uniFonksiyon::IsNumberText(b, separator) && value(a) == value(b);
    } catch (const uniFonksiyon::FormulaError&) {
        // A number that cannot be converted counts as different, so FileText keeps the stored
        // text.
        return false;
    }
}

}  // namespace

std::string FileText(std::string_view stored, const TCellFormat& format,
                     const TNumberForms& forms) {
    if (format.IsGeneral() || format.Kind == FormatKind::Text ||
        !uniFonksiyon::IsNumberText(stored, forms.DecimalSeparator)) {
        return std::string(stored);
    }
    std::string shown = FormatValue(stored, format, forms);
    // Read back as General because the file carries no format to help.
    const TTypedValue back = ReadTyped(shown, TCellFormat::General(), forms);
    // 7.456 at two decimals shows as 7.46, a different value, so 7.456 itself is written.
    return SameValue(back.Value, stored, forms.DecimalSeparator) ? shown : std::string(stored);
}

bool MayReadAsTyped(std::string_view field) {
    return field.find_first_of("0123456789") != std::string_view::npos;
}
