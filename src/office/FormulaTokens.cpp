/*
 * Cuts a formula into tokens and reads cell references out of them. Tokenize runs first; CellWord
 * then looks at a word and what follows it to tell a reference from a function or sheet name, and
 * BracketParts splits the inside of a bracket token into sheets and addresses. ParseCellRef and
 * RefText turn an address into numbers and back. Tokens and bracket parts are views into the
 * formula's text, which must outlive them.
 */
#include "FormulaTokens.h"

#include <cctype>

#include "FormulaLanguage.h"
#include "FormulaTranslation.h"

namespace office::detail {

namespace {

// Bytes from 0x80 count as letters, so names in UTF-8 stay in one word; the cast is needed because
// char may be signed.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool WordStart(char c) {
    return IsLetter(c) || c == '_' || c == '\\' || c == '$';
}
bool WordPart(char c) {
    return WordStart(c) || IsDigit(c) || c == '.';
}

}  // namespace

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from is the place of the opening quote; the result is one past the closing quote. A doubled
// quote stands for a quote inside the text: for "a""b"+1 the result is 6, the place of the +.
// Without a closing quote the rest of f belongs to the text.
std::size_t QuotedEnd(std::string_view f, std::size_t from, char quote) {
    std::size_t i = from + 1;
    while (i < f.size()) {
        if (f[i] == quote) {
            if (i + 1 < f.size() && f[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return f.size();
}

// The three languages share one token grammar, read by Tokenize:
//   formula   = *token
//   token     = space / string / quoted-name / bracket / number / word
//             / error-value / "(" / ")" / separator / ":" / "!" / operator / other
//   string    = DQUOTE *(any / 2DQUOTE) DQUOTE      (passes untouched)
//   quoted    = "'" *(any / "''") "'"              (a sheet's name before "!")
//   bracket   = "[" *(any / bracket) "]"           (OpenDocument's reference,
//                                                   or an .xlsx table reference)
//   number    = 1*DIGIT [decimal *DIGIT] [("E" / "e") [sign] 1*DIGIT]
//   word      = (ALPHA / "_" / "\" / "$") *(ALPHA / DIGIT / "_" / "." / "$" / "\")
//               (a reference such as $A$1, a function's or a defined name)
//   separator = "," / ";"
std::vector<TToken> Tokenize(std::string_view f, char decimal) {
    // Each pass takes at least one character and pushes exactly what it took, spaces and unknown
    // characters included, so the tokens joined together give f again.
    std::vector<TToken> tokens;
    std::size_t i = 0;
    while (i < f.size()) {
        const std::size_t from = i;
        const char c = f[i];
        TKind kind = TKind::Other;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            while (i < f.size() && (f[i] == ' ' || f[i] == '\t' || f[i] == '\r' || f[i] == '\n')) {
                ++i;
            }
            kind = TKind::Space;
        } else if (c == '"' || c == '\'') {
            i = QuotedEnd(f, i, c);
            kind = c == '"' ? TKind::String : TKind::Quoted;
        } else if (c == '[') {
            // Brackets nest, as in Table1[[#All],[Sum]], so the token ends where depth is back at
            // 0, or at the end of f when a bracket stays open.
            int depth = 0;
            do {
                depth += f[i] == '[' ? 1 : f[i] == ']' ? -1 : 0;
                ++i;
            } while (i < f.size() && depth > 0);
            // Tested before the separators, so with ',' as the decimal "1,5" is one number. A
            // leading decimal needs a digit after it, as in ".5".
            kind = TKind::Bracket;
        } else if (IsDigit(c) || (c == decimal && i + 1 < f.size() && IsDigit(f[i + 1]))) {
            // number = 1*DIGIT [decimal *DIGIT] [("E" / "e") [sign] 1*DIGIT]
            while (i < f.size() && IsDigit(f[i])) {
                ++i;
            }
            if (i < f.size() && f[i] == decimal) {
                ++i;
                while (i < f.size() && IsDigit(f[i])) {
                    ++i;
                }
            }
            if (i < f.size() && (f[i] == 'E' || f[i] == 'e')) {
                // Looks ahead with e and moves i only when digits follow: "2E5" is one number,
                // while "2E+A1" gives the number 2, the word E, an operator and the word A1.
                std::size_t e = i + 1;
                if (e < f.size() && (f[e] == '+' || f[e] == '-')) {
                    ++e;
                }
                if (e < f.size() && IsDigit(f[e])) {
                    while (e < f.size() && IsDigit(f[e])) {
                        ++e;
                    }
                    i = e;
                }
            }
            kind = TKind::Number;
        } else if (WordStart(c)) {
            while (i < f.size() && WordPart(f[i])) {
                ++i;
            }
            kind = TKind::Word;
        } else if (c == '#') {
            // Steps over the # alone, which stays TKind::Other unless a known error value starts
            // here and sets the end anew.
            ++i;
            for (const std::string_view error : kErrorValues) {
                if (f.substr(from).starts_with(error)) {
                    i = from + error.size();
                    kind = TKind::ErrorValue;
                    break;
                }
            }
        } else {
            ++i;
            switch (c) {
                case '(':
                    kind = TKind::Open;
                    break;
                case ')':
                    kind = TKind::Close;
                    break;
                case ',':
                case ';':
                    kind = TKind::Separator;
                    break;
                case ':':
                    kind = TKind::Colon;
                    break;
                case '!':
                    kind = TKind::Bang;
                    break;
                case '{':
                case '}':
                    kind = TKind::Brace;
                    break;
                case '<':
                case '>':
                    // i already stands past c, so f[i] is the second character: "<=", ">=" and
                    // "<>" become one operator, while "><" stays two.
                    if (i < f.size() && (f[i] == '=' || (c == '<' && f[i] == '>'))) {
                        ++i;
                    }
                    kind = TKind::Operator;
                    break;
                case '+':
                case '-':
                case '*':
                case '/':
                case '^':
                case '%':
                case '&':
                case '=':
                    kind = TKind::Operator;
                    break;
                default:
                    break;
            }
        }
        tokens.push_back({kind, f.substr(from, i - from)});
    }
    return tokens;
}

// The whole of w must be one address, with optional $ marks: "B$12" has an anchored row, stored as
// 11. Anything left over, as in "A1B", gives nullopt.
std::optional<TCellRef> ParseCellRef(std::string_view w) {
    TCellRef ref;
    std::size_t i = 0;
    if (i < w.size() && w[i] == '$') {
        ref.ColumnAnchored = true;
        ++i;
    }
    const std::size_t letters = i;
    while (i < w.size() && std::isalpha(static_cast<unsigned char>(w[i]))) {
        ++i;
    }
    ref.Column = ColumnIndex(w.substr(letters, i - letters));
    if (ref.Column < 0) {
        return std::nullopt;
    }
    if (i < w.size() && w[i] == '$') {
        ref.RowAnchored = true;
        ++i;
    }
    // A row must be there and may not start with 0, which refuses both "A0" and "A01".
    if (i == w.size() || w[i] == '0') {
        return std::nullopt;
    }
    long row = 0;
    for (; i < w.size(); ++i) {
        if (!IsDigit(w[i])) {
            return std::nullopt;
        }
        row = row * 10 + (w[i] - '0');
        // Checked after each digit, so a long run of digits stops here and does not go on growing
        // row.
        if (row > kMaxRows) {
            return std::nullopt;
        }
    }
    ref.Row = static_cast<int>(row - 1);
    return ref;
}

// The way back from ParseCellRef: the row gets its 1 again, and a $ goes before each part that was
// anchored.
std::string RefText(const TCellRef& ref) {
    std::string text = ref.ColumnAnchored ? "$" : "";
    text += ColumnName(ref.Column);
    text += ref.RowAnchored ? "$" : "";
    text += std::to_string(ref.Row + 1);
    return text;
}

// The first token after i that is not a space, or nullptr at the end. The pointer goes into tokens
// and holds only while that vector is unchanged.
const TToken* NextToken(const std::vector<TToken>& tokens, std::size_t i) {
    for (++i; i < tokens.size(); ++i) {
        if (tokens[i].Kind != TKind::Space) {
            return &tokens[i];
        }
    }
    return nullptr;
}

// bracket must not be empty. "[$'My.Sheet'.A1:.B2]" gives two parts: sheet "$'My.Sheet'." with
// address "A1" and a colon after it, then sheet "." with address "B2". Sheet keeps its closing
// dot, so an empty Sheet means there was none.
std::vector<TBracketPart> BracketParts(std::string_view bracket) {
    std::string_view inner = bracket.substr(1, bracket.size() >= 2 ? bracket.size() - 2 : 0);
    std::vector<TBracketPart> parts;
    while (!inner.empty()) {
        std::size_t i = inner[0] == '$' ? 1 : 0;
        if (i < inner.size() && inner[i] == '\'') {
            // Skips the quoted name, so that dots and colons inside it do not split the part.
            i = QuotedEnd(inner, i, '\'');
        }
        // The address holds no dot: a part's last dot ends its sheet.
        std::size_t dot = std::string_view::npos;
        for (; i < inner.size() && inner[i] != ':'; ++i) {
            if (inner[i] == '.') {
                dot = i;
            }
        }
        TBracketPart part;
        const std::size_t from = dot == std::string_view::npos ? 0 : dot + 1;
        part.Sheet = inner.substr(0, from);
        part.Address = inner.substr(from, i - from);
        part.ColonAfter = i < inner.size();
        parts.push_back(part);
        // Takes the colon along with the part; without one, i is at the end and the loop finishes.
        inner.remove_prefix(part.ColonAfter ? i + 1 : i);
    }
    return parts;
}

std::optional<TCellRef> CellWord(const std::vector<TToken>& tokens, std::size_t i) {
    if (i >= tokens.size() || tokens[i].Kind != TKind::Word) {
        return std::nullopt;
    }
    const TToken* next = NextToken(tokens, i);
    // A word can look like a cell and be something else: LOG10 before "(" is a function, Q1 before
    // "!" a sheet. Spaces between them do not matter, as NextToken skips them.
    if (next != nullptr && (next->Kind == TKind::Open || next->Kind == TKind::Bang)) {
        return std::nullopt;
    }
    return ParseCellRef(tokens[i].Text);
}

}  // namespace office::detail
