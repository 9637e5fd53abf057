#include "KeptFormulaLines.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "FormulaTokens.h"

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
        const int a = LineOf(first);
        const int b = LineOf(second);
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
        return std::pair{WithLine(first, a == low ? *newLow : *newHigh),
                         WithLine(second, a == low ? *newHigh : *newLow)};
    }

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

bool Same(const TCellRef& a, const TCellRef& b) {
    return a.Column == b.Column && a.Row == b.Row;
}

// The reference as it was when it did not move, so the formula's own
// spelling (its case) stays.
std::string Spelled(std::string_view was, const TCellRef& before, const TCellRef& after) {
    return Same(before, after) ? std::string(was) : RefText(after);
}

// Office Open XML: A1 and A1:B2 bare; Other!A1 and 'My sheet'!A1:B2 name
// another sheet.
std::string MoveOfficeOpenXml(std::string_view formula, const TLines& lines) {
    const std::vector<TToken> tokens = Tokenize(formula, '.');
    std::string out;
    out.reserve(formula.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        if (t.Kind == TKind::Bang) {
            // Another sheet's cell or range goes as it stands.
            out += t.Text;
            std::size_t end = i + 1;
            if (end < tokens.size() && tokens[end].Kind == TKind::Word) {
                ++end;
                if (end + 1 < tokens.size() && tokens[end].Kind == TKind::Colon &&
                    tokens[end + 1].Kind == TKind::Word) {
                    end += 2;
                }
            }
            for (std::size_t j = i + 1; j < end; ++j) {
                out += tokens[j].Text;
            }
            i = end - 1;
            continue;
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

// One part of an OpenDocument reference: ["$"] [sheet-name] "." reference.
struct TPart {
    std::string_view Sheet;  // up to and with the dot: "." for this sheet
    std::string_view Reference;
    std::optional<TCellRef> Cell;
};

// [.A1] or [.A1:.B2], parts split at a colon outside a quoted sheet name;
// none when the bracket holds no such reference.
std::optional<std::vector<TPart>> Parts(std::string_view bracket) {
    std::string_view inner = bracket.substr(1, bracket.size() >= 2 ? bracket.size() - 2 : 0);
    std::vector<TPart> parts;
    while (!inner.empty()) {
        std::size_t i = inner[0] == '$' ? 1 : 0;
        if (i < inner.size() && inner[i] == '\'') {
            i = QuotedEnd(inner, i, '\'');
        }
        std::size_t dot = std::string_view::npos;
        for (; i < inner.size() && inner[i] != ':'; ++i) {
            if (inner[i] == '.' && dot == std::string_view::npos) {
                dot = i;
            }
        }
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        TPart part{inner.substr(0, dot + 1), inner.substr(dot + 1, i - dot - 1), std::nullopt};
        part.Cell = ParseCellRef(part.Reference);
        parts.push_back(part);
        inner.remove_prefix(i < inner.size() ? i + 1 : i);
    }
    if (parts.empty() || parts.size() > 2) {
        return std::nullopt;
    }
    return parts;
}

// OpenDocument: every reference in brackets, [.A1] and [.A1:.B2] on this
// sheet, [$Other.A1] on another.
std::string MoveOpenDocument(std::string_view formula, const TLines& lines) {
    std::string out;
    out.reserve(formula.size());
    for (const TToken& t : Tokenize(formula, '.')) {
        const std::optional<std::vector<TPart>> parts =
            t.Kind == TKind::Bracket ? Parts(t.Text) : std::nullopt;
        // A part that names a sheet ("$Other." rather than ".") is another's.
        const auto here = [](const TPart& part) { return part.Sheet == "." && part.Cell; };
        if (!parts || !std::all_of(parts->begin(), parts->end(), here)) {
            out += t.Text;
            continue;
        }
        const TPart& first = parts->front();
        if (parts->size() == 1) {
            const std::optional<TCellRef> moved = lines.Cell(*first.Cell);
            out += moved ? "[." + Spelled(first.Reference, *first.Cell, *moved) + "]"
                         : std::string(kLost);
            continue;
        }
        const TPart& second = parts->back();
        const auto range = lines.Range(*first.Cell, *second.Cell);
        out += range ? "[." + Spelled(first.Reference, *first.Cell, range->first) + ":." +
                           Spelled(second.Reference, *second.Cell, range->second) + "]"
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
