// A number in a one-line code for the journal (a style's, a layout's): the
// whole text read, nothing before or after it; and a number at the start of
// a clipboard's text, up to the character that ends it.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

template <class Number>
std::optional<Number> CodeNumber(std::string_view text, int base = 10) {
    Number value{};
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<Number>) {
        read = std::from_chars(text.data(), text.data() + text.size(), value);
    } else {
        read = std::from_chars(text.data(), text.data() + text.size(), value, base);
    }
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads the count at the start of in, ended by end, and takes both off in;
// false, in as it was, when in does not begin so.
inline bool TakeCount(std::string_view& in, char end, long long& value) {
    const auto [ptr, ec] = std::from_chars(in.data(), in.data() + in.size(), value);
    if (ec != std::errc() || ptr == in.data() + in.size() || *ptr != end || value < 0) {
        return false;
    }
    in.remove_prefix(static_cast<std::size_t>(ptr - in.data()) + 1);
    return true;
}
