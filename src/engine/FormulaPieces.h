// A formula cut into pieces at its operator characters, and the forms of the
// words between them. Shared by the evaluation, the list of cells a formula
// reads, the shift of its references and the test for volatile calls.
// Internal to the engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace uniFonksiyon::detail {

// A separator that could be mistaken for something else is no separator: it
// becomes ".".
char UsableSeparator(char separator);

// piece    = operator word / literal blanks
// operator = "(" / ")" / "*" / "+" / "-" / "/" / "=" / "^" / "%" / ":" / ";"
//            / "&" / "<" / ">" / "<>" / "<=" / ">=" and, where the decimal
//            separator is not ",", ","
// literal  = '"' { character / '""' } '"'
// A piece's op is its operator or its whole text literal (quotes included);
// text is what follows up to the next operator character outside a quoted
// sheet part (SheetReference.h), which is read whole.
struct Piece {
    std::string_view op;
    std::string_view text;
    bool IsLiteral() const { return !op.empty() && op.front() == '"'; }
};

// The formula's pieces. The sign of a literal's exponent (1E-3) starts no
// piece, and nothing inside a text literal does. Text before the first
// operator character is no piece.
std::vector<Piece> CutFormula(std::string_view formula, char separator);

// A formula's text kept with its pieces, which view the kept text.
struct CutText {
    std::string text;
    char separator = '.';
    std::vector<Piece> pieces;
};
// The pieces of formula, cut once for the several readers of one formula in
// turn (the test for arrays, the evaluation, the result's kinds; the blocks
// read and the test for volatile calls): the cut of the last formula this
// thread asked for is kept, and given again while the text and separator
// asked for are the same. Nothing else invalidates it: it is the text's, not
// a cell's. A cut still held when another formula is asked for stays whole.
std::shared_ptr<const CutText> KeptCut(std::string_view formula, char separator);

// Whether a text literal's op ends in its closing quote.
bool IsClosedLiteral(std::string_view literal);
// The text a closed literal stands for: its quotes gone, each "" one quote.
std::string LiteralText(std::string_view literal);

// literal = mantissa [ ("E" / "e") [sign] digits ]
// A number written in the formula; a reference begins with a letter, so E3
// stays a reference.
bool IsNumberLiteral(std::string_view text, char separator);

// name = letter { letter }, or letter { letter / digit / "." / "_" } that
// the table knows (LOG10, ERROR.TYPE)
// A function's name, when it stands directly before "(".
bool IsFunctionName(std::string_view text);

// Whether a word (blanks around it aside) is TRUE or FALSE in any case, and
// which: the words stand for truth values, never for cells.
bool IsTruthWord(std::string_view word, bool& truth);

// Whether the word of a piece may name a cell: not empty, no number, no
// truth word, and the piece no text literal.
bool MayBeReference(const Piece& piece, char separator);

// Whether the piece at index names a function: its word is a name and the
// next piece opens with "(".
bool NamesFunction(const std::vector<Piece>& pieces, size_t index);

}  // namespace uniFonksiyon::detail
