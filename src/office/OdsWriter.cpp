// The file written holds mimetype (first and stored, so a reader can tell
// the format from the zip's first bytes), META-INF/manifest.xml,
// content.xml, whose automatic styles carry everything the sheets need:
//   a data style per distinct format and a cell style naming it,
//   a column style per distinct width, a table style for hidden sheets,
// then a table per sheet: its columns, then its rows, runs of empty rows
// and cells written once with a repeat count; and settings.xml, naming the
// sheet shown.
#include "OdsWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DateSerial.h"
#include "FileAutoFilter.h"
#include "FormulaTranslation.h"
#include "NumberText.h"
#include "OdsCharts.h"
#include "OdsStyles.h"
#include "XmlWriting.h"
#include "Zip.h"
#include "engine/uniFonksiyon.h"

namespace office {
namespace {

// Written both as the mimetype entry and as the media type of the manifest's root, which have to
// agree.
constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// The ISO 4217 code of the symbols gridcalc's formats use most; empty for
// another symbol, which the file then keeps in the format only.
std::string_view CurrencyCode(std::string_view symbol) {
    // The symbol must match whole. AppendNumber writes a currency value only where a code is found
    // here.
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"€", "EUR"},   {"$", "USD"},   {"£", "GBP"},   {"¥", "JPY"},
        {"CHF", "CHF"}, {"EUR", "EUR"}, {"USD", "USD"}, {"GBP", "GBP"}};
    for (const auto& [s, code] : kCodes) {
        if (s == symbol) {
            return code;
        }
    }
    return {};
}

// The same count as greatest and least number of decimals keeps trailing zeros: with two decimals
// 1.5 shows as 1.50. At least one integer digit gives 0.50 rather than .50.
void AppendDigits(std::string& xml, const TNumberFormat& format) {
    xml += "<number:number number:decimal-places=\"" + std::to_string(format.Decimals) +
           "\" number:min-decimal-places=\"" + std::to_string(format.Decimals) +
           "\" number:min-integer-digits=\"1\"";
    if (format.Thousands) {
        xml += " number:grouping=\"true\"";
    }
    xml += "/>";
}

// The long form pads: a four-digit year, and two digits for month and day.
constexpr std::string_view kYearMonthDay =
    "<number:year number:style=\"long\"/><number:text>-</number:text>"
    "<number:month number:style=\"long\"/><number:text>-</number:text>"
    "<number:day number:style=\"long\"/>";
constexpr std::string_view kHoursMinutesSeconds =
    "<number:hours number:style=\"long\"/><number:text>:</number:text>"
    "<number:minutes number:style=\"long\"/><number:text>:</number:text>"
    "<number:seconds number:style=\"long\"/>";

// A data style showing format, named name.
std::string DataStyle(const TNumberFormat& format, const std::string& name) {
    // This ends the opening tag with its ">", so each case adds only the element's name before it
    // and the content after it.
    const std::string named = " style:name=\"" + name + "\">";
    std::string xml;
    switch (format.Kind) {
        case TFormatKind::General:
        case TFormatKind::Number:
            xml = "<number:number-style" + named;
            AppendDigits(xml, format);
            return xml + "</number:number-style>";
        case TFormatKind::Percent:
            xml = "<number:percentage-style" + named;
            AppendDigits(xml, format);
            return xml + "<number:text>%</number:text></number:percentage-style>";
        case TFormatKind::Currency: {
            // The symbol is built once and put on one side of the digits. After them it is set off
            // by a space, as in "1.50 €"; before them it stands directly against the number.
            std::string symbol = "<number:currency-symbol>";
            AppendXml(symbol, format.Currency);
            symbol += "</number:currency-symbol>";
            xml = "<number:currency-style" + named;
            if (!format.CurrencyAfter) {
                xml += symbol;
            }
            AppendDigits(xml, format);
            if (format.CurrencyAfter) {
                xml += "<number:text> </number:text>" + symbol;
            }
            return xml + "</number:currency-style>";
        }
        case TFormatKind::Date:
            return "<number:date-style" + named + std::string(kYearMonthDay) +
                   "</number:date-style>";
        case TFormatKind::DateTime:
            return "<number:date-style" + named + std::string(kYearMonthDay) +
                   "<number:text> </number:text>" + std::string(kHoursMinutesSeconds) +
                   "</number:date-style>";
        case TFormatKind::Time:
            return "<number:time-style" + named + std::string(kHoursMinutesSeconds) +
                   "</number:time-style>";
        case TFormatKind::Text:
            return "<number:text-style" + named + "<number:text-content/></number:text-style>";
        case TFormatKind::Boolean:
            return "<number:boolean-style" + named + "<number:boolean/></number:boolean-style>";
    }
    return {};
}

// Each distinct format and width once, as automatic styles.
class TAutomaticStyles {
public:
    // The cell style of format in look (OdsStyles.h); empty for General
    // in the default look.
    const std::string& CellStyleOf(const TNumberFormat* format, const TCellStyle* look) {
        // The method returns a reference, so the empty name has to outlive the call.
        static const std::string kNone;
        // No format and the General format are the same thing here: neither gets a data style.
        const bool general = format == nullptr || format->Kind == TFormatKind::General;
        if (general && look == nullptr) {
            return kNone;
        }
        // Cells of one style come in runs: the last one asked for is asked again.
        if (m_last != nullptr && look == m_lastLook &&
            (general ? m_lastGeneral : !m_lastGeneral && *format == m_lastFormat)) {
            // Looks are compared by address, which is quick. Two equal looks at different
            // addresses miss this shortcut but still meet at one style below, where StyleCode is
            // part of the key.
            return *m_last;
        }
        // This may add a data style to m_xml, so it has to happen before the cell style's opening
        // tag is written there; otherwise one element would land inside the other.
        const std::string data = general ? std::string() : DataStyleOf(*format);
        // The key is the data style's name, a bar and the look's code, with either side empty
        // where there is nothing to say. The new name is made from the size before insertion, so
        // the first is ce1; if the key is already known, that name is discarded and the count
        // stays.
        const auto [found, added] = m_cellStyles.try_emplace(
            data + '|' + (look != nullptr ? StyleCode(*look) : std::string()),
            "ce" + std::to_string(m_cellStyles.size() + 1));
        if (added) {
            m_xml +=
                "<style:style style:name=\"" + found->second + "\" style:family=\"table-cell\"";
            if (!data.empty()) {
                m_xml += " style:data-style-name=\"" + data + "\"";
            }
            m_xml += ">";
            if (look != nullptr) {
                m_xml += OdsStyleProperties(*look);
                // Gathered for FontFaces, so that the font names used in these styles have their
                // faces declared.
                if (!look->FontFamily.empty()) {
                    m_fontFamilies.insert(look->FontFamily);
                }
            }
            m_xml += "</style:style>";
        }
        // A map's nodes don't move when others are added, so this pointer and the references
        // handed out stay good for the life of the object.
        m_last = &found->second;
        m_lastLook = look;
        m_lastGeneral = general;
        // With a General format m_lastFormat keeps an older value; m_lastGeneral keeps the
        // shortcut from comparing against it.
        if (!general) {
            m_lastFormat = *format;
        }
        return found->second;
    }

    // A row style setting the height by hand.
    std::string RowStyleOf(double points) {
        // Heights are matched as exact doubles: two rows of 20 points share ro1, while 20.01 makes
        // another style. The optimal height is written as "false" so that a reader,
        // TOdsLooks::Property among them, takes the height as set by hand.
        const auto [found, added] =
            m_rowStyles.try_emplace(points, "ro" + std::to_string(m_rowStyles.size() + 1));
        if (added) {
            m_xml += "<style:style style:name=\"" + found->second +
                     "\" style:family=\"table-row\"><style:table-row-properties "
                     "style:row-height=\"" +
                     ShortestNumber(points) +
                     "pt\" style:use-optimal-row-height=\"false\"/></style:style>";
        }
        return found->second;
    }

    // Works as RowStyleOf does, with its own map and its own count: widths 64, 100, 64 give co1,
    // co2, co1 and two styles in the XML.
    std::string ColumnStyleOf(double points) {
        const auto [found, added] =
            m_columnStyles.try_emplace(points, "co" + std::to_string(m_columnStyles.size() + 1));
        if (added) {
            m_xml += "<style:style style:name=\"" + found->second +
                     "\" style:family=\"table-column\"><style:table-column-properties "
                     "style:column-width=\"" +
                     ShortestNumber(points) + "pt\"/></style:style>";
        }
        return found->second;
    }

    // The table style of a hidden sheet, made when first asked for.
    const std::string& HiddenTableStyle() {
        static const std::string kName = "taH";
        // The flag lets any number of hidden sheets share one written style.
        if (!m_hiddenTable) {
            m_xml += "<style:style style:name=\"" + kName +
                     "\" style:family=\"table\"><style:table-properties table:display=\"false\"/>"
                     "</style:style>";
            m_hiddenTable = true;
        }
        return kName;
    }

    // Complete only once every sheet has been written, since styles are added as cells, rows and
    // columns ask for them.
    const std::string& Xml() const { return m_xml; }
    // The font faces the cell styles name.
    std::string FontFaces() const { return OdsFontFaces(m_fontFamilies); }

private:
    // Finds an equal format or adds one, named N1, N2 and so on. The name is returned by value
    // because a growing vector moves its strings, and a reference could be left dangling.
    std::string DataStyleOf(const TNumberFormat& format) {
        for (const auto& [known, name] : m_dataStyles) {
            if (known == format) {
                return name;
            }
        }
        const std::string name = "N" + std::to_string(m_dataStyles.size() + 1);
        m_xml += DataStyle(format, name);
        m_dataStyles.emplace_back(format, name);
        return name;
    }

    std::vector<std::pair<TNumberFormat, std::string>> m_dataStyles;  // few: a linear search
    std::map<std::string, std::string, std::less<>> m_cellStyles;     // format|look -> name
    // These four remember the last answer of CellStyleOf that had a name, and are set together;
    // m_last points into m_cellStyles.
    const std::string* m_last = nullptr;
    const TCellStyle* m_lastLook = nullptr;
    bool m_lastGeneral = true;
    TNumberFormat m_lastFormat;
    std::map<double, std::string> m_columnStyles;
    std::map<double, std::string> m_rowStyles;
    std::string m_xml;
    std::set<std::string> m_fontFamilies;
    bool m_hiddenTable = false;
};

// A paragraph's text with its runs of spaces as text:s, which a reader
// would otherwise fold into one, and its tabs as text:tab.
void AppendParagraph(std::string& xml, std::string_view text) {
    // The text is taken in stretches: a tab, a stretch free of tabs and spaces, or a run of
    // spaces. Each turn moves i past its stretch, so the loop ends.
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\t') {
            xml += "<text:tab/>";
            ++i;
            continue;
        }
        if (text[i] != ' ') {
            const std::size_t end = text.find_first_of(" \t", i);
            AppendXml(xml, text.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? text.size() : end;
            continue;
        }
        // "a  b" has a run of two in the middle: one plain space, then a text:s for the other. In
        // "  a" the run begins the text, so both go into a text:s with a count of 2. The one space
        // that ends "a " also becomes a text:s, as a reader would drop a plain one there.
        std::size_t end = text.find_first_not_of(' ', i);
        end = end == std::string_view::npos ? text.size() : end;
        std::size_t spaces = end - i;
        // A single space between words is kept as it is; any other run is
        // written as text:s, the first space plain between words.
        if (i > 0 && end < text.size()) {
            xml += ' ';
            --spaces;
        }
        if (spaces == 1) {
            xml += "<text:s/>";
        } else if (spaces > 1) {
            xml += "<text:s text:c=\"" + std::to_string(spaces) + "\"/>";
        }
        i = end;
    }
}

// text:p per line of text.
void AppendParagraphs(std::string& xml, std::string_view text) {
    // There is one paragraph more than there are line breaks: an empty text still gives one empty
    // paragraph, and "a\n" gives two, the second empty.
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        xml += "<text:p>";
        AppendParagraph(xml, text.substr(from, end == std::string_view::npos ? end : end - from));
        xml += "</text:p>";
        if (end == std::string_view::npos) {
            return;
        }
        from = end + 1;
    }
}

// Writes one sheet as a table element. The styles, the result and the chart objects are held by
// reference and shared between the sheets' writers, so style names and object numbers run on
// through the workbook; all of them must outlive the writer.
class TTableWriter {
public:
    // leftOutPrefix goes before a left out cell's address: the sheet part
    // of a sheet after the first.
    // objects gathers each chart's object (its folder's name, its content).
    TTableWriter(const TWriteOptions& options, TAutomaticStyles& styles, TWriteResult& result,
                 std::string leftOutPrefix,
                 std::vector<std::pair<std::string, std::string>>& objects)
        : m_options(options),
          m_styles(styles),
          m_result(result),
          m_objects(objects),
          m_leftOutPrefix(std::move(leftOutPrefix)) {}

    // table = *table-column *table-row
    std::string Write(const TNamedSheet& named) {
        const TSheetSource& sheet = *named.Source;
        std::string xml;
        // A guess of 60 bytes a cell, to spare repeated growth; a wrong guess costs only time or
        // memory. The cast comes first so that the product is worked out in size_t and not in int.
        xml.reserve(static_cast<std::size_t>(sheet.Columns()) * sheet.Rows() * 60 + 1024);
        xml += "<table:table table:name=\"";
        AppendXml(xml, named.Name);
        xml += "\"";
        if (named.Hidden) {
            xml += " table:style-name=\"" + m_styles.HiddenTableStyle() + "\"";
        }
        xml += ">";
        // A sheet without a layout uses this empty one, so the code below needs no null checks.
        static const TSheetLayout kPlain;
        const TSheetLayout& layout = sheet.Layout() != nullptr ? *sheet.Layout() : kPlain;
        // Merged blocks and laid out lines may lie past the cells.
        int cellColumns = sheet.Columns();
        int rows = sheet.Rows();
        // Blocks count lines from 1, so the number of a block's last column is also the count of
        // columns needed: three columns of cells and a block with Right 5 make five.
        for (const uniFonksiyon::CellBlock& block : layout.Merged) {
            cellColumns = std::max(cellColumns, block.Right);
            rows = std::max(rows, block.Bottom);
        }
        if (!layout.RowHeights.empty()) {
            // The map is ordered by row, counted from 1, so its last key is the lowest row on the
            // sheet with a height of its own.
            rows = std::max(rows, layout.RowHeights.rbegin()->first);
        }
        if (!layout.HiddenRows.empty()) {
            rows = std::max(rows, *layout.HiddenRows.rbegin());
        }
        // Each chart's frame stands in its anchor cell, which may lie past the cells.
        std::map<std::pair<int, int>, std::string> frames;  // (row, column) from 0
        if (sheet.Charts() != nullptr) {
            for (const TChart& chart : *sheet.Charts()) {
                // Numbered by all the charts so far in the workbook, not in this sheet.
                // WriteOdsWorkbook uses the same name for the chart's folder in the zip and in the
                // manifest, so the three must agree.
                const std::string object = "Object " + std::to_string(m_objects.size() + 1);
                m_objects.emplace_back(object, OdsChartContent(chart, named.Name));
                // Anchors count from 1 and the frames' keys from 0. Adding to the text, rather
                // than setting it, lets several charts share an anchor cell.
                frames[{chart.Anchor.row - 1, chart.Anchor.column - 1}] += OdsChartFrame(
                    chart, named.Name, object,
                    Extent(
                        chart.Anchor.column, chart.Columns,
                        [&](int column) { return sheet.ColumnWidth(column - 1); },
                        kDefaultColumnPoints),
                    Extent(
                        chart.Anchor.row, chart.Rows,
                        [&](int row) {
                            // RowHeights counts rows from 1, as the anchor does, so no shift is
                            // needed here. The 0 for a row without a height makes Extent take the
                            // default.
                            const auto height = layout.RowHeights.find(row);
                            return height != layout.RowHeights.end() ? height->second : 0.0;
                        },
                        kDefaultRowPoints));
                cellColumns = std::max(cellColumns, chart.Anchor.column);
                rows = std::max(rows, chart.Anchor.row);
            }
        }
        // Columns that merely have a width or are hidden widen the declared columns but not
        // cellColumns, so the loop over the cells doesn't visit them. There is at least one column
        // even for an empty sheet.
        int columns = std::max({cellColumns, sheet.WidthColumns(), 1});
        if (!layout.HiddenColumns.empty()) {
            columns = std::max(columns, *layout.HiddenColumns.rbegin());
        }
        // The source counts columns from 0 and the layout from 1, hence the column + 1 below. A
        // width of 0 means none was set, and the column goes without a style.
        for (int column = 0; column < columns; ++column) {
            const double points = sheet.ColumnWidth(column);
            xml += "<table:table-column";
            if (points > 0) {
                xml += " table:style-name=\"" + m_styles.ColumnStyleOf(points) + "\"";
            }
            if (layout.HiddenColumns.contains(column + 1)) {
                xml += " table:visibility=\"collapse\"";
            }
            xml += "/>";
        }
        // Empty rows are only counted at first; they are written as one repeated row once a row
        // with something in it follows.
        int emptyRows = 0;
        TCell cell;
        std::vector<const uniFonksiyon::CellBlock*> crossing;
        for (int r = 0; r < rows; ++r) {
            // Asking for the attributes also adds the row's style to the automatic styles if its
            // height is new.
            const std::string rowAttributes = RowAttributes(layout, r + 1);
            // The blocks that touch this row are picked out once, so that each cell searches those
            // few instead of all.
            crossing.clear();
            for (const uniFonksiyon::CellBlock& block : layout.Merged) {
                if (block.Top <= r + 1 && r + 1 <= block.Bottom) {
                    crossing.push_back(&block);
                }
            }
            bool started = false;
            // Opens the row at the first need and does nothing when called again. The pending
            // empty rows have to go out before the opening tag, or they would end up inside this
            // row.
            const auto start = [&] {
                if (!started) {
                    AppendEmptyRows(xml, emptyRows, columns);
                    emptyRows = 0;
                    xml += "<table:table-row" + rowAttributes + ">";
                    started = true;
                }
            };
            // A row with a height or hidden must appear even when it has no cells, and can't be
            // counted into a run of plain empty ones.
            if (!rowAttributes.empty()) {
                start();
            }
            int emptyCells = 0;
            for (int c = 0; c < cellColumns; ++c) {
                // One cell object serves the whole sheet. Without the reset a styled, merged or
                // framed cell that has no content would be written with the content of the cell
                // before it.
                cell = {};
                const TCellStyle* look = sheet.StyleAt(c, r);
                // The loop can run past the source's own cells because of merged blocks and
                // charts, so CellAt is asked only within its bounds.
                const bool filled =
                    c < sheet.Columns() && r < sheet.Rows() && sheet.CellAt(c, r, cell);
                const auto block = std::find_if(
                    crossing.begin(), crossing.end(),
                    [c](const auto* b) { return b->Left <= c + 1 && c + 1 <= b->Right; });
                const auto frame = frames.find({r, c});
                // Nothing to write: the cell joins the run of empty ones. That run is written only
                // when another cell follows, so empty cells at the end of a row are left out.
                if (!filled && look == nullptr && block == crossing.end() &&
                    frame == frames.end()) {
                    ++emptyCells;
                    continue;
                }
                start();
                AppendEmptyCells(xml, emptyCells);
                emptyCells = 0;
                const uniFonksiyon::CellBlock* merged = block != crossing.end() ? *block : nullptr;
                // Where the cell's "<" will stand; PutInCell needs it to find the element's name.
                const std::size_t at = xml.size();
                WriteCell(cell, look, merged, c, r, xml);
                if (frame != frames.end()) {
                    PutInCell(xml, at, frame->second);
                }
            }
            if (started) {
                xml += "</table:table-row>";
            } else {
                // Rows still counted when the loop ends are dropped, as nothing follows them.
                ++emptyRows;
            }
        }
        // A table element needs at least one row, so a sheet with no rows of cells is given an
        // empty one.
        if (sheet.Rows() == 0) {
            AppendEmptyRows(xml, 1, columns);
        }
        // WriteOdsWorkbook puts the sheet's own names in front of this tag by counting back from
        // the end of the string, so nothing may be added after it.
        xml += "</table:table>";
        return xml;
    }

private:
    // The readers' default sizes of a line, in points.
    static constexpr double kDefaultColumnPoints = 64;
    static constexpr double kDefaultRowPoints = 12.8;

    // The length in points of count lines from first, each as size says
    // (0: the default).
    template <typename Size>
    static double Extent(int first, int count, Size size, double fallback) {
        // Three columns from column 2 with widths 0, 100 and 0 and a default of 64 make 64 + 100 +
        // 64 = 228 points. A count of 0 gives 0.
        double points = 0;
        for (int line = first; line < first + count; ++line) {
            const double own = size(line);
            points += own > 0 ? own : fallback;
        }
        return points;
    }

    // inner put inside the cell written from xml[at], before its end.
    static void PutInCell(std::string& xml, std::size_t at, const std::string& inner) {
        // The cell must be the last thing in xml. One that closed itself is opened up: "/>" is cut
        // off, and the name read between "<" and the first space serves for the closing tag. A
        // cell without attributes has no space, so the "/>" bounds the name instead; the name
        // matters because the cell may be a covered one.
        if (xml.compare(xml.size() - 2, 2, "/>") == 0) {
            const std::size_t space = xml.find(' ', at);
            const std::size_t nameEnd = std::min(space, xml.size() - 2);
            const std::string element = xml.substr(at + 1, nameEnd - at - 1);
            xml.resize(xml.size() - 2);
            xml += ">" + inner + "</" + element + ">";
            return;
        }
        // The last closing tag is the cell's own, so the frame goes after its paragraphs.
        xml.insert(xml.rfind("</"), inner);
    }

    // A row style for the row's height set by hand, and its hiding.
    std::string RowAttributes(const TSheetLayout& layout, int row) {
        // Empty for a plain row, which Write takes as leave to count the row as empty. Otherwise
        // the text begins with a space, ready to follow the element's name.
        std::string attributes;
        if (const auto height = layout.RowHeights.find(row); height != layout.RowHeights.end()) {
            attributes += " table:style-name=\"" + m_styles.RowStyleOf(height->second) + "\"";
        }
        if (layout.HiddenRows.contains(row)) {
            attributes += " table:visibility=\"collapse\"";
        }
        return attributes;
    }

    // A count of 0 writes nothing, so callers needn't test for it.
    static void AppendEmptyCells(std::string& xml, int count) {
        if (count == 1) {
            xml += "<table:table-cell/>";
        } else if (count > 1) {
            xml += "<table:table-cell table:number-columns-repeated=\"" + std::to_string(count) +
                   "\"/>";
        }
    }

    // Three empty rows in a table of five columns become one row repeated three times, holding one
    // cell repeated five times.
    static void AppendEmptyRows(std::string& xml, int count, int columns) {
        if (count == 0) {
            return;
        }
        xml += "<table:table-row";
        if (count > 1) {
            xml += " table:number-rows-repeated=\"" + std::to_string(count) + "\"";
        }
        xml += ">";
        AppendEmptyCells(xml, columns);
        xml += "</table:table-row>";
    }

    // table-cell = *text:p  (value-type and value as attributes); a cell a
    // merged block covers, but for its first, is a covered-table-cell.
    void WriteCell(const TCell& cell, const TCellStyle* look, const uniFonksiyon::CellBlock* merged,
                   int column, int row, std::string& xml) {
        // Block edges count from 1, column and row from 0. A covered cell keeps its style and
        // value and differs in the element's name; the block's first cell alone carries the spans.
        const bool covered =
            merged != nullptr && (merged->Left != column + 1 || merged->Top != row + 1);
        const std::string_view element = covered ? "table:covered-table-cell" : "table:table-cell";
        xml += '<';
        xml += element;
        // For a cell without content the format is the one left by the reset in Write, so the look
        // decides whether there is a style.
        const std::string& style = m_styles.CellStyleOf(cell.Format, look);
        if (!style.empty()) {
            xml += " table:style-name=\"";
            xml += style;
            xml += '"';
        }
        // Both edges belong to the block: Left 2 and Right 4 span 4 - 2 + 1 = 3 columns.
        if (merged != nullptr && !covered) {
            xml += " table:number-columns-spanned=\"" +
                   std::to_string(merged->Right - merged->Left + 1) +
                   "\" table:number-rows-spanned=\"" +
                   std::to_string(merged->Bottom - merged->Top + 1) + "\"";
        }
        // The kind and the value to show begin as the cell's own; for a formula they are replaced
        // by its last result, so that a reader has something to show before it calculates.
        TValueKind kind = cell.Kind;
        std::string_view value = cell.Stored;
        if (cell.Kind == TValueKind::Formula) {
            xml += " table:formula=\"";
            AppendXml(xml, ToOpenDocument(uniFonksiyon::FormulaOfArray(cell.Stored),
                                          m_options.DecimalSeparator));
            xml += "\"";
            // The array formula is written as a matrix of one cell, its own.
            if (uniFonksiyon::IsArrayFormula(cell.Stored)) {
                xml +=
                    " table:number-matrix-columns-spanned=\"1\" "
                    "table:number-matrix-rows-spanned=\"1\"";
            }
            kind = cell.CachedKind;
            value = cell.Cached;
        } else if (!cell.Kept.empty()) {
            // A formula kept from a file in this same dialect goes back as it was. One of another
            // dialect isn't written: the cell keeps its value, and its address goes into the
            // result so that the caller can tell the user.
            if (cell.KeptDialect == TDialect::OpenDocument) {
                xml += " table:formula=\"";
                AppendXml(xml, cell.Kept);
                xml += "\"";
            } else {
                m_result.FormulasLeftOut.push_back(m_leftOutPrefix + CellAddress(column, row));
            }
        }
        std::string number;
        // A value that can't be put as a file's number goes out as text with its characters
        // unchanged, so nothing of it is lost.
        if (kind == TValueKind::Number &&
            !AppendFileNumber(number, value, m_options.DecimalSeparator)) {
            kind = TValueKind::Text;
        }
        // The opening tag is still unfinished here, and each case ends it. Kinds with a value
        // close it with ">" and go on to the content; any other kind closes the whole cell at once
        // and returns.
        switch (kind) {
            case TValueKind::Number:
                AppendNumber(xml, cell.Format, number);
                break;
            case TValueKind::Boolean:
                xml += " office:value-type=\"boolean\" office:boolean-value=\"";
                xml += value == "TRUE" ? "true" : "false";
                xml += "\" calcext:value-type=\"boolean\">";
                break;
            case TValueKind::Error:
                // OpenDocument has no error values: a text marked as one.
                xml +=
                    " office:value-type=\"string\" office:string-value=\"\" "
                    "calcext:value-type=\"error\">";
                // The error's own text still goes out, as the cell's paragraph further down.
                break;
            case TValueKind::Text:
                xml += " office:value-type=\"string\" calcext:value-type=\"string\">";
                break;
            default:
                xml += "/>";
                return;
        }
        // A number's value is its attribute; the peers show it by its style,
        // so a paragraph of its text would only double the file.
        if (kind == TValueKind::Number) {
            // Turns the ">" that AppendNumber ended with into "/>". This holds because every way
            // out of AppendNumber ends its text with ">".
            xml.back() = '/';
            xml += '>';
            return;
        }
        AppendParagraphs(xml, value);
        xml += "</";
        // The same name as at the start, so a covered cell is closed as a covered cell.
        xml += element;
        xml += '>';
    }

    static void AppendNumber(std::string& xml, const TNumberFormat* format,
                             const std::string& number) {
        const TFormatKind kind = format != nullptr ? format->Kind : TFormatKind::General;
        // A date or time goes out as one only where its text reads back to
        // the same day number (whole seconds, as most are); another, such as
        // 0.520833333333333 for 12:30, stays a number the style shows as a
        // time, since a peer would cut its text's fraction of a second.
        // Day numbers from 1899-12-31 to 9999-12-31; durations of fewer than a
        // million days.
        if (kind == TFormatKind::Date || kind == TFormatKind::DateTime) {
            // The range is tested before the conversion, and the text is read back before it is
            // used. When either test fails the branch is left without writing, and the number goes
            // out as a float at the end.
            const std::optional<double> days = ParseNumber(number);
            const std::string date =
                days && *days >= 1 && *days < 2958466 ? IsoFromDayNumber(*days) : std::string();
            if (!date.empty() && DayNumberFromIso(date) == days) {
                xml += " office:value-type=\"date\" office:date-value=\"" + date +
                       "\" calcext:value-type=\"date\">";
                return;
            }
        } else if (kind == TFormatKind::Time) {
            // The size is tested without its sign, so negative durations may pass. A text with a
            // point has a fraction of a second and is refused even when it reads back to the same
            // value.
            const std::optional<double> days = ParseNumber(number);
            const std::string time =
                days && std::fabs(*days) < 1e6 ? DurationFromDays(*days) : std::string();
            if (!time.empty() && DaysFromDuration(time) == days &&
                time.find('.') == std::string::npos) {
                xml += " office:value-type=\"time\" office:time-value=\"" + time +
                       "\" calcext:value-type=\"time\">";
                return;
            }
        } else if (kind == TFormatKind::Percent) {
            xml += " office:value-type=\"percentage\" office:value=\"" + number +
                   "\" calcext:value-type=\"percentage\">";
            return;
        } else if (kind == TFormatKind::Currency && !CurrencyCode(format->Currency).empty()) {
            xml += " office:value-type=\"currency\" office:currency=\"" +
                   std::string(CurrencyCode(format->Currency)) + "\" office:value=\"" + number +
                   "\" calcext:value-type=\"currency\">";
            return;
        }
        // Reached by plain numbers and by the dates, times and currencies that couldn't go out as
        // such. The number is the same in each case, and the cell's style decides how it looks.
        xml += " office:value-type=\"float\" office:value=\"";
        xml += number;
        xml += "\">";
    }

    const TWriteOptions& m_options;
    TAutomaticStyles& m_styles;
    TWriteResult& m_result;
    std::vector<std::pair<std::string, std::string>>& m_objects;
    std::string m_leftOutPrefix;
};

// settings.xml: the sheet shown at open, by its name, and each laid out
// sheet's frozen lines and grid lines.
std::string SettingsXml(const std::string& active, const std::vector<TNamedSheet>& sheets) {
    // The settings nest as a set, a list of views with a single entry, and in that entry the
    // active sheet and the map of tables. The tags opened here are closed by the text at the end.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-settings"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""
        " office:version=\"1.3\"><office:settings>"
        "<config:config-item-set config:name=\"ooo:view-settings\">"
        "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>"
        "<config:config-item config:name=\"ActiveTable\" config:type=\"string\">";
    AppendXml(xml, active);
    xml += "</config:config-item>";
    std::string tables;
    for (const TNamedSheet& sheet : sheets) {
        // A sheet without a layout gets no entry, and a reader then uses its own defaults for it.
        if (const TSheetLayout* layout = sheet.Source->Layout(); layout != nullptr) {
            tables += "<config:config-item-map-entry config:name=\"";
            AppendXml(tables, sheet.Name);
            tables += "\">" + OdsViewItems(*layout) + "</config:config-item-map-entry>";
        }
    }
    // With no entries the whole map is left out rather than written empty.
    if (!tables.empty()) {
        xml += "<config:config-item-map-named config:name=\"Tables\">" + tables +
               "</config:config-item-map-named>";
    }
    xml +=
        "</config:config-item-map-entry>"
        "</config:config-item-map-indexed></config:config-item-set>"
        "</office:settings></office:document-settings>";
    return xml;
}

}  // namespace

// A workbook of one visible sheet. The sheet is borrowed by address for the length of the call and
// not copied.
TWriteResult WriteOds(const TSheetSource& sheet, const TWriteOptions& options) {
    return WriteOdsWorkbook({TNamedSheet{options.SheetName, &sheet, false}}, options);
}

TWriteResult WriteOdsWorkbook(const std::vector<TNamedSheet>& sheets,
                              const TWriteOptions& options) {
    // The tables are written first, because writing them fills the styles, the chart objects and
    // the list of formulas left out; the head, the manifest and the zip are put together from
    // those afterwards.
    TWriteResult result;
    TAutomaticStyles styles;
    std::vector<std::string> tables;
    std::vector<std::pair<std::string, std::string>> objects;
    // Every name is placed relative to the first sheet's A1, as Calc places them.
    std::string base =
        sheets.empty() ? std::string("Sheet1") : uniFonksiyon::SheetPart(sheets[0].Name);
    // Only a name made by SheetPart ends with the mark; the "Sheet1" used when there are no sheets
    // has none to take off.
    if (!sheets.empty()) {
        base.pop_back();  // the "!"
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // A formula left out of the first sheet is reported by its bare address, such as B3; on
        // later sheets the sheet part goes before it.
        const std::string prefix = i == 0 ? std::string() : uniFonksiyon::SheetPart(sheets[i].Name);
        tables.push_back(TTableWriter(options, styles, result, prefix, objects).Write(sheets[i]));
        // A sheet's own names close its table.
        const std::string own =
            NamedExpressionsXml(options.Names, static_cast<int>(i), base, options.DecimalSeparator);
        // Relies on Write ending with exactly this closing tag; the names then stand as the
        // table's last child.
        tables.back().insert(tables.back().size() - std::string_view("</table:table>").size(), own);
    }
    std::string objectEntries;
    // Each chart is listed twice, as a folder with the chart's media type and as the content.xml
    // in it. This must precede the loop at the end that moves the objects' bytes away.
    for (const auto& [object, bytes] : objects) {
        objectEntries += "<manifest:file-entry manifest:full-path=\"" + object +
                         "/\" manifest:media-type=\"application/vnd.oasis.opendocument.chart\"/>"
                         "<manifest:file-entry manifest:full-path=\"" +
                         object + "/content.xml\" manifest:media-type=\"text/xml\"/>";
    }
    // The index -1 asks for the names that belong to no single sheet. They form a piece of their
    // own behind the last table, and none is added when there are no such names.
    if (std::string names = NamedExpressionsXml(options.Names, -1, base, options.DecimalSeparator);
        !names.empty()) {
        tables.push_back(std::move(names));
    }
    // The styles stand before the table they were gathered from: content.xml
    // goes to the zip as three pieces, so the large table is not copied.
    std::string head(kOdsContentStart);
    // The starting text leaves its root tag open; these attributes declare the prefixes used in
    // the styles and cells, and the ">" after the version ends the tag.
    head +=
        " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
        " xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\""
        " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " office:version=\"1.3\">";
    // Read only now that every table is done: earlier, the styles and fonts of later sheets would
    // be missing, and their cells would name styles that don't exist.
    head += styles.FontFaces();
    head += "<office:automatic-styles>";
    head += styles.Xml();
    head += "</office:automatic-styles><office:body><office:spreadsheet>";
    std::vector<std::string> content;
    content.push_back(std::move(head));
    // Each table is moved, not copied, and the vector of tables isn't used again.
    for (std::string& table : tables) {
        content.push_back(std::move(table));
    }
    std::string ranges;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const TSheetLayout* layout = sheets[i].Source->Layout();
        // Sheets without a filter add nothing. The sheet's index goes along with its name to
        // OdsDatabaseRange.
        if (layout != nullptr && layout->Filter) {
            ranges += OdsDatabaseRange(sheets[i].Name, i, *layout->Filter);
        }
    }
    if (!ranges.empty()) {
        // The ranges have their place behind the tables and the workbook's names, and the element
        // is left out when it would be empty.
        content.push_back("<table:database-ranges>" + ranges + "</table:database-ranges>");
    }
    content.emplace_back("</office:spreadsheet></office:body></office:document-content>");

    TZipWriter zip;
    zip.Add("mimetype", std::string(kMimeType), true);
    zip.Add(
        "META-INF/manifest.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
        " manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\""
        " manifest:media-type=\"" +
            std::string(kMimeType) +
            "\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" "
            "manifest:media-type=\"text/xml\"/>"
            "<manifest:file-entry manifest:full-path=\"settings.xml\" "
            "manifest:media-type=\"text/xml\"/>" +
            objectEntries + "</manifest:manifest>");
    zip.Add("content.xml", std::move(content));
    // A negative index is raised to 0 before the cast, as it would otherwise turn into a huge
    // number; one past the end becomes the last sheet, so 7 among three sheets gives 2. With no
    // sheets it is 0 and isn't used to index.
    const std::size_t active =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(options.ActiveSheet, 0)),
                              sheets.empty() ? 0 : sheets.size() - 1);
    zip.Add("settings.xml",
            SettingsXml(sheets.empty() ? std::string() : sheets[active].Name, sheets));
    for (auto& [object, bytes] : objects) {
        // The path has to match the one listed in the manifest and the object name given to the
        // chart's frame.
        zip.Add(object + "/content.xml", std::move(bytes));
    }
    // Finishing comes after the last Add; the formulas left out are already in the result by now.
    result.Bytes = zip.Finish();
    return result;
}

}  // namespace office
