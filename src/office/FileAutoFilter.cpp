/*
 * Writes a sheet's autofilter as the XML of .xlsx and .ods and reads it back from a parser's
 * element events. The files number a filter's columns from 0 at the block's left edge, while
 * Conditions is keyed by the sheet's own column, so block.Left is taken off in writing and added
 * in reading. Both readers keep their place between calls: the .xlsx one as a current column, the
 * .ods one as a pointer to the condition being filled. A condition with no form here is dropped,
 * and the filter's block stays. TakeFilteredRows works on the finished layout, once its filter and
 * hidden rows are in.
 */
#include "FileAutoFilter.h"

#include <cstring>

#include "FormulaTranslation.h"
#include "Xml.h"
#include "XmlWriting.h"

namespace office {

namespace {

using Kind = TColumnFilter::TKind;

// A missing attribute and an empty one read alike. The view points at the attribute's own text, so
// callers copy what they keep.
std::string_view Value(const char** attributes, std::string_view name) {
    const char* value = Attribute(attributes, name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// Takes plain digits only, with no sign, space or point. Nine digits at most keep the sum within
// an int.
std::optional<int> Count(std::string_view text) {
    int count = 0;
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        count = count * 10 + (c - '0');
    }
    return count;
}

// The text of a contains as the .xlsx wildcards write it, "*text*", with
// the wildcards inside it escaped by '~'; and back, nullopt for any other
// pattern.
std::string ContainsPattern(std::string_view text) {
    std::string pattern = "*";
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '~') {
            // The escape character is escaped as well, so that reading can tell it from one put in
            // here: "a*b" becomes "*a~*b*".
            pattern += '~';
        }
        pattern += c;
    }
    return pattern + "*";
}

std::optional<std::string> ContainedText(std::string_view pattern) {
    // The length check makes sure the leading and the closing star are two characters: "*" alone
    // is refused, "**" holds the empty text.
    if (pattern.size() < 2 || pattern.front() != '*' || pattern.back() != '*') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '~' && i + 2 < pattern.size()) {
            // The character after '~' is taken as it stands: "*a~*b*" gives "a*b". A bare wildcard
            // between the outer stars means another kind of pattern and is refused below.
            text += pattern[++i];
        } else if (pattern[i] == '*' || pattern[i] == '?') {
            return std::nullopt;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// "$B$3" -> column 2, row 3 (both from 1); false for any other text.
bool ReadCell(std::string_view text, int& column, int& row, int maxColumns, int maxRows) {
    std::size_t i = text.size() > 0 && text[0] == '$' ? 1 : 0;
    column = 0;
    for (; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) != 0; ++i) {
        // Setting bit 0x20 lowers the letter, so "b" and "B" both count 2, and "AB" gives 1 * 26 +
        // 2 = 28.
        column = column * 26 + ((text[i] | 0x20) - 'a' + 1);
        // Checked at each letter rather than after the loop, so a long run of letters cannot
        // overflow column.
        if (column > maxColumns) {
            return false;
        }
    }
    i += i < text.size() && text[i] == '$' ? 1 : 0;
    // The rest has to be digits to its end. Anything else, or nothing at all, becomes row 0 and is
    // refused.
    const std::optional<int> number = Count(text.substr(i));
    row = number.value_or(0);
    return column > 0 && row > 0 && row <= maxRows;
}

// An .ods range end "'My sheet'.$A$1" as its table's name and its cell.
bool ReadEnd(std::string_view text, std::string& sheet, std::string_view& cell) {
    sheet.clear();
    std::size_t i = 0;
    if (!text.empty() && text[0] == '\'') {
        for (i = 1; i < text.size(); ++i) {
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    sheet += '\'';
                    ++i;
                } else {
                    break;
                }
            } else {
                sheet += text[i];
            }
        }
        // Steps from the closing quote to where the "." must be. The plain branch ends on its last
        // ".", so one check below serves both; a quote never closed puts i past the end and fails
        // there.
        ++i;
    } else {
        i = text.rfind('.');
        if (i == std::string_view::npos) {
            return false;
        }
        sheet.assign(text.substr(0, i));
    }
    if (i >= text.size() || text[i] != '.') {
        return false;
    }
    cell = text.substr(i + 1);
    return true;
}

std::string OdsEnd(const std::string& sheetName, int column, int row) {
    std::string name;
    bool plain = !sheetName.empty();
    for (const char c : sheetName) {
        // Letters, digits and underscores need no quotes. Any other character, or an empty name,
        // gets them, with apostrophes doubled: column 2, row 3 of "My sheet" is "'My sheet'.B3".
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_');
        name += c == '\'' ? "''" : std::string(1, c);
    }
    // Relative ends, as a peer writes them: it drops a range of absolute ones.
    return (plain ? sheetName : "'" + name + "'") + "." + ColumnName(column - 1) +
           std::to_string(row);
}

}  // namespace

// Appends to xml rather than replacing it. A filter with no condition is still written, as a bare
// range, so that its block is not lost.
void AppendXlsxAutoFilter(std::string& xml, const TAutoFilter& filter) {
    const uniFonksiyon::CellBlock& block = filter.Block;
    xml += "<autoFilter ref=\"" + ColumnName(block.Left - 1) + std::to_string(block.Top) + ":" +
           ColumnName(block.Right - 1) + std::to_string(block.Bottom) + "\"";
    if (!filter.Filters()) {
        xml += "/>";
        return;
    }
    xml += ">";
    for (const auto& [column, condition] : filter.Conditions) {
        // colId is the distance from the block's left edge: column 4 in a block starting at column
        // 2 is written as 2.
        xml += "<filterColumn colId=\"" + std::to_string(column - block.Left) + "\">";
        switch (condition.Kind) {
            case Kind::Values:
                // The empty text goes out as the blank flag, not as a filter item, and the reader
                // puts it back into Shown from there. An empty Shown gives an element without
                // items.
                xml += condition.Shown.count("") != 0 ? "<filters blank=\"1\">" : "<filters>";
                for (const std::string& text : condition.Shown) {
                    if (!text.empty()) {
                        xml += "<filter val=\"";
                        AppendXml(xml, text);
                        xml += "\"/>";
                    }
                }
                xml += "</filters>";
                break;
            case Kind::Top:
                // Only the bottom kind is marked, since a missing top attribute reads as top.
                xml += "<top10 val=\"" + std::to_string(condition.Count) + "\"" +
                       (condition.Bottom ? " top=\"0\"" : "") + "/>";
                break;
            case Kind::Contains:
                xml += "<customFilters><customFilter operator=\"equal\" val=\"";
                // Two escapes in this order: first the wildcards in the user's text, then the XML
                // characters of the whole pattern.
                AppendXml(xml, ContainsPattern(condition.Text));
                xml += "\"/></customFilters>";
                break;
        }
        xml += "</filterColumn>";
    }
    xml += "</autoFilter>";
}

// The block once more as a hidden defined name, in absolute form such as "$B$1:$D$9" behind the
// sheet's part. index is the sheet's place in the workbook, counted from 0 as localSheetId is. The
// reference is escaped because a sheet's name may hold "&".
std::string XlsxFilterName(const std::string& sheetName, std::size_t index,
                           const TAutoFilter& filter) {
    const uniFonksiyon::CellBlock& block = filter.Block;
    std::string xml = "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" +
                      std::to_string(index) + "\" hidden=\"1\">";
    AppendXml(xml, uniFonksiyon::SheetPart(sheetName) + "$" + ColumnName(block.Left - 1) + "$" +
                       std::to_string(block.Top) + ":$" + ColumnName(block.Right - 1) + "$" +
                       std::to_string(block.Bottom));
    return xml + "</definedName>";
}

// Has to come before any Start for the filter's children, which are refused until then. It
// replaces a filter read earlier; m_column 0 stands for no current column, as sheet columns count
// from 1.
void TXlsxAutoFilterReader::Begin(uniFonksiyon::CellBlock block) {
    Filter = TAutoFilter{block, {}};
    m_inFilter = true;
    m_column = 0;
}

// Filter is left as read when its element closes, for the caller to take.
void TXlsxAutoFilterReader::End(std::string_view local) {
    if (local == "filterColumn") {
        m_column = 0;
    } else if (local == "autoFilter") {
        m_inFilter = false;
        m_column = 0;
    }
}

// Returns whether the element is one this reader knows, even when its content is passed over;
// false outside a filter and for foreign elements.
bool TXlsxAutoFilterReader::Start(std::string_view local, const char** attributes) {
    if (!m_inFilter) {
        return false;
    }
    const uniFonksiyon::CellBlock& block = Filter->Block;
    if (local == "filterColumn") {
        const std::optional<int> id = Count(Value(attributes, "colId"));
        // An id that is missing, malformed or past the block sets 0, which makes the column's
        // children pass without effect. In a block of columns 2 to 4, colId 2 is column 4 and
        // colId 3 is dropped.
        m_column = id && *id <= block.Right - block.Left ? block.Left + *id : 0;
        return true;
    }
    // Also reached after a condition was dropped below, so the rest of that column's elements
    // cannot bring it back.
    if (m_column == 0) {
        return local == "filters" || local == "filter" || local == "top10" ||
               local == "customFilters" || local == "customFilter";
    }
    // Creates the column's entry on its first child, which is why the unfit kinds below have to
    // erase it again. After such an erase, condition refers to nothing and must not be touched.
    TColumnFilter& condition = Filter->Conditions[m_column];
    if (local == "filters") {
        condition = TColumnFilter{};
        const std::string_view blank = Value(attributes, "blank");
        if (blank == "1" || blank == "true") {
            condition.Shown.insert("");
        }
    } else if (local == "filter") {
        condition.Shown.insert(std::string(Value(attributes, "val")));
    } else if (local == "top10") {
        const std::optional<int> count = Count(Value(attributes, "val"));
        const std::string_view top = Value(attributes, "top");
        condition.Kind = Kind::Top;
        // A count that is missing, zero or not a plain number becomes 10.
        condition.Count = count.value_or(10) > 0 ? count.value_or(10) : 10;
        condition.Bottom = top == "0" || top == "false";
        const std::string_view percent = Value(attributes, "percent");
        if (percent == "1" || percent == "true") {
            Filter->Conditions.erase(m_column);  // a percentage has no kind here
            m_column = 0;
        }
    } else if (local == "customFilter") {
        const std::string_view op = Value(attributes, "operator");
        const std::optional<std::string> text = ContainedText(Value(attributes, "val"));
        // A missing operator means equal. A second customFilter finds the kind already Contains
        // and drops the condition, because half of a pair would show other rows than the file's
        // filter.
        if ((op.empty() || op == "equal") && text && condition.Kind != Kind::Contains) {
            condition.Kind = Kind::Contains;
            condition.Text = *text;
        } else {
            Filter->Conditions.erase(m_column);  // a condition of two, or of another kind
            m_column = 0;
        }
    } else if (local != "customFilters") {
        // Drops values already gathered for the column too: a list with a date group among its
        // items is given up whole, not kept in part.
        Filter->Conditions.erase(m_column);  // dates, colours, dynamic: none here
        m_column = 0;
        return false;
    }
    return true;
}

// index goes into the name to keep the ranges of different sheets apart. The filter buttons are
// always asked for, which TOdsAutoFilterReader requires before it takes a range.
std::string OdsDatabaseRange(const std::string& sheetName, std::size_t index,
                             const TAutoFilter& filter) {
    const uniFonksiyon::CellBlock& block = filter.Block;
    std::string xml = "<table:database-range table:name=\"__Anonymous_Sheet_DB__" +
                      std::to_string(index) + "\" table:target-range-address=\"";
    AppendXml(xml, OdsEnd(sheetName, block.Left, block.Top) + ":" +
                       OdsEnd(sheetName, block.Right, block.Bottom));
    xml += "\" table:display-filter-buttons=\"true\">";
    if (filter.Filters()) {
        xml += "<table:filter>";
        // Several conditions need the "and" element around them; a single one stands directly in
        // the filter.
        xml += filter.Conditions.size() > 1 ? "<table:filter-and>" : "";
        for (const auto& [column, condition] : filter.Conditions) {
            xml += "<table:filter-condition table:field-number=\"" +
                   std::to_string(column - block.Left) + "\"";
            switch (condition.Kind) {
                case Kind::Values: {
                    // An empty list keeps nothing: the ODF way is a set of
                    // no item, which a reader may take for "=" of "".
                    xml += " table:operator=\"=\" table:value=\"";
                    // The attribute holds one text of the list, and begin() of an empty set must
                    // not be read. The loop below writes that text again as an item, since a
                    // reader may take the items as the whole list.
                    AppendXml(xml, condition.Shown.empty() ? "" : *condition.Shown.begin());
                    xml += "\">";
                    for (const std::string& text : condition.Shown) {
                        xml += "<table:filter-set-item table:value=\"";
                        AppendXml(xml, text);
                        xml += "\"/>";
                    }
                    xml += "</table:filter-condition>";
                    break;
                }
                case Kind::Top:
                    xml += std::string(" table:operator=\"") +
                           (condition.Bottom ? "bottom values" : "top values") +
                           "\" table:data-type=\"number\" table:value=\"" +
                           std::to_string(condition.Count) + "\"/>";
                    break;
                case Kind::Contains:
                    xml += " table:operator=\"contains\" table:value=\"";
                    AppendXml(xml, condition.Text);
                    xml += "\"/>";
                    break;
            }
        }
        xml += filter.Conditions.size() > 1 ? "</table:filter-and>" : "";
        xml += "</table:filter>";
    }
    xml += "</table:database-range>";
    return xml;
}

// Called for start tags in document order: the range, then an "or" if there is one, then each
// condition followed by its items. There is no matching end call, so a new range resets what the
// last one left.
void TOdsAutoFilterReader::Start(std::string_view name, const char** attributes) {
    if (name == "table:database-range") {
        // Cleared before the checks, so that the children of a range refused below are not added
        // to the filter read earlier.
        m_inRange = false;
        m_condition = nullptr;
        const std::string_view address = Value(attributes, "table:target-range-address");
        const std::size_t colon = address.find(":");
        std::string firstSheet;
        std::string lastSheet;
        std::string_view firstCell;
        std::string_view lastCell;
        uniFonksiyon::CellBlock block;
        // The first range that fits is kept and later ones are passed over. The first end must
        // name this sheet exactly; the second may leave the name out, as in "Sheet1.A1:.C9". Both
        // cells have to lie within the sheet's limits, in order from top left to bottom right.
        if (Filter || colon == std::string_view::npos ||
            !ReadEnd(address.substr(0, colon), firstSheet, firstCell) ||
            !ReadEnd(address.substr(colon + 1), lastSheet, lastCell) || firstSheet != m_sheetName ||
            (!lastSheet.empty() && lastSheet != m_sheetName) ||
            !ReadCell(firstCell, block.Left, block.Top, m_maxColumns, m_maxRows) ||
            !ReadCell(lastCell, block.Right, block.Bottom, m_maxColumns, m_maxRows) ||
            block.Left > block.Right || block.Top > block.Bottom) {
            return;
        }
        const std::string_view buttons = Value(attributes, "table:display-filter-buttons");
        if (buttons != "true") {
            return;  // a database range of another use
        }
        Filter = TAutoFilter{block, {}};
        m_inRange = true;
        // -1 means no "or" was met; from 0 on it counts the conditions inside one.
        m_orConditions = -1;
        return;
    }
    if (!m_inRange) {
        return;
    }
    if (name == "table:filter-or") {
        m_orConditions = 0;  // a peer writes one condition inside an "or" of its own
        return;
    }
    if (name == "table:filter-condition") {
        m_condition = nullptr;
        // The first condition in an "or" brings the count to 1 and is read as usual; the second
        // makes it 2 and clears them all. m_condition was reset just above, so it does not point
        // at a cleared entry.
        if (m_orConditions >= 0 && ++m_orConditions > 1) {
            m_inRange = false;  // conditions joined by "or" have no form here
            Filter->Conditions.clear();
            return;
        }
        const std::optional<int> field = Count(Value(attributes, "table:field-number"));
        // Leaving here keeps m_condition null, so the items of a condition outside the block are
        // ignored with it.
        if (!field || *field > Filter->Block.Right - Filter->Block.Left) {
            return;
        }
        const int column = Filter->Block.Left + *field;
        const std::string_view op = Value(attributes, "table:operator");
        const std::string value(Value(attributes, "table:value"));
        TColumnFilter condition;
        if (op == "=") {
            condition.Shown.insert(value);
        } else if (op == "top values" || op == "bottom values") {
            condition.Kind = Kind::Top;
            condition.Count = Count(value).value_or(10) > 0 ? Count(value).value_or(10) : 10;
            condition.Bottom = op == "bottom values";
        } else if (op == "contains") {
            condition.Kind = Kind::Contains;
            condition.Text = value;
        } else {
            return;  // a condition of a kind gridcalc has not
        }
        // Points into Conditions so that the items that follow can fill the stored entry. A later
        // condition on the same column replaces this one.
        m_condition = &(Filter->Conditions[column] = condition);
        // Only a list of values takes items; for the other kinds the pointer stays null and any
        // items are skipped.
        m_condition = op == "=" ? m_condition : nullptr;
        m_setItems = false;
    } else if (name == "table:filter-set-item" && m_condition != nullptr) {
        if (!m_setItems) {
            m_condition->Shown.clear();  // the items are the list, the value only its first
            m_setItems = true;
        }
        m_condition->Shown.insert(std::string(Value(attributes, "table:value")));
    }
}

// Needs HiddenRows and Filter filled in first. Every hidden row below the block's header counts as
// filtered, however it came to be hidden, and HiddenRows itself is left unchanged. Without an
// active condition the result is empty.
void TakeFilteredRows(TSheetLayout& layout) {
    layout.FilteredRows.clear();
    if (!layout.Filter || !layout.Filter->Filters()) {
        return;
    }
    const uniFonksiyon::CellBlock& block = layout.Filter->Block;
    // upper_bound leaves out the header row at Top and takes in Bottom: for rows 1 to 5 with 1, 3,
    // 5 and 7 hidden, it gives 3 and 5.
    layout.FilteredRows.insert(layout.HiddenRows.upper_bound(block.Top),
                               layout.HiddenRows.upper_bound(block.Bottom));
}

}  // namespace office
