// The conditional aggregates COUNTIF, SUMIF and AVERAGEIF, and the counts of
// filled and empty cells, COUNTA and COUNTBLANK.
//
// SUMIF and AVERAGEIF take the cell of the sum range at the same place in
// its block as the matching cell has in the range; a sum range smaller than
// the range adds nothing for the places it lacks, so the cells a formula
// reads are always the blocks it names.
#include "Criterion.h"
#include "Functions.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

namespace {

Value CountIf(const Call& call) {
    const Criterion criterion(ValueOf(call, 1), call.separator);
    long count = 0;
    ForEachCell(call, BlockOf(call, 0),
                [&](const Value& value, CellRef) { count += criterion.Matches(value) ? 1 : 0; });
    return Value::Of(static_cast<Extended>(count));
}

template <Statistic statistic>
Value SumIf(const Call& call) {
    const CellBlock range = BlockOf(call, 0);
    const Criterion criterion(ValueOf(call, 1), call.separator);
    const CellBlock sums = call.Count() > 2 ? BlockOf(call, 2) : range;
    Tally tally(statistic);
    ForEachCell(call, range, [&](const Value& value, CellRef cell) {
        const CellRef paired{sums.Left + cell.column - range.Left, sums.Top + cell.row - range.Top};
        if (!sums.Contains(paired) || !criterion.Matches(value)) {
            return;
        }
        Extended number = 0;
        if (CellNumber(call, paired.column, paired.row, number)) {
            tally.Add(number);
        }
    });
    return Value::Of(tally.Result());
}

// Filled cells count, whatever they show (an error marker too); so does
// every argument that is not a range or a reference to an empty cell.
Value CountA(const Call& call) {
    long count = 0;
    for (size_t i = 0; i < call.Count(); ++i) {
        if (!call[i].Is(Argument::Kind::Range) && !call[i].Is(Argument::Kind::Reference)) {
            ++count;
            continue;
        }
        const CellBlock block = call[i].block;
        for (int column = block.Left; column <= block.Right; ++column) {
            for (int row = block.Top; row <= block.Bottom; ++row) {
                count += call.grid.Cells(column, row).empty() ? 0 : 1;
            }
        }
    }
    return Value::Of(static_cast<Extended>(count));
}

Value CountBlank(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    long count = 0;
    for (int column = block.Left; column <= block.Right; ++column) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            count += call.grid.Cells(column, row).empty() ? 1 : 0;
        }
    }
    return Value::Of(static_cast<Extended>(count));
}

constexpr Function kConditional[] = {
    {"COUNTIF", 2, 2, 1u << 0, false, false, CountIf},
    {"SUMIF", 2, 3, 1u << 0 | 1u << 2, false, false, SumIf<Statistic::Sum>},
    {"AVERAGEIF", 2, 3, 1u << 0 | 1u << 2, false, false, SumIf<Statistic::Average>},
    {"COUNTA", 1, kAny, kAnyRange, false, false, CountA},
    {"COUNTBLANK", 1, 1, 1u << 0, false, false, CountBlank},
};

}  // namespace

FunctionList ConditionalFunctions() {
    return {std::begin(kConditional), std::end(kConditional)};
}

}  // namespace uniFonksiyon::detail
