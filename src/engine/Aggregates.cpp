// The aggregates the maths and statistical functions share: a statistic of
// the arguments' numbers, and the conditional ones (COUNTIF, SUMIF,
// AVERAGEIF), and the counts of numbers, filled and empty cells.
//
// SUMIF and AVERAGEIF take the cell of the sum range at the same place in
// its block as the matching cell has in the range; a sum range smaller than
// the range adds nothing for the places it lacks, so the cells a formula
// reads are always the blocks it names.
//
// The conditional ones' results are kept over their ranges (RangeResults.h):
// the formulas down a column that read the same ranges with the same
// criterion share one pass over the cells.
#include "Aggregates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Criterion.h"
#include "RangeResults.h"
#include "RunningSums.h"

namespace uniFonksiyon::detail {

Value Summary(const Call& call, Statistic statistic) {
    // A running total goes on from the sum of the rows before (RunningSums.h).
    if (call.Count() == 1 && call[0].Is(Argument::Kind::Range) &&
        HasRunningTally(call, statistic, call[0].block)) {
        return Value::Of(RunningTally(call, statistic, call[0].block).Result());
    }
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
            // An error in the range is no number: it is passed by.
            const CellBlock& block = call[i].block;
            for (int column = block.Left; column <= block.Right; ++column) {
                for (int row = block.Top; row <= block.Bottom; ++row) {
                    const std::string_view text = call.GridOf(block).Cells(column, row);
                    Extended number = 0;
                    count += !text.empty() && MarkerMeaning(text) == nullptr &&
                                     ReadsAsNumber(text, call.separator, number)
                                 ? 1
                                 : 0;
                }
            }
            continue;
        }
        Extended number = 0;
        const Value& value = ValueOf(call, i);
        if (call[i].Is(Argument::Kind::Reference)) {
            count += value.Is(Value::Kind::Number) ? 1 : 0;
            continue;
        }
        count += !value.Is(Value::Kind::Text) || ReadsAsNumber(value.text, call.separator, number)
                     ? 1
                     : 0;
    }
    return Value::Of(static_cast<Extended>(count));
}

namespace {

// The result of work over blocks read with the criterion value: the one kept
// while the blocks' cells stay as they are, else work's, which is then kept.
template <class Work>
Value Kept(const Call& call, const std::string& name, const std::vector<CellBlock>& blocks,
           const Value& criterionValue, Work&& work) {
    std::string key = RangeResults::Key(name, blocks, criterionValue, call.separator);
    if (std::optional<Value> kept = RangeResults::Find(key, blocks, call.book.Book())) {
        return std::move(*kept);
    }
    Value result = work();
    RangeResults::Keep(std::move(key), blocks, call.book.Book(), result);
    return result;
}

Value SummaryOver(const Call& call, Statistic statistic, const CellBlock& range,
                  const Criterion& criterion, const CellBlock& sums) {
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

}  // namespace

Value CountIf(const Call& call) {
    const CellBlock range = BlockOf(call, 0);
    const Value criterionValue = ValueOf(call, 1);
    return Kept(call, "COUNTIF", {range}, criterionValue, [&] {
        const Criterion criterion(criterionValue, call.separator);
        long count = 0;
        ForEachCell(call, range, [&](const Value& value, CellRef) {
            count += criterion.Matches(value) ? 1 : 0;
        });
        return Value::Of(static_cast<Extended>(count));
    });
}

Value ConditionalSummary(const Call& call, Statistic statistic) {
    const CellBlock range = BlockOf(call, 0);
    const Value criterionValue = ValueOf(call, 1);
    const CellBlock sums = call.Count() > 2 ? BlockOf(call, 2) : range;
    return Kept(call, "IF" + std::to_string(static_cast<int>(statistic)), {range, sums},
                criterionValue, [&] {
                    return SummaryOver(call, statistic, range,
                                       Criterion(criterionValue, call.separator), sums);
                });
}

Value ConditionsSummary(const Call& call, Statistic statistic) {
    const CellBlock sums = BlockOf(call, 0);
    if (call.Count() % 2 == 0) {
        throw EFormulaSyntax(std::string(call.name) + " takes pairs of a range and a criterion");
    }
    std::vector<CellBlock> ranges;
    std::vector<Criterion> criteria;
    for (size_t i = 1; i + 1 < call.Count(); i += 2) {
        const CellBlock range = BlockOf(call, i);
        if (range.Right - range.Left != sums.Right - sums.Left ||
            range.Bottom - range.Top != sums.Bottom - sums.Top) {
            throw EInvalidArgument(std::string(call.name) + "'s range " + BlockName(call, range) +
                                   " differs in size from " + BlockName(call, sums));
        }
        ranges.push_back(range);
        criteria.emplace_back(ValueOf(call, i + 1), call.separator);
    }
    Tally tally(statistic);
    for (int column = 0; column <= sums.Right - sums.Left; ++column) {
        for (int row = 0; row <= sums.Bottom - sums.Top; ++row) {
            bool all = true;
            for (size_t k = 0; k < ranges.size() && all; ++k) {
                all = criteria[k].Matches(
                    CellAt(call, ranges[k], ranges[k].Left + column, ranges[k].Top + row));
            }
            Extended number = 0;
            if (all && CellNumber(call, sums, sums.Left + column, sums.Top + row, number)) {
                tally.Add(number);
            }
        }
    }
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
