// The names a workbook file defines: read from an .xlsx file's
// definedNames and an .ods file's named ranges and expressions into
// gridcalc's language, and written back in each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

struct TFileName {
    std::string Name;
    std::string Definition;  // in gridcalc's language, without "=": Sheet1!$B$2:$B$9
    int Sheet = -1;          // the sheet, in the file's order, it is defined for alone; -1: all
    bool operator==(const TFileName&) const = default;
};

// A definedName element's name and text (Sheet1!$B$2:$B$9, 0.2); nothing
// for one gridcalc leaves out: a name of the file format's own (_xlnm.),
// one that gridcalc's rules refuse, a definition it cannot translate.
std::optional<TFileName> NameFromOfficeOpenXml(std::string_view name, std::string_view text,
                                               int sheet, char decimalSeparator);
// A named range's address ($Sheet1.$A$1:.$A$3) or, when range is false, a
// named expression (of:=[.A1]*2, or without its namespace as Calc writes it).
std::optional<TFileName> NameFromOpenDocument(std::string_view name, std::string_view text,
                                              bool range, int sheet, char decimalSeparator);

// The <definedName> elements of workbook.xml's definedNames; empty when
// there are none.
std::string DefinedNamesXml(const std::vector<TFileName>& names, char decimalSeparator);
// <table:named-expressions>...</table:named-expressions> of the names
// defined for sheet (-1: the workbook's), each relative to the first
// sheet's A1 (baseSheet, spelled as a reference spells it); empty when
// there are none.
std::string NamedExpressionsXml(const std::vector<TFileName>& names, int sheet,
                                const std::string& baseSheet, char decimalSeparator);

}  // namespace office
