// Turning the bytes of a text file in another encoding into UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace csv {

// U+FEFF at the start of a UTF-16 file, in either byte order.
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Every byte of Windows-1252 is a character: 0x00-0x7F and 0xA0-0xFF are the
// code points of the same value; 0x80-0x9F are the typographic characters
// (0x80 the euro sign, 0x93 and 0x94 the curly double quotes...), and the five
// bytes that standard leaves open (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// C1 control of the same value, as web browsers read them.
std::string Windows1252ToUtf8(std::string_view bytes);

struct TUtf16Result {
    std::string Text;         // UTF-8, without the byte order mark
    bool Ok = true;           // false: an unpaired surrogate or an odd last byte
    std::size_t BadUnit = 0;  // when not Ok, the offset in Text where decoding stopped
};

// The UTF-8 text of bytes read as UTF-16 after its two-byte order mark.
TUtf16Result Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace csv
