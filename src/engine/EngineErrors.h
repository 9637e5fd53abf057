// The errors the formula engine throws. Every one derives from FormulaError,
// whose what() is the message a user sees and whose Marker() is what the
// failing formula's cell shows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace uniFonksiyon {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The marker a cell shows in place of the result: "#DIV/0!", "#NUM!",
    // "#REF!", "#VALUE!", "#NAME?" or "#N/A".
    virtual const char* Marker() const = 0;
    // A mistake in how the formula is written, or a formula reading its own
    // cell: no IFERROR, IFNA or IS function takes it as an answer, so that it
    // fails wherever it stands.
    virtual bool IsMistake() const { return false; }
    // A value that is not there (#N/A): what IFNA and ISNA catch, and what
    // ISERR passes by.
    bool IsNotAvailable() const { return std::string_view(Marker()) == "#N/A"; }
};

// A non-zero number divided by zero.
class EZeroDivide : public FormulaError {
public:
    EZeroDivide() : FormulaError("Floating point division by zero") {}
    const char* Marker() const override { return "#DIV/0!"; }
};

// Zero divided by zero.
class EInvalidOp : public FormulaError {
public:
    EInvalidOp() : FormulaError("Invalid floating point operation") {}
    const char* Marker() const override { return "#NUM!"; }
};

// A number, product, quotient or sum beyond the extended range.
class EOverflow : public FormulaError {
public:
    EOverflow() : FormulaError("Floating point overflow") {}
    const char* Marker() const override { return "#NUM!"; }
};

// A text in the arithmetic that no rule reads, such as a word.
class ENotANumber : public FormulaError {
public:
    explicit ENotANumber(const std::string& text)
        : FormulaError("'" + text + "' is not a number") {}
    const char* Marker() const override { return "#VALUE!"; }

protected:
    struct Whole {};
    ENotANumber(Whole, const std::string& message) : FormulaError(message) {}
};

// A referenced cell's text in the arithmetic that has the shape of a date, a
// time, a fraction or a number with units but was not read as one.
class ETextInArithmetic : public ENotANumber {
public:
    ETextInArithmetic(const std::string& cell, const std::string& text)
        : ENotANumber(Whole{}, cell + " holds the text '" + text + "', which is not a number") {}
};

// A text where a truth value must stand, such as IF's condition.
class ENotATruthValue : public FormulaError {
public:
    explicit ENotATruthValue(const std::string& text)
        : FormulaError("'" + text + "' is not TRUE or FALSE") {}
    const char* Marker() const override { return "#VALUE!"; }
};

// A value a function cannot take, such as a start before the first
// character; the message says which.
class EInvalidArgument : public FormulaError {
public:
    using FormulaError::FormulaError;
    const char* Marker() const override { return "#VALUE!"; }
};

// A number outside the range a function works on, such as the square root
// of a negative number; the message says which.
class ENumberOutOfRange : public FormulaError {
public:
    using FormulaError::FormulaError;
    const char* Marker() const override { return "#NUM!"; }
};

// A lookup that finds no match; value is the shown text looked for and
// range the block looked in, such as "H2:H5".
class ENotAvailable : public FormulaError {
public:
    ENotAvailable(const std::string& value, const std::string& range)
        : FormulaError("'" + value + "' is not in " + range) {}
    // A value missing for another reason, which message says (NA()).
    explicit ENotAvailable(const std::string& message) : FormulaError(message) {}
    const char* Marker() const override { return "#N/A"; }
};

// An unmatched parenthesis, or a group standing directly against a number.
class EParenthesis : public FormulaError {
public:
    using FormulaError::FormulaError;
    const char* Marker() const override { return "#VALUE!"; }
    bool IsMistake() const override { return true; }
};

// An operator with nothing on one side, an empty group or an empty formula.
class EMissingOperand : public FormulaError {
public:
    using FormulaError::FormulaError;
    const char* Marker() const override { return "#VALUE!"; }
    bool IsMistake() const override { return true; }
};

// A formula whose parts stand where no rule reads them: a range outside a
// function's arguments, an argument separator outside a call, a call with
// the wrong number of arguments or a range where it takes none, a text
// literal without its closing quote or with a word after it.
class EFormulaSyntax : public FormulaError {
public:
    using FormulaError::FormulaError;
    const char* Marker() const override { return "#VALUE!"; }
    bool IsMistake() const override { return true; }
};

// A call of a function the engine does not know.
class EUnknownFunction : public FormulaError {
public:
    explicit EUnknownFunction(const std::string& name)
        : FormulaError("Unknown function: " + name) {}
    const char* Marker() const override { return "#NAME?"; }
};

// A word that names no cell, no function and no name the workbook defines.
class EUnknownName : public FormulaError {
public:
    explicit EUnknownName(const std::string& name) : FormulaError("Unknown name: " + name) {}
    const char* Marker() const override { return "#NAME?"; }
};

// A reference that reaches no cell outside the header row and column.
class EInvalidReference : public FormulaError {
public:
    explicit EInvalidReference(const std::string& reference)
        : FormulaError("Invalid cell reference: " + reference) {}
    const char* Marker() const override { return "#REF!"; }
};

// A formula that reads its own cell; cell is its name, such as "C10".
class ECircularReference : public FormulaError {
public:
    explicit ECircularReference(const std::string& cell)
        : FormulaError("Circular reference: " + cell) {}
    const char* Marker() const override { return "#REF!"; }
    bool IsMistake() const override { return true; }
};

// A formula on a cycle of formulas that read one another, as a
// recalculation finds it; message names the cycle ("Circular reference:
// E3 → F3 → E3").
class ECycle : public FormulaError {
public:
    explicit ECycle(const std::string& message) : FormulaError(message) {}
    const char* Marker() const override { return "#REF!"; }
    bool IsMistake() const override { return true; }
};

// A reference whose sheet part names no sheet of the workbook, such as one
// to a deleted sheet written back by hand; reference is how the formula
// spells it.
class EUnknownSheet : public FormulaError {
public:
    EUnknownSheet(const std::string& sheet, const std::string& reference)
        : FormulaError("No sheet is named '" + sheet + "': " + reference) {}
    const char* Marker() const override { return "#REF!"; }
};

// A formula that reads a cell showing an error marker fails with that marker;
// the message names the cell and what the marker stands for.
class ECellShowsError : public FormulaError {
public:
    ECellShowsError(const std::string& cell, std::string marker, const char* meaning)
        : FormulaError(cell + ": " + meaning), m_marker(std::move(marker)) {}
    const char* Marker() const override { return m_marker.c_str(); }

private:
    std::string m_marker;
};

// The marker's meaning as a referencing formula reports it, or nullptr when
// text is no marker.
const char* MarkerMeaning(std::string_view text);

}  // namespace uniFonksiyon
