#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace csv {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x0101010101010101u;

// Whether all 8 bytes at p are ASCII and none is NUL.
bool PlainWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const bool ascii = (word & kHighBits) == 0;
    const bool hasZero = ((word - kLowBits) & ~word & kHighBits) != 0;
    return ascii && !hasZero;
}

bool Tail(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at p (before end), 0 when it is not one.
std::size_t SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    // UTF8-2 = %xC2-DF UTF8-tail
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && Tail(p[1]) ? 2 : 0;
    }
    // UTF8-3 = %xE0 %xA0-BF UTF8-tail / %xE1-EC 2( UTF8-tail ) /
    //          %xED %x80-9F UTF8-tail / %xEE-EF 2( UTF8-tail )
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !Tail(p[1]) || !Tail(p[2])) {
            return 0;
        }
        if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F)) {
            return 0;
        }
        return 3;
    }
    // UTF8-4 = %xF0 %x90-BF 2( UTF8-tail ) / %xF1-F3 3( UTF8-tail ) /
    //          %xF4 %x80-8F 2( UTF8-tail )
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !Tail(p[1]) || !Tail(p[2]) || !Tail(p[3])) {
            return 0;
        }
        if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

}  // namespace

std::optional<TBadByte> FindBadByte(std::string_view bytes) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto* p = begin;
    while (p < end) {
        if (end - p >= 8 && PlainWord(p)) {
            p += 8;
            continue;
        }
        // UTF8-1 = %x01-7F here: NUL is refused.
        if (*p == 0) {
            return TBadByte{static_cast<std::size_t>(p - begin), true};
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = SequenceLength(p, end);
        if (length == 0) {
            return TBadByte{static_cast<std::size_t>(p - begin), false};
        }
        p += length;
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace csv
