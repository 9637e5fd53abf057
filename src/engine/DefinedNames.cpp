// Defined names in formulas: a word that is a name the book defines stands
// for its definition, put into the formula's text before it is read, as LET
// puts its values in.
#include "FormulaPieces.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

namespace {

using detail::Piece;
using detail::TrimBlanks;

// Names defined through names deeper than this stand for one another in a
// circle (the peers refuse such chains long before).
constexpr int kNameDepth = 32;
constexpr size_t kLongestName = 255;
constexpr int kLastColumn = 16384;  // XFD
constexpr long kLastRow = 1048576;

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsBeyondAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// letters digits, within the largest sheet: a cell's name, as A1 and
// XFD1048576 are.
bool IsCellName(std::string_view word) {
    size_t letters = 0;
    long column = 0;
    while (letters < word.size() && IsAsciiLetter(word[letters])) {
        if (letters == 3) {
            return false;  // a fourth letter: no column, and no sum to overflow
        }
        column = column * 26 + (Upper(word[letters]) - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || column > kLastColumn || letters == word.size()) {
        return false;
    }
    long row = 0;
    for (size_t i = letters; i < word.size(); ++i) {
        if (!detail::IsDigit(word[i])) {
            return false;
        }
        row = row * 10 + (word[i] - '0');
        if (row > kLastRow) {
            return false;
        }
    }
    return row >= 1;
}

// R, C, R1, C2, RC, R1C1: a cell or a line in the notation that counts
// columns too, which the peers read in their files.
bool IsRowColumnName(std::string_view word) {
    size_t i = 0;
    const auto digits = [&] {
        while (i < word.size() && detail::IsDigit(word[i])) {
            ++i;
        }
    };
    if (i < word.size() && Upper(word[i]) == 'R') {
        ++i;
        digits();
    }
    if (i < word.size() && Upper(word[i]) == 'C') {
        ++i;
        digits();
    }
    return i > 0 && i == word.size();
}

// Whether text (a formula's, "=" first) is a single reference or a range,
// which a call must take as it stands.
bool IsReferenceText(const std::string& formula, char separator, detail::BookLookup& lookup) {
    const std::vector<Piece> pieces = detail::CutFormula(formula, separator);
    if (pieces.size() == 2 && pieces[1].op == ":") {
        return true;
    }
    return pieces.size() == 1 && detail::MayBeReference(pieces[0], separator) &&
           lookup.Resolve(pieces[0].text).Valid();
}

std::string Replaced(std::string_view formula, const CellBook& book, int sheet, char separator,
                     int depth) {
    const std::vector<Piece> pieces = detail::CutFormula(formula, separator);
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.IsLiteral() || !detail::MayBeReference(piece, separator) ||
            detail::NamesFunction(pieces, i)) {
            continue;
        }
        const std::string_view word = TrimBlanks(piece.text);
        if (word.find('!') != std::string_view::npos || word.front() == '\'') {
            continue;
        }
        const std::string* definition = book.DefinedName(word, sheet);
        if (definition == nullptr) {
            continue;
        }
        if (depth >= kNameDepth) {
            throw EFormulaSyntax("The name '" + std::string(word) + "' is defined through itself");
        }
        const std::string inner = Replaced("=" + *definition, book, sheet, separator, depth + 1);
        detail::BookLookup lookup(book, sheet);
        const bool reference = IsReferenceText(inner, separator, lookup);
        const size_t at = static_cast<size_t>(word.data() - formula.data());
        out.append(formula.substr(copied, at - copied));
        if (reference) {
            out.append(inner, 1);
        } else {
            out += '(';
            out.append(inner, 1);
            out += ')';
        }
        copied = at + word.size();
    }
    if (copied == 0) {
        return std::string(formula);
    }
    out.append(formula.substr(copied));
    return out;
}

}  // namespace

std::string WithDefinedNames(std::string_view formula, const CellBook& book, int sheet,
                             char decimalSeparator) {
    if (!book.HasDefinedNames()) {
        return std::string(formula);
    }
    return Replaced(formula, book, sheet, detail::UsableSeparator(decimalSeparator), 0);
}

bool IsReferenceFormula(std::string_view formula, const CellBook& book, int sheet,
                        char decimalSeparator) {
    detail::BookLookup lookup(book, sheet);
    return IsReferenceText(std::string(formula), detail::UsableSeparator(decimalSeparator), lookup);
}

std::string DefinedNameRefusal(std::string_view word) {
    if (word.empty()) {
        return "A name may not be empty";
    }
    const std::string quoted = "'" + std::string(word) + "'";
    if (word.size() > kLongestName) {
        return "A name may have at most 255 characters";
    }
    const char first = word.front();
    if (!IsAsciiLetter(first) && first != '_' && first != '\\' && !IsBeyondAscii(first)) {
        return quoted + " begins with neither a letter nor '_'";
    }
    for (size_t i = 1; i < word.size(); ++i) {
        const char c = word[i];
        if (!IsAsciiLetter(c) && !detail::IsDigit(c) && c != '_' && c != '.' && !IsBeyondAscii(c)) {
            return quoted + " holds '" + std::string(1, c) +
                   "': a name holds only letters, digits, '_' and '.'";
        }
    }
    bool truth = false;
    if (IsCellName(word) || IsRowColumnName(word) || detail::IsTruthWord(word, truth)) {
        return quoted + " is a cell's name or a truth value, not a name of one's own";
    }
    return {};
}

}  // namespace uniFonksiyon
