// The lookups: VLOOKUP and HLOOKUP find a value in a table's first column or
// row and take the cell beside it; MATCH tells where in a line a value
// stands; INDEX takes a cell of a block by its place.
//
// An exact match compares as "=" does (texts without regard to case; a
// number never equals a text), a text with "*", "?" or "~" as a criterion
// does. An approximate match expects the line sorted
// ascending and takes the last cell not above the value (MATCH's type -1: a
// line sorted descending, the last cell not below it); cells of the other
// kinds and empty cells are passed over.
#include <cmath>
#include <string>

#include "Criterion.h"
#include "Functions.h"
#include "LookupIndex.h"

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
    int found = -1;
    const bool wildcards = value.Is(Value::Kind::Text) && HasWildcards(value.text);
    for (int i = 0; i < length; ++i) {
        const Value cell = down ? CellAt(call, line, line.Left, line.Top + i)
                                : CellAt(call, line, line.Left + i, line.Top);
        const bool sameKind = cell.kind == value.kind ||
                              (value.Is(Value::Kind::Empty) && cell.Is(Value::Kind::Number));
        if (cell.Is(Value::Kind::Empty) || !sameKind) {
            continue;
        }
        if (match == Match::Exact && wildcards) {
            if (MatchesWildcards(cell.text, value.text)) {
                return i;
            }
            continue;
        }
        const int order = CompareValues(cell, value);
        if (match == Match::Exact) {
            if (order == 0) {
                return i;
            }
        } else if ((match == Match::NotAbove && order > 0) ||
                   (match == Match::NotBelow && order < 0)) {
            break;
        } else {
            found = i;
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
};

}  // namespace

FunctionList LookupFunctions() {
    return {FunctionCategory::Lookup, std::begin(kLookups), std::end(kLookups)};
}

}  // namespace uniFonksiyon::detail
