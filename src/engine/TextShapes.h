// Texts that have the shape of a value a person meant but that were not read
// as one when typed: a date ("04/01/2027", "2027.01.04"), a time ("14:30",
// "2:30 PM"), a fraction ("1 1/2") or a number with units ("12 kg",
// "84.35 €"). Put into arithmetic as they stand, their characters would
// make a number of their own (4 divided by 1 divided by 2027), so arithmetic
// refuses them instead.
#pragma once

#include <string_view>

namespace uniFonksiyon::detail {

// Whether text, which is no number text, has one of those shapes; a text of
// arithmetic ("3+4", "8/2") has none.
bool HasShapeOfAValue(std::string_view text);

}  // namespace uniFonksiyon::detail
