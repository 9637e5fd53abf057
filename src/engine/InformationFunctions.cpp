// The information functions: the IS functions, TYPE and ERROR.TYPE, which,
// like IFERROR, take their argument's error as an answer rather than failing;
// N and NA.
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

// The row's catches setting turns an argument's error into one of kind Failed before the handler
// runs, so the kind alone decides and the value need not be read.
Value IsError(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed));
}

// One handler for ISBLANK, ISNUMBER and ISTEXT, the kind fixed by the table row. Failed is ruled
// out first because such an argument's value holds the error's marker as its text, which is no
// result to judge.
template <Value::Kind kind>
Value IsKind(const Call& call) {
    return Value::Truth(!call[0].Is(Argument::Kind::Failed) && ValueOf(call, 0).Is(kind));
}

// Splits the errors with IsErr by the marker kept in the value's text: #N/A gives TRUE here and
// FALSE there, #REF! the reverse, and an argument without an error gives FALSE in both.
Value IsNa(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed) && call[0].value.text == "#N/A");
}

Value IsErr(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed) && call[0].value.text != "#N/A");
}

Value IsLogical(const Call& call) {
    return Value::Truth(!call[0].Is(Argument::Kind::Failed) &&
                        ValueOf(call, 0).Is(Value::Kind::Truth));
}

// An error counts as no text, so ISNONTEXT stays the exact opposite of ISTEXT: for #DIV/0! they
// give TRUE and FALSE.
Value IsNonText(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed) ||
                        !ValueOf(call, 0).Is(Value::Kind::Text));
}

// ISEVEN and ISODD judge the whole part of a number.
template <bool even>
Value IsParity(const Call& call) {
    const Extended whole = std::trunc(NumberArgument(call, 0));
    // fmod keeps the sign of its first operand, so -3.7 is cut to -3 and leaves -1; comparing with
    // 0 rather than 1 judges negative numbers rightly.
    const bool isEven = std::fmod(whole, 2.0L) == 0;
    return Value::Truth(isEven == even);
}

// N: a number as it is, TRUE as 1, anything else 0.
Value N(const Call& call) {
    const Value& value = ValueOf(call, 0);
    // A truth value carries its 1 or 0 in number, so both kinds read the same field.
    return Value::Of(value.Is(Value::Kind::Number) || value.Is(Value::Kind::Truth) ? value.number
                                                                                   : 0);
}

Value Na(const Call&) {
    throw ENotAvailable("NA() gives no value");
}

// TYPE: 1 a number (an empty cell too), 2 a text, 4 a truth value (as
// Gnumeric gives it; Calc: 1), 16 an error.
Value Type(const Call& call) {
    // Must come before the kinds are looked at, as an error's marker is held as text and is not to
    // be answered with 2.
    if (call[0].Is(Argument::Kind::Failed)) {
        return Value::Of(16);
    }
    const Value& value = ValueOf(call, 0);
    return Value::Of(value.Is(Value::Kind::Text) ? 2 : value.Is(Value::Kind::Truth) ? 4 : 1);
}

// ERROR.TYPE: the number of the error's marker; #N/A when there is none.
Value ErrorType(const Call& call) {
    // The order is the answer: a marker's place counted from 1 is its number, so #DIV/0! gives 2
    // and #N/A gives 7.
    const std::string_view markers[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                        "#NAME?", "#NUM!",   "#N/A"};
    if (call[0].Is(Argument::Kind::Failed)) {
        for (size_t i = 0; i < std::size(markers); ++i) {
            if (call[0].value.text == markers[i]) {
                return Value::Of(static_cast<Extended>(i + 1));
            }
        }
    }
    // Reached for an argument without an error, and also for a marker the list does not hold.
    throw ENotAvailable("ERROR.TYPE of a value that is no error");
}

// The row takes references as places with their cells unread, so what a cell contains has no say.
// The last test covers an argument that is itself a call giving a reference (see ReferenceTo).
Value IsRef(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Reference) ||
                        call[0].Is(Argument::Kind::Range) || call[0].value.IsReference());
}

Value IsFormula(const Call& call) {
    // BlockOf throws for an argument that is no reference; of a range only the top left cell is
    // asked, B2 for B2:C5.
    const CellBlock block = BlockOf(call, 0);
    return Value::Truth(!call.GridOf(block).CellFormula(block.Left, block.Top).empty());
}

// CELL(info; reference) for "address", "col", "row", "contents" and "type"
// (b an empty cell, l a text, v any other value), of the block's first cell.
Value Cell(const Call& call) {
    const std::string info = TextArgument(call, 0);
    // Read before info is compared, so a second argument that is no reference throws whatever info
    // says.
    const CellBlock block = BlockOf(call, 1);
    const auto is = [&](std::string_view name) { return EqualIgnoringCase(info, name); };
    if (is("address")) {
        std::string letters;
        // Letters count from 1 with no zero, hence the n - 1; the last letter comes out first and
        // is pushed to the right by the next. Column 28 gives B, then n = 27 / 26 = 1 gives A:
        // "AB".
        for (int n = block.Left; n > 0; n = (n - 1) / 26) {
            letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
        }
        return Value::Of("$" + letters + "$" + std::to_string(block.Top));
    }
    if (is("col")) {
        return Value::Of(static_cast<Extended>(block.Left));
    }
    if (is("row")) {
        return Value::Of(static_cast<Extended>(block.Top));
    }
    if (is("contents")) {
        // The row leaves the reference's cells unread, so the cell's value is fetched only here
        // and for "type"; the other answers need just its place.
        return CellAt(call, block, block.Left, block.Top);
    }
    if (is("type")) {
        const Value value = CellAt(call, block, block.Left, block.Top);
        return Value::Of(std::string(value.Is(Value::Kind::Empty)  ? "b"
                                     : value.Is(Value::Kind::Text) ? "l"
                                                                   : "v"));
    }
    throw EInvalidArgument("CELL tells no \"" + info + "\"");
}

// A sheet is a workbook of one sheet.
Value SheetNumber(const Call& call) {
    if (call.Count() > 0) {
        // Called only for its throw when the argument is no reference; the block itself is not
        // used.
        BlockOf(call, 0);
    }
    return Value::Of(1);
}

// Rows with catches hand their handler an error as a Failed argument; in the others, such as N or
// ISEVEN, an argument's error fails the call. A fewest or most left out is 0, so NA takes no
// argument and SHEET may go without one. Designated initializers must keep the order of Function's
// fields.
constexpr Function kInformation[] = {
    {.name = "ISERROR", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsError},
    {.name = "ISBLANK",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Empty>},
    {.name = "ISNUMBER",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Number>},
    {.name = "ISTEXT",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Text>},
    {.name = "ISNA", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsNa},
    {.name = "ISERR", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsErr},
    {.name = "ISLOGICAL", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsLogical},
    {.name = "ISNONTEXT", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsNonText},
    {.name = "ISEVEN", .fewest = 1, .most = 1, .handler = IsParity<true>},
    {.name = "ISODD", .fewest = 1, .most = 1, .handler = IsParity<false>},
    {.name = "N", .fewest = 1, .most = 1, .handler = N},
    {.name = "NA", .handler = Na},
    {.name = "ERROR.TYPE",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = ErrorType},
    {.name = "ISREF",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .catches = Catches::Errors,
     .handler = IsRef},
    {.name = "ISFORMULA",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .newer = true,
     .handler = IsFormula},
    {.name = "CELL",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({1}),
     .blocks = ArgumentsAt({1}),
     .handler = Cell},
    {.name = "SHEET",
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .newer = true,
     .handler = SheetNumber},
    {.name = "SHEETS",
     .most = 1,
     .ranges = kEveryArgument,
     .blocks = kEveryArgument,
     .newer = true,
     .handler = SheetNumber},
    {.name = "TYPE", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = Type},
};

}  // namespace

FunctionList InformationFunctions() {
    // The pointers stay valid for the whole run, since the table has static storage; end lies one
    // past the last row.
    return {FunctionCategory::Information, std::begin(kInformation), std::end(kInformation)};
}

}  // namespace uniFonksiyon::detail
