// A cell's value text drawn by its format: "7.5" in Number with 2 decimals is
// "7.50", "0.125" in Percent with 1 is "12.5%", "46371" in Date is
// "2026-12-15". Rounding works on the decimal digits of the text, so 2.675
// with 2 decimals is 2.68 as written, not as a binary fraction holds it.
#pragma once

#include <string>
#include <string_view>

#include "CellFormat.h"
#include "NumberForms.h"

// What a cell with value text and format draws. A text that is no number,
// and any value in General or Text, is drawn as it stands, but for one
// leading apostrophe, which only marks a text. A day number outside
// 1899-12-30..9999-12-31 in a date format draws as "###".
std::string FormatValue(std::string_view valueText, const TCellFormat& format,
                        const TNumberForms& forms);

// The number text rounded half away from zero to decimals places (0..15)
// and written with forms' decimal separator, its integer digits grouped by
// groupSeparator when that is not empty; scaled by 10^shift first (2 for a
// percentage). The text must be a number by IsNumberText.
std::string FixedText(std::string_view numberText, int decimals, std::string_view groupSeparator,
                      const TNumberForms& forms, int shift = 0);

// The power of ten of the first significant digit of a number text (2 for
// 123.4, -3 for 0.0012); 0 for zero.
int LeadingExponent(std::string_view numberText, char decimalSeparator);

// The text without its one leading apostrophe, the mark of a typed text.
std::string_view WithoutTextMark(std::string_view valueText);
