// Formulas between the files' languages and gridcalc's:
//   Office Open XML  SUM(A1:B2,3)          (no "=", "," between arguments)
//   OpenDocument     of:=SUM([.A1:.B2];3)  (references in brackets, ";")
//   gridcalc         =SUM(A1:B2;3)         (";" between arguments; "," too
//                                           where the decimal separator is ".")
// String literals pass untouched. A reference to another sheet is
// translated too (Rates!B2, 'My notes'!A1 and [$Rates.B2], ['My notes'.A1]);
// a defined name passes as it stands (the workbook says what it stands
// for). A formula that reads a range across sheets, a name gridcalc's rules
// refuse (one spelled like a cell) or a table, or uses a function or
// operator gridcalc lacks is not translated: the result carries the reason
// instead.
#pragma once

#include <string>
#include <string_view>

namespace office {

struct TTranslation {
    std::string Formula;  // when Reason is empty
    std::string Reason;   // "VLOOKUP over another sheet: kept as the file had it"
};

// formula as an .xlsx file holds it, without "=".
TTranslation FromOfficeOpenXml(std::string_view formula, char decimalSeparator = '.');
// formula as an .ods file holds it, "of:=" first.
TTranslation FromOpenDocument(std::string_view formula, char decimalSeparator = '.');

// A gridcalc formula ("=" first) in the files' languages.
std::string ToOfficeOpenXml(std::string_view formula, char decimalSeparator = '.');
std::string ToOpenDocument(std::string_view formula, char decimalSeparator = '.');

// An .xlsx formula copied columns and rows away, as a shared formula's cells
// are made from its master: every A1-style reference moves except its
// "$"-anchored column or row; one moved off the sheet becomes #REF!.
std::string ShiftOfficeOpenXml(std::string_view formula, int columns, int rows);

// "A" -> 0, "XFD" -> 16383; -1 when text is not 1 to 3 letters.
int ColumnIndex(std::string_view letters);
// 0 -> "A", 26 -> "AA".
std::string ColumnName(int index);

}  // namespace office
