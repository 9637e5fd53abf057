#include "FormulaLanguage.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/uniFonksiyon.h"

namespace office {
namespace {

// gridcalc's operators: arithmetic, comparison and joining texts.
constexpr std::array<std::string_view, 13> kOperators = {"+", "-", "*", "/",  "^",  "%", "&",
                                                         "=", "<", ">", "<=", ">=", "<>"};

}  // namespace

const std::string_view kErrorValues[7] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                          "#NAME?", "#NUM!",   "#N/A"};

bool IsErrorValue(std::string_view text) {
    return std::find(std::begin(kErrorValues), std::end(kErrorValues), text) !=
           std::end(kErrorValues);
}

bool KnownFunction(std::string_view name) {
    return uniFonksiyon::IsFunctionName(name);
}

bool KnownOperator(std::string_view op) {
    return std::find(kOperators.begin(), kOperators.end(), op) != kOperators.end();
}

}  // namespace office
