// The grid's sizes at start, in pixels, and its font's: what a sheet shown
// nowhere (a conversion to PDF) is laid out by, as the window shows it.
#pragma once

// A column's width and a row's height; the row numbers' column is a column
// wide, the column letters' row a row high.
inline constexpr int kDefaultColWidth = 55;
inline constexpr int kDefaultRowHeight = 24;
// A cell's text stands this far inside its left and right edges.
inline constexpr int kCellTextInset = 2;
// The window's font, in points.
inline constexpr int kGridFontPoints = 8;
