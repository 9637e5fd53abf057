/*
 * Reads a spreadsheet number-format code into a description (kind, decimals, thousands, currency),
 * writes a description back as a code, and looks up codes by numeric id. A code found by id can go
 * straight to the reader, which scans the first section once, gathers flags and only then settles
 * the kind from them. The description keeps the whole code it was read from, and the writer
 * returns that text as it stands; it builds a code from the other fields only when the kept text
 * is empty. The functions share nothing but the constant table.
 */
#include "NumberFormat.h"

#include <array>
#include <cctype>

namespace office {
namespace {

constexpr std::array<std::string_view, 50> kBuiltIn = {"General",
                                                       "0",
                                                       "0.00",
                                                       "#,##0",
                                                       "#,##0.00",
                                                       "\"$\"#,##0_);(\"$\"#,##0)",
                                                       "\"$\"#,##0_);[Red](\"$\"#,##0)",
                                                       "\"$\"#,##0.00_);(\"$\"#,##0.00)",
                                                       "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)",
                                                       "0%",
                                                       "0.00%",
                                                       "0.00E+00",
                                                       "# ?/?",
                                                       "# ?\?/??",
                                                       "mm-dd-yy",
                                                       "d-mmm-yy",
                                                       "d-mmm",
                                                       "mmm-yy",
                                                       "h:mm AM/PM",
                                                       "h:mm:ss AM/PM",
                                                       "h:mm",
                                                       "h:mm:ss",
                                                       "m/d/yy h:mm",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "#,##0 ;(#,##0)",
                                                       "#,##0 ;[Red](#,##0)",
                                                       "#,##0.00;(#,##0.00)",
                                                       "#,##0.00;[Red](#,##0.00)",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "mm:ss",
                                                       "[h]:mm:ss",
                                                       "mm:ss.0",
                                                       "##0.0E+0",
                                                       "@"};

bool Placeholder(char c) {
    return c == '0' || c == '#' || c == '?';
}

}  // namespace

// An id outside 0 to 49 gives an empty view, as the table's gaps do, and DescribeFormatCode treats
// an empty code like "General". The view points into static storage, so it stays valid.
std::string_view BuiltInFormatCode(int id) {
    return id >= 0 && id < static_cast<int>(kBuiltIn.size()) ? kBuiltIn[id] : std::string_view();
}

TNumberFormat DescribeFormatCode(std::string_view code) {
    TNumberFormat format;
    format.Code = code;
    if (code.empty() || code == "General" || code == "GENERAL") {
        // With Code empty, FormatCodeOf goes by Kind instead of returning kept text.
        format.Code.clear();
        return format;
    }
    bool date = false;
    bool time = false;
    bool percent = false;
    bool text = false;
    bool digits = false;
    // Set once a decimal point follows a digit placeholder; from then on each placeholder adds one
    // to Decimals, so "#,##0.00" gives 2.
    bool afterPoint = false;
    bool quotedText = false;
    // One pass over the first section: section = *(quoted / escaped / bracket / char)
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Later sections (negative, zero, text) don't affect the description, though Code still
        // holds them. A semicolon inside quotes doesn't end the section, because the quoted run is
        // skipped whole below.
        if (c == ';') {
            break;
        }
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            const std::string_view inside =
                code.substr(i + 1, (end == std::string_view::npos ? code.size() : end) - i - 1);
            if (inside == "$" || inside == "\xE2\x82\xAC" || inside == "\xC2\xA3") {
                format.Currency = inside;
                // True when a placeholder came before the symbol: false for "$"#,##0 and true for
                // 0.00 "€".
                format.CurrencyAfter = digits;
            } else if (!inside.empty()) {
                quotedText = true;
            }
            // Without a closing quote the rest of the code counts as quoted, and the loop ends.
            i = end == std::string_view::npos ? code.size() : end;
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            // Skipping the next character keeps it from being read as a format letter: the d in
            // "\d" doesn't make a date.
            ++i;  // an escaped character, a space as wide as one, a fill
            continue;
        }
        if (c == '[') {
            const std::size_t end = code.find(']', i);
            const std::string_view inside =
                code.substr(i + 1, (end == std::string_view::npos ? code.size() : end) - i - 1);
            if (inside.starts_with('$')) {
                // [$€-407]: a symbol, then the locale after "-".
                const std::string_view symbol = inside.substr(1, inside.find('-') - 1);
                // "[$-409]" has a locale but no symbol, so it sets no currency. Without a "-",
                // find returns npos and substr takes all that follows the "$".
                if (!symbol.empty()) {
                    format.Currency = symbol;
                    format.CurrencyAfter = digits;
                }
            } else if (!inside.empty() &&
                       (std::tolower(inside[0]) == 'h' || std::tolower(inside[0]) == 'm' ||
                        std::tolower(inside[0]) == 's')) {
                time = true;  // [h]: elapsed time
            }
            i = end == std::string_view::npos ? code.size() : end;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == 'y' || lower == 'd') {
            date = true;
        } else if (lower == 'h' || lower == 's') {
            time = true;
        } else if (lower == 'm') {
            date = date || !time;  // m after h is minutes
        } else if (c == '%') {
            percent = true;
        } else if (c == '@') {
            text = true;
        } else if (c == '$' || code.substr(i).starts_with("\xE2\x82\xAC") ||
                   code.substr(i).starts_with("\xC2\xA3") ||
                   code.substr(i).starts_with("\xC2\xA5")) {
            // The euro sign takes three bytes in UTF-8, the pound and yen signs two.
            format.Currency = c == '$' ? "$" : std::string(code.substr(i, 2 + (c == '\xE2')));
            format.CurrencyAfter = digits;
        } else if (Placeholder(c)) {
            digits = true;
            if (afterPoint) {
                ++format.Decimals;
            }
        } else if (c == '.' && digits) {
            // A point before any placeholder doesn't count, so the dots in "dd.mm.yyyy" start no
            // decimals.
            afterPoint = true;
        } else if (c == ',' && digits && !afterPoint && i + 1 < code.size() &&
                   Placeholder(code[i + 1])) {
            // The comma must stand between placeholders, as in "#,##0"; a trailing one, as in
            // "0,", scales the number and doesn't group it.
            format.Thousands = true;
        }
    }
    if (time && date && digits) {
        // Here the m comes before any h or s and was taken for a month; the s then set time and
        // the 0 set digits, so dropping date leaves Time.
        date = false;  // "mm:ss.0"
    }
    // The order matters, since flags overlap: "0%" sets both percent and digits and must come out
    // as Percent, and a currency code has digits too. Quoted text comes last, so 0 "pcs" stays a
    // Number.
    if (date && time) {
        format.Kind = TFormatKind::DateTime;
    } else if (date) {
        format.Kind = TFormatKind::Date;
    } else if (time) {
        format.Kind = TFormatKind::Time;
    } else if (percent) {
        format.Kind = TFormatKind::Percent;
    } else if (!format.Currency.empty()) {
        format.Kind = TFormatKind::Currency;
    } else if (text) {
        format.Kind = TFormatKind::Text;
    } else if (digits) {
        format.Kind = TFormatKind::Number;
    } else if (quotedText) {
        format.Kind = TFormatKind::Boolean;  // "TRUE";"TRUE";"FALSE"
    }
    if (format.Kind == TFormatKind::Date || format.Kind == TFormatKind::Time ||
        format.Kind == TFormatKind::DateTime) {
        format.Decimals = 0;
    }
    return format;
}

// A kept Code wins over every other field, so a change to Kind or Decimals shows only once Code is
// cleared.
std::string FormatCodeOf(const TNumberFormat& format) {
    if (!format.Code.empty()) {
        return format.Code;
    }
    // Thousands with two Decimals builds "#,##0.00"; zero or fewer decimals add no point.
    std::string number = format.Thousands ? "#,##0" : "0";
    if (format.Decimals > 0) {
        number += "." + std::string(static_cast<std::size_t>(format.Decimals), '0');
    }
    switch (format.Kind) {
        case TFormatKind::General:
            return "General";
        case TFormatKind::Number:
            return number;
        case TFormatKind::Percent:
            return number + "%";
        case TFormatKind::Currency:
            // The [$...] form is one DescribeFormatCode reads back, with the same side: "0.00
            // [$€]" gives CurrencyAfter true.
            return format.CurrencyAfter ? number + " [$" + format.Currency + "]"
                                        : "[$" + format.Currency + "]" + number;
        case TFormatKind::Date:
            return "YYYY-MM-DD";
        case TFormatKind::Time:
            return "HH:MM:SS";
        case TFormatKind::DateTime:
            return "YYYY-MM-DD HH:MM:SS";
        case TFormatKind::Text:
            return "@";
        case TFormatKind::Boolean:
            // The sections stand for positive, negative and zero, so any nonzero value shows TRUE.
            return "\"TRUE\";\"TRUE\";\"FALSE\"";
    }
    // Reached only if Kind holds a value that no case names.
    return "General";
}

}  // namespace office
