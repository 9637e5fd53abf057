// The text functions. Numbers and truth values come in as they would show;
// places and lengths count UTF-8 characters, not bytes, from 1.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Criterion.h"
#include "Dates.h"
#include "Functions.h"
#include "NumberPattern.h"
#include "Utf8Text.h"

namespace uniFonksiyon::detail {

namespace {

// The longest text REPT writes.
constexpr Extended kLongestRepeat = 10'000'000;

// A count or place argument as a whole number; throws EInvalidArgument when
// it is below least.
size_t WholeArgument(const Call& call, size_t index, Extended fallback, long least,
                     const char* what) {
    const Extended number = std::trunc(OptionalNumber(call, index, fallback));
    if (number < static_cast<Extended>(least)) {
        throw EInvalidArgument(std::string(call.name) + "'s " + what + " must be at least " +
                               std::to_string(least));
    }
    return number > 1e15L ? static_cast<size_t>(1e15L) : static_cast<size_t>(number);
}

Value Len(const Call& call) {
    return Value::Of(static_cast<Extended>(CharacterCount(TextArgument(call, 0))));
}

Value Left(const Call& call) {
    const std::string text = TextArgument(call, 0);
    return Value::Of(std::string(Characters(text, 0, WholeArgument(call, 1, 1, 0, "count"))));
}

Value Right(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const size_t count = WholeArgument(call, 1, 1, 0, "count");
    const size_t length = CharacterCount(text);
    return Value::Of(std::string(Characters(text, count < length ? length - count : 0, count)));
}

Value Mid(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const size_t start = WholeArgument(call, 1, 1, 1, "start");
    return Value::Of(
        std::string(Characters(text, start - 1, WholeArgument(call, 2, 0, 0, "count"))));
}

template <std::string (*change)(std::string_view)>
Value Changed(const Call& call) {
    return Value::Of(change(TextArgument(call, 0)));
}

// The blanks at either end go, and each inner run of blanks becomes one.
Value Trim(const Call& call) {
    const std::string text = TextArgument(call, 0);
    std::string out;
    for (const char c : text) {
        if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return Value::Of(std::move(out));
}

Value Concatenate(const Call& call) {
    std::string out;
    for (size_t i = 0; i < call.Count(); ++i) {
        out += TextArgument(call, i);
    }
    return Value::Of(std::move(out));
}

// SUBSTITUTE(text; old; new[; which]): every occurrence of old, or only the
// which-th.
Value Substitute(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const std::string old = TextArgument(call, 1);
    const std::string replacement = TextArgument(call, 2);
    const size_t which = call.Count() > 3 ? WholeArgument(call, 3, 1, 1, "occurrence") : 0;
    if (old.empty()) {
        return Value::Of(text);
    }
    std::string out;
    size_t from = 0;
    size_t seen = 0;
    for (size_t at = text.find(old); at != std::string::npos; at = text.find(old, from)) {
        out.append(text, from, at - from);
        ++seen;
        out += which == 0 || which == seen ? replacement : old;
        from = at + old.size();
    }
    out.append(text, from);
    return Value::Of(std::move(out));
}

// FIND (case counts) and SEARCH (it does not, and "*", "?" and "~" work as
// in criteria): the place of the first occurrence at or after start.
template <bool ignoreCase>
Value Find(const Call& call) {
    const std::string wanted = TextArgument(call, 0);
    const std::string within = TextArgument(call, 1);
    const size_t start = WholeArgument(call, 2, 1, 1, "start");
    const size_t length = CharacterCount(within);
    const auto notFound = [&] {
        return EInvalidArgument("'" + wanted + "' is not in '" + within + "'");
    };
    if (start > length + 1) {
        throw notFound();
    }
    if (ignoreCase && HasWildcards(wanted)) {
        for (size_t place = start - 1; place <= length; ++place) {
            const std::string_view rest = Characters(within, place, length);
            if (MatchesWildcards(rest, wanted + "*")) {
                return Value::Of(static_cast<Extended>(place + 1));
            }
        }
        throw notFound();
    }
    // Case changes keep each character one character, so places agree.
    const std::string haystack = ignoreCase ? LowerCase(within) : within;
    const std::string needle = ignoreCase ? LowerCase(wanted) : wanted;
    const size_t at = haystack.find(needle, CharacterOffset(haystack, start - 1));
    if (at == std::string::npos) {
        throw notFound();
    }
    return Value::Of(static_cast<Extended>(CharacterIndex(haystack, at) + 1));
}

Value Rept(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const size_t times = WholeArgument(call, 1, 0, 0, "count");
    if (static_cast<Extended>(times) * static_cast<Extended>(text.size()) > kLongestRepeat) {
        throw EInvalidArgument("REPT would write more than 10,000,000 characters");
    }
    std::string out;
    out.reserve(times * text.size());
    for (size_t i = 0; i < times; ++i) {
        out += text;
    }
    return Value::Of(std::move(out));
}

Value ValueFunction(const Call& call) {
    return Value::Of(NumberArgument(call, 0));
}

// A text that reads as no number is written as it stands.
// A pattern naming a year, month, day, hour or second outside quotes writes
// a date or time; none of those letters has a meaning in a number pattern.
// A bracket's colour or condition names nothing; [h], [mm] and [ss] name
// the time elapsed.
bool IsDatePattern(std::string_view pattern) {
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        quoted = c == '"' ? !quoted : quoted;
        if (!quoted && c == '[') {
            const size_t close = pattern.find(']', i);
            const std::string_view inside = pattern.substr(
                i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            const char unit = inside.empty() ? '\0' : static_cast<char>(inside.front() | 0x20);
            if (unit == 'h' || unit == 'm' || unit == 's') {
                return true;
            }
            i = close == std::string_view::npos ? pattern.size() : close;
            continue;
        }
        if (!quoted && c == '\\') {
            ++i;
            continue;
        }
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (!quoted &&
            (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's')) {
            return true;
        }
    }
    return false;
}

Value Text(const Call& call) {
    Extended number = 0;
    const Value& value = ValueOf(call, 0);
    const std::string pattern = TextArgument(call, 1);
    if (value.Is(Value::Kind::Text) && !ReadsAsNumber(value.text, call.separator, number)) {
        return Value::Of(FormatTextByPattern(value.text, pattern));
    }
    if (IsDatePattern(pattern)) {
        return Value::Of(FormatDatePattern(NumberArgument(call, 0), pattern));
    }
    return Value::Of(FormatByPattern(NumberArgument(call, 0), pattern, call.separator));
}

// The characters of Windows-1252 from 128 to 159, as Gnumeric reads CHAR and
// CODE there (Calc: no character); 0 where the page has none.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The code point of the first character of text (a byte that starts no
// valid sequence is its own value); 0 for the empty text.
char32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const std::string_view first = Characters(text, 0, 1);
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(first[i]); };
    if (first.size() == 1) {
        return byte(0);
    }
    char32_t code = byte(0) & (0xFF >> (first.size() + 1));
    for (size_t i = 1; i < first.size(); ++i) {
        code = code << 6 | (byte(i) & 0x3F);
    }
    return code;
}

Value Char(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    if (number < 1 || number > 255) {
        throw EInvalidArgument("CHAR takes a number from 1 to 255");
    }
    const auto code = static_cast<char32_t>(number);
    const char32_t character = code >= 128 && code < 160 ? kWindows1252[code - 128] : code;
    if (character == 0) {
        throw EInvalidArgument("CHAR has no character " + std::to_string(code));
    }
    return Value::Of(Utf8(character));
}

Value Code(const Call& call) {
    const std::string text = TextArgument(call, 0);
    if (text.empty()) {
        throw EInvalidArgument("CODE of the empty text");
    }
    const char32_t code = FirstCodePoint(text);
    if (code >= 256 || (code >= 128 && code < 160)) {
        for (char32_t i = 0; i < 32; ++i) {
            if (kWindows1252[i] == code) {
                return Value::Of(static_cast<Extended>(128 + i));
            }
        }
        return Value::Of(63);  // "?": the page has no such character
    }
    return Value::Of(static_cast<Extended>(code));
}

Value UniChar(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    if (number == 0) {
        return Value::Of(std::string());  // as Gnumeric gives it
    }
    if (number < 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF)) {
        throw EInvalidArgument("UNICHAR takes a character's number");
    }
    return Value::Of(Utf8(static_cast<char32_t>(number)));
}

Value UniCode(const Call& call) {
    const std::string text = TextArgument(call, 0);
    if (text.empty()) {
        throw EInvalidArgument("UNICODE of the empty text");
    }
    return Value::Of(static_cast<Extended>(FirstCodePoint(text)));
}

// CLEAN drops the control characters 0 to 31.
Value Clean(const Call& call) {
    std::string text = TextArgument(call, 0);
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32; });
    return Value::Of(std::move(text));
}

// The texts of the arguments from index on, a range's cells row by row;
// empty ones too unless skipEmpty.
std::vector<std::string> Texts(const Call& call, size_t from, bool skipEmpty) {
    std::vector<std::string> texts;
    for (size_t i = from; i < call.Count(); ++i) {
        if (!call[i].Is(Argument::Kind::Range)) {
            std::string text = TextArgument(call, i);
            if (!skipEmpty || !text.empty()) {
                texts.push_back(std::move(text));
            }
            continue;
        }
        const CellBlock& block = call[i].block;
        for (int row = block.Top; row <= block.Bottom; ++row) {
            for (int column = block.Left; column <= block.Right; ++column) {
                std::string text = JoinedText(CellAt(call, block, column, row), call.separator);
                if (!skipEmpty || !text.empty()) {
                    texts.push_back(std::move(text));
                }
            }
        }
    }
    return texts;
}

Value Concat(const Call& call) {
    std::string out;
    for (const std::string& text : Texts(call, 0, false)) {
        out += text;
    }
    return Value::Of(std::move(out));
}

Value TextJoin(const Call& call) {
    const std::string delimiter = TextArgument(call, 0);
    const bool skipEmpty = TruthOf(ValueOf(call, 1));
    std::string out;
    bool first = true;
    for (const std::string& text : Texts(call, 2, skipEmpty)) {
        if (!first) {
            out += delimiter;
        }
        out += text;
        first = false;
    }
    return Value::Of(std::move(out));
}

Value Exact(const Call& call) {
    return Value::Truth(TextArgument(call, 0) == TextArgument(call, 1));
}

// FIXED(number; decimals; no commas): rounded, written with its decimals and
// thousands grouped.
Value Fixed(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    const Extended decimals = std::trunc(OptionalNumber(call, 1, 2));
    const bool plain = call.Count() > 2 && TruthOf(ValueOf(call, 2));
    if (decimals > 127) {
        throw EInvalidArgument("FIXED takes at most 127 decimals");
    }
    std::string pattern = plain ? "0" : "#,##0";
    if (decimals > 0) {
        pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    }
    const Extended rounded = RoundDecimal(number, decimals, Rounding::HalfAway);
    return Value::Of(FormatByPattern(rounded, pattern, call.separator));
}

// DOLLAR(number; decimals): as FIXED with a "$", negative in parentheses,
// as Gnumeric writes it (Calc: a minus before the "$").
Value Dollar(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    const Extended decimals = std::trunc(OptionalNumber(call, 1, 2));
    if (decimals > 127) {
        throw EInvalidArgument("DOLLAR takes at most 127 decimals");
    }
    std::string pattern = "$#,##0";
    if (decimals > 0) {
        pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    }
    const Extended rounded = RoundDecimal(number, decimals, Rounding::HalfAway);
    return Value::Of(FormatByPattern(rounded, pattern + ";(" + pattern + ")", call.separator));
}

// NUMBERVALUE(text; decimal separator; group separator): the number a text
// writes with separators of its own; blanks and the group separator before
// the decimal one are passed over.
Value NumberValue(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const std::string decimal = call.Count() > 1 ? TextArgument(call, 1) : ".";
    const std::string group = call.Count() > 2 ? TextArgument(call, 2) : ",";
    if (decimal.empty() || (!group.empty() && group.front() == decimal.front())) {
        throw EInvalidArgument("NUMBERVALUE's separators must differ");
    }
    std::string plain;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == decimal.front() && !afterPoint) {
            plain += '.';
            afterPoint = true;
        } else if (c == ' ' || (!group.empty() && c == group.front() && !afterPoint)) {
            continue;
        } else {
            plain += c;
        }
    }
    Extended number = 0;
    if (plain.empty()) {
        // #VALUE!, as Calc gives it (Gnumeric: #N/A).
        throw EInvalidArgument("NUMBERVALUE of the empty text");
    }
    if (!ReadsAsNumber(plain, '.', number)) {
        throw ENotANumber(text);
    }
    return Value::Of(number);
}

// REPLACE(text; start; count; new).
Value Replace(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const size_t start = WholeArgument(call, 1, 1, 1, "start");
    const size_t count = WholeArgument(call, 2, 0, 0, "count");
    const size_t from = CharacterOffset(text, start - 1);
    const size_t to = CharacterOffset(text, start - 1 + count);
    return Value::Of(text.substr(0, from) + TextArgument(call, 3) + text.substr(to));
}

// T: a text as it is, anything else the empty text.
Value T(const Call& call) {
    const Value& value = ValueOf(call, 0);
    return Value::Of(value.Is(Value::Kind::Text) ? value.text : std::string());
}

// Whether a character is as wide as two of the others: the wide letters of
// East Asian scripts, which count two bytes in LENB, LEFTB, RIGHTB and MIDB
// (as Calc counts them; Gnumeric counts UTF-8's bytes).
bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
}

// The characters of text, each with its width in bytes.
std::vector<std::pair<std::string_view, size_t>> Widths(std::string_view text) {
    std::vector<std::pair<std::string_view, size_t>> characters;
    for (size_t i = 0; i < CharacterCount(text); ++i) {
        const std::string_view character = Characters(text, i, 1);
        characters.emplace_back(character, IsWide(FirstCodePoint(character)) ? 2 : 1);
    }
    return characters;
}

Value LenB(const Call& call) {
    size_t bytes = 0;
    for (const auto& [character, width] : Widths(TextArgument(call, 0))) {
        bytes += width;
    }
    return Value::Of(static_cast<Extended>(bytes));
}

// The characters whose bytes lie wholly from byte start (from 0) to start
// plus count.
std::string BytesOf(std::string_view text, size_t start, size_t count) {
    std::string out;
    size_t at = 0;
    for (const auto& [character, width] : Widths(text)) {
        if (at >= start && at + width <= start + count) {
            out += character;
        }
        at += width;
    }
    return out;
}

Value LeftB(const Call& call) {
    return Value::Of(BytesOf(TextArgument(call, 0), 0, WholeArgument(call, 1, 1, 0, "count")));
}

Value RightB(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const size_t count = WholeArgument(call, 1, 1, 0, "count");
    size_t bytes = 0;
    for (const auto& [character, width] : Widths(text)) {
        bytes += width;
    }
    return Value::Of(BytesOf(text, count < bytes ? bytes - count : 0, count));
}

Value MidB(const Call& call) {
    const size_t start = WholeArgument(call, 1, 1, 1, "start");
    return Value::Of(
        BytesOf(TextArgument(call, 0), start - 1, WholeArgument(call, 2, 0, 0, "count")));
}

constexpr Function kText[] = {
    {.name = "LEN", .fewest = 1, .most = 1, .handler = Len},
    {.name = "LEFT", .fewest = 1, .most = 2, .handler = Left},
    {.name = "RIGHT", .fewest = 1, .most = 2, .handler = Right},
    {.name = "MID", .fewest = 3, .most = 3, .handler = Mid},
    {.name = "UPPER", .fewest = 1, .most = 1, .handler = Changed<UpperCase>},
    {.name = "LOWER", .fewest = 1, .most = 1, .handler = Changed<LowerCase>},
    {.name = "PROPER", .fewest = 1, .most = 1, .handler = Changed<ProperCase>},
    {.name = "TRIM", .fewest = 1, .most = 1, .handler = Trim},
    {.name = "CONCATENATE", .fewest = 1, .most = kAny, .handler = Concatenate},
    {.name = "SUBSTITUTE", .fewest = 3, .most = 4, .handler = Substitute},
    {.name = "FIND", .fewest = 2, .most = 3, .handler = Find<false>},
    {.name = "SEARCH", .fewest = 2, .most = 3, .handler = Find<true>},
    {.name = "REPT", .fewest = 2, .most = 2, .handler = Rept},
    {.name = "VALUE", .fewest = 1, .most = 1, .handler = ValueFunction},
    {.name = "TEXT", .fewest = 2, .most = 2, .handler = Text},
    {.name = "CHAR", .fewest = 1, .most = 1, .handler = Char},
    {.name = "CODE", .fewest = 1, .most = 1, .handler = Code},
    {.name = "UNICHAR", .fewest = 1, .most = 1, .newer = true, .handler = UniChar},
    {.name = "UNICODE", .fewest = 1, .most = 1, .newer = true, .handler = UniCode},
    {.name = "CLEAN", .fewest = 1, .most = 1, .handler = Clean},
    {.name = "CONCAT",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CONCAT",
     .handler = Concat},
    {.name = "TEXTJOIN",
     .fewest = 3,
     .most = kAny,
     .ranges = ArgumentsFrom(2),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.TEXTJOIN",
     .handler = TextJoin},
    {.name = "EXACT", .fewest = 2, .most = 2, .handler = Exact},
    {.name = "FIXED", .fewest = 1, .most = 3, .handler = Fixed},
    {.name = "DOLLAR", .fewest = 1, .most = 2, .handler = Dollar},
    {.name = "NUMBERVALUE", .fewest = 1, .most = 3, .newer = true, .handler = NumberValue},
    {.name = "REPLACE", .fewest = 4, .most = 4, .handler = Replace},
    {.name = "T", .fewest = 1, .most = 1, .handler = T},
    {.name = "LENB", .fewest = 1, .most = 1, .handler = LenB},
    {.name = "LEFTB", .fewest = 1, .most = 2, .handler = LeftB},
    {.name = "RIGHTB", .fewest = 1, .most = 2, .handler = RightB},
    {.name = "MIDB", .fewest = 3, .most = 3, .handler = MidB},
};

}  // namespace

FunctionList TextFunctions() {
    return {FunctionCategory::Text, std::begin(kText), std::end(kText)};
}

}  // namespace uniFonksiyon::detail
