// A change of styles or of the layout goes into the journal as a change of
// formats whose codes begin with a mark of their own: the styles' runs as
// formats' are, the layout as one write on cell A1. A journal reader that
// knows no mark reads no format there and leaves the write out.
#pragma once

#include <string_view>

inline constexpr std::string_view kStyleCodeMark = "style:";
inline constexpr std::string_view kLayoutCodeMark = "layout:";
// The sheet's charts, all of them after each change, as one write on A1.
inline constexpr std::string_view kChartsCodeMark = "charts:";
// A change of the workbook's sheets (document/SheetStep.h), as one write on
// A1; "show N" before the changes made on sheet N. A journal with none is
// all on the first sheet.
inline constexpr std::string_view kSheetCodeMark = "sheet:";
// The workbook's defined names, all of them after each change, likewise.
inline constexpr std::string_view kNamesCodeMark = "names:";
