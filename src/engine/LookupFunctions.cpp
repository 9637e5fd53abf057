// The lookups: VLOOKUP and HLOOKUP find a value in a table's first column or
// row and take the cell beside it; MATCH tells where in a line a value
// stands; INDEX takes a cell of a block by its place.
//
// An exact match compares as "=" does (texts without regard to case; a
// number never equals a text), a text with "*", "?" or "~" as a criterion
// does. An approximate match expects the line sorted
// ascending and takes the last cell not above the value (MATCH's type -1: a
// line sorted descending, the last cell not below it), found by halving the
// line as the peers do; cells of the other kinds and empty cells are passed
// over.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Criterion.h"
#include "Functions.h"
#include "HeaderIndex.h"
#include "LookupIndex.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

enum class Match { Exact, NotAbove, NotBelow };

Match MatchOf(Extended type) {
    return type > 0 ? Match::NotAbove : type < 0 ? Match::NotBelow : Match::Exact;
}

// The 0-based place in line of the cell that matches value; throws
// ENotAvailable naming the line when none does.
int Find(const Call& call, const Value& value, const CellBlock& line, Match match) {
    // An exact number is looked up in the line's kept index (LookupIndex.h).
    if (match == Match::Exact && value.Is(Value::Kind::Number)) {
        if (const std::optional<int> place = IndexedPlace(call, value.number, line)) {
            return *place;
        }
    }
    const bool down = line.Left == line.Right;
    const int length = down ? line.Bottom - line.Top + 1 : line.Right - line.Left + 1;
    const bool wildcards = value.Is(Value::Kind::Text) && HasWildcards(value.text);
    // The places of the cells of the value's kind, with their values.
    std::vector<std::pair<int, Value>> candidates;
    for (int i = 0; i < length; ++i) {
        Value cell = down ? CellAt(call, line, line.Left, line.Top + i)
                          : CellAt(call, line, line.Left + i, line.Top);
        const bool sameKind = cell.kind == value.kind ||
                              (value.Is(Value::Kind::Empty) && cell.Is(Value::Kind::Number));
        if (cell.Is(Value::Kind::Empty) || !sameKind) {
            continue;
        }
        if (match == Match::Exact) {
            if (wildcards ? MatchesWildcards(cell.text, value.text)
                          : CompareValues(cell, value) == 0) {
                return i;
            }
            continue;
        }
        candidates.emplace_back(i, std::move(cell));
    }
    // An approximate match halves the sorted cells, as the peers do, and
    // stops at an equal one: on an unsorted line it finds what they find.
    int found = -1;
    size_t low = 0;
    size_t high = candidates.size();
    while (match != Match::Exact && low < high) {
        const size_t middle = low + (high - low - 1) / 2;
        const int order = CompareValues(candidates[middle].second, value);
        if (order == 0) {
            found = candidates[middle].first;
            break;
        }
        if ((match == Match::NotAbove) == (order < 0)) {
            found = candidates[middle].first;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (found < 0) {
        throw ENotAvailable(ShownText(value, call.separator), BlockName(call, line));
    }
    return found;
}

// The place (counting from 1) an argument gives within count places; throws
// EInvalidReference, naming it against block, outside them.
int Place(const Call& call, size_t index, int count, const char* what, const CellBlock& block) {
    const Extended place = std::trunc(NumberArgument(call, index));
    if (place < 1 || place > count) {
        throw EInvalidReference(std::string(what) + " " + FormatGeneral(place, call.separator) +
                                " of " + BlockName(call, block));
    }
    return static_cast<int>(place);
}

// VLOOKUP (down the first column) and HLOOKUP (along the first row).
template <bool vertical>
Value Lookup(const Call& call) {
    const Value& value = ValueOf(call, 0);
    const CellBlock table = BlockOf(call, 1);
    const Extended offset = std::trunc(NumberArgument(call, 2));
    if (offset < 1) {
        throw EInvalidArgument(std::string(call.name) + "'s " + (vertical ? "column" : "row") +
                               " must be at least 1");
    }
    const int width = vertical ? table.Right - table.Left + 1 : table.Bottom - table.Top + 1;
    const int taken = Place(call, 2, width, vertical ? "column" : "row", table);
    const bool approximate = call.Count() < 4 || TruthOf(ValueOf(call, 3));
    CellBlock line = table;
    (vertical ? line.Right : line.Bottom) = vertical ? table.Left : table.Top;
    const int at = Find(call, value, line, approximate ? Match::NotAbove : Match::Exact);
    return vertical ? CellAt(call, table, table.Left + taken - 1, table.Top + at)
                    : CellAt(call, table, table.Left + at, table.Top + taken - 1);
}

Value MatchPlace(const Call& call) {
    const CellBlock line = BlockOf(call, 1);
    if (line.Left != line.Right && line.Top != line.Bottom) {
        throw EInvalidArgument("MATCH looks along one row or one column, not " +
                               BlockName(call, line));
    }
    const Match match = MatchOf(OptionalNumber(call, 2, 1));
    return Value::Of(static_cast<Extended>(Find(call, ValueOf(call, 0), line, match) + 1));
}

// INDEX(block; row; column); in a block of one row a lone place counts
// along the row.
Value Index(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    const int rows = block.Bottom - block.Top + 1;
    const int columns = block.Right - block.Left + 1;
    if (call.Count() == 2 && rows == 1) {
        return CellAt(call, block, block.Left + Place(call, 1, columns, "column", block) - 1,
                      block.Top);
    }
    const int row = Place(call, 1, rows, "row", block);
    const int column = call.Count() > 2 ? Place(call, 2, columns, "column", block) : 1;
    if (call.Count() == 2 && columns > 1) {
        throw EInvalidArgument("INDEX needs a column in " + BlockName(call, block));
    }
    return CellAt(call, block, block.Left + column - 1, block.Top + row - 1);
}

// CHOOSE(index; value; ...): the value at index, the others unread; a
// range chosen stays a reference.
Value Choose(const Call& call) {
    const Extended index = std::trunc(NumberArgument(call, 0));
    if (index < 1 || index >= static_cast<Extended>(call.Count())) {
        throw EInvalidArgument("CHOOSE has no value " + FormatGeneral(index, call.separator));
    }
    const Argument& chosen = call[static_cast<size_t>(index)];
    if (chosen.Is(Argument::Kind::Range) || chosen.Is(Argument::Kind::Reference)) {
        return ReferenceTo(call, chosen.block);
    }
    return chosen.value;
}

// CHOOSE reads only the value its index names.
bool ChooseSkips(const std::vector<Argument>& before, size_t index) {
    if (index == 0 || before.empty() || before[0].Is(Argument::Kind::Skipped)) {
        return false;
    }
    const Value& chooser = before[0].value;
    if (!chooser.Is(Value::Kind::Number) && !chooser.Is(Value::Kind::Truth)) {
        return false;  // CHOOSE reports what it cannot read
    }
    return std::trunc(chooser.number) != static_cast<Extended>(index);
}

// The block an optional reference argument names, or the formula's own cell.
CellBlock BlockOrSelf(const Call& call, size_t index) {
    if (index < call.Count()) {
        return BlockOf(call, index);
    }
    if (call.self.row <= 0) {
        throw EInvalidArgument(std::string(call.name) + " needs a cell");
    }
    return {call.self.column, call.self.row, call.self.column, call.self.row, call.book.OwnSheet()};
}

Value Row(const Call& call) {
    return Value::Of(static_cast<Extended>(BlockOrSelf(call, 0).Top));
}

Value Column(const Call& call) {
    return Value::Of(static_cast<Extended>(BlockOrSelf(call, 0).Left));
}

Value Rows(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    return Value::Of(static_cast<Extended>(block.Bottom - block.Top + 1));
}

Value Columns(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    return Value::Of(static_cast<Extended>(block.Right - block.Left + 1));
}

Value Areas(const Call& call) {
    BlockOf(call, 0);
    return Value::Of(1);
}

// A column's letters as A1 references write them.
std::string Letters(long column) {
    std::string letters;
    for (long n = column; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

// ADDRESS(row; column; kind; a1; sheet): kind 1 both parts anchored, 2 the
// row, 3 the column, 4 neither; R1C1 when a1 is FALSE.
Value Address(const Call& call) {
    const Extended row = std::trunc(NumberArgument(call, 0));
    const Extended column = std::trunc(NumberArgument(call, 1));
    const Extended kind = std::trunc(OptionalNumber(call, 2, 1));
    const bool a1 = call.Count() < 4 || TruthOf(ValueOf(call, 3));
    if (row < 1 || column < 1 || row > 1048576 || column > 16384) {
        throw EInvalidArgument("ADDRESS of a cell off the sheet");
    }
    if (kind < 1 || kind > 4) {
        throw EInvalidArgument("ADDRESS has no kind " + FormatGeneral(kind, call.separator));
    }
    const bool rowFixed = kind == 1 || kind == 2;
    const bool columnFixed = kind == 1 || kind == 3;
    const long r = static_cast<long>(row);
    const long c = static_cast<long>(column);
    std::string text;
    if (a1) {
        text = (columnFixed ? "$" : "") + Letters(c) + (rowFixed ? "$" : "") + std::to_string(r);
    } else {
        text = "R" + (rowFixed ? std::to_string(r) : "[" + std::to_string(r) + "]") + "C" +
               (columnFixed ? std::to_string(c) : "[" + std::to_string(c) + "]");
    }
    if (call.Count() > 4) {
        text = TextArgument(call, 4) + "!" + text;
    }
    return Value::Of(std::move(text));
}

// The cell an R1C1 text names ("R2C3"), or {0, 0}.
CellRef R1C1(std::string_view text) {
    const auto number = [&](size_t& at) {
        long value = 0;
        const size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000000) {
            value = value * 10 + (text[at++] - '0');
        }
        return at > from ? value : -1L;
    };
    size_t at = 0;
    if (at >= text.size() || (text[at] | 0x20) != 'r') {
        return {};
    }
    ++at;
    const long row = number(at);
    if (at >= text.size() || (text[at] | 0x20) != 'c') {
        return {};
    }
    ++at;
    const long column = number(at);
    if (at != text.size() || row <= 0 || column <= 0) {
        return {};
    }
    return {static_cast<int>(column), static_cast<int>(row)};
}

// INDIRECT(text; a1): the cell or range a text names, as a reference.
Value Indirect(const Call& call) {
    const std::string text(TrimBlanks(TextArgument(call, 0)));
    const bool a1 = call.Count() < 2 || TruthOf(ValueOf(call, 1));
    CellBlock block{0, 0, 0, 0, call.book.OwnSheet()};
    const size_t colon = text.find(':');
    if (!a1) {
        const CellRef from = R1C1(text.substr(0, colon));
        const CellRef to = colon == std::string::npos ? from : R1C1(text.substr(colon + 1));
        if (from.row > 0 && to.row > 0) {
            block = {std::min(from.column, to.column), std::min(from.row, to.row),
                     std::max(from.column, to.column), std::max(from.row, to.row),
                     call.book.OwnSheet()};
        }
    } else if (!text.empty() && text.find_first_of("()\"") == std::string::npos) {
        // A reference another sheet's name leads is read on that sheet.
        BookLookup lookup(call.book.Book(), call.book.OwnSheet());
        if (colon == std::string::npos) {
            const Found found = lookup.Resolve(text);
            if (found.Valid()) {
                block = {found.cell.column, found.cell.row, found.cell.column, found.cell.row,
                         found.sheet};
            }
        } else {
            block = lookup.ResolveRange(text.substr(0, colon), text.substr(colon + 1)).block;
        }
    }
    if (block.Left <= 0) {
        throw EInvalidReference(text);
    }
    return ReferenceTo(call, block);
}

// OFFSET(reference; rows; columns; height; width): the block moved and
// sized, as a reference.
Value Offset(const Call& call) {
    const CellBlock base = BlockOf(call, 0);
    const Extended rows = std::trunc(NumberArgument(call, 1));
    const Extended columns = std::trunc(NumberArgument(call, 2));
    const Extended height = std::trunc(OptionalNumber(call, 3, base.Bottom - base.Top + 1));
    const Extended width = std::trunc(OptionalNumber(call, 4, base.Right - base.Left + 1));
    if (height < 1 || width < 1) {
        throw EInvalidArgument("OFFSET of no cells");
    }
    const Extended top = base.Top + rows;
    const Extended left = base.Left + columns;
    if (top < 1 || left < 1 || top + height - 1 >= call.GridOf(base).RowCount() ||
        left + width - 1 >= call.GridOf(base).ColCount()) {
        throw EInvalidReference("OFFSET reaches off the grid");
    }
    return ReferenceTo(
        call, {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width - 1),
               static_cast<int>(top + height - 1), base.Sheet});
}

// The cells of a line (one row or one column), in order.
std::vector<CellRef> LineCells(const Call& call, const CellBlock& line) {
    if (line.Left != line.Right && line.Top != line.Bottom) {
        throw EInvalidArgument(std::string(call.name) + " looks along one row or one column, not " +
                               BlockName(call, line));
    }
    std::vector<CellRef> cells;
    for (int row = line.Top; row <= line.Bottom; ++row) {
        for (int column = line.Left; column <= line.Right; ++column) {
            cells.push_back({column, row});
        }
    }
    return cells;
}

// XMATCH's and XLOOKUP's search: the place in line of the match for value
// by the match mode (0 exact, -1 exact or the next smaller, 1 exact or the
// next larger, 2 wildcards) and search mode (1 from the first, -1 from the
// last, 2 and -2 by halves over a line sorted up or down: searched whole
// here, which finds the same cell); -1 when there is none.
int Search(const Call& call, const Value& value, const CellBlock& line,
           const std::vector<CellRef>& cells, Extended matchMode, Extended searchMode) {
    if (matchMode != 0 && matchMode != -1 && matchMode != 1 && matchMode != 2) {
        throw EInvalidArgument(std::string(call.name) + " has no match mode " +
                               FormatGeneral(matchMode, call.separator));
    }
    if (searchMode != 1 && searchMode != -1 && searchMode != 2 && searchMode != -2) {
        throw EInvalidArgument(std::string(call.name) + " has no search mode " +
                               FormatGeneral(searchMode, call.separator));
    }
    const bool backwards = searchMode == -1;
    int best = -1;
    Value bestValue;
    const int count = static_cast<int>(cells.size());
    for (int k = 0; k < count; ++k) {
        const int i = backwards ? count - 1 - k : k;
        const Value cell = CellAt(call, line, cells[i].column, cells[i].row);
        if (matchMode == 2 && value.Is(Value::Kind::Text)) {
            if (cell.Is(Value::Kind::Text) && MatchesWildcards(cell.text, value.text)) {
                return i;
            }
            continue;
        }
        const bool sameKind = cell.kind == value.kind ||
                              (value.Is(Value::Kind::Empty) && cell.Is(Value::Kind::Number));
        if (!sameKind || cell.Is(Value::Kind::Empty)) {
            continue;
        }
        const int order = CompareValues(cell, value);
        if (order == 0) {
            return i;
        }
        const bool candidate = (matchMode == -1 && order < 0) || (matchMode == 1 && order > 0);
        if (candidate && (best < 0 || (matchMode == -1 ? CompareValues(cell, bestValue) > 0
                                                       : CompareValues(cell, bestValue) < 0))) {
            best = i;
            bestValue = cell;
        }
    }
    return best;
}

Value XMatch(const Call& call) {
    const CellBlock line = BlockOf(call, 1);
    const int at =
        Search(call, ValueOf(call, 0), line, LineCells(call, line),
               std::trunc(OptionalNumber(call, 2, 0)), std::trunc(OptionalNumber(call, 3, 1)));
    if (at < 0) {
        throw ENotAvailable(ShownText(ValueOf(call, 0), call.separator), BlockName(call, line));
    }
    return Value::Of(static_cast<Extended>(at + 1));
}

// XLOOKUP(value; line; results; if not found; match mode; search mode): the
// result beside the match, or the if-not-found value.
Value XLookup(const Call& call) {
    const CellBlock line = BlockOf(call, 1);
    const CellBlock results = BlockOf(call, 2);
    const std::vector<CellRef> cells = LineCells(call, line);
    const bool down = line.Left == line.Right && line.Top != line.Bottom;
    const int length = static_cast<int>(cells.size());
    const bool fits = down ? results.Bottom - results.Top + 1 == length
                           : results.Right - results.Left + 1 == length;
    if (!fits) {
        throw EInvalidArgument("XLOOKUP's results differ in size from " + BlockName(call, line));
    }
    if (down ? results.Left != results.Right : results.Top != results.Bottom) {
        throw EInvalidArgument("XLOOKUP's results would fill more than one cell");
    }
    const int at =
        Search(call, ValueOf(call, 0), line, cells, std::trunc(OptionalNumber(call, 4, 0)),
               std::trunc(OptionalNumber(call, 5, 1)));
    if (at < 0) {
        if (call.Count() > 3 && !call[3].Is(Argument::Kind::Skipped)) {
            return ValueOf(call, 3);
        }
        throw ENotAvailable(ShownText(ValueOf(call, 0), call.separator), BlockName(call, line));
    }
    return down ? ReferenceTo(call, {results.Left, results.Top + at, results.Left, results.Top + at,
                                     results.Sheet})
                : ReferenceTo(call, {results.Left + at, results.Top, results.Left + at, results.Top,
                                     results.Sheet});
}

// LOOKUP(value; line; results): the last cell of a sorted line not above
// the value, and the result at its place; with no results, the last row or
// column of the block (its first column or row searched, by its longer
// side).
Value LookupVector(const Call& call) {
    const CellBlock block = BlockOf(call, 1);
    const Value& value = ValueOf(call, 0);
    const bool wide = block.Right - block.Left > block.Bottom - block.Top;
    if (call.Count() < 3) {
        const CellBlock line = wide ? CellBlock{block.Left, block.Top, block.Right, block.Top}
                                    : CellBlock{block.Left, block.Top, block.Left, block.Bottom};
        const int at = Find(call, value, line, Match::NotAbove);
        return wide ? CellAt(call, block, block.Left + at, block.Bottom)
                    : CellAt(call, block, block.Right, block.Top + at);
    }
    const CellBlock results = BlockOf(call, 2);
    LineCells(call, block);
    const int at = Find(call, value, block, Match::NotAbove);
    const bool resultsDown = results.Left == results.Right;
    const CellRef cell = resultsDown ? CellRef{results.Left, results.Top + at}
                                     : CellRef{results.Left + at, results.Top};
    return CellAt(call, results, cell.column, cell.row);
}

// FORMULATEXT(reference): the formula the cell holds.
Value FormulaText(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    const std::string_view formula = call.GridOf(block).CellFormula(block.Left, block.Top);
    if (formula.empty()) {
        throw ENotAvailable(
            BlockName(call, {block.Left, block.Top, block.Left, block.Top, block.Sheet}) +
            " holds no formula");
    }
    return Value::Of(std::string(formula));
}

// HYPERLINK(address; label): the label a cell shows (the address when it
// has none); a sheet opens no links.
Value Hyperlink(const Call& call) {
    return call.Count() > 1 ? ValueOf(call, 1) : Value::Of(TextArgument(call, 0));
}

constexpr Function kLookups[] = {
    {.name = "VLOOKUP",
     .fewest = 3,
     .most = 4,
     .ranges = ArgumentsAt({1}),
     .handler = Lookup<true>},
    {.name = "HLOOKUP",
     .fewest = 3,
     .most = 4,
     .ranges = ArgumentsAt({1}),
     .handler = Lookup<false>},
    {.name = "MATCH", .fewest = 2, .most = 3, .ranges = ArgumentsAt({1}), .handler = MatchPlace},
    {.name = "INDEX", .fewest = 2, .most = 3, .ranges = ArgumentsAt({0}), .handler = Index},
    {.name = "CHOOSE",
     .fewest = 2,
     .most = kAny,
     .ranges = ArgumentsFrom(1),
     .skips = ChooseSkips,
     .handler = Choose},
    {.name = "ROW",
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .ofEachCell = true,
     .handler = Row},
    {.name = "COLUMN",
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .ofEachCell = true,
     .handler = Column},
    {.name = "ROWS",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .handler = Rows},
    {.name = "COLUMNS",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .handler = Columns},
    {.name = "AREAS",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .handler = Areas},
    {.name = "ADDRESS", .fewest = 2, .most = 5, .handler = Address},
    {.name = "INDIRECT", .fewest = 1, .most = 2, .isVolatile = true, .handler = Indirect},
    {.name = "OFFSET",
     .fewest = 3,
     .most = 5,
     .ranges = ArgumentsAt({0}),
     .blocks = ArgumentsAt({0}),
     .isVolatile = true,
     .handler = Offset},
    {.name = "LOOKUP",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({1, 2}),
     .handler = LookupVector},
    {.name = "XLOOKUP",
     .fewest = 3,
     .most = 6,
     .ranges = ArgumentsAt({1, 2}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.XLOOKUP",
     .handler = XLookup},
    {.name = "XMATCH",
     .fewest = 2,
     .most = 4,
     .ranges = ArgumentsAt({1}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.XMATCH",
     .handler = XMatch},
    {.name = "FORMULATEXT",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .newer = true,
     .openDocumentName = "FORMULA",  // as Calc writes it in .ods
     .handler = FormulaText},
    {.name = "HYPERLINK", .fewest = 1, .most = 2, .handler = Hyperlink},
};

}  // namespace

FunctionList LookupFunctions() {
    return {FunctionCategory::Lookup, std::begin(kLookups), std::end(kLookups)};
}

}  // namespace uniFonksiyon::detail
