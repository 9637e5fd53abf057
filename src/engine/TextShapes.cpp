#include "TextShapes.h"

#include <cstddef>

namespace uniFonksiyon::detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a run of digits from at, at least one and at most most of them;
// false, at unchanged, when there is none.
bool Digits(std::string_view text, std::size_t& at, std::size_t most = 9) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]) && end - at < most) {
        ++end;
    }
    if (end == at) {
        return false;
    }
    at = end;
    return true;
}

// digits ":" digits [":" digits ["." digits]] [blanks ("AM" / "PM")]
bool IsTime(std::string_view text) {
    std::size_t at = 0;
    if (!Digits(text, at, 2) || at >= text.size() || text[at] != ':') {
        return false;
    }
    ++at;
    if (!Digits(text, at, 2)) {
        return false;
    }
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!Digits(text, at, 2)) {
            return false;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!Digits(text, at)) {
                return false;
            }
        }
    }
    const std::string_view rest = Trimmed(text.substr(at));
    return rest.empty() ||
           (rest.size() == 2 && ((rest[0] | 0x20) == 'a' || (rest[0] | 0x20) == 'p') &&
            (rest[1] | 0x20) == 'm');
}

// digits sep digits sep digits, the same sep ("/", "-" or ".") twice, and
// maybe a time after a blank.
bool IsDate(std::string_view text) {
    std::size_t at = 0;
    if (!Digits(text, at, 4) || at >= text.size()) {
        return false;
    }
    const char separator = text[at];
    if (separator != '/' && separator != '-' && separator != '.') {
        return false;
    }
    ++at;
    if (!Digits(text, at, 4) || at >= text.size() || text[at] != separator) {
        return false;
    }
    ++at;
    if (!Digits(text, at, 4)) {
        return false;
    }
    return at == text.size() || (text[at] == ' ' && IsTime(Trimmed(text.substr(at))));
}

// digits blanks digits "/" digits
bool IsMixedFraction(std::string_view text) {
    std::size_t at = 0;
    if (!Digits(text, at) || at >= text.size() || text[at] != ' ') {
        return false;
    }
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (!Digits(text, at) || at >= text.size() || text[at] != '/') {
        return false;
    }
    ++at;
    return Digits(text, at) && at == text.size();
}

// A character of a unit or a currency: a letter, "$" or any character
// beyond ASCII ("€", "°"), never an operator (percent's "%" is one), a
// digit or a parenthesis.
bool IsUnitChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || byte >= 0x80;
}

// [sign] number [blanks] unit, or unit [blanks] [sign] number: a number
// being digits with at most one "." or ",".
bool IsNumberWithUnit(std::string_view text) {
    std::size_t at = 0;
    const auto number = [&](std::size_t& from) {
        if (from < text.size() && (text[from] == '-' || text[from] == '+')) {
            ++from;
        }
        if (!Digits(text, from)) {
            return false;
        }
        if (from + 1 < text.size() && (text[from] == '.' || text[from] == ',') &&
            IsDigit(text[from + 1])) {
            ++from;
            Digits(text, from);
        }
        return true;
    };
    const auto unit = [&](std::size_t& from) {
        const std::size_t start = from;
        while (from < text.size() && (IsUnitChar(text[from]) || text[from] == ' ')) {
            ++from;
        }
        return from > start && from == text.size();
    };
    if (number(at)) {
        // An exponent's letter is the number's, which IsNumberText read.
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        return unit(at);
    }
    at = 0;
    while (at < text.size() && IsUnitChar(text[at])) {
        ++at;
    }
    if (at == 0) {
        return false;
    }
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    return number(at) && at == text.size();
}

}  // namespace

bool HasShapeOfAValue(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    return IsDate(trimmed) || IsTime(trimmed) || IsMixedFraction(trimmed) ||
           IsNumberWithUnit(trimmed);
}

}  // namespace uniFonksiyon::detail
