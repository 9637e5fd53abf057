// The files' formulas read as tokens (the grammar is beside Tokenize), and
// the cell references among them: what translating a formula and moving its
// references with their lines share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::detail {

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

bool IsDigit(char c);

// The end of the run opened by the quote at from (doubled quotes inside);
// the text's end when it never closes.
std::size_t QuotedEnd(std::string_view f, std::size_t from, char quote);

// The tokens of f, whose numbers use decimal; each token a view into f.
std::vector<TToken> Tokenize(std::string_view f, char decimal);

struct TCellRef {
    bool ColumnAnchored = false;
    int Column = 0;  // from 0
    bool RowAnchored = false;
    int Row = 0;  // from 0
};

constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// The next token after i that is not a space; nullptr at the end.
const TToken* NextToken(const std::vector<TToken>& tokens, std::size_t i);

// reference = ["$"] 1*3ALPHA ["$"] 1*DIGIT, within the largest sheet.
std::optional<TCellRef> ParseCellRef(std::string_view w);
std::string RefText(const TCellRef& ref);
// One part of an OpenDocument reference in brackets:
//   reference = "[" part *(":" part) "]"
//   part      = ["$"] [sheet-name] "." address     (sheet-name may be quoted)
struct TBracketPart {
    std::string_view Sheet;    // up to and with the dot ("." on the formula's own
                               // sheet); empty when the part has no dot
    std::string_view Address;  // after the dot: A1, $B$2, A, 3
    bool ColonAfter = false;   // another part, or nothing, follows a colon

    bool NamesSheet() const { return Sheet.size() > (Sheet.starts_with('$') ? 2u : 1u); }
};
// The parts of bracket ("[.A1:.B2]"), in order.
std::vector<TBracketPart> BracketParts(std::string_view bracket);

// Token i as a cell reference: a word such as $A$1 that names no function
// (LOG10 before "(") and no sheet (AB1 before "!").
std::optional<TCellRef> CellWord(const std::vector<TToken>& tokens, std::size_t i);

}  // namespace office::detail
