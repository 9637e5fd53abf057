// The errors the formula engine throws. Every one derives from FormulaError,
// whose what() is the message a user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace uniFonksiyon {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A non-zero number divided by zero.
class EZeroDivide : public FormulaError {
public:
    EZeroDivide() : FormulaError("Floating point division by zero") {}
};

// Zero divided by zero.
class EInvalidOp : public FormulaError {
public:
    EInvalidOp() : FormulaError("Invalid floating point operation") {}
};

// A number, product, quotient or sum beyond the extended range.
class EOverflow : public FormulaError {
public:
    EOverflow() : FormulaError("Floating point overflow") {}
};

// A text in the arithmetic that no rule reads, such as a word.
class ENotANumber : public FormulaError {
public:
    explicit ENotANumber(const std::string& text)
        : FormulaError("'" + text + "' is not a number") {}
};

// An unmatched parenthesis, or a group standing directly against a number.
class EParenthesis : public FormulaError {
public:
    using FormulaError::FormulaError;
};

// A reference that reaches no cell outside the header row and column.
class EInvalidReference : public FormulaError {
public:
    explicit EInvalidReference(const std::string& reference)
        : FormulaError("Invalid cell reference: " + reference) {}
};

}  // namespace uniFonksiyon
