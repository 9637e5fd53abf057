// A workbook of the formulas real sheets hold, for timing recalculation:
// products, running totals, IF, VLOOKUP, SUMIF, ROUND(AVERAGE), TEXT and the
// YEAR and MONTH of dates, 67 formula columns down the data rows. With 1,498
// data rows (rows 2 to 1,499) it holds 100,366 formulas, of which 52,430
// read a price of its lookup table (through VLOOKUP's range and the
// formulas over VLOOKUP's results).
//
// Columns: A a lookup key (1 to 499), B a quantity, C a unit cost, D an
// amount, E a value, F a category (7 words), G a date (a day number), H a
// region (5 words), K2:L500 the lookup table (key, price); then from M, 7
// groups of 9 formulas (VLOOKUP, its product, the product's running total,
// IF, ROUND(AVERAGE), SUMIF, TEXT, YEAR, MONTH) and 4 plain products. Row 1
// holds titles. Cells are named by the grid's headers, A1 at (1, 1).
#pragma once

#include <functional>
#include <string>

namespace formula_mix {

// Columns the workbook uses, headers included.
constexpr int kColumns = 13 + 67 + 1;
// Formula columns, and those reading the lookup table's prices.
constexpr int kFormulaColumns = 67;
constexpr int kPriceReaders = 35;
// The price the edit changes, and a cell no formula reads.
constexpr int kPriceCol = 12;  // L
constexpr int kPriceRow = 100;
constexpr int kUnreadCol = 10;  // J
constexpr int kUnreadRow = 700;

// The column label of a grid column (1 is A).
std::string Label(int col);

// Calls put(col, row, text) for every cell of the workbook with dataRows rows
// of data under its titles.
void Generate(int dataRows, const std::function<void(int, int, const std::string&)>& put);

// A floor: columns formula columns from M down the data rows, each formula
// =$An+1 reading the number in column A of its row, or with oneCell =$A$1+1,
// all reading the number in A1.
void GenerateFloor(int dataRows, int columns, bool oneCell,
                   const std::function<void(int, int, const std::string&)>& put);

}  // namespace formula_mix
