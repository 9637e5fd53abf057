/*
 * Turns Windows-1252 and UTF-16 bytes into UTF-8, one character at a time through AppendUtf8. The
 * first conversion cannot fail, since each byte has a code point by value or by table. The second
 * stops at the first malformed unit and hands back the text decoded up to there, with Ok cleared.
 */
#include "Encodings.h"

#include <array>
#include <cstdint>

#include "Utf8.h"

namespace csv {
namespace {

// Windows-1252's 0x80-0x9F; the five open bytes keep their own value.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else if (b < 0xA0) {
            AppendUtf8(out, kHigh[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

TUtf16Result Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    TUtf16Result result;
    result.Text.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 2 > bytes.size()) {
            result.Ok = false;
            break;
        }
        const std::uint32_t u = unit(at);
        // A low surrogate is valid only after a high one, and the branch below consumes such a
        // pair whole, so one met here has no partner.
        if (u >= 0xDC00 && u <= 0xDFFF) {
            result.Ok = false;
            break;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (at + 4 > bytes.size()) {
                result.Ok = false;
                break;
            }
            const std::uint32_t low = unit(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                result.Ok = false;
                break;
            }
            // Each half gives ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(result.Text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            at += 4;
            continue;
        }
        AppendUtf8(result.Text, u);
        at += 2;
    }
    // Text ends where decoding stopped, so its size is the offset from which a caller can count
    // lines.
    result.BadUnit = result.Text.size();
    return result;
}

}  // namespace csv
