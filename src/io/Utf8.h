// Checking that bytes are text gridcalc can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace csv {

// U+FEFF at the start of a file marks it as UTF-8 and is no part of its text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct TBadByte {
    std::size_t Offset;
    bool Nul;  // a NUL byte; otherwise the start of a sequence that is not UTF-8
};

// The first byte of bytes that is a NUL or breaks UTF-8 (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF); nullopt when none.
std::optional<TBadByte> FindBadByte(std::string_view bytes);

// Appends code point cp (at most U+10FFFF) to out in UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp);

}  // namespace csv
