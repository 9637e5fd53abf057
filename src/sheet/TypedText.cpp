// The rules, tried in this order on the text without blanks at either end:
//   formula  = "=" ... / "{=" ... "}"        stays
//   marked   = "'" ...                       stays: a text
//   (a Text cell: a text holding a digit gets the mark)
//   number   = by IsNumberText               stays
//   percent  = amount [blanks] "%"           Percent
//   currency = [sign] symbol [sign] amount / [sign] amount [blanks] symbol
//   grouped  = [sign] 1*3digit 1*(group 3digit) [point *digit]    Number with ","
//   iso      = 4digit "-" 1*2digit "-" 1*2digit [("T" / " ") time]   Date
//   time     = 1*2digit ":" 2digit [":" 2digit]                     Time
//   short    = the locale's short date: day, month and year in its order,
//              joined by its separator; a two-digit year below 30 is 20yy
//   amount   = grouped / number
#include "TypedText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FormulaStore.h"
#include "engine/Dates.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::Extended;

// Cuts blanks only, not tabs. The result is a view into text, and a text of nothing but blanks
// gives the empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The empty text is refused, which lets the readers below reject a missing field, as in "12:" or
// "2024--5", without a test of their own.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Counts the digits after the first point or separator and stops at anything else, so "1.25e3"
// gives 2. The number must have its groups taken out already: where "." is the group mark,
// "1.234,5" would be measured at the wrong place, while "1234,5" gives 1.
int DecimalsOf(std::string_view number, char separator) {
    const size_t point = number.find_first_of(std::string{'.', separator});
    if (point == std::string_view::npos) {
        return 0;
    }
    size_t end = point + 1;
    while (end < number.size() && IsDigit(number[end])) {
        ++end;
    }
    return std::min(static_cast<int>(end - point - 1), TCellFormat::kMostDecimals);
}

// A number written with the locale's point, as a formula reads it back.
std::string ValueText(Extended value, const TNumberForms& forms) {
    return uniFonksiyon::FormatGeneral(value, forms.DecimalSeparator);
}

// TextToNumber is given no separator, so the locale's is turned into a point first: "1234,5" is
// read as "1234.5".
Extended NumberOf(std::string_view text, char separator) {
    std::string dotted(text);
    std::replace(dotted.begin(), dotted.end(), separator, '.');
    return uniFonksiyon::TextToNumber(dotted);
}

// The plain number of an amount, its groups taken out; grouped tells whether
// it had any. False when text is no amount.
bool ReadAmount(std::string_view text, const TNumberForms& forms, std::string& plain,
                bool& grouped) {
    // Set before any return, while plain is written only on success.
    grouped = false;
    if (uniFonksiyon::IsNumberText(text, forms.DecimalSeparator)) {
        plain = std::string(Trim(text));
        return true;
    }
    // grouped = [sign] 1*3digit 1*(group 3digit) [point *digit]
    const std::string& group = forms.GroupSeparator;
    // An empty separator would compare equal at every position in the loop below, so a locale
    // without one has only the plain form.
    if (group.empty()) {
        return false;
    }
    size_t i = 0;
    std::string digits;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        digits += text[i++];
    }
    size_t lead = 0;
    while (i < text.size() && IsDigit(text[i])) {
        digits += text[i++];
        ++lead;
    }
    // The leading group holds one to three digits, so with "," as separator "1234,567" is no
    // amount.
    if (lead < 1 || lead > 3) {
        return false;
    }
    int groups = 0;
    // The separator may be several bytes long, so it is compared and skipped as a whole. At the
    // end of text substr gives an empty view, which ends the loop.
    while (text.substr(i, group.size()) == group) {
        i += group.size();
        // Exactly three digits must follow each separator: "1,23" is too short, and in "1,2345" a
        // digit follows the third. The length is tested first so that substr and the index stay
        // inside text.
        if (i + 3 > text.size() || !AllDigits(text.substr(i, 3)) ||
            (i + 3 < text.size() && IsDigit(text[i + 3]))) {
            return false;
        }
        digits.append(text.substr(i, 3));
        i += 3;
        ++groups;
    }
    if (groups == 0) {
        return false;
    }
    // Digits after the point are optional, so "1,234." is taken as "1234.". The locale's separator
    // is kept in plain, where NumberOf and DecimalsOf expect it.
    if (i < text.size() && text[i] == forms.DecimalSeparator) {
        digits += forms.DecimalSeparator;
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            digits += text[i++];
        }
    }
    if (i != text.size()) {
        return false;
    }
    plain = digits;
    grouped = true;
    return true;
}

// h:mm[:ss] as seconds; -1 when text is no time.
long ReadTime(std::string_view text);

// A time of the twelve-hour clock: "2:30 PM", "12:05am"; -1 when text ends
// in no AM or PM.
long ReadClockTime(std::string_view text) {
    // Two characters for the mark and at least one for the time; the indexing below relies on it.
    if (text.size() < 3) {
        return -1;
    }
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "PM", "pm" and "Pm" all
    // match.
    const char mark = static_cast<char>(text[text.size() - 2] | 0x20);
    if ((mark != 'a' && mark != 'p') || (text.back() | 0x20) != 'm') {
        return -1;
    }
    std::string_view clock = text.substr(0, text.size() - 2);
    while (!clock.empty() && clock.back() == ' ') {
        clock.remove_suffix(1);
    }
    const long seconds = ReadTime(clock);
    const long hour = seconds / 3600;
    // Hours run from 1 to 12, so "0:30 AM" and "13:00 PM" are refused. The hour 12 counts as 0
    // before the half day is added: "12:05am" is 43500 - 43200 = 300 seconds, "2:30 PM" is 9000 +
    // 43200 = 52200.
    if (seconds < 0 || hour < 1 || hour > 12) {
        return -1;
    }
    // 12 AM is midnight, 12 PM noon.
    return seconds - (hour == 12 ? 12 * 3600 : 0) + (mark == 'p' ? 12 * 3600 : 0);
}

long ReadTime(std::string_view text) {
    // The twelve-hour form goes first, since the loop below refuses letters.
    if (const long clock = ReadClockTime(text); clock >= 0) {
        return clock;
    }
    std::vector<long> parts;
    size_t from = 0;
    // With <= a colon at the very end still yields one more, empty part, which is then refused.
    // After the last part from is past the size and the loop ends.
    while (from <= text.size()) {
        const size_t colon = std::min(text.find(':', from), text.size());
        const std::string_view part = text.substr(from, colon - from);
        // The first part may have one digit, the later ones need two: "9:05" is a time, "9:5" is
        // not.
        if (!AllDigits(part) || part.size() > 2 || (!parts.empty() && part.size() != 2)) {
            return -1;
        }
        parts.push_back(std::strtol(std::string(part).c_str(), nullptr, 10));
        from = colon + 1;
    }
    // The limits keep the result below 86400, so the callers' division by 86400 gives a part of
    // one day: "14:30:15" is 50400 + 1800 + 15 = 52215.
    if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23 || parts[1] > 59 ||
        (parts.size() == 3 && parts[2] > 59)) {
        return -1;
    }
    return parts[0] * 3600 + parts[1] * 60 + (parts.size() == 3 ? parts[2] : 0);
}

// The day number of year, month and day; -1 when they make no date.
long DayOf(long year, long month, long day) {
    // The readers check only how many digits a field has, so the range of month and day is left to
    // IsCalendarDate. DaySerial is reached only after both tests pass.
    const uniFonksiyon::CivilDate date{static_cast<int>(year), static_cast<int>(month),
                                       static_cast<int>(day)};
    if (year < 1900 || year > 9999 || !uniFonksiyon::IsCalendarDate(date)) {
        return -1;
    }
    return uniFonksiyon::DaySerial(date);
}

// 4digit "-" 1*2digit "-" 1*2digit
long ReadIsoDate(std::string_view text) {
    // Eight characters fit "2024-1-5" and ten "2024-01-05". The length is tested before text[4] is
    // read.
    if (text.size() < 8 || text.size() > 10 || text[4] != '-' || !AllDigits(text.substr(0, 4))) {
        return -1;
    }
    // Searching from 5 passes over the hyphen at 4. A third hyphen would end up in day, where
    // AllDigits refuses it.
    const size_t second = text.find('-', 5);
    if (second == std::string_view::npos) {
        return -1;
    }
    const std::string_view month = text.substr(5, second - 5);
    const std::string_view day = text.substr(second + 1);
    if (!AllDigits(month) || !AllDigits(day) || month.size() > 2 || day.size() > 2) {
        return -1;
    }
    return DayOf(std::strtol(std::string(text.substr(0, 4)).c_str(), nullptr, 10),
                 std::strtol(std::string(month).c_str(), nullptr, 10),
                 std::strtol(std::string(day).c_str(), nullptr, 10));
}

// Read where the locale writes no short date of digits.
constexpr std::string_view kMonthDayYear = "m/d/yyyy";

// The locale's short date: its fields in the pattern's order, joined by the
// pattern's first character that is not a letter.
long ReadShortDate(std::string_view text, std::string_view pattern) {
    const size_t separatorAt = pattern.find_first_not_of("dmyDMY");
    if (pattern.empty() || separatorAt == std::string_view::npos) {
        return -1;
    }
    const char separator = pattern[separatorAt];
    std::vector<char> order;
    for (const char c : pattern) {
        // Case is dropped and a repeated letter counts once, so "dd/MM/yyyy" gives the order d, m,
        // y.
        const char lower = static_cast<char>(c | 0x20);
        if ((lower == 'd' || lower == 'm' || lower == 'y') &&
            (order.empty() || order.back() != lower)) {
            order.push_back(lower);
        }
    }
    std::vector<std::string_view> fields;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find(separator, from), text.size());
        fields.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    if (order.size() != 3 || fields.size() != 3) {
        return -1;
    }
    // A year the pattern never names stays -1, and DayOf refuses it.
    long year = -1;
    long month = -1;
    long day = -1;
    for (size_t i = 0; i < 3; ++i) {
        // Day and month take one or two digits, the year exactly two or four, so "1/5/024" is no
        // date.
        const std::string_view field = fields[i];
        if (!AllDigits(field) || field.size() > (order[i] == 'y' ? 4u : 2u) ||
            (order[i] == 'y' && field.size() != 2 && field.size() != 4)) {
            return -1;
        }
        const long n = std::strtol(std::string(field).c_str(), nullptr, 10);
        if (order[i] == 'y') {
            // "29" becomes 2029 and "30" becomes 1930. Four digits are taken as written, so "0029"
            // is not moved to this century and fails in DayOf.
            year = field.size() == 2 ? (n < 30 ? 2000 + n : 1900 + n) : n;
        } else if (order[i] == 'm') {
            month = n;
        } else {
            day = n;
        }
    }
    return DayOf(year, month, day);
}

// An empty start matches nothing, so an empty symbol is never found at the front of a text.
bool StartsWith(std::string_view text, std::string_view start) {
    return !start.empty() && text.substr(0, start.size()) == start;
}
bool EndsWith(std::string_view text, std::string_view end) {
    // The size is compared before the subtraction, which is unsigned and would wrap for a text
    // shorter than end.
    return !end.empty() && text.size() >= end.size() &&
           text.substr(text.size() - end.size()) == end;
}

std::optional<TTypedValue> ReadCurrency(std::string_view text, const TNumberForms& forms) {
    std::vector<std::string> symbols = {"$", "€", "£", "¥"};
    if (!forms.CurrencySymbol.empty() &&
        std::find(symbols.begin(), symbols.end(), forms.CurrencySymbol) == symbols.end()) {
        // The locale's symbol is tried before the four fixed ones, and not added again when it is
        // one of them.
        symbols.insert(symbols.begin(), forms.CurrencySymbol);
    }
    for (const std::string& symbol : symbols) {
        std::string_view rest = text;
        bool negative = false;
        // The minus may stand before the symbol, as in "-$5", or right after it, as in "$-5",
        // which is handled once the symbol is off.
        if (!rest.empty() && rest.front() == '-') {
            negative = true;
            rest.remove_prefix(1);
        }
        bool after = false;
        if (StartsWith(rest, symbol)) {
            rest.remove_prefix(symbol.size());
        } else if (EndsWith(rest, symbol)) {
            rest.remove_suffix(symbol.size());
            after = true;
        } else {
            continue;
        }
        rest = Trim(rest);
        // Only one minus is taken: in "-$-5" the second stays in rest and the next test refuses
        // it.
        if (!after && !rest.empty() && rest.front() == '-' && !negative) {
            negative = true;
            rest.remove_prefix(1);
        }
        if (rest.empty() || rest.front() == '-' || rest.front() == '+') {
            continue;
        }
        std::string plain;
        bool grouped = false;
        if (!ReadAmount(rest, forms, plain, grouped)) {
            continue;
        }
        // The amount is read without its sign, which is put back here: "-$1,234.50" leaves plain
        // as "1234.50", so the value is -1234.5 and the format has two decimals.
        const Extended value = NumberOf(plain, forms.DecimalSeparator);
        return TTypedValue{
            ValueText(negative ? -value : value, forms),
            TCellFormat::Currency(DecimalsOf(plain, forms.DecimalSeparator), symbol, after)};
    }
    return std::nullopt;
}

}  // namespace

// The first form that matches returns the value and its format. A text that stays goes back as
// typed, outer blanks included, with no format.
TTypedValue ReadTyped(std::string_view typed, const TCellFormat& current,
                      const TNumberForms& forms) {
    const std::string_view text = Trim(typed);
    if (text.empty() || BeginsWithEquals(text) || text.front() == '\'') {
        return {std::string(typed), std::nullopt};
    }
    // In a Text cell "3/4" becomes "'3/4" before the date rules can see it. The mark goes in front
    // of the untrimmed text, so the blanks are kept behind it.
    if (current.Kind == FormatKind::Text) {
        const bool readable = text.find_first_of("0123456789") != std::string_view::npos;
        return {readable ? "'" + std::string(typed) : std::string(typed), std::nullopt};
    }
    // Plain numbers leave here, before any form that sets a format.
    if (uniFonksiyon::IsNumberText(text, forms.DecimalSeparator)) {
        return {std::string(typed), std::nullopt};
    }
    // A FormulaError raised while an amount is converted leaves the text as typed rather than
    // reaching the caller.
    try {
        std::string plain;
        bool grouped = false;
        // percent = amount [blanks] "%"
        if (text.back() == '%') {
            // Decimals are counted on the amount as written, not on the quotient: "12.5 %" stores
            // 0.125 with a one-decimal percent format.
            const std::string_view amount = Trim(text.substr(0, text.size() - 1));
            if (ReadAmount(amount, forms, plain, grouped)) {
                const Extended value = NumberOf(plain, forms.DecimalSeparator) / 100;
                return {ValueText(value, forms),
                        TCellFormat::Percent(DecimalsOf(plain, forms.DecimalSeparator))};
            }
            // A text ending in "%" that holds no amount stops here and is not tried as currency or
            // date.
            return {std::string(typed), std::nullopt};
        }
        if (auto currency = ReadCurrency(text, forms)) {
            return *currency;
        }
        // "1,234.50" stores 1234.5 and keeps its look through the format: two decimals, with
        // groups.
        if (ReadAmount(text, forms, plain, grouped) && grouped) {
            return {ValueText(NumberOf(plain, forms.DecimalSeparator), forms),
                    TCellFormat::Number(DecimalsOf(plain, forms.DecimalSeparator), true)};
        }
    } catch (const uniFonksiyon::FormulaError&) {
        return {std::string(typed), std::nullopt};
    }
    // iso = date [("T" / " ") time]
    const size_t split = text.find_first_of("T ");
    // With neither "T" nor blank in text, split is npos and substr takes the whole text.
    const long day = ReadIsoDate(text.substr(0, split));
    if (day >= 0 && split == std::string_view::npos) {
        return {std::to_string(day), TCellFormat::Dated(FormatKind::Date)};
    }
    if (day >= 0) {
        // The rest may be any form ReadTime knows, twelve-hour ones included. If it is no time,
        // control falls through to the rules below.
        const long seconds = ReadTime(Trim(text.substr(split + 1)));
        if (seconds >= 0) {
            // The whole part is the day and the fraction the time: 6:00 is 21600 / 86400, which
            // adds 0.25.
            return {ValueText(static_cast<Extended>(day) + static_cast<Extended>(seconds) / 86400,
                              forms),
                    TCellFormat::Dated(FormatKind::DateTime)};
        }
    }
    const long seconds = ReadTime(text);
    // A time alone is stored as a fraction below 1, so "12:00" gives 0.5.
    if (seconds >= 0) {
        return {ValueText(static_cast<Extended>(seconds) / 86400, forms),
                TCellFormat::Dated(FormatKind::Time)};
    }
    // The locale's short date, or with none (C, POSIX) month/day/year, drawn
    // as ISO; each with a time after a blank too.
    const std::string_view pattern = forms.ShortDate.empty() ? kMonthDayYear : forms.ShortDate;
    // Cut at the first blank, so that in "1/5/2024 2:30 PM" the time keeps its own blank and its
    // mark.
    const size_t blank = text.find(' ');
    const long shortDay = ReadShortDate(text.substr(0, blank), pattern);
    const std::string drawn = forms.ShortDate;
    // The pattern goes into the format for a date alone; the date with a time below is given none.
    if (shortDay >= 0 && blank == std::string_view::npos) {
        return {std::to_string(shortDay), TCellFormat::Dated(FormatKind::Date, drawn)};
    }
    if (shortDay >= 0) {
        const long clock = ReadTime(Trim(text.substr(blank + 1)));
        if (clock >= 0) {
            return {
                ValueText(static_cast<Extended>(shortDay) + static_cast<Extended>(clock) / 86400,
                          forms),
                TCellFormat::Dated(FormatKind::DateTime)};
        }
    }
    // Also reached by a date followed by something that is no time, such as "2024-01-05 lunch",
    // which stays a text as typed.
    return {std::string(typed), std::nullopt};
}
