// What a file without formats (CSV) keeps of a cell, and how a field read
// from one comes back: a formatted number is written as the grid shows it
// ("7.50", "12%", "2026-12-15") when reading that back gives the same value
// (sheet/TypedText.h), so a round trip keeps the value and, where the shown
// text carries it, the format; otherwise the value text is written.
#pragma once

#include <string>
#include <string_view>

#include "CellFormat.h"
#include "NumberForms.h"
#include "TypedText.h"

// The text a file keeps of a cell whose stored text is stored and whose set
// format is format; stored itself when that is what it keeps.
std::string FileText(std::string_view stored, const TCellFormat& format, const TNumberForms& forms);

// Whether a field may read as anything but itself: it holds a digit. A field
// that does not is taken as it stands, at no cost.
bool MayReadAsTyped(std::string_view field);
