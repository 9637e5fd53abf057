#include "KeptFormulaLines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FormulaTokens.h"
#include "FormulaTranslation.h"

namespace office {
namespace {

using namespace detail;

constexpr std::string_view kLost = "#REF!";

// Where the lines of a change go, lines counted from 1.
class TLines {
public:
    TLines(bool columns, int at, int count) : m_columns(columns), m_at(at), m_count(count) {}

    // A single cell's reference; none when its cell is deleted or pushed off.
    std::optional<TCellRef> Cell(TCellRef ref) const {
        const int line = LineOf(ref);
        if (Deleted(line)) {
            return std::nullopt;
        }
        const std::optional<int> moved = Moved(line);
        return moved ? std::optional(WithLine(ref, *moved)) : std::nullopt;
    }

    // A range keeps what is left of it: a deleted first line gives way to the
    // first line after the deleted ones, a deleted last line to the one
    // before them. None when the whole range is gone.
    std::optional<std::pair<TCellRef, TCellRef>> Range(TCellRef first, TCellRef second) const {
        const auto lines = Ends(LineOf(first), LineOf(second));
        if (!lines) {
            return std::nullopt;
        }
        return std::pair{WithLine(first, lines->first), WithLine(second, lines->second)};
    }

    // The same for a range of whole lines of the change's kind, a and b its
    // ends as written.
    std::optional<std::pair<int, int>> Ends(int a, int b) const {
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        std::optional<int> newLow;
        std::optional<int> newHigh;
        if (m_count >= 0) {
            newLow = Moved(low);
            newHigh = Moved(high);
        } else if (!(Deleted(low) && Deleted(high))) {
            newLow = Deleted(low) ? Moved(m_at - m_count) : Moved(low);
            newHigh = Deleted(high) ? std::optional<int>(m_at - 1) : Moved(high);
        }
        if (!newLow || !newHigh) {
            return std::nullopt;
        }
        // Ends written in either order keep their order.
        return a == low ? std::pair{*newLow, *newHigh} : std::pair{*newHigh, *newLow};
    }

    bool Columns() const { return m_columns; }

private:
    int LineOf(const TCellRef& ref) const { return (m_columns ? ref.Column : ref.Row) + 1; }
    TCellRef WithLine(TCellRef ref, int line) const {
        (m_columns ? ref.Column : ref.Row) = line - 1;
        return ref;
    }
    bool Deleted(int line) const { return m_count < 0 && line >= m_at && line < m_at - m_count; }
    std::optional<int> Moved(int line) const {
        const int moved = line >= m_at ? line + m_count : line;
        if (moved < 1 || moved > (m_columns ? kMaxColumns : kMaxRows)) {
            return std::nullopt;
        }
        return moved;
    }

    bool m_columns;
    int m_at;
    int m_count;
};

// A whole column or row, as the ends of A:B, $C:$C, 2:3 or $4:$4 name them.
struct TLineRef {
    bool Columns = false;
    bool Anchored = false;
    int Line = 0;  // from 1
};

// line = ["$"] (1*3ALPHA / 1*7DIGIT), within the largest sheet.
std::optional<TLineRef> ParseLineRef(std::string_view w) {
    TLineRef ref;
    if (!w.empty() && w.front() == '$') {
        ref.Anchored = true;
        w.remove_prefix(1);
    }
    if (w.empty()) {
        return std::nullopt;
    }
    if (const int column = ColumnIndex(w); column >= 0) {
        ref.Columns = true;
        ref.Line = column + 1;
        return ref;
    }
    if (w.size() > 7 || w.front() == '0' || !std::all_of(w.begin(), w.end(), IsDigit)) {
        return std::nullopt;
    }
    ref.Line = std::stoi(std::string(w));
    return ref.Line <= kMaxRows ? std::optional(ref) : std::nullopt;
}

std::string LineRefText(const TLineRef& ref) {
    std::string text = ref.Anchored ? "$" : "";
    text += ref.Columns ? ColumnName(ref.Line - 1) : std::to_string(ref.Line);
    return text;
}

// The ends of a range of whole lines, first:second as written, after the
// change: as they stood when the range is of the other kind or does not
// move; none when it is gone.
std::optional<std::pair<std::string, std::string>> LineRange(std::string_view firstText,
                                                             TLineRef first,
                                                             std::string_view secondText,
                                                             TLineRef second, const TLines& lines) {
    const auto asWritten = std::pair{std::string(firstText), std::string(secondText)};
    if (first.Columns != lines.Columns()) {
        return asWritten;
    }
    const auto ends = lines.Ends(first.Line, second.Line);
    if (!ends) {
        return std::nullopt;
    }
    if (ends->first == first.Line && ends->second == second.Line) {
        return asWritten;
    }
    first.Line = ends->first;
    second.Line = ends->second;
    return std::pair{LineRefText(first), LineRefText(second)};
}

bool Same(const TCellRef& a, const TCellRef& b) {
    return a.Column == b.Column && a.Row == b.Row;
}

// The reference as it was when it did not move, so the formula's own
// spelling (its case) stays.
std::string Spelled(std::string_view was, const TCellRef& before, const TCellRef& after) {
    return Same(before, after) ? std::string(was) : RefText(after);
}

// Token i as one end of a range of whole lines: a word or number that
// names no function and no sheet.
std::optional<TLineRef> LineWord(const std::vector<TToken>& tokens, std::size_t i) {
    if (tokens[i].Kind != TKind::Word && tokens[i].Kind != TKind::Number) {
        return std::nullopt;
    }
    const TToken* next = NextToken(tokens, i);
    if (next != nullptr && (next->Kind == TKind::Open || next->Kind == TKind::Bang)) {
        return std::nullopt;
    }
    return ParseLineRef(tokens[i].Text);
}

// Office Open XML: A1, A1:B2, A:B and 2:3 bare; Other!A1 and
// 'My sheet'!A1:B2 name another sheet.
std::string MoveOfficeOpenXml(std::string_view formula, const TLines& lines) {
    const std::vector<TToken> tokens = Tokenize(formula, '.');
    std::string out;
    out.reserve(formula.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        if (t.Kind == TKind::Bang) {
            // Another sheet's cell or range goes as it stands.
            out += t.Text;
            const auto referencePart = [&](std::size_t j) {
                return j < tokens.size() &&
                       (tokens[j].Kind == TKind::Word || tokens[j].Kind == TKind::Number);
            };
            std::size_t end = i + 1;
            if (referencePart(end)) {
                ++end;
                if (end < tokens.size() && tokens[end].Kind == TKind::Colon &&
                    referencePart(end + 1)) {
                    end += 2;
                }
            }
            for (std::size_t j = i + 1; j < end; ++j) {
                out += tokens[j].Text;
            }
            i = end - 1;
            continue;
        }
        if (i + 2 < tokens.size() && tokens[i + 1].Kind == TKind::Colon) {
            const auto first = LineWord(tokens, i);
            const auto second = LineWord(tokens, i + 2);
            if (first && second && first->Columns == second->Columns) {
                const auto range = LineRange(t.Text, *first, tokens[i + 2].Text, *second, lines);
                out += range ? range->first + ":" + range->second : std::string(kLost);
                i += 2;
                continue;
            }
        }
        const std::optional<TCellRef> first = CellWord(tokens, i);
        if (!first) {
            out += t.Text;
            continue;
        }
        if (i + 2 < tokens.size() && tokens[i + 1].Kind == TKind::Colon) {
            if (const std::optional<TCellRef> second = CellWord(tokens, i + 2)) {
                if (const auto range = lines.Range(*first, *second)) {
                    out += Spelled(t.Text, *first, range->first);
                    out += ':';
                    out += Spelled(tokens[i + 2].Text, *second, range->second);
                } else {
                    out += kLost;
                }
                i += 2;
                continue;
            }
        }
        const std::optional<TCellRef> moved = lines.Cell(*first);
        out += moved ? Spelled(t.Text, *first, *moved) : std::string(kLost);
    }
    return out;
}

// OpenDocument: every reference in brackets, [.A1], [.A1:.B2] and [.A:.B]
// on this sheet, [$Other.A1] on another.
std::string MoveOpenDocument(std::string_view formula, const TLines& lines) {
    std::string out;
    out.reserve(formula.size());
    for (const TToken& t : Tokenize(formula, '.')) {
        const std::vector<TBracketPart> parts =
            t.Kind == TKind::Bracket ? BracketParts(t.Text) : std::vector<TBracketPart>();
        // One address or two, each after a dot that no sheet's name comes before.
        const auto here = [](const TBracketPart& part) {
            return !part.Sheet.empty() && !part.NamesSheet();
        };
        if (parts.empty() || parts.size() > 2 || parts.back().ColonAfter ||
            !std::all_of(parts.begin(), parts.end(), here)) {
            out += t.Text;
            continue;
        }
        const TBracketPart& first = parts.front();
        const TBracketPart& second = parts.back();
        // Each end written after its part's own sheet text.
        const auto bracket = [&](std::string_view a, std::string_view b) {
            std::string text = "[";
            text += first.Sheet;
            text += a;
            if (parts.size() == 2) {
                text += ':';
                text += second.Sheet;
                text += b;
            }
            text += ']';
            return text;
        };
        // [.A:.B] or [.2:.3]: whole columns or rows.
        const std::optional<TLineRef> firstLine = ParseLineRef(first.Address);
        const std::optional<TLineRef> secondLine = ParseLineRef(second.Address);
        if (parts.size() == 2 && firstLine && secondLine &&
            firstLine->Columns == secondLine->Columns) {
            const auto range =
                LineRange(first.Address, *firstLine, second.Address, *secondLine, lines);
            out += range ? bracket(range->first, range->second) : std::string(kLost);
            continue;
        }
        const std::optional<TCellRef> firstCell = ParseCellRef(first.Address);
        const std::optional<TCellRef> secondCell = ParseCellRef(second.Address);
        if (!firstCell || !secondCell) {
            out += t.Text;
            continue;
        }
        if (parts.size() == 1) {
            const std::optional<TCellRef> moved = lines.Cell(*firstCell);
            out += moved ? bracket(Spelled(first.Address, *firstCell, *moved), "")
                         : std::string(kLost);
            continue;
        }
        const auto range = lines.Range(*firstCell, *secondCell);
        out += range ? bracket(Spelled(first.Address, *firstCell, range->first),
                               Spelled(second.Address, *secondCell, range->second))
                     : std::string(kLost);
    }
    return out;
}

}  // namespace

std::string KeptFormulaAfterLines(std::string_view formula, TDialect dialect, bool columns, int at,
                                  int count) {
    const TLines lines(columns, at, count);
    if (count == 0) {
        return std::string(formula);
    }
    return dialect == TDialect::OpenDocument ? MoveOpenDocument(formula, lines)
                                             : MoveOfficeOpenXml(formula, lines);
}

}  // namespace office
