// The functions whose result is an array: SEQUENCE, FILTER, SORT, SORTBY and
// UNIQUE. Their array stands wherever a range may (SUM(FILTER(...)),
// INDEX(SORT(...); 1)); where one value stands it gives its first, as every
// array does, since a result does not yet spill into the cells beside its
// own. Neither peer on Debian 12 has them: their rows follow the functions'
// published descriptions.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "Arrays.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

// The most cells an array a call makes may have, so that a result does not
// take the memory (ten columns of a sheet's million rows).
constexpr double kMostCells = 10485760.0;

// An argument's cells, row by row: a range's or a single value's.
struct Table {
    int rows = 0;
    int columns = 0;
    std::vector<Value> cells;
    const Value& At(int row, int column) const {
        return cells[static_cast<size_t>(row * columns + column)];
    }
};

Table TableOf(const Call& call, size_t index) {
    Table table;
    if (!call[index].Is(Argument::Kind::Range) && !call[index].Is(Argument::Kind::Reference)) {
        table.rows = table.columns = 1;
        table.cells.push_back(ValueOf(call, index));
        return table;
    }
    const CellBlock& block = call[index].block;
    table.rows = block.Bottom - block.Top + 1;
    table.columns = block.Right - block.Left + 1;
    ForEachPlaceByRows(block, [&](int column, int row) {
        table.cells.push_back(CellAt(call, block, column, row));
    });
    return table;
}

Value ArrayOf(const Call& call, int rows, int columns, const std::vector<Value>& cells) {
    if (call.arrays == nullptr) {
        throw EInvalidArgument(std::string(call.name) + " gives an array here unread");
    }
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (const Value& cell : cells) {
        texts.push_back(ArrayCellText(cell, call.separator));
    }
    return ReferenceTo(call, call.arrays->Add(rows, columns, texts));
}

// The table's rows (or, byColumns, its columns) in the order given.
Value Lines(const Call& call, const Table& table, bool byColumns, const std::vector<int>& lines) {
    std::vector<Value> cells;
    const int rows = byColumns ? table.rows : static_cast<int>(lines.size());
    const int columns = byColumns ? static_cast<int>(lines.size()) : table.columns;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cells.push_back(byColumns ? table.At(row, lines[static_cast<size_t>(column)])
                                      : table.At(lines[static_cast<size_t>(row)], column));
        }
    }
    return ArrayOf(call, rows, columns, cells);
}

// The cell at place of a table's line (a row, or byColumns a column).
const Value& OfLine(const Table& table, bool byColumns, int line, int place) {
    return byColumns ? table.At(place, line) : table.At(line, place);
}

int Count(const Call& call, size_t index, Extended fallback, const char* what) {
    const Extended count = std::trunc(OptionalNumber(call, index, fallback));
    if (count < 1) {
        throw EInvalidArgument(std::string(call.name) + "'s " + what + " must be at least 1");
    }
    if (count > kMostCells) {
        throw ENumberOutOfRange(std::string(call.name) + " of more than 10,485,760 cells");
    }
    return static_cast<int>(count);
}

// SEQUENCE(rows; [columns]; [start]; [step]): numbers from start by step,
// row by row.
Value Sequence(const Call& call) {
    const int rows = Count(call, 0, 1, "rows");
    const int columns = Count(call, 1, 1, "columns");
    if (static_cast<double>(rows) * columns > kMostCells) {
        throw ENumberOutOfRange("SEQUENCE of more than 10,485,760 cells");
    }
    const Extended start = OptionalNumber(call, 2, 1);
    const Extended step = OptionalNumber(call, 3, 1);
    std::vector<Value> cells;
    cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int i = 0; i < rows * columns; ++i) {
        cells.push_back(Value::Of(start + step * i));
    }
    return ArrayOf(call, rows, columns, cells);
}

// Whether a table of keys is one line along the array's rows (a column of as
// many rows: the rows are chosen) or its columns (a row of as many columns).
bool KeysAlongColumns(const Call& call, const Table& array, const Table& keys) {
    if (keys.columns == 1 && keys.rows == array.rows) {
        return false;
    }
    if (keys.rows == 1 && keys.columns == array.columns) {
        return true;
    }
    throw EInvalidArgument(std::string(call.name) + " takes a column of " +
                           std::to_string(array.rows) + " rows or a row of " +
                           std::to_string(array.columns) + " columns beside its array");
}

// FILTER(array; include; [if empty]): the rows (or columns) whose include
// is TRUE or a number other than 0.
Value Filter(const Call& call) {
    const Table array = TableOf(call, 0);
    const Table include = TableOf(call, 1);
    const bool byColumns = KeysAlongColumns(call, array, include);
    std::vector<int> kept;
    for (int line = 0; line < static_cast<int>(include.cells.size()); ++line) {
        const Value& truth = include.cells[static_cast<size_t>(line)];
        if (!truth.Is(Value::Kind::Empty) && TruthOf(truth)) {
            kept.push_back(line);
        }
    }
    if (kept.empty()) {
        if (call.Count() > 2) {
            return call[2].Is(Argument::Kind::Range) ? ReferenceTo(call, call[2].block)
                                                     : ValueOf(call, 2);
        }
        throw EInvalidArgument("FILTER keeps nothing and has no value to give instead");
    }
    return Lines(call, array, byColumns, kept);
}

// SORT(array; [index]; [order]; [by columns]): the rows (or columns) in the
// order of the values at their index-th place: 1 from the least, -1 from
// the greatest; rows of equal keys keep their order.
Value Sort(const Call& call) {
    const Table array = TableOf(call, 0);
    const bool byColumns =
        call.Count() > 3 && !ValueOf(call, 3).Is(Value::Kind::Empty) && TruthOf(ValueOf(call, 3));
    const int places = byColumns ? array.rows : array.columns;
    const Extended index = std::trunc(OptionalNumber(call, 1, 1));
    if (index < 1 || index > places) {
        throw EInvalidArgument("SORT's index " + FormatGeneral(index, call.separator) +
                               " is outside its array's " + std::to_string(places) +
                               (byColumns ? " rows" : " columns"));
    }
    const Extended order = OptionalNumber(call, 2, 1);
    if (order != 1 && order != -1) {
        throw EInvalidArgument("SORT's order is 1 (from the least) or -1 (from the greatest)");
    }
    std::vector<int> lines(static_cast<size_t>(byColumns ? array.columns : array.rows));
    std::iota(lines.begin(), lines.end(), 0);
    const int place = static_cast<int>(index) - 1;
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
        return CompareValues(OfLine(array, byColumns, a, place),
                             OfLine(array, byColumns, b, place)) *
                   static_cast<int>(order) <
               0;
    });
    return Lines(call, array, byColumns, lines);
}

// SORTBY(array; keys; [order]; keys; [order] ...): the rows (or columns) in
// the order of the first keys, ties by the next.
Value SortBy(const Call& call) {
    const Table array = TableOf(call, 0);
    std::vector<Table> keys;
    std::vector<int> orders;
    bool byColumns = false;
    for (size_t i = 1; i < call.Count(); i += 2) {
        keys.push_back(TableOf(call, i));
        const bool along = KeysAlongColumns(call, array, keys.back());
        if (i > 1 && along != byColumns) {
            throw EInvalidArgument("SORTBY's keys all lie along its rows or all along its columns");
        }
        byColumns = along;
        const Extended order = OptionalNumber(call, i + 1, 1);
        if (order != 1 && order != -1) {
            throw EInvalidArgument(
                "SORTBY's order is 1 (from the least) or -1 (from the greatest)");
        }
        orders.push_back(static_cast<int>(order));
    }
    std::vector<int> lines(static_cast<size_t>(byColumns ? array.columns : array.rows));
    std::iota(lines.begin(), lines.end(), 0);
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const auto& cells = keys[k].cells;
            const int c =
                CompareValues(cells[static_cast<size_t>(a)], cells[static_cast<size_t>(b)]);
            if (c != 0) {
                return c * orders[k] < 0;
            }
        }
        return false;
    });
    return Lines(call, array, byColumns, lines);
}

// UNIQUE(array; [by columns]; [exactly once]): each distinct row (or column)
// once, in the order first met, texts alike without regard to case; or only
// those that stand exactly once.
Value Unique(const Call& call) {
    const Table array = TableOf(call, 0);
    const auto flag = [&](size_t index) {
        return call.Count() > index && !ValueOf(call, index).Is(Value::Kind::Empty) &&
               TruthOf(ValueOf(call, index));
    };
    const bool byColumns = flag(1);
    const bool once = flag(2);
    const int count = byColumns ? array.columns : array.rows;
    const int places = byColumns ? array.rows : array.columns;
    const auto same = [&](int a, int b) {
        for (int place = 0; place < places; ++place) {
            if (CompareValues(OfLine(array, byColumns, a, place),
                              OfLine(array, byColumns, b, place)) != 0) {
                return false;
            }
        }
        return true;
    };
    std::vector<int> firsts;  // the first line of each distinct kind
    std::vector<int> counts;  // how often each stands
    for (int line = 0; line < count; ++line) {
        size_t kind = 0;
        while (kind < firsts.size() && !same(firsts[kind], line)) {
            ++kind;
        }
        if (kind == firsts.size()) {
            firsts.push_back(line);
            counts.push_back(0);
        }
        ++counts[kind];
    }
    std::vector<int> kept;
    for (size_t kind = 0; kind < firsts.size(); ++kind) {
        if (!once || counts[kind] == 1) {
            kept.push_back(firsts[kind]);
        }
    }
    if (kept.empty()) {
        throw EInvalidArgument("UNIQUE finds no row that stands exactly once");
    }
    return Lines(call, array, byColumns, kept);
}

constexpr Function kArrayFunctions[] = {
    {.name = "SEQUENCE",
     .fewest = 1,
     .most = 4,
     .arrays = true,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.SEQUENCE",
     .handler = Sequence},
    {.name = "FILTER",
     .fewest = 2,
     .most = 3,
     .ranges = kEveryArgument,
     .arrays = true,
     .lifted = ArgumentsAt({0, 1}),
     .newer = true,
     .worksheetPrefix = true,
     .openDocumentName = "COM.MICROSOFT.FILTER",
     .handler = Filter},
    {.name = "SORT",
     .fewest = 1,
     .most = 4,
     .ranges = ArgumentsAt({0}),
     .arrays = true,
     .lifted = ArgumentsAt({0}),
     .newer = true,
     .worksheetPrefix = true,
     .openDocumentName = "COM.MICROSOFT.SORT",
     .handler = Sort},
    {.name = "SORTBY",
     .fewest = 2,
     .most = kAny,
     .ranges = EverySecondFrom(1) | ArgumentsAt({0}),
     .arrays = true,
     .lifted = EverySecondFrom(1) | ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.SORTBY",
     .handler = SortBy},
    {.name = "UNIQUE",
     .fewest = 1,
     .most = 3,
     .ranges = ArgumentsAt({0}),
     .arrays = true,
     .lifted = ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.UNIQUE",
     .handler = Unique},
};

}  // namespace

FunctionList ArrayFunctions() {
    return {FunctionCategory::Lookup, std::begin(kArrayFunctions), std::end(kArrayFunctions)};
}

}  // namespace uniFonksiyon::detail
