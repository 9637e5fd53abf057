// The workbook written holds the smallest set of parts readers expect:
//   [Content_Types].xml, _rels/.rels, xl/workbook.xml and its relationships,
//   xl/styles.xml (a number format per distinct format, one cellXfs entry
//   each), xl/sharedStrings.xml (each distinct text once) and
//   xl/worksheets/sheetN.xml for the N-th sheet (cols, then sheetData row by
//   row).
// Dates stay day numbers of the 1900 date system, which gridcalc's day
// numbers already are.
#include "XlsxWriter.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "FormulaTranslation.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "XmlWriting.h"
#include "Zip.h"
#include "engine/uniFonksiyon.h"

namespace office {
namespace {

// A column's width in points as .xlsx counts it: characters of the default
// font, 5.25 points each (the readers' measure).
constexpr double kPointsPerCharacter = 5.25;
// The first id of a format of the file's own; lower ids are built in.
constexpr int kFirstOwnFormat = 164;

constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Each distinct format once, in order of first use; style 0 is General.
class TStyleTable {
public:
    int StyleOf(const TNumberFormat* format) {
        if (format == nullptr || format->Kind == TFormatKind::General) {
            return 0;
        }
        const std::string code = FormatCodeOf(*format);
        const auto [found, added] =
            m_byCode.try_emplace(code, static_cast<int>(m_codes.size()) + 1);
        if (added) {
            m_codes.push_back(code);
        }
        return found->second;
    }

    std::string Xml() const {
        std::string xml(kXmlHead);
        xml += "<styleSheet xmlns=\"";
        xml += kMain;
        xml += "\">";
        if (!m_codes.empty()) {
            xml += "<numFmts count=\"" + std::to_string(m_codes.size()) + "\">";
            for (std::size_t i = 0; i < m_codes.size(); ++i) {
                xml += "<numFmt numFmtId=\"" + std::to_string(kFirstOwnFormat + i) +
                       "\" formatCode=\"";
                AppendXml(xml, m_codes[i]);
                xml += "\"/>";
            }
            xml += "</numFmts>";
        }
        xml +=
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
            "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders "
            "count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
            "borderId=\"0\"/>"
            "</cellStyleXfs>";
        xml += "<cellXfs count=\"" + std::to_string(m_codes.size() + 1) + "\">";
        xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
        for (std::size_t i = 0; i < m_codes.size(); ++i) {
            xml +=
                "<xf numFmtId=\"" + std::to_string(kFirstOwnFormat + i) +
                "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
        }
        xml +=
            "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
            "builtinId=\"0\"/>"
            "</cellStyles></styleSheet>";
        return xml;
    }

private:
    std::map<std::string, int, std::less<>> m_byCode;
    std::vector<std::string> m_codes;
};

class TStringTable {
public:
    std::size_t IndexOf(std::string_view text) {
        const auto [found, added] = m_index.try_emplace(std::string(text), m_index.size());
        if (added) {
            m_xml += "<si><t xml:space=\"preserve\">";
            AppendXml(m_xml, text);
            m_xml += "</t></si>";
        }
        ++m_uses;
        return found->second;
    }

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
    std::string m_xml;
    std::size_t m_uses = 0;
};

class TWorksheetWriter {
public:
    // leftOutPrefix goes before a left out cell's address: the sheet part
    // of a sheet after the first.
    TWorksheetWriter(const TWriteOptions& options, TStyleTable& styles, TStringTable& strings,
                     TWriteResult& result, std::string leftOutPrefix)
        : m_options(options),
          m_styles(styles),
          m_strings(strings),
          m_result(result),
          m_leftOutPrefix(std::move(leftOutPrefix)) {}

    std::string Write(const TSheetSource& sheet) {
        std::string xml(kXmlHead);
        xml.reserve(static_cast<std::size_t>(sheet.Columns()) * sheet.Rows() * 24 + 1024);
        xml += "<worksheet xmlns=\"";
        xml += kMain;
        xml += "\" xmlns:r=\"";
        xml += kRelations;
        xml += "\">";
        // Where the cells lie, so that a reader can make room for them at once.
        if (sheet.Columns() > 0 && sheet.Rows() > 0) {
            xml += "<dimension ref=\"A1:";
            xml += ColumnName(sheet.Columns() - 1);
            xml += std::to_string(sheet.Rows());
            xml += "\"/>";
        }
        WriteWidths(sheet, xml);
        xml += "<sheetData>";
        std::vector<std::string> names;
        for (int column = 0; column < sheet.Columns(); ++column) {
            names.push_back(ColumnName(column));
        }
        TCell cell;
        std::string address;
        for (int r = 0; r < sheet.Rows(); ++r) {
            bool started = false;
            const std::string number = std::to_string(r + 1);
            for (int c = 0; c < sheet.Columns(); ++c) {
                cell = {};
                if (!sheet.CellAt(c, r, cell)) {
                    continue;
                }
                if (!started) {
                    xml += "<row r=\"";
                    xml += number;
                    xml += "\">";
                    started = true;
                }
                address = names[static_cast<std::size_t>(c)];
                address += number;
                WriteCell(cell, address, xml);
            }
            if (started) {
                xml += "</row>";
            }
        }
        xml += "</sheetData></worksheet>";
        return xml;
    }

private:
    static void WriteWidths(const TSheetSource& sheet, std::string& xml) {
        std::string cols;
        for (int column = 0; column < sheet.WidthColumns(); ++column) {
            const double points = sheet.ColumnWidth(column);
            if (points > 0) {
                const std::string index = std::to_string(column + 1);
                cols += "<col min=\"" + index + "\" max=\"" + index + "\" width=\"" +
                        ShortestNumber(points / kPointsPerCharacter) + "\" customWidth=\"1\"/>";
            }
        }
        if (!cols.empty()) {
            xml += "<cols>" + cols + "</cols>";
        }
    }

    // c = [f] [v]   (r, s, t as attributes)
    void WriteCell(const TCell& cell, const std::string& address, std::string& xml) {
        const int style = m_styles.StyleOf(cell.Format);
        std::string formula;
        bool hasFormula = false;
        TValueKind valueKind = cell.Kind;
        std::string_view value = cell.Stored;
        if (cell.Kind == TValueKind::Formula) {
            formula = ToOfficeOpenXml(cell.Stored, m_options.DecimalSeparator);
            hasFormula = true;
            valueKind = cell.CachedKind;
            value = cell.Cached;
        } else if (!cell.Kept.empty()) {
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
        std::string v;
        switch (valueKind) {
            case TValueKind::Number:
                if (!AppendFileNumber(v, value, m_options.DecimalSeparator)) {
                    valueKind = TValueKind::Text;
                }
                break;
            case TValueKind::Boolean:
                xml += " t=\"b\"";
                v = value == "TRUE" ? "1" : "0";
                break;
            case TValueKind::Error:
                xml += " t=\"e\"";
                AppendXml(v, value);
                break;
            default:
                break;
        }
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
        if (hasFormula) {
            xml += "<f>";
            AppendXml(xml, formula);
            xml += "</f>";
        }
        if (!v.empty() || valueKind == TValueKind::Text) {
            xml += "<v>";
            xml += v;
            xml += "</v>";
        }
        xml += "</c>";
    }

    const TWriteOptions& m_options;
    TStyleTable& m_styles;
    TStringTable& m_strings;
    TWriteResult& m_result;
    std::string m_leftOutPrefix;
};

// workbook = workbookPr bookViews sheets; the n-th sheet's part is
// worksheets/sheetN.xml, related as rIdN.
std::string WorkbookXml(const std::vector<TNamedSheet>& sheets, int active) {
    std::string xml(kXmlHead);
    xml += "<workbook xmlns=\"";
    xml += kMain;
    xml += "\" xmlns:r=\"";
    xml += kRelations;
    xml += "\"><workbookPr date1904=\"false\"/><bookViews><workbookView activeTab=\"";
    xml += std::to_string(active);
    xml += "\"/></bookViews><sheets>";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        xml += "<sheet name=\"";
        AppendXml(xml, sheets[i].Name);
        xml += "\" sheetId=\"" + n + "\"";
        if (sheets[i].Hidden) {
            xml += " state=\"hidden\"";
        }
        xml += " r:id=\"rId" + n + "\"/>";
    }
    xml += "</sheets></workbook>";
    return xml;
}

}  // namespace

TWriteResult WriteXlsx(const TSheetSource& sheet, const TWriteOptions& options) {
    return WriteXlsxWorkbook({TNamedSheet{options.SheetName, &sheet, false}}, options);
}

TWriteResult WriteXlsxWorkbook(const std::vector<TNamedSheet>& sheets,
                               const TWriteOptions& options) {
    TWriteResult result;
    TStyleTable styles;
    TStringTable strings;
    std::vector<std::string> worksheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string prefix = i == 0 ? std::string() : uniFonksiyon::SheetPart(sheets[i].Name);
        worksheets.push_back(
            TWorksheetWriter(options, styles, strings, result, prefix).Write(*sheets[i].Source));
    }

    const std::string relationship =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string package = "http://schemas.openxmlformats.org/package/2006/";
    const std::string types = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string overrides;
    std::string relations;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        overrides += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" +
                     types + "worksheet+xml\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + relationship +
                     "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    // The styles and strings take the ids after the sheets'.
    const std::string stylesId = "rId" + std::to_string(sheets.size() + 1);
    const std::string stringsId = "rId" + std::to_string(sheets.size() + 2);
    TZipWriter zip;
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
    zip.Add("_rels/.rels", std::string(kXmlHead) + "<Relationships xmlns=\"" + package +
                               "relationships\"><Relationship Id=\"rId1\" Type=\"" + relationship +
                               "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml", WorkbookXml(sheets, options.ActiveSheet));
    zip.Add("xl/_rels/workbook.xml.rels",
            std::string(kXmlHead) + "<Relationships xmlns=\"" + package + "relationships\">" +
                relations + "<Relationship Id=\"" + stylesId + "\" Type=\"" + relationship +
                "styles\" Target=\"styles.xml\"/>"
                "<Relationship Id=\"" +
                stringsId + "\" Type=\"" + relationship +
                "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    zip.Add("xl/styles.xml", styles.Xml());
    zip.Add("xl/sharedStrings.xml", strings.Xml());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", std::move(worksheets[i]));
    }
    result.Bytes = zip.Finish();
    return result;
}

}  // namespace office
