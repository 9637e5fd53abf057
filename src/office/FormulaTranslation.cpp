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
// Translating walks the tokens once, rewriting separators, numbers and
// references and noting the first thing gridcalc cannot work out.
#include "FormulaTranslation.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "FormulaLanguage.h"

namespace office {
namespace {

enum class TKind {
    Space,
    String,
    Quoted,
    Bracket,
    Number,
    Word,
    ErrorValue,
    Open,
    Close,
    Separator,
    Colon,
    Bang,
    Operator,
    Brace,
    Other
};

struct TToken {
    TKind Kind;
    std::string_view Text;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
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

// The end of the run opened by the quote at from (doubled quotes inside);
// the text's end when it never closes.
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

std::vector<TToken> Tokenize(std::string_view f, char decimal) {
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
            int depth = 0;
            do {
                depth += f[i] == '[' ? 1 : f[i] == ']' ? -1 : 0;
                ++i;
            } while (i < f.size() && depth > 0);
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

struct TCellRef {
    bool ColumnAnchored = false;
    int Column = 0;  // from 0
    bool RowAnchored = false;
    int Row = 0;  // from 0
};

constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// reference = ["$"] 1*3ALPHA ["$"] 1*DIGIT, within the largest sheet.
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
    if (i == w.size() || w[i] == '0') {
        return std::nullopt;
    }
    long row = 0;
    for (; i < w.size(); ++i) {
        if (!IsDigit(w[i])) {
            return std::nullopt;
        }
        row = row * 10 + (w[i] - '0');
        if (row > kMaxRows) {
            return std::nullopt;
        }
    }
    ref.Row = static_cast<int>(row - 1);
    return ref;
}

std::string RefText(const TCellRef& ref) {
    return (ref.ColumnAnchored ? "$" : "") + ColumnName(ref.Column) + (ref.RowAnchored ? "$" : "") +
           std::to_string(ref.Row + 1);
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// Office Open XML writes a function newer than its first version with this
// prefix (the reader takes such prefixes off); of gridcalc's functions, DAYS
// is one.
constexpr std::string_view kNewerFunctionPrefix = "_xlfn.";
bool IsPrefixedInOfficeOpenXml(std::string_view name) {
    return name == "DAYS";
}

// The next token after index i that is not a space; nullptr at the end.
const TToken* NextToken(const std::vector<TToken>& tokens, std::size_t i) {
    for (++i; i < tokens.size(); ++i) {
        if (tokens[i].Kind != TKind::Space) {
            return &tokens[i];
        }
    }
    return nullptr;
}

std::string Number(std::string_view text, char from, char to) {
    std::string number(text);
    for (char& c : number) {
        if (c == from) {
            c = to;
        }
    }
    return number;
}

// One OpenDocument reference in brackets, [.A1] or [.A1:.B2], as A1 or A1:B2;
// sheet tells whether a part names a sheet. nullopt when it is no cell range.
std::optional<std::string> FromBracket(std::string_view bracket, bool& sheet) {
    std::string_view inner = bracket.substr(1, bracket.size() >= 2 ? bracket.size() - 2 : 0);
    std::string out;
    // range = part [":" part]; part = ["$"] [sheet-name] "." reference
    while (!inner.empty()) {
        std::size_t dot = std::string_view::npos;
        std::size_t i = 0;
        if (inner[0] == '$') {
            i = 1;
        }
        if (i < inner.size() && inner[i] == '\'') {
            i = QuotedEnd(inner, i, '\'');
        }
        for (; i < inner.size() && inner[i] != ':'; ++i) {
            if (inner[i] == '.') {
                dot = i;
            }
        }
        const std::string_view part = inner.substr(0, i);
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        if (dot > (part[0] == '$' ? 1u : 0u)) {
            sheet = true;
        }
        const std::optional<TCellRef> ref = ParseCellRef(part.substr(dot + 1));
        if (!ref) {
            return std::nullopt;
        }
        out += RefText(*ref);
        if (i < inner.size()) {
            out += ':';
            ++i;
        }
        inner.remove_prefix(i);
    }
    return out;
}

enum class TFileLanguage { OfficeOpenXml, OpenDocument };

TTranslation FromFile(std::string_view formula, TFileLanguage language, char decimal) {
    const std::vector<TToken> tokens = Tokenize(formula, '.');
    TTranslation result;
    std::string problem;
    std::string sheetProblem;
    // For each open parenthesis, the function it calls ("" for grouping).
    std::vector<std::string> calls;
    const auto note = [&problem](std::string what) {
        if (problem.empty()) {
            problem = std::move(what);
        }
    };
    const auto otherSheet = [&] {
        if (sheetProblem.empty()) {
            for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
                if (!call->empty()) {
                    sheetProblem = *call + " over another sheet";
                    return;
                }
            }
            sheetProblem = "a reference to another sheet";
        }
    };
    std::string out = "=";
    std::string pendingCall;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        const TToken* next = NextToken(tokens, i);
        switch (t.Kind) {
            case TKind::Number:
                out += Number(t.Text, '.', decimal);
                continue;
            case TKind::Word: {
                const std::string name = Upper(t.Text);
                if (next != nullptr && next->Kind == TKind::Open) {
                    std::string shown = name;
                    for (const std::string_view prefix : {"_XLFN.", "_XLWS.", "COM.MICROSOFT."}) {
                        if (shown.starts_with(prefix)) {
                            shown.erase(0, prefix.size());
                        }
                    }
                    if (!KnownFunction(shown)) {
                        note(shown + ", which gridcalc lacks");
                    }
                    pendingCall = shown;
                    // A function newer than the format's first version comes
                    // with a prefix gridcalc's language does not write.
                    if (shown.size() != name.size()) {
                        out += t.Text.substr(name.size() - shown.size());
                        continue;
                    }
                } else if (next != nullptr && next->Kind == TKind::Bang) {
                    otherSheet();
                } else if (next != nullptr && next->Kind == TKind::Bracket) {
                    note("a table reference");
                } else if (name == "TRUE" || name == "FALSE") {
                    // The truth values, as gridcalc writes them too.
                } else if (language == TFileLanguage::OpenDocument || !ParseCellRef(t.Text)) {
                    // OpenDocument brackets every reference: a bare word
                    // there is a name, even one spelled like a cell.
                    note("the name " + std::string(t.Text));
                }
                break;
            }
            case TKind::Quoted:
                if (next != nullptr && next->Kind == TKind::Bang) {
                    otherSheet();
                }
                break;
            case TKind::Bracket:
                if (language == TFileLanguage::OpenDocument) {
                    bool sheet = false;
                    const std::optional<std::string> range = FromBracket(t.Text, sheet);
                    if (sheet) {
                        otherSheet();
                    } else if (!range) {
                        note("the reference " + std::string(t.Text));
                    } else {
                        out += *range;
                        continue;
                    }
                } else {
                    note("a table reference");
                }
                break;
            case TKind::Open:
                calls.push_back(std::exchange(pendingCall, {}));
                break;
            case TKind::Close:
                if (!calls.empty()) {
                    calls.pop_back();
                }
                break;
            case TKind::Separator:
                if (calls.empty() || calls.back().empty()) {
                    note("a union of ranges");
                    break;
                }
                out += ';';
                continue;
            case TKind::Operator:
                break;  // every operator a formula is read with is gridcalc's too
            case TKind::ErrorValue:
                note("the error value " + std::string(t.Text));
                break;
            case TKind::Brace:
                note("an array of constants");
                break;
            case TKind::Other:
                note("the character " + std::string(t.Text));
                break;
            case TKind::Space:
            case TKind::String:
            case TKind::Colon:
            case TKind::Bang:
                break;
        }
        out += t.Text;
    }
    if (!sheetProblem.empty()) {
        problem = sheetProblem;
    }
    if (!problem.empty()) {
        result.Reason = problem + ": kept as the file had it";
    } else {
        result.Formula = std::move(out);
    }
    return result;
}

std::string ToFile(std::string_view formula, TFileLanguage language, char decimal) {
    if (formula.starts_with('=')) {
        formula.remove_prefix(1);
    }
    const std::vector<TToken> tokens = Tokenize(formula, decimal);
    const bool ods = language == TFileLanguage::OpenDocument;
    std::string out = ods ? "of:=" : "";
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        switch (t.Kind) {
            case TKind::Number:
                out += Number(t.Text, decimal, '.');
                break;
            case TKind::Separator:
                out += ods ? ';' : ',';
                break;
            case TKind::Word: {
                if (ods && ParseCellRef(t.Text)) {
                    // range = reference [":" reference]: one bracket for both ends.
                    out += "[.";
                    out += t.Text;
                    if (i + 2 < tokens.size() && tokens[i + 1].Kind == TKind::Colon &&
                        tokens[i + 2].Kind == TKind::Word && ParseCellRef(tokens[i + 2].Text)) {
                        out += ":.";
                        out += tokens[i + 2].Text;
                        i += 2;
                    }
                    out += ']';
                    break;
                }
                const bool call = i + 1 < tokens.size() && tokens[i + 1].Kind == TKind::Open;
                const std::string name = Upper(t.Text);
                if (ods && !call && (name == "TRUE" || name == "FALSE")) {
                    // OpenDocument's truth values are functions.
                    out += t.Text;
                    out += "()";
                    break;
                }
                if (!ods && call && IsPrefixedInOfficeOpenXml(name)) {
                    out += kNewerFunctionPrefix;
                }
                out += t.Text;
                break;
            }
            default:
                out += t.Text;
                break;
        }
    }
    return out;
}

}  // namespace

int ColumnIndex(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) {
        return -1;
    }
    int index = 0;
    for (const char c : letters) {
        const int letter = std::toupper(static_cast<unsigned char>(c)) - 'A';
        if (letter < 0 || letter >= 26) {
            return -1;
        }
        index = index * 26 + letter + 1;
    }
    return index <= kMaxColumns ? index - 1 : -1;
}

std::string ColumnName(int index) {
    std::string name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

TTranslation FromOfficeOpenXml(std::string_view formula, char decimalSeparator) {
    return FromFile(formula, TFileLanguage::OfficeOpenXml, decimalSeparator);
}

TTranslation FromOpenDocument(std::string_view formula, char decimalSeparator) {
    if (formula.starts_with("of:=")) {
        formula.remove_prefix(4);
    } else if (formula.starts_with('=')) {
        formula.remove_prefix(1);
    } else {
        return {{}, "a formula in another language: kept as the file had it"};
    }
    return FromFile(formula, TFileLanguage::OpenDocument, decimalSeparator);
}

std::string ToOfficeOpenXml(std::string_view formula, char decimalSeparator) {
    return ToFile(formula, TFileLanguage::OfficeOpenXml, decimalSeparator);
}

std::string ToOpenDocument(std::string_view formula, char decimalSeparator) {
    return ToFile(formula, TFileLanguage::OpenDocument, decimalSeparator);
}

std::string ShiftOfficeOpenXml(std::string_view formula, int columns, int rows) {
    std::string out;
    out.reserve(formula.size());
    for (const TToken& t : Tokenize(formula, '.')) {
        std::optional<TCellRef> ref;
        if (t.Kind == TKind::Word) {
            ref = ParseCellRef(t.Text);
        }
        if (!ref) {
            out += t.Text;
            continue;
        }
        if (!ref->ColumnAnchored) {
            ref->Column += columns;
        }
        if (!ref->RowAnchored) {
            ref->Row += rows;
        }
        if (ref->Column < 0 || ref->Column >= kMaxColumns || ref->Row < 0 || ref->Row >= kMaxRows) {
            out += "#REF!";
        } else {
            out += RefText(*ref);
        }
    }
    return out;
}

}  // namespace office
