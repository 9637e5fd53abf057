// The characters of the plainest XML (XmlSkim.h) by class, shared by the
// skimmer and the readers that go straight to a part's commonest elements,
// so that all of them accept exactly the same bytes.
#pragma once

#include <array>

namespace office::plain {

enum : unsigned char {
    kNameStart = 1,
    kName = 2,
    kSpace = 4,   // between a tag's parts; no carriage return, which expat folds
    kText = 8,    // stands for itself in a text
    kValue = 16,  // stands for itself in a quoted value, either quote
};

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0x20; c < 0x7f; ++c) {
        classes[c] = kText | kValue;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[c] |= kNameStart | kName;
        classes[c - 'a' + 'A'] |= kNameStart | kName;
    }
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] |= kName;
    }
    classes['_'] |= kNameStart | kName;
    classes[':'] |= kNameStart | kName;
    classes['-'] |= kName;
    classes['.'] |= kName;
    classes[' '] |= kSpace;
    classes['\t'] = kSpace | kText;
    classes['\n'] = kSpace | kText;
    // A reference needs expat; a '>' in a text may close "]]>", which it refuses.
    classes['&'] = 0;
    classes['<'] = 0;
    classes['>'] &= static_cast<unsigned char>(~kText);
    return classes;
}

inline constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline bool Is(char c, unsigned char what) {
    return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

}  // namespace office::plain
