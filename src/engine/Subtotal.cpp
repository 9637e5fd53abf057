// SUBTOTAL(function; range...): a statistic of the ranges that passes over
// the cells holding a formula that calls SUBTOTAL itself, so that a total of
// a column of subtotals counts each figure once. Functions 1 to 11 are
// AVERAGE, COUNT, COUNTA, MAX, MIN, PRODUCT, STDEV, STDEVP, SUM, VAR and
// VARP; 101 to 111 are the same (they would also pass over hidden rows, and
// a sheet hides none).
#include <cmath>

#include "Aggregates.h"
#include "FormulaPieces.h"
#include "NumberChars.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

namespace {

bool CallsSubtotal(std::string_view formula, char separator) {
    if (formula.empty()) {
        return false;
    }
    const std::vector<Piece> pieces = CutFormula(formula, separator);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (NamesFunction(pieces, i)) {
            const Function* function = FindFunction(TrimBlanks(pieces[i].text));
            if (function != nullptr && function->name == "SUBTOTAL") {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Value Subtotal(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    const Extended kind = number > 100 ? number - 100 : number;
    if (kind < 1 || kind > 11) {
        throw ENumberOutOfRange("SUBTOTAL has no function " +
                                FormatGeneral(number, call.separator));
    }
    const auto statistic = static_cast<Statistic>(static_cast<int>(kind));
    Tally tally(statistic);
    for (size_t i = 1; i < call.Count(); ++i) {
        const CellBlock block = BlockOf(call, i);
        const CellGrid& grid = call.GridOf(block);
        ForEachCell(call, block, [&](const Value& value, CellRef cell) {
            if (CallsSubtotal(grid.CellFormula(cell.column, cell.row), call.separator)) {
                return;
            }
            if (statistic == Statistic::CountA ? !value.Is(Value::Kind::Empty)
                                               : value.Is(Value::Kind::Number)) {
                tally.Add(value.number);
            }
        });
    }
    return Value::Of(tally.Result());
}

}  // namespace uniFonksiyon::detail
