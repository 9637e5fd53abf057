// The functions a formula may call: their table, and what each family of
// them shares. Internal to the engine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "FormulaValue.h"
#include "SheetReference.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// One argument of a call: a value, a single reference (its cell's value and
// the cell as a block of one), a range, an argument IF or IFERROR passed
// over unread, or one whose error a catching function took (its marker is
// then the value's text). A block's Sheet is the sheet it lies on.
struct Argument {
    enum class Kind { Value, Reference, Range, Skipped, Failed };
    Kind kind = Kind::Value;
    Value value;
    CellBlock block;
    bool Is(Kind k) const { return kind == k; }
};

// A call's cells are read through the blocks of its arguments, each on the
// sheet it names: GridOf(block).
struct Call {
    std::string_view name;  // as the table spells it
    const std::vector<Argument>& arguments;
    const BookLookup& book;
    char separator;
    CellRef self = {};                  // the formula's own cell ({0, 0}: none)
    class ArrayGrid* arrays = nullptr;  // where an array a call gives goes
    size_t Count() const { return arguments.size(); }
    const Argument& operator[](size_t index) const { return arguments[index]; }
    const CellGrid& GridOf(const CellBlock& block) const { return book.Grid(block.Sheet); }
};

using Handler = Value (*)(const Call&);

// Which of a call's arguments a rule covers: bit i for argument i below 32;
// from argument 32 on the last `cycle` bits repeat, so that a rule for every
// argument, or for every second one, holds however many there are.
struct Positions {
    std::uint32_t bits = 0;
    unsigned cycle = 1;
    constexpr bool Has(size_t index) const {
        if (index >= 32) {
            index = 32 - cycle + (index - 32) % cycle;
        }
        return (bits >> index & 1u) != 0;
    }
};
constexpr Positions kNoArgument{};
constexpr Positions kEveryArgument{~0u};
// The arguments at the places named (each below 32).
constexpr Positions ArgumentsAt(std::initializer_list<unsigned> places) {
    Positions positions;
    for (const unsigned place : places) {
        positions.bits |= 1u << place;
    }
    return positions;
}
// The arguments either covers; the longer cycle repeats.
constexpr Positions operator|(Positions a, Positions b) {
    return {a.bits | b.bits, a.cycle > b.cycle ? a.cycle : b.cycle};
}
// Every argument from first on.
constexpr Positions ArgumentsFrom(unsigned first) {
    return {~0u << first, 1};
}
// first and every second argument after it.
constexpr Positions EverySecondFrom(unsigned first) {
    Positions positions{0, 2};
    for (unsigned place = first; place < 32; place += 2) {
        positions.bits |= 1u << place;
    }
    return positions;
}

// Whether the argument at index goes unread, given the ones before it (IF's
// branch not taken, IFERROR's fallback when there is no error).
using SkipRule = bool (*)(const std::vector<Argument>& before, size_t index);

// The errors of its first argument a function takes as its answer (each
// error class tells whether it is one of these: see FormulaError).
enum class Catches { Nothing, Errors, NotAvailable };

// One row of the table: the rules the evaluation and the cell's format read,
// and the handler that works the call out.
struct Function {
    std::string_view name;
    size_t fewest = 0;
    size_t most = 0;                 // kAny: no limit
    Positions ranges = kNoArgument;  // the arguments that may be ranges
    Positions blocks = kNoArgument;  // references taken as their place, cells unread (ROW)
    SkipRule skips = nullptr;        // the arguments passed over unread
    Catches catches = Catches::Nothing;
    ResultKind result = ResultKind::AsOperands;
    bool isVolatile = false;         // worked out afresh on every evaluation
    bool arrays = false;             // works with arrays (SUMPRODUCT) or gives one (MMULT)
    Positions lifted = kNoArgument;  // worked out cell by cell over their ranges
    bool ofEachCell = false;         // in an array formula, of each cell of its range (ROW's rows)
    bool newer = false;              // written with "_xlfn." in Office Open XML files
    bool worksheetPrefix = false;    // and "_xlws." after it (SORT, FILTER)
    std::string_view openDocumentName = {};  // its name in OpenDocument formulas when not name
    Handler handler = nullptr;
};
constexpr size_t kAny = static_cast<size_t>(-1);

// The function name (any case) names, or nullptr when the engine knows none.
const Function* FindFunction(std::string_view name);

// The value of the call, reading ranges from the book's sheets. Throws
// EFormulaSyntax for arguments the function does not take, and the errors of
// its work.
Value CallFunction(const Function& function, const std::vector<Argument>& arguments,
                   const BookLookup& book, char separator, CellRef self = {},
                   class ArrayGrid* arrays = nullptr);

// Whether the argument at index goes unread, given the ones before it.
bool SkipsArgument(const Function& function, const std::vector<Argument>& before, size_t index);

// Whether a function that catches takes error as its first argument's value.
bool CatchesError(const Function& function, const FormulaError& error);

// One category's rows; each category's file ends in its list.
struct FunctionList {
    FunctionCategory category;
    const Function* begin;
    const Function* end;
};
FunctionList MathFunctions();
FunctionList StatisticalFunctions();
FunctionList TextFunctions();
FunctionList LogicalFunctions();
FunctionList LookupFunctions();
FunctionList DateFunctions();
FunctionList InformationFunctions();
FunctionList DateTimeFunctions();
FunctionList FinancialFunctions();
FunctionList SampleStatistics();
FunctionList Distributions();
FunctionList DatabaseFunctions();
FunctionList EngineeringFunctions();
FunctionList ArrayFunctions();
FunctionList TextParts();

// What the families share.

// A block as its cells' names spell it, such as "H2:H5" ("H2" for one
// cell), after its sheet part when it lies on another sheet than the
// formula's ("Rates!H2:H5").
std::string BlockName(const Call& call, const CellBlock& block);
// The block of a range or single-reference argument; throws EInvalidArgument
// naming the argument (1-based) for any other.
CellBlock BlockOf(const Call& call, size_t index);
// The value of a non-range argument (a reference's cell value).
const Value& ValueOf(const Call& call, size_t index);
// The number of a non-range argument. Throws ENotANumber.
Extended NumberArgument(const Call& call, size_t index);
// The text of a non-range argument, as "&" would join it.
std::string TextArgument(const Call& call, size_t index);
// The number of an optional argument, or fallback when it is not given (or
// left empty).
Extended OptionalNumber(const Call& call, size_t index, Extended fallback);
// The value of a cell of a range, on the sheet of block (the range or a
// block made from it).
Value CellAt(const Call& call, const CellBlock& block, int column, int row);
// A reference as a call's value (see Value::reference): its cell's value for
// a block of one. Throws ECircularReference for a block over the formula's
// own cell, EInvalidReference for one off its sheet.
Value ReferenceTo(const Call& call, const CellBlock& block);
// Whether a cell of a range reads as a number, and its number: CellAt's
// answer without building a value, for the many cells of a sum. Throws
// ECellShowsError for a marker.
bool CellNumber(const Call& call, const CellBlock& block, int column, int row, Extended& number);
// Calls visit(value) for the cells of a block, column by column.
template <typename Visit>
void ForEachCell(const Call& call, const CellBlock& block, Visit visit) {
    for (int column = block.Left; column <= block.Right; ++column) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            visit(CellAt(call, block, column, row), CellRef{column, row});
        }
    }
}
// Calls visit(column, row) for the places of a block, row by row, as an
// array's cells go.
template <typename Visit>
void ForEachPlaceByRows(const CellBlock& block, Visit visit) {
    for (int row = block.Top; row <= block.Bottom; ++row) {
        for (int column = block.Left; column <= block.Right; ++column) {
            visit(column, row);
        }
    }
}
// Calls visit(number) for every number among the arguments: a value argument
// must be a number (or TRUE, FALSE, or a text that reads as a number); in a
// range, and in a single reference, texts, truth values and empty cells are
// passed over.
template <typename Visit>
void ForEachNumber(const Call& call, size_t from, Visit visit) {
    for (size_t i = from; i < call.Count(); ++i) {
        if (call[i].Is(Argument::Kind::Reference)) {
            if (call[i].value.Is(Value::Kind::Number)) {
                visit(call[i].value.number);
            }
            continue;
        }
        if (!call[i].Is(Argument::Kind::Range)) {
            visit(NumberArgument(call, i));
            continue;
        }
        const CellBlock& block = call[i].block;
        for (int column = block.Left; column <= block.Right; ++column) {
            for (int row = block.Top; row <= block.Bottom; ++row) {
                Extended number = 0;
                if (CellNumber(call, block, column, row, number)) {
                    visit(number);
                }
            }
        }
    }
}

// The date family's readings: the whole day of a day number (throws outside
// the calendar), of an argument, a day number as a value (checked), and a
// count of months, days or years cut to a whole number.
long WholeDay(Extended value);
long DayArgument(const Call& call, size_t index);
Value Day(long serial);
long WholeNumber(Extended value);

// x rounded to places decimals (tens, hundreds, ... for negative places),
// judged by the 18 significant digits x holds: halves away from zero, or
// always away from zero (up), or always toward it (down).
enum class Rounding { HalfAway, Up, Down };
Extended RoundDecimal(Extended x, Extended places, Rounding rounding);

}  // namespace uniFonksiyon::detail
