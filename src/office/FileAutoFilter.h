// A sheet's automatic filter in the files: an .xlsx sheet's autoFilter
// element and an .ods file's database range with a filter, written from a
// TAutoFilter and read back into one. A condition the files hold that
// gridcalc has no kind for is left out; the rows it hid come back hidden.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sheet/SheetLayout.h"

namespace office {

// autoFilter = ref, filterColumn (colId from 0 in the block): filters
// (blank="1" for the empty cell, filter val), top10 (val, top="0" for the
// bottom) or customFilters / customFilter val="*text*" for a contains.
void AppendXlsxAutoFilter(std::string& xml, const TAutoFilter& filter);

// The workbook's definedName of the filter's block on the sheet named
// sheetName at index: _xlnm._FilterDatabase, hidden, local to the sheet.
std::string XlsxFilterName(const std::string& sheetName, std::size_t index,
                           const TAutoFilter& filter);

// The events of an autoFilter element, its ref already read as block.
class TXlsxAutoFilterReader {
public:
    void Begin(uniFonksiyon::CellBlock block);
    // Whether the element was one of the filter's.
    bool Start(std::string_view local, const char** attributes);
    void End(std::string_view local);
    std::optional<TAutoFilter> Filter;

private:
    bool m_inFilter = false;
    int m_column = 0;  // the sheet's, of the filterColumn being read; 0 outside one
};

// A table:database-range (of table:database-ranges) with target-range-address
// and the filter's conditions: "=" with filter-set-items for a value list,
// "top values" / "bottom values", "contains". sheetName names the range's
// table, index its place among the file's tables.
std::string OdsDatabaseRange(const std::string& sheetName, std::size_t index,
                             const TAutoFilter& filter);

// The events inside table:database-ranges: the filter of the range whose
// target is the table named sheetName.
class TOdsAutoFilterReader {
public:
    explicit TOdsAutoFilterReader(std::string sheetName, int maxColumns, int maxRows)
        : m_sheetName(std::move(sheetName)), m_maxColumns(maxColumns), m_maxRows(maxRows) {}
    void Start(std::string_view name, const char** attributes);
    std::optional<TAutoFilter> Filter;

private:
    std::string m_sheetName;
    int m_maxColumns;
    int m_maxRows;
    bool m_inRange = false;
    TColumnFilter* m_condition = nullptr;  // a value list's, taking its set items
    bool m_setItems = false;
    int m_orConditions = -1;  // the conditions of a filter-or so far; -1 outside one
};

// The rows of layout's hidden ones that its filter hid: after a file is
// read, those inside the filter's block once it filters.
void TakeFilteredRows(TSheetLayout& layout);

}  // namespace office
