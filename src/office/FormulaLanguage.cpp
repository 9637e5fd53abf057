/*
 * Answers two membership questions for the formula readers: function names go to the engine's
 * table, error values are compared whole and in exact case with kErrorValues.
 */
#include "FormulaLanguage.h"

#include <algorithm>
#include <iterator>

#include "engine/uniFonksiyon.h"

namespace office {

const std::string_view kErrorValues[7] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                          "#NAME?", "#NUM!",   "#N/A"};

bool IsErrorValue(std::string_view text) {
    return std::find(std::begin(kErrorValues), std::end(kErrorValues), text) !=
           std::end(kErrorValues);
}

bool KnownFunction(std::string_view name) {
    return uniFonksiyon::IsFunctionName(name);
}

}  // namespace office
