// SUBTOTAL(function; range...): a statistic of the ranges that passes over
// the cells holding a formula that calls SUBTOTAL itself, so that a total of
// a column of subtotals counts each figure once. Functions 1 to 11 are
// AVERAGE, COUNT, COUNTA, MAX, MIN, PRODUCT, STDEV, STDEVP, SUM, VAR and
// VARP; each passes over the rows a filter hid, and 101 to 111 over every
// hidden row. AGGREGATE's options 1, 3, 5 and 7 pass over hidden rows too.
#include <cmath>

#include "Aggregates.h"
#include "FormulaPieces.h"
#include "NumberChars.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

namespace {

// Whether a cell's formula calls SUBTOTAL (or, with aggregates too,
// AGGREGATE).
bool CallsSubtotal(std::string_view formula, char separator, bool aggregates = false) {
    if (formula.empty()) {
        return false;
    }
    const std::vector<Piece> pieces = CutFormula(formula, separator);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (NamesFunction(pieces, i)) {
            const Function* function = FindFunction(TrimBlanks(pieces[i].text));
            if (function != nullptr &&
                (function->name == "SUBTOTAL" || (aggregates && function->name == "AGGREGATE"))) {
                return true;
            }
        }
    }
    return false;
}

enum class Rows { All, ButFiltered, ButHidden };

// The statistic of the ranges from argument 1 on, passing by the cells of
// nested totals, the rows as rows says and, when passErrors, the cells that
// show an error.
Value TotalOf(const Call& call, Statistic statistic, bool passNested, bool aggregates,
              bool passErrors, Rows rows) {
    Tally tally(statistic);
    const size_t first = aggregates ? 2 : 1;
    for (size_t i = first; i < call.Count(); ++i) {
        const CellBlock block = BlockOf(call, i);
        const CellGrid& grid = call.GridOf(block);
        for (int column = block.Left; column <= block.Right; ++column) {
            for (int row = block.Top; row <= block.Bottom; ++row) {
                if ((rows == Rows::ButHidden && grid.RowHidden(row)) ||
                    (rows == Rows::ButFiltered && grid.RowFiltered(row))) {
                    continue;
                }
                if (passNested &&
                    CallsSubtotal(grid.CellFormula(column, row), call.separator, aggregates)) {
                    continue;
                }
                const std::string_view text = grid.Cells(column, row);
                if (passErrors && MarkerMeaning(text) != nullptr) {
                    continue;
                }
                const Value value = CellAt(call, block, column, row);
                if (statistic == Statistic::CountA ? !value.Is(Value::Kind::Empty)
                                                   : value.Is(Value::Kind::Number)) {
                    tally.Add(value.number);
                }
            }
        }
    }
    return Value::Of(tally.Result());
}

}  // namespace

Value Aggregate(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    const Extended options = std::trunc(NumberArgument(call, 1));
    if (number < 1 || number > 12) {
        throw EInvalidArgument("AGGREGATE has no function " +
                               FormatGeneral(number, call.separator));
    }
    if (options < 0 || options > 7) {
        throw EInvalidArgument("AGGREGATE has no option " + FormatGeneral(options, call.separator));
    }
    const int option = static_cast<int>(options);
    return TotalOf(call, static_cast<Statistic>(static_cast<int>(number)), option <= 3, true,
                   option == 2 || option == 3 || option == 6 || option == 7,
                   option % 2 == 1 ? Rows::ButHidden : Rows::All);
}

Value Subtotal(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    const Extended kind = number > 100 ? number - 100 : number;
    if (kind < 1 || kind > 11) {
        throw ENumberOutOfRange("SUBTOTAL has no function " +
                                FormatGeneral(number, call.separator));
    }
    return TotalOf(call, static_cast<Statistic>(static_cast<int>(kind)), true, false, false,
                   number > 100 ? Rows::ButHidden : Rows::ButFiltered);
}

}  // namespace uniFonksiyon::detail
