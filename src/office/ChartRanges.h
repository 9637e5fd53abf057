// A chart's ranges as the files write them and as gridcalc keeps them. A
// chart keeps a range on its own sheet without a sheet part ("$B$2:$B$5")
// and one on another sheet with it ("Rates!$B$2"); the files always name
// the sheet: "Sheet1!$B$2:$B$5" in .xlsx, "Sheet1.$B$2:Sheet1.$B$5" in .ods.
#pragma once

#include <string>
#include <string_view>

namespace office {

// range (empty stays empty) on the chart's sheet, named sheet, in each file's notation.
std::string XlsxRange(std::string_view range, std::string_view sheet);
std::string OdsRange(std::string_view range, std::string_view sheet);
// A file's range as a chart on sheet keeps it: absolute, without the sheet
// part when it is sheet's.
std::string RangeFromXlsx(std::string_view range, std::string_view sheet);
std::string RangeFromOds(std::string_view range, std::string_view sheet);

// How many cells a kept range holds ("$B$2:$B$5": 4); 0 when it names no block.
long long RangeCells(std::string_view range);

}  // namespace office
