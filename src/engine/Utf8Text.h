// Texts as characters of UTF-8: counting and cutting by character, and
// changing case. A byte that starts no valid sequence counts as one character
// and keeps its case. Internal to the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace uniFonksiyon::detail {

// The number of characters in text.
size_t CharacterCount(std::string_view text);
// The byte offset of the character at index (counting from 0); text.size()
// when index reaches the end or beyond.
size_t CharacterOffset(std::string_view text, size_t index);
// The count characters from the one at index (both counting from 0).
std::string_view Characters(std::string_view text, size_t index, size_t count);
// The character index of a byte offset that starts a character.
size_t CharacterIndex(std::string_view text, size_t offset);

// text in capitals, or in small letters: ASCII, Latin-1, Latin Extended-A
// (Turkish dotted and dotless i included), Greek and Cyrillic.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Each word's first letter a capital and its other letters small; a word is
// a run of letters (any character outside ASCII that has a case counts).
std::string ProperCase(std::string_view text);

}  // namespace uniFonksiyon::detail
