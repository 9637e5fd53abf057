// The patterns TEXT writes a number by, such as "0.00", "#,##0" and "0.0%".
// Internal to the engine.
#pragma once

#include <string>
#include <string_view>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// pattern  = section [ ";" section [ ";" section [ ";" section ] ] ]
//                                        positive, negative (written
//                                        without the sign), zero, text
// section  = { token }
// token    = "0" / "#" / "?"           digit places: always shown, shown when
//                                        significant, a blank when not
//          / "."                       the decimal point (the first one)
//          / ","                       between digit places: thousands
//          / "%"                       the number times 100, and "%"
//          / "_" character             a blank (as wide as the character)
//          / "*" character             a fill, which a text has no room for
//          / "[" { character } "]"     a colour or a condition: nothing
//          / places "/" places         a fraction ("# ?/?", "?/8"), the
//                                        places before it the whole number
//          / '"' { character } '"' / "\" character / any other character
//                                        shown as it stands
// "General" (any case) writes the number as a formula's result shows. The
// number is rounded half away from zero to the decimal places. separator
// is the decimal point written; thousands are grouped by "," (by "." where
// the decimal point is ","). Throws EInvalidArgument for an empty pattern.
std::string FormatByPattern(Extended number, std::string_view pattern, char separator);
// A text by a pattern's text section (its fourth, or its only one when that
// holds "@", each "@" the text); the text as it stands when there is none.
std::string FormatTextByPattern(std::string_view text, std::string_view pattern);

}  // namespace uniFonksiyon::detail
