// A number drawn in a cell too narrow for it: never its first digits cut,
// which would pass for a smaller number. A General number drops decimals,
// rounding, then goes to the scientific form with as many digits as fit; a
// formatted one, whose digits the format fixed, shows "###", as does any
// number when nothing fits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "CellFormat.h"
#include "NumberForms.h"

// What a cell draws for the number valueText, whose drawn form under format
// is drawn, where fits tells whether a text fits the cell. drawn itself when
// it fits.
std::string FitNumber(std::string_view valueText, std::string_view drawn, const TCellFormat& format,
                      const TNumberForms& forms, const std::function<bool(std::string_view)>& fits);
