// UTF-8 characters and their case, by the simple one-to-one case mappings of
// the scripts a sheet most often holds; no other library is needed for them.
#include "Utf8Text.h"

namespace uniFonksiyon::detail {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One decoded character: its code point and its length in bytes; an invalid
// sequence gives its first byte alone, with no code point (-1).
struct Decoded {
    long codePoint;
    size_t length;
};

// Needs at < text.size(). The lead byte's high bits choose the length and leave the payload bits.
// Each result is at least 1 byte long and ends within text, so the loops that step by length
// advance each time and stop exactly at text.size().
Decoded Decode(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        return {byte, 1};
    }
    size_t length = 0;
    long codePoint = 0;
    if ((byte & 0xE0) == 0xC0) {
        length = 2;
        codePoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        codePoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        codePoint = byte & 0x07;
    } else {
        return {-1, 1};
    }
    // A sequence cut off by the end of text gives up its lead byte alone; the bytes after it are
    // then decoded one by one. This test also keeps the loop below from reading past the end.
    if (at + length > text.size()) {
        return {-1, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(next)) {
            return {-1, 1};
        }
        // Each continuation byte adds six low bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length};
}

// Picks the shortest form that holds the code point: 0x178 is below 0x800, so it becomes 0xC0 | 5
// and 0x80 | 0x38, the bytes C5 B8. A negative code point must not come here, as it would pass the
// first test.
void Encode(long codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Latin Extended-A pairs a capital with the small letter after it, from an
// even code point in the first and last runs and from an odd one between.
bool PairedFromEven(long c) {
    // The ranges leave out 0x130, 0x131, 0x138, 0x149 and 0x178, whose neighbours are not their
    // case partners; widening a range over them would pair the wrong letters.
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool PairedFromOdd(long c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

long ToLower(long c) {
    // These blocks keep capitals 0x20 below their small letters. 0xD7 is the multiplication sign
    // and 0x3A2 is unassigned, so both must stay out.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if ((PairedFromEven(c) && c % 2 == 0) || (PairedFromOdd(c) && c % 2 == 1)) {
        return c + 1;
    }
    if (c == 0x130) {
        return 'i';
    }
    return c == 0x178 ? 0xFF : c;
}

long ToUpper(long c) {
    // 0xF7 is the division sign. 0x3C2 is left out because subtracting 0x20 would give the
    // unassigned 0x3A2.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    if ((PairedFromEven(c) && c % 2 == 1) || (PairedFromOdd(c) && c % 2 == 0)) {
        return c - 1;
    }
    if (c == 0x3C2) {
        return 0x3A3;  // the final sigma
    }
    if (c == 0x131) {
        return 'I';
    }
    // The capital of 0xFF lies outside Latin-1, so the fixed distance of 0x20 cannot reach it.
    return c == 0xFF ? 0x178 : c;
}

// Calls map once per decoded character, from left to right, which ProperCase relies on to carry
// its state along. Bytes that do not decode are copied without a call.
template <typename Map>
std::string Mapped(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Decoded decoded = Decode(text, at);
        if (decoded.codePoint < 0) {
            out += text[at];
        } else {
            Encode(map(decoded.codePoint), out);
        }
        at += decoded.length;
    }
    return out;
}

}  // namespace

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += Decode(text, at).length) {
        ++count;
    }
    return count;
}

size_t CharacterOffset(std::string_view text, size_t index) {
    size_t at = 0;
    for (; at < text.size() && index > 0; --index) {
        at += Decode(text, at).length;
    }
    return at;
}

// CharacterOffset returns at most the text's size, so neither substr can throw: an index past the
// end gives an empty view, and a count too large gives the rest. The view points into text's own
// storage.
std::string_view Characters(std::string_view text, size_t index, size_t count) {
    const size_t from = CharacterOffset(text, index);
    const std::string_view rest = text.substr(from);
    return rest.substr(0, CharacterOffset(rest, count));
}

// An offset beyond the end is clamped by substr and gives the number of characters in text.
size_t CharacterIndex(std::string_view text, size_t offset) {
    return CharacterCount(text.substr(0, offset));
}

std::string UpperCase(std::string_view text) {
    return Mapped(text, ToUpper);
}

std::string LowerCase(std::string_view text) {
    return Mapped(text, ToLower);
}

std::string ProperCase(std::string_view text) {
    bool inWord = false;
    return Mapped(text, [&inWord](long c) {
        // A letter is whatever either mapping changes. 0xDF, the sharp s, is changed by neither
        // and is named here so that it does not end a word.
        const bool letter = ToLower(c) != c || ToUpper(c) != c || c == 0xDF;
        const long mapped = letter ? (inWord ? ToLower(c) : ToUpper(c)) : c;
        // Set after the mapping, so that a word's first letter still sees false. In "o'neil" the
        // apostrophe clears it, and the result is "O'Neil".
        inWord = letter;
        return mapped;
    });
}

}  // namespace uniFonksiyon::detail
