// What a typed (or pasted, or read) text becomes: the value text a cell
// keeps, and the format it brings. "12%" is 0.12 in Percent, "$12.00" is 12
// in Currency with 2 decimals, "1,234.50" is 1234.5 in Number with a
// thousands separator, "2026-12-15" is the day number 46371 in Date. A text
// into a Text cell that a formula could read as a number or arithmetic
// keeps a leading apostrophe, the mark of a text, as a typed "'..." does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CellFormat.h"
#include "NumberForms.h"

struct TTypedValue {
    std::string Value;
    // The format the text brings; nullopt keeps the cell's own.
    std::optional<TCellFormat> Format;
};

// typed read for a cell whose set format is current. A formula, a plain
// number and any text no rule reads stay as they are, with no format.
TTypedValue ReadTyped(std::string_view typed, const TCellFormat& current,
                      const TNumberForms& forms);
