#include "office/FormulaLanguage.h"

#include <algorithm>
#include <array>

namespace office {
namespace {

constexpr std::array<std::string_view, 7> kFunctions = {
    "ABS", "AVERAGE", "COUNT", "MAX", "MIN", "ROUND", "SUM",
};

constexpr std::array<std::string_view, 6> kOperators = {"+", "-", "*", "/", "^", "%"};

}  // namespace

bool KnownFunction(std::string_view name) {
    return std::find(kFunctions.begin(), kFunctions.end(), name) != kFunctions.end();
}

bool KnownOperator(std::string_view op) {
    return std::find(kOperators.begin(), kOperators.end(), op) != kOperators.end();
}

}  // namespace office
