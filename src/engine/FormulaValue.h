// The values a formula works with beside the arithmetic text: numbers, texts,
// truth values and the empty cell, how a cell's text reads as one, and how
// each shows, joins and compares. Internal to the engine.
#pragma once

#include <string>
#include <string_view>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

struct Value {
    enum class Kind { Empty, Number, Text, Truth };
    Kind kind = Kind::Empty;
    Extended number = 0;  // a Number's value; a Truth's 1 or 0
    std::string text;     // a Text's characters
    // A call's value that is a reference (OFFSET, INDIRECT, CHOOSE of
    // ranges): its block, which a whole argument takes as a range or a
    // single reference; Left 0 for a value that is none. The value itself is
    // its cell's when the block is one cell.
    CellBlock reference{0, 0, 0, 0};

    static Value Of(Extended number) { return {Kind::Number, number, {}}; }
    static Value Of(std::string text) { return {Kind::Text, 0, std::move(text)}; }
    static Value Truth(bool truth) { return {Kind::Truth, truth ? 1.0L : 0.0L, {}}; }
    bool Is(Kind k) const { return kind == k; }
    bool IsReference() const { return reference.Left > 0; }
};

// number = [sign] run [exponent] { "%" }   blanks at either end
// where the run holds digits, blanks and at most one decimal point (either
// "." or the separator). Whether text reads as a number, and its value.
bool ReadsAsNumber(std::string_view text, char separator, Extended& value);

class BookLookup;

// Throws ECellShowsError, naming cell of the book's sheet sheet, when text is
// an error marker.
void RequireNoMarker(std::string_view text, const BookLookup& book, int sheet, CellRef cell);

// Whether a cell's text is a text behind its leading apostrophe, the mark a
// sheet puts before a text that would read as a number, a formula or an
// error ("'00123", "'=1+2", "'#N/A"): the text is what follows the mark.
inline bool IsMarkedText(std::string_view text) {
    return !text.empty() && text.front() == '\'';
}

// What a cell's text reads as: empty, a marked text (without its mark), a
// number, TRUE or FALSE (any case), or else a text. Throws ECellShowsError,
// naming cell, for an error marker.
Value CellValue(std::string_view text, char separator, const BookLookup& book, int sheet,
                CellRef cell);

// The text a value shows: a number in the general format, TRUE or FALSE, an
// empty cell as 0.
std::string ShownText(const Value& value, char separator);
// The text a value adds to "&": as shown, but an empty cell adds nothing.
std::string JoinedText(const Value& value, char separator);
// The number a value stands for in arithmetic: TRUE 1, FALSE and empty 0, a
// text only when it reads as a number. Throws ENotANumber.
Extended NumberOf(const Value& value, char separator);
// The truth a value stands for: a number is TRUE unless 0, a text only when
// it is TRUE or FALSE. Throws ENotATruthValue.
bool TruthOf(const Value& value);

// -1, 0 or 1 as left is below, equal to or above right: numbers by value,
// texts without regard to case, a number below any text and a text below any
// truth value; an empty cell compares as 0, as the empty text or as FALSE,
// whichever the other side is.
int CompareValues(const Value& left, const Value& right);

// a and b equal, or apart by less than 2^-48 of each one's size.
bool NearlyEqual(Extended a, Extended b);

// a and b equal without regard to case (ASCII and the common European and
// Cyrillic letters of UTF-8).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace uniFonksiyon::detail
