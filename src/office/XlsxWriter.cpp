// The workbook written holds the smallest set of parts readers expect:
//   [Content_Types].xml, _rels/.rels, xl/workbook.xml and its relationships,
//   xl/styles.xml (XlsxStyles.h: a cellXfs entry per distinct number format
//   and style), xl/sharedStrings.xml (each distinct text once) and
//   xl/worksheets/sheetN.xml for the N-th sheet (sheetViews, cols, then
//   sheetData row by row, then mergeCells).
// Dates stay day numbers of the 1900 date system, which gridcalc's day
// numbers already are.
#include "XlsxWriter.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "FileAutoFilter.h"
#include "FormulaTranslation.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "XlsxCharts.h"
#include "XlsxStyles.h"
#include "XmlWriting.h"
#include "Zip.h"
#include "engine/uniFonksiyon.h"

namespace office {
namespace {

// A column's width in points as .xlsx counts it: characters of the default
// font, 5.25 points each (the readers' measure).
constexpr double kPointsPerCharacter = 5.25;

// An XML declaration counts only at the very start of a part, so the builders here begin their
// string with it and append the rest.
constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the prefix r in the worksheets and the workbook; without that binding the r:id
// attributes on sheet and drawing would not parse.
constexpr std::string_view kRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Numbers the distinct texts in order of first use. One table serves the whole workbook, so the
// same text in two sheets shares an entry, and the number a cell holds is the position of its si
// element in the part.
class TStringTable {
public:
    // The size is taken before the insertion, so a new text gets the count of those before it. The
    // texts a, b, a give 0, 1, 0, with three uses and two entries.
    std::size_t IndexOf(std::string_view text) {
        const auto [found, added] = m_index.try_emplace(std::string(text), m_index.size());
        if (added) {
            // Without xml:space a reader may drop the spaces at the ends of the text.
            m_xml += "<si><t xml:space=\"preserve\">";
            AppendXml(m_xml, text);
            m_xml += "</t></si>";
        }
        ++m_uses;
        return found->second;
    }

    // To be called once the last worksheet is written: a text indexed later would leave a cell
    // pointing past the end of the list. The count attribute is the number of cells that refer to
    // the table, uniqueCount the number of its entries.
    std::string Xml() const {
        std::string xml(kXmlHead);
        xml += "<sst xmlns=\"";
        xml += kMain;
        xml += "\" count=\"" + std::to_string(m_uses) + "\" uniqueCount=\"" +
               std::to_string(m_index.size()) + "\">";
        xml += m_xml;
        xml += "</sst>";
        return xml;
    }

private:
    std::unordered_map<std::string, std::size_t> m_index;
    // The si elements, appended as their indexes are given out. The map has no order of its own,
    // so the list could not simply be rebuilt by walking it.
    std::string m_xml;
    std::size_t m_uses = 0;
};

// Turns one sheet into its worksheet part. It owns only its prefix; the styles, the strings and
// the result are references shared by the sheets of the workbook, which add to them in turn, so
// they must outlive the writer.
class TWorksheetWriter {
public:
    // leftOutPrefix goes before a left out cell's address: the sheet part
    // of a sheet after the first.
    TWorksheetWriter(const TWriteOptions& options, TXlsxStyleTable& styles, TStringTable& strings,
                     TWriteResult& result, std::string leftOutPrefix)
        : m_options(options),
          m_styles(styles),
          m_strings(strings),
          m_result(result),
          m_leftOutPrefix(std::move(leftOutPrefix)) {}

    // selected: the sheet is the one shown, whose tab is selected.
    std::string Write(const TSheetSource& sheet, bool selected) {
        std::string xml(kXmlHead);
        // A guess of 24 bytes a cell, to spare regrowing the string: 10 columns by 100 rows
        // reserve 25,024 bytes. The cast comes first so that the product is not worked out in int.
        xml.reserve(static_cast<std::size_t>(sheet.Columns()) * sheet.Rows() * 24 + 1024);
        xml += "<worksheet xmlns=\"";
        xml += kMain;
        xml += "\" xmlns:r=\"";
        xml += kRelations;
        xml += "\">";
        // Where the cells lie, so that a reader can make room for them at once.
        if (sheet.Columns() > 0 && sheet.Rows() > 0) {
            // ColumnName counts from 0 and rows in the file from 1, so 3 columns and 10 rows give
            // A1:C10. A sheet without cells has no last cell to name, hence the test above.
            xml += "<dimension ref=\"A1:";
            xml += ColumnName(sheet.Columns() - 1);
            xml += std::to_string(sheet.Rows());
            xml += "\"/>";
        }
        const TSheetLayout* layout = sheet.Layout();
        // The sheet shown says so though it has no layout of its own.
        if (layout != nullptr || selected) {
            WriteView(layout != nullptr ? *layout : TSheetLayout{}, selected, xml);
        }
        // The schema fixes the order of a worksheet's children: dimension, sheetViews, cols,
        // sheetData, autoFilter, mergeCells, drawing. The steps of this method follow it, and a
        // new element has to go in at its own place.
        WriteWidths(sheet, xml);
        xml += "<sheetData>";
        // The column letters are the same in each row, so they are worked out once and joined to
        // the row number for each cell written.
        std::vector<std::string> names;
        for (int column = 0; column < sheet.Columns(); ++column) {
            names.push_back(ColumnName(column));
        }
        TCell cell;
        std::string address;
        for (int r = 0; r < sheet.Rows(); ++r) {
            const std::string number = std::to_string(r + 1);
            // The layout's rows count from 1, r from 0.
            const std::string rowLayout = layout != nullptr ? RowLayout(*layout, r + 1) : "";
            bool started = false;
            // Opens the row element on first need, and does nothing on later calls for the same
            // row. A row with no cell, no style and no layout therefore leaves nothing in the
            // file.
            const auto start = [&] {
                if (!started) {
                    xml += "<row r=\"";
                    xml += number;
                    xml += '"';
                    xml += rowLayout;
                    xml += '>';
                    started = true;
                }
            };
            // A row that is hidden or has its own height must be written even when it has no
            // cells, or that setting would be lost.
            if (!rowLayout.empty()) {
                start();
            }
            for (int c = 0; c < sheet.Columns(); ++c) {
                // Cleared each time, so that no field of the cell before can carry over into this
                // one.
                cell = {};
                const TCellStyle* style = sheet.StyleAt(c, r);
                const bool filled = sheet.CellAt(c, r, cell);
                // Gaps are allowed because each cell written carries its own address.
                if (!filled && style == nullptr) {
                    continue;
                }
                start();
                address = names[static_cast<std::size_t>(c)];
                address += number;
                if (filled) {
                    WriteCell(cell, style, address, xml);
                } else {
                    // An empty cell in a style (a band's fill) keeps it.
                    xml += "<c r=\"" + address + "\" s=\"" +
                           std::to_string(m_styles.StyleOf(nullptr, style)) + "\"/>";
                }
            }
            if (started) {
                xml += "</row>";
            }
        }
        xml += "</sheetData>";
        if (layout != nullptr && layout->Filter) {
            AppendXlsxAutoFilter(xml, *layout->Filter);
        }
        if (layout != nullptr && !layout->Merged.empty()) {
            xml += "<mergeCells count=\"" + std::to_string(layout->Merged.size()) + "\">";
            for (const uniFonksiyon::CellBlock& block : layout->Merged) {
                // A block's edges count from 1 and include both ends: Left 2, Top 3, Right 4,
                // Bottom 5 give B3:D5.
                xml += "<mergeCell ref=\"" + ColumnName(block.Left - 1) +
                       std::to_string(block.Top) + ":" + ColumnName(block.Right - 1) +
                       std::to_string(block.Bottom) + "\"/>";
            }
            xml += "</mergeCells>";
        }
        // The sheet's one relationship: its drawing, which holds its charts.
        if (sheet.Charts() != nullptr && !sheet.Charts()->empty()) {
            // The id must match the one in the sheet's .rels part. WriteXlsxWorkbook makes that
            // part under the same test of Charts(), so the two conditions have to change together.
            xml += "<drawing r:id=\"rId1\"/>";
        }
        xml += "</worksheet>";
        return xml;
    }

private:
    // The row's height set by hand and its hiding, as the row's attributes.
    static std::string RowLayout(const TSheetLayout& layout, int row) {
        // Each attribute starts with a space, as the text goes straight after the r attribute. An
        // empty result tells Write that the row has no layout. Here customHeight marks the height
        // as set by hand, so that a reader keeps it instead of fitting the row to its text.
        std::string attributes;
        if (const auto height = layout.RowHeights.find(row); height != layout.RowHeights.end()) {
            attributes += " ht=\"" + ShortestNumber(height->second) + "\" customHeight=\"1\"";
        }
        if (layout.HiddenRows.count(row) != 0) {
            attributes += " hidden=\"1\"";
        }
        return attributes;
    }

    // sheetViews = sheetView [pane]: the grid lines and the frozen lines.
    static void WriteView(const TSheetLayout& layout, bool selected, std::string& xml) {
        // workbookViewId 0 is the one workbookView that WorkbookXml writes.
        xml += selected ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\""
                        : "<sheetViews><sheetView workbookViewId=\"0\"";
        if (!layout.GridLines) {
            xml += " showGridLines=\"0\"";
        }
        // With nothing frozen there is no pane, and the sheetView closes itself.
        if (layout.FrozenColumns == 0 && layout.FrozenRows == 0) {
            xml += "/></sheetViews>";
            return;
        }
        xml += "><pane";
        if (layout.FrozenColumns > 0) {
            xml += " xSplit=\"" + std::to_string(layout.FrozenColumns) + "\"";
        }
        if (layout.FrozenRows > 0) {
            xml += " ySplit=\"" + std::to_string(layout.FrozenRows) + "\"";
        }
        // The active pane is the one that scrolls, and topLeftCell is its first cell, just past
        // the frozen lines. One frozen column and two frozen rows give bottomRight and B3; one
        // frozen row alone gives bottomLeft and A2.
        const char* pane = layout.FrozenColumns == 0 ? "bottomLeft"
                           : layout.FrozenRows == 0  ? "topRight"
                                                     : "bottomRight";
        xml += " topLeftCell=\"" + ColumnName(layout.FrozenColumns) +
               std::to_string(layout.FrozenRows + 1) + "\" activePane=\"" + pane +
               "\" state=\"frozen\"/></sheetView></sheetViews>";
    }

    static void WriteWidths(const TSheetSource& sheet, std::string& xml) {
        // Gathered apart from xml because the schema does not allow a cols element without a col
        // in it.
        std::string cols;
        const TSheetLayout* layout = sheet.Layout();
        for (int column = 0; column < sheet.WidthColumns(); ++column) {
            const double points = sheet.ColumnWidth(column);
            const bool hidden = layout != nullptr && layout->HiddenColumns.count(column + 1) != 0;
            // A width of 0 means the column has none of its own. It still needs an entry when
            // hidden, then without a width.
            if (points > 0 || hidden) {
                const std::string index = std::to_string(column + 1);
                cols += "<col min=\"" + index + "\" max=\"" + index + "\"";
                if (points > 0) {
                    // From points to characters: 52.5 points are written as 10.
                    cols += " width=\"" + ShortestNumber(points / kPointsPerCharacter) +
                            "\" customWidth=\"1\"";
                }
                cols += hidden ? " hidden=\"1\"/>" : "/>";
            }
        }
        if (!cols.empty()) {
            xml += "<cols>" + cols + "</cols>";
        }
    }

    // c = [f] [v]   (r, s, t as attributes)
    void WriteCell(const TCell& cell, const TCellStyle* look, const std::string& address,
                   std::string& xml) {
        // Asked for before anything is written, since the s attribute belongs in the opening tag.
        // Entry 0 is what a cell without s gets, so it is left out below.
        const int style = m_styles.StyleOf(cell.Format, look);
        std::string formula;
        bool hasFormula = false;
        bool arrayFormula = false;
        TValueKind valueKind = cell.Kind;
        std::string_view value = cell.Stored;
        // Sorts the cell into a formula and a value. For a formula cell the value is the cached
        // result with its own kind; for others it is what the cell stores.
        if (cell.Kind == TValueKind::Formula) {
            arrayFormula = uniFonksiyon::IsArrayFormula(cell.Stored);
            formula = ToOfficeOpenXml(uniFonksiyon::FormulaOfArray(cell.Stored),
                                      m_options.DecimalSeparator);
            hasFormula = true;
            valueKind = cell.CachedKind;
            value = cell.Cached;
        } else if (!cell.Kept.empty()) {
            // A kept formula already in this file's dialect goes out as it stands, untranslated,
            // beside the cell's value. One in another dialect is dropped: the cell keeps its
            // value, and its address is reported to the caller.
            if (cell.KeptDialect == TDialect::OfficeOpenXml) {
                formula = cell.Kept;
                hasFormula = true;
            } else {
                m_result.FormulasLeftOut.push_back(m_leftOutPrefix + address);
            }
        }
        xml += "<c r=\"";
        xml += address;
        xml += '"';
        if (style != 0) {
            xml += " s=\"";
            xml += std::to_string(style);
            xml += '"';
        }
        // The value is built apart from xml because its kind decides the t attribute, which must
        // be written before the tag is closed.
        std::string v;
        switch (valueKind) {
            case TValueKind::Number:
                // A number that cannot be written as one becomes text. That is why text is handled
                // after the switch and not as a case in it.
                if (!AppendFileNumber(v, value, m_options.DecimalSeparator)) {
                    valueKind = TValueKind::Text;
                }
                break;
            case TValueKind::Boolean:
                xml += " t=\"b\"";
                // Exactly TRUE gives 1; any other text gives 0.
                v = value == "TRUE" ? "1" : "0";
                break;
            case TValueKind::Error:
                xml += " t=\"e\"";
                AppendXml(v, value);
                break;
            default:
                break;
        }
        // A formula's text result stands in the cell itself as str, while a plain text is an index
        // into the shared strings, marked s.
        if (valueKind == TValueKind::Text) {
            if (hasFormula) {
                xml += " t=\"str\"";
                AppendXml(v, value);
            } else {
                xml += " t=\"s\"";
                v = std::to_string(m_strings.IndexOf(value));
            }
        }
        xml += '>';
        // The ref of an array formula is the block it fills; here that is the cell's own address,
        // so a formula in B2 gets ref B2.
        if (arrayFormula) {
            xml += "<f t=\"array\" ref=\"";
            xml += address;
            xml += "\">";
            AppendXml(xml, formula);
            xml += "</f>";
        } else if (hasFormula) {
            xml += "<f>";
            AppendXml(xml, formula);
            xml += "</f>";
        }
        // An empty text result of a formula still gets its empty v, which tells it apart from a
        // formula with no cached value.
        if (!v.empty() || valueKind == TValueKind::Text) {
            xml += "<v>";
            xml += v;
            xml += "</v>";
        }
        xml += "</c>";
    }

    const TWriteOptions& m_options;
    TXlsxStyleTable& m_styles;
    TStringTable& m_strings;
    TWriteResult& m_result;
    std::string m_leftOutPrefix;
};

// workbook = workbookPr bookViews sheets; the n-th sheet's part is
// worksheets/sheetN.xml, related as rIdN.
std::string WorkbookXml(const std::vector<TNamedSheet>& sheets, const TWriteOptions& options) {
    // Counted from 0, as activeTab is. WriteXlsxWorkbook compares the same number with each
    // sheet's index to set tabSelected, so the two agree.
    const int active = options.ActiveSheet;
    std::string xml(kXmlHead);
    xml += "<workbook xmlns=\"";
    xml += kMain;
    xml += "\" xmlns:r=\"";
    xml += kRelations;
    xml += "\"><workbookPr date1904=\"false\"/><bookViews><workbookView activeTab=\"";
    xml += std::to_string(active);
    xml += "\"/></bookViews><sheets>";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The position from 1 serves as sheetId and as the relationship id, which must match the
        // rIdN that WriteXlsxWorkbook gives to sheetN.xml.
        const std::string n = std::to_string(i + 1);
        xml += "<sheet name=\"";
        AppendXml(xml, sheets[i].Name);
        xml += "\" sheetId=\"" + n + "\"";
        if (sheets[i].Hidden) {
            xml += " state=\"hidden\"";
        }
        xml += " r:id=\"rId" + n + "\"/>";
    }
    xml += "</sheets>";
    // A peer keeps a sheet's filter only with the hidden name of its block.
    std::string names = DefinedNamesXml(options.Names, options.DecimalSeparator);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const TSheetLayout* layout = sheets[i].Source->Layout();
        // The same test as in the worksheet, so a sheet with an autoFilter element also gets its
        // name here. The index passed on counts from 0.
        if (layout != nullptr && layout->Filter) {
            names += XlsxFilterName(sheets[i].Name, i, *layout->Filter);
        }
    }
    // Names from the options and from the filters share one element, which is left out when there
    // are none.
    if (!names.empty()) {
        xml += "<definedNames>" + names + "</definedNames>";
    }
    xml += "</workbook>";
    return xml;
}

}  // namespace

// A workbook of one sheet under options.SheetName. The sheet is passed by address, so it has to
// live only until the call returns.
TWriteResult WriteXlsx(const TSheetSource& sheet, const TWriteOptions& options) {
    return WriteXlsxWorkbook({TNamedSheet{options.SheetName, &sheet, false}}, options);
}

// The worksheets are made first, since writing them fills the styles, the strings and the list of
// left out formulas. Chart parts follow, then the relationships and content types that name them,
// and last the package itself.
TWriteResult WriteXlsxWorkbook(const std::vector<TNamedSheet>& sheets,
                               const TWriteOptions& options) {
    TWriteResult result;
    TXlsxStyleTable styles;
    TStringTable strings;
    std::vector<std::string> worksheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The first sheet's left out cells are reported by their bare address, later ones with the
        // sheet in front.
        const std::string prefix = i == 0 ? std::string() : uniFonksiyon::SheetPart(sheets[i].Name);
        worksheets.push_back(
            TWorksheetWriter(options, styles, strings, result, prefix)
                .Write(*sheets[i].Source, static_cast<int>(i) == options.ActiveSheet));
    }

    const std::string relationship =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string package = "http://schemas.openxmlformats.org/package/2006/";
    const std::string types = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string overrides;
    std::string relations;
    // Held back because the content types, which go into the package first, must already list the
    // drawings and charts.
    std::vector<std::pair<std::string, std::string>> chartParts;  // after the sheets
    // Each sheet's charts: its drawing drawingN.xml (N the sheet's), the
    // charts numbered through the workbook.
    int charts = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const TCharts* sheetCharts = sheets[i].Source->Charts();
        if (sheetCharts == nullptr || sheetCharts->empty()) {
            continue;
        }
        const std::string n = std::to_string(i + 1);
        // The number passed is that of the sheet's first chart, so the drawing's relationships can
        // name the files numbered below. With two charts on sheet 1 and one on sheet 3, the files
        // are chart1 to chart3, but drawing1 and drawing3.
        TXlsxChartParts parts = XlsxChartParts(*sheetCharts, sheets[i].Name, charts + 1);
        // A part's relationships are looked up in a _rels folder beside it, under its own name
        // with .rels added, and their targets are relative to the part's folder. Ids are local to
        // each such file, so rId1 can recur.
        chartParts.emplace_back("xl/worksheets/_rels/sheet" + n + ".xml.rels",
                                std::string(kXmlHead) + "<Relationships xmlns=\"" + package +
                                    "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                                    relationship + "drawing\" Target=\"../drawings/drawing" + n +
                                    ".xml\"/></Relationships>");
        chartParts.emplace_back("xl/drawings/drawing" + n + ".xml", std::move(parts.Drawing));
        chartParts.emplace_back("xl/drawings/_rels/drawing" + n + ".xml.rels",
                                std::move(parts.DrawingRelations));
        overrides +=
            "<Override PartName=\"/xl/drawings/drawing" + n +
            ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
        for (std::string& chart : parts.Charts) {
            // Raised before use, so numbering starts at 1 and runs on from sheet to sheet.
            const std::string m = std::to_string(++charts);
            chartParts.emplace_back("xl/charts/chart" + m + ".xml", std::move(chart));
            overrides += "<Override PartName=\"/xl/charts/chart" + m +
                         ".xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>";
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        overrides += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" +
                     types + "worksheet+xml\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + relationship +
                     "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    // The styles and strings take the ids after the sheets'.
    const std::string stylesId = "rId" + std::to_string(sheets.size() + 1);
    // With three sheets the styles are rId4 and the strings rId5.
    const std::string stringsId = "rId" + std::to_string(sheets.size() + 2);
    TZipWriter zip;
    // The .rels parts are covered by their Default. Other parts would count as plain
    // application/xml without an Override, so a new kind of part needs its own entry here.
    zip.Add("[Content_Types].xml",
            std::string(kXmlHead) + "<Types xmlns=\"" + package + "content-types\">" +
                "<Default Extension=\"rels\" ContentType=\"application/"
                "vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
                types + "sheet.main+xml\"/>" + overrides +
                "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + types +
                "styles+xml\"/>"
                "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" +
                types + "sharedStrings+xml\"/></Types>");
    // The package's entry point: a reader starts from this relationship to find the workbook.
    zip.Add("_rels/.rels", std::string(kXmlHead) + "<Relationships xmlns=\"" + package +
                               "relationships\"><Relationship Id=\"rId1\" Type=\"" + relationship +
                               "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml", WorkbookXml(sheets, options));
    zip.Add("xl/_rels/workbook.xml.rels",
            std::string(kXmlHead) + "<Relationships xmlns=\"" + package + "relationships\">" +
                relations + "<Relationship Id=\"" + stylesId + "\" Type=\"" + relationship +
                "styles\" Target=\"styles.xml\"/>"
                "<Relationship Id=\"" +
                stringsId + "\" Type=\"" + relationship +
                "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    // Both tables are complete by now, as the worksheets were written at the start; made earlier,
    // they would lack entries the cells refer to.
    zip.Add("xl/styles.xml", styles.Xml());
    zip.Add("xl/sharedStrings.xml", strings.Xml());
    // The texts are moved out, so worksheets must not be read after this loop. The part names must
    // match the targets and overrides made above.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", std::move(worksheets[i]));
    }
    for (auto& [name, bytes] : chartParts) {
        zip.Add(name, std::move(bytes));
    }
    result.Bytes = zip.Finish();
    return result;
}

}  // namespace office
