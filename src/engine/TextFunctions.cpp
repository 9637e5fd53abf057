// The text functions. Numbers and truth values come in as they would show;
// places and lengths count UTF-8 characters, not bytes, from 1.
#include <cmath>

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
bool IsDatePattern(std::string_view pattern) {
    bool quoted = false;
    for (const char c : pattern) {
        quoted = c == '"' ? !quoted : quoted;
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
    if (value.Is(Value::Kind::Text) && !ReadsAsNumber(value.text, call.separator, number)) {
        return value;
    }
    const std::string pattern = TextArgument(call, 1);
    if (IsDatePattern(pattern)) {
        return Value::Of(FormatDatePattern(NumberArgument(call, 0), pattern));
    }
    return Value::Of(FormatByPattern(NumberArgument(call, 0), pattern, call.separator));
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
};

}  // namespace

FunctionList TextFunctions() {
    return {FunctionCategory::Text, std::begin(kText), std::end(kText)};
}

}  // namespace uniFonksiyon::detail
