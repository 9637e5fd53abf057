// Values beside the arithmetic text: how a cell's text reads, and how values
// show, join and compare.
#include "FormulaValue.h"

#include <algorithm>

#include "FormulaPieces.h"
#include "HeaderIndex.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "Utf8Text.h"

namespace uniFonksiyon::detail {

namespace {

// Reads a cell's text into a Value through CellValue, and turns Values back into shown text,
// numbers, truths or an order. ReadsAsNumber serves both the cell being read and NumberOf, which
// meets a text later in arithmetic, so the two accept the same forms. CompareTexts orders texts
// both for CompareValues and for EqualIgnoringCase. No state is kept between calls.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// -1, 0 or 1: a against b without regard to case, character by character.
int CompareTexts(std::string_view a, std::string_view b) {
    // One side beyond ASCII sends both through LowerCase. The ASCII path below folds down as well,
    // so "_" sorts before the letters there; folding to capitals would put it after them.
    if (!IsAscii(a) || !IsAscii(b)) {
        const std::string lowerA = LowerCase(a);
        const std::string lowerB = LowerCase(b);
        // UTF-8 bytes order as their code points do.
        const int order = lowerA.compare(lowerB);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char x = FoldAscii(a[i]);
        const char y = FoldAscii(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // With the common part equal, the shorter text comes first: "ab" is below "abc".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The rank of a kind among the others: numbers, then texts, then truths.
int Rank(Value::Kind kind) {
    // Empty would rank with the truths here, so CompareValues replaces an empty side before it
    // asks for ranks.
    return kind == Value::Kind::Number ? 0 : kind == Value::Kind::Text ? 1 : 2;
}

}  // namespace

// Sets value only when it returns true. With the separator ",", " 12,5 % " loses its blanks and
// one percent sign, is read as "12.5" and divided by 100 once, giving 0.125.
bool ReadsAsNumber(std::string_view text, char separator, Extended& value) {
    text = TrimBlanks(text);
    size_t end = text.size();
    int percents = 0;
    while (end > 0 && text[end - 1] == '%') {
        --end;
        ++percents;
    }
    text = TrimBlanks(text.substr(0, end));
    const int length = static_cast<int>(text.size());
    // Positions count from 1 here, so a sign moves the start of the run to 2.
    int position = IsSign(CharAt(text, 1)) ? 2 : 1;
    const int from = position;
    int points = 0;
    bool digit = false;
    for (char c = CharAt(text, position); IsNumberChar(c) || c == separator;
         c = CharAt(text, ++position)) {
        // "." and the separator share one count, so "1.234,5" has two points and is no number:
        // grouped thousands are not read.
        points += c == '.' || c == separator ? 1 : 0;
        digit = digit || IsDigit(c);
    }
    if (!digit || points > 1) {
        return false;
    }
    if (TakesExponent(text, from, position - 1)) {
        position += ExponentLength(text, position);
    }
    // Whatever is left after the run and its exponent makes the whole a text, as in "12x".
    if (position <= length) {
        return false;
    }
    if (separator == '.' || text.find(separator) == std::string_view::npos) {
        value = TextToNumber(text);
    } else {
        std::string dotted(text);
        std::replace(dotted.begin(), dotted.end(), separator, '.');
        value = TextToNumber(dotted);
    }
    for (int i = 0; i < percents; ++i) {
        value /= 100;
    }
    return true;
}

void RequireNoMarker(std::string_view text, const BookLookup& book, int sheet, CellRef cell) {
    if (const char* meaning = MarkerMeaning(text)) {
        throw ECellShowsError(book.NameOf(sheet, cell), std::string(text), meaning);
    }
}

Value CellValue(std::string_view text, char separator, const BookLookup& book, int sheet,
                CellRef cell) {
    if (text.empty()) {
        return {};
    }
    // The order of the tests matters. The mark goes first, so "'TRUE" stays the text TRUE; the
    // marker test stands before the last return, which would otherwise pass an error marker on as
    // ordinary text.
    if (IsMarkedText(text)) {
        return Value::Of(std::string(text.substr(1)));
    }
    RequireNoMarker(text, book, sheet, cell);
    Extended number = 0;
    if (ReadsAsNumber(text, separator, number)) {
        return Value::Of(number);
    }
    bool truth = false;
    if (IsTruthWord(text, truth)) {
        return Value::Truth(truth);
    }
    return Value::Of(std::string(text));
}

std::string ShownText(const Value& value, char separator) {
    switch (value.kind) {
        case Value::Kind::Text:
            return value.text;
        case Value::Kind::Truth:
            return value.number != 0 ? "TRUE" : "FALSE";
        // Empty comes here too and shows as 0, because its number stays 0.
        default:
            return FormatGeneral(value.number, separator);
    }
}

std::string JoinedText(const Value& value, char separator) {
    return value.Is(Value::Kind::Empty) ? std::string() : ShownText(value, separator);
}

Extended NumberOf(const Value& value, char separator) {
    if (!value.Is(Value::Kind::Text)) {
        return value.number;
    }
    Extended number = 0;
    if (!ReadsAsNumber(value.text, separator, number)) {
        throw ENotANumber(value.text);
    }
    return number;
}

bool TruthOf(const Value& value) {
    if (!value.Is(Value::Kind::Text)) {
        return value.number != 0;
    }
    bool truth = false;
    if (!IsTruthWord(value.text, truth)) {
        throw ENotATruthValue(value.text);
    }
    return truth;
}

// An empty side is swapped for the blank of the other's kind and compared again, once, with the
// sides in their places: empty against -3 becomes 0 against -3 and gives 1.
int CompareValues(const Value& left, const Value& right) {
    if (left.Is(Value::Kind::Empty) && right.Is(Value::Kind::Empty)) {
        return 0;
    }
    if (left.Is(Value::Kind::Empty) || right.Is(Value::Kind::Empty)) {
        const bool emptyLeft = left.Is(Value::Kind::Empty);
        const Value& other = emptyLeft ? right : left;
        const Value blank = other.Is(Value::Kind::Text)    ? Value::Of(std::string())
                            : other.Is(Value::Kind::Truth) ? Value::Truth(false)
                                                           : Value::Of(Extended{0});
        return emptyLeft ? CompareValues(blank, other) : CompareValues(other, blank);
    }
    if (left.kind != right.kind) {
        return Rank(left.kind) < Rank(right.kind) ? -1 : 1;
    }
    if (left.Is(Value::Kind::Text)) {
        return CompareTexts(left.text, right.text);
    }
    return left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
}

bool NearlyEqual(Extended a, Extended b) {
    if (a == b) {
        return true;
    }
    const Extended apart = std::fabs(a - b);
    // The bound must hold against both sizes and is strict, so 0 is nearly equal to nothing but 0.
    return apart < std::fabs(a) * 0x1p-48L && apart < std::fabs(b) * 0x1p-48L;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return CompareTexts(a, b) == 0;
}

}  // namespace uniFonksiyon::detail
