// The text an edit of a cell starts from, in the editor and the formula
// box: its stored text, but a date's, a time's or a date-time's day number
// as the date it is (2027-01-04), which typed back gives the same value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CellFormat.h"
#include "NumberForms.h"

// stored as drawn by format when that reads back to stored, else as its
// kind draws in ISO 8601 when that does; nullopt for any other cell, which
// is edited as it stores.
std::optional<std::string> DatedEditText(std::string_view stored, const TCellFormat& format,
                                         const TNumberForms& forms);
