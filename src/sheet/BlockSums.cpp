/*
 * Gathers the numbers among shown texts one cell at a time, then words the totals as a line for
 * display.
 */
#include "BlockSums.h"

#include <algorithm>

void AddShown(TBlockSums& sums, std::string_view shown, char decimalSeparator) {
    if (shown.empty() || !uniFonksiyon::IsNumberText(shown, decimalSeparator)) {
        return;
    }
    std::string text(shown);
    std::replace(text.begin(), text.end(), decimalSeparator, '.');
    try {
        // The sum comes before the count: when TextToNumber throws, neither has changed.
        sums.Sum += uniFonksiyon::TextToNumber(text);
        ++sums.Count;
    } catch (const uniFonksiyon::FormulaError&) {
        // Beyond the extended range: no number to add.
    }
}

std::string TBlockSums::Line(char decimalSeparator) const {
    // This also keeps the average below from dividing by zero.
    if (Count == 0) {
        return {};
    }
    const auto average = Sum / static_cast<uniFonksiyon::Extended>(Count);
    return "Sum " + uniFonksiyon::FormatGeneral(Sum, decimalSeparator) + " \u00b7 Average " +
           uniFonksiyon::FormatGeneral(average, decimalSeparator) + " \u00b7 Count " +
           std::to_string(Count);
}
