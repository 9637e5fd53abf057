/*
 * Translates cell formats between the office files' form and the sheet's. CellFormatOf takes a
 * file's format and gives nothing for the kinds it has no sheet format for; NumberFormatOf goes
 * the other way and always gives a result. The two are not exact inverses: DatePatternOf drops
 * parts of a date code that NumberFormatOf cannot bring back, so a caller that wants the file's
 * own code must keep it.
 */
#include "OfficeFormats.h"

#include <string>
#include <string_view>

namespace {

// A file's date or time code as the sheet's date pattern: bracketed parts
// ("[$-409]", "[h]") dropped, "\x" and quoted texts kept as literals,
// letters lower case. The ISO forms are the empty pattern.
std::string DatePatternOf(std::string_view code) {
    // For example, "[$-409]D\-MMM" loses its bracket, then D becomes d, "\-" becomes a bare "-"
    // and MMM becomes mmm, which gives "d-mmm".
    std::string pattern;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '[') {
            const std::size_t end = code.find(']', i);
            // A bracket that is never closed ends the pattern, and what was gathered before it
            // stands.
            if (end == std::string_view::npos) {
                break;
            }
            i = end;
        } else if (c == '\\' && i + 1 < code.size()) {
            pattern += code[++i];
        } else if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            // The quotes are copied along with the text, whose letters keep their case. Without a
            // closing quote the rest of the code is taken and the loop ends.
            pattern +=
                code.substr(i, end == std::string_view::npos ? code.size() - i : end - i + 1);
            i = end == std::string_view::npos ? code.size() : end;
        } else if (c == ';') {
            break;  // a further section, for negative values, has no meaning for dates
        } else {
            // Tested before the lower-casing, which would otherwise turn the marker into "am/pm".
            // It is five characters long: four are skipped here and the fifth by the loop.
            const bool ampm = code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm";
            if (ampm) {
                pattern += "AM/PM";
                i += 4;
            } else {
                pattern += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            }
        }
    }
    // Compared after the clean-up, so "[$-409]YYYY-MM-DD" ends as the empty pattern too.
    if (pattern == "yyyy-mm-dd" || pattern == "hh:mm:ss" || pattern == "yyyy-mm-dd hh:mm:ss") {
        return {};
    }
    return pattern;
}

}  // namespace

std::optional<TCellFormat> CellFormatOf(const office::TNumberFormat& format) {
    switch (format.Kind) {
        case office::TFormatKind::Number:
            return TCellFormat::Number(format.Decimals, format.Thousands);
        case office::TFormatKind::Percent:
            return TCellFormat::Percent(format.Decimals);
        case office::TFormatKind::Currency: {
            TCellFormat currency =
                TCellFormat::Currency(format.Decimals, format.Currency, format.CurrencyAfter);
            // Set afterwards, as the call above is not given the thousands flag.
            currency.Thousands = format.Thousands;
            return currency;
        }
        case office::TFormatKind::Date:
            return TCellFormat::Dated(FormatKind::Date, DatePatternOf(format.Code));
        case office::TFormatKind::Time:
            return TCellFormat::Dated(FormatKind::Time, DatePatternOf(format.Code));
        case office::TFormatKind::DateTime:
            return TCellFormat::Dated(FormatKind::DateTime, DatePatternOf(format.Code));
        case office::TFormatKind::Text:
            return TCellFormat::Text();
        case office::TFormatKind::General:
        case office::TFormatKind::Boolean:
            break;
    }
    // Empty tells the caller that the sheet has no format of its own for this one, which is how a
    // save knows to keep a truth value's format.
    return std::nullopt;
}

office::TNumberFormat NumberFormatOf(const TCellFormat& format) {
    office::TNumberFormat number;
    // Copied for all kinds first; the cases below clear them again where the kind has no use for
    // them.
    number.Decimals = format.Decimals;
    number.Thousands = format.Thousands;
    switch (format.Kind) {
        case FormatKind::General:
            break;
        case FormatKind::Number:
            number.Kind = office::TFormatKind::Number;
            break;
        case FormatKind::Percent:
            number.Kind = office::TFormatKind::Percent;
            number.Thousands = false;
            break;
        case FormatKind::Currency:
            number.Kind = office::TFormatKind::Currency;
            number.Currency = format.Symbol;
            number.CurrencyAfter = format.SymbolAfter;
            break;
        case FormatKind::Date:
        case FormatKind::Time:
        case FormatKind::DateTime:
            number.Kind = format.Kind == FormatKind::Date   ? office::TFormatKind::Date
                          : format.Kind == FormatKind::Time ? office::TFormatKind::Time
                                                            : office::TFormatKind::DateTime;
            number.Decimals = 0;
            number.Thousands = false;
            // The sheet's date patterns are written as the files' codes are.
            number.Code = format.Pattern;
            break;
        case FormatKind::Text:
            number.Kind = office::TFormatKind::Text;
            number.Decimals = 0;
            number.Thousands = false;
            break;
    }
    return number;
}
