// A number in a one-line code for the journal (a style's, a layout's): the
// whole text read, nothing before or after it.
#pragma once

#include <charconv>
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
