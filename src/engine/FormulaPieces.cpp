// Cutting a formula into pieces, and the forms of the words between them.
#include "FormulaPieces.h"

#include "Functions.h"
#include "NumberChars.h"
#include "SheetReference.h"

namespace uniFonksiyon::detail {

namespace {

constexpr std::string_view kOperatorCharacters = "()*+-/=^%:;&<>\"";
constexpr std::string_view kOperatorCharactersAndComma = "()*+-/=^%:;&<>\",";
// Where a piece's text may end: the operator characters, and the quote that
// opens a sheet part read whole.
constexpr std::string_view kPieceStops = "()*+-/=^%:;&<>\"'";
constexpr std::string_view kPieceStopsAndComma = "()*+-/=^%:;&<>\",'";

bool IsPoint(char c, char separator) {
    return c == '.' || c == separator;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of the mantissa that text starts with (digits with at most one
// decimal point, at least one digit); 0 when it starts with none.
size_t MantissaLength(std::string_view text, char separator) {
    // At a second point the scan stops, so "1.5.2" gives 3. ".5" and "5." both give 2, while a
    // lone "." gives 0.
    size_t length = 0;
    int points = 0;
    bool digit = false;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (IsDigit(c)) {
            digit = true;
        } else if (IsPoint(c, separator) && points == 0) {
            ++points;
        } else {
            break;
        }
    }
    return digit ? length : 0;
}

// The length of the operator that starts at: a text literal up to its
// closing quote (or the formula's end), a two-character comparison, or one
// character.
size_t OperatorLength(std::string_view formula, size_t at) {
    const char c = formula[at];
    if (c == '"') {
        return QuotedEnd(formula, at) - at;
    }
    const char next = at + 1 < formula.size() ? formula[at + 1] : '\0';
    const bool pair = (c == '<' && (next == '>' || next == '=')) || (c == '>' && next == '=');
    return pair ? 2 : 1;
}

// The first operator character from from on outside a quoted sheet part
// ('Q1-Q2'!A1), or npos; stops are the operator characters and "'".
size_t NextOperator(std::string_view formula, size_t from, std::string_view stops) {
    while (from < formula.size()) {
        const size_t next = formula.find_first_of(stops, from);
        if (next == std::string_view::npos || formula[next] != '\'') {
            return next;
        }
        from = QuotedEnd(formula, next);
    }
    return std::string_view::npos;
}

// Where the piece whose text starts at from ends: at the next operator
// character, unless that is the sign of a literal's exponent.
size_t PieceEnd(std::string_view formula, size_t from, std::string_view stops, char separator) {
    const size_t next = NextOperator(formula, from, stops);
    if (next == std::string_view::npos || !IsSign(formula[next]) || next + 1 >= formula.size() ||
        !IsDigit(formula[next + 1])) {
        return next == std::string_view::npos ? formula.size() : next;
    }
    // The mantissa and its E stand directly before the sign.
    const std::string_view before = formula.substr(from, next - from);
    const size_t first = before.find_first_not_of(' ');
    if (first == std::string_view::npos || !IsExponentMark(before.back()) ||
        MantissaLength(before.substr(first), separator) != before.size() - first - 1) {
        return next;
    }
    const size_t after = NextOperator(formula, next + 1, stops);
    return after == std::string_view::npos ? formula.size() : after;
}

// The pieces of formula in place of those in pieces.
void CutInto(std::string_view formula, char separator, std::vector<Piece>& pieces) {
    const bool comma = separator == ',';
    const std::string_view operators = comma ? kOperatorCharacters : kOperatorCharactersAndComma;
    pieces.clear();
    size_t at = formula.find_first_of(operators);
    while (at != std::string_view::npos) {
        const size_t from = at + OperatorLength(formula, at);
        const size_t end =
            from < formula.size()
                ? PieceEnd(formula, from, comma ? kPieceStops : kPieceStopsAndComma, separator)
                : formula.size();
        pieces.push_back({formula.substr(at, from - at), formula.substr(from, end - from)});
        at = end < formula.size() ? end : std::string_view::npos;
    }
}

}  // namespace

char UsableSeparator(char separator) {
    const bool clashes = kOperatorCharacters.find(separator) != std::string_view::npos ||
                         IsDigit(separator) || separator == ' ' || IsExponentMark(separator) ||
                         separator == '\0' || separator == '$' || separator == '\'' ||
                         separator == '!' || IsLetter(separator);
    return clashes ? '.' : separator;
}

std::vector<Piece> CutFormula(std::string_view formula, char separator) {
    std::vector<Piece> pieces;
    CutInto(formula, separator, pieces);
    return pieces;
}

std::shared_ptr<const CutText> KeptCut(std::string_view formula, char separator) {
    thread_local std::shared_ptr<CutText> last;
    if (last && last->separator == separator && last->text == formula) {
        return last;
    }
    // Held by nobody else, the last cut's room is used again.
    if (!last || last.use_count() > 1) {
        last = std::make_shared<CutText>();
    }
    last->text.assign(formula);
    last->separator = separator;
    CutInto(last->text, separator, last->pieces);
    return last;
}

bool IsClosedLiteral(std::string_view literal) {
    if (literal.size() < 2 || literal.back() != '"') {
        return false;
    }
    // The closing quote is the last of an odd run of quotes after the first.
    size_t quotes = 0;
    // The opening quote at index 0 is left out of the count. So "" counts 1 and is closed, while
    // "a"" counts 2, an escaped quote with no closing one.
    for (size_t i = literal.size() - 1; i > 0 && literal[i] == '"'; --i) {
        ++quotes;
    }
    return quotes % 2 == 1;
}

std::string LiteralText(std::string_view literal) {
    std::string text;
    text.reserve(literal.size());
    // The first and last characters are dropped unchecked, so the literal must be closed.
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        text += literal[i];
        if (literal[i] == '"') {
            ++i;
        }
    }
    return text;
}

bool IsNumberLiteral(std::string_view text, char separator) {
    const size_t mantissa = MantissaLength(text, separator);
    if (mantissa == 0 || mantissa == text.size()) {
        return mantissa != 0;
    }
    size_t at = mantissa;
    // The mantissa is shorter than the text here, so this index is valid.
    if (!IsExponentMark(text[at++])) {
        return false;
    }
    if (at < text.size() && IsSign(text[at])) {
        ++at;
    }
    const size_t digitsFrom = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    // At least one exponent digit is required and nothing may follow: "1E+3" passes, "1E" and
    // "1E3.5" do not.
    return at == text.size() && at > digitsFrom;
}

// A letter, then letters, digits, points and underscores: LOG10, BIN2DEC,
// NORM.S.DIST, where the table knows the name.
bool IsFunctionName(std::string_view text) {
    if (text.empty() || !IsLetter(text.front())) {
        return false;
    }
    bool lettersOnly = true;
    for (char c : text) {
        if (!IsLetter(c)) {
            lettersOnly = false;
            if (!IsDigit(c) && c != '.' && c != '_') {
                return false;
            }
        }
    }
    // Digits and points (LOG10, ERROR.TYPE) only in a name the table knows,
    // so that a cell's name before "(" stays a reference.
    return lettersOnly || FindFunction(text) != nullptr;
}

bool IsTruthWord(std::string_view word, bool& truth) {
    word = TrimBlanks(word);
    const auto equals = [word](std::string_view name) {
        if (word.size() != name.size()) {
            return false;
        }
        for (size_t i = 0; i < word.size(); ++i) {
            // Only the word is folded to upper case, so the names compared with must be written in
            // capitals.
            if (Upper(word[i]) != name[i]) {
                return false;
            }
        }
        return true;
    };
    // For a word that is neither, truth is false as well; only the return value tells it from
    // FALSE.
    truth = equals("TRUE");
    return truth || equals("FALSE");
}

bool MayBeReference(const Piece& piece, char separator) {
    const std::string_view word = TrimBlanks(piece.text);
    bool truth = false;
    // This only rules words out: SUM passes too, so function names need NamesFunction to be told
    // apart.
    return !piece.IsLiteral() && !word.empty() && !IsNumberLiteral(word, separator) &&
           !IsTruthWord(word, truth);
}

bool NamesFunction(const std::vector<Piece>& pieces, size_t index) {
    if (index + 1 >= pieces.size() || pieces[index + 1].op != "(" || pieces[index].IsLiteral()) {
        return false;
    }
    const std::string_view text = pieces[index].text;
    const size_t first = text.find_first_not_of(' ');
    // Only leading blanks are skipped, so in "=SUM (A1)" the blank before "(" keeps SUM from
    // counting as a name.
    return first != std::string_view::npos && IsFunctionName(text.substr(first));
}

}  // namespace uniFonksiyon::detail
