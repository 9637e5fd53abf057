// A formula cut into pieces at its operator characters, and the forms of the
// words between them. Shared by the evaluation, the list of cells a formula
// reads and the shift of its references. Internal to the engine.
#pragma once

#include <string_view>
#include <vector>

namespace uniFonksiyon::detail {

// A separator that could be mistaken for something else is no separator: it
// becomes ".".
char UsableSeparator(char separator);

// The formula's pieces: each an operator character ( ) * + - / = ^ % : ; and,
// where the decimal separator is not ",", the comma, followed by the text up
// to the next one. The sign of a literal's exponent (1E-3) starts no piece.
// Text before the first operator character is no piece.
std::vector<std::string_view> CutFormula(std::string_view formula, char separator);

// literal = mantissa [ ("E" / "e") [sign] digits ]
// A number written in the formula; a reference begins with a letter, so E3
// stays a reference.
bool IsNumberLiteral(std::string_view text, char separator);

// name = letter { letter }
// A function's name, when it stands directly before "(".
bool IsFunctionName(std::string_view text);

}  // namespace uniFonksiyon::detail
