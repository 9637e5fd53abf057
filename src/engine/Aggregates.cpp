// The aggregates the maths and statistical functions share: a statistic of
// the arguments' numbers, and the conditional ones (COUNTIF, SUMIF,
// AVERAGEIF), and the counts of numbers, filled and empty cells.
//
// SUMIF and AVERAGEIF take the cell of the sum range at the same place in
// its block as the matching cell has in the range; a sum range smaller than
// the range adds nothing for the places it lacks, so the cells a formula
// reads are always the blocks it names.
#include "Aggregates.h"

#include "Criterion.h"

namespace uniFonksiyon::detail {

Value Summary(const Call& call, Statistic statistic) {
    Tally tally(statistic);
    ForEachNumber(call, 0, [&](Extended number) { tally.Add(number); });
    return Value::Of(tally.Result());
}

// COUNT counts the numbers: in a range its numbers, and each argument that
// is or reads as a number.
Value Count(const Call& call) {
    long count = 0;
    for (size_t i = 0; i < call.Count(); ++i) {
        if (call[i].Is(Argument::Kind::Range)) {
            ForEachCell(call, call[i].block, [&](const Value& value, CellRef) {
                count += value.Is(Value::Kind::Number) ? 1 : 0;
            });
            continue;
        }
        Extended number = 0;
        const Value& value = ValueOf(call, i);
        count += !value.Is(Value::Kind::Text) || ReadsAsNumber(value.text, call.separator, number)
                     ? 1
                     : 0;
    }
    return Value::Of(static_cast<Extended>(count));
}

Value CountIf(const Call& call) {
    const Criterion criterion(ValueOf(call, 1), call.separator);
    long count = 0;
    ForEachCell(call, BlockOf(call, 0),
                [&](const Value& value, CellRef) { count += criterion.Matches(value) ? 1 : 0; });
    return Value::Of(static_cast<Extended>(count));
}

Value ConditionalSummary(const Call& call, Statistic statistic) {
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
        if (CellNumber(call, sums, paired.column, paired.row, number)) {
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
        const CellGrid& grid = call.GridOf(block);
        for (int column = block.Left; column <= block.Right; ++column) {
            for (int row = block.Top; row <= block.Bottom; ++row) {
                count += grid.Cells(column, row).empty() ? 0 : 1;
            }
        }
    }
    return Value::Of(static_cast<Extended>(count));
}

Value CountBlank(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    const CellGrid& grid = call.GridOf(block);
    long count = 0;
    for (int column = block.Left; column <= block.Right; ++column) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            count += grid.Cells(column, row).empty() ? 1 : 0;
        }
    }
    return Value::Of(static_cast<Extended>(count));
}

}  // namespace uniFonksiyon::detail
