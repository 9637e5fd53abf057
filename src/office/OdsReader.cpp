// An .ods file is a zip whose content.xml holds the sheets and the automatic
// styles; styles.xml holds the named styles and their number formats
// ("data styles"). The reader reads styles.xml whole, then streams
// content.xml:
//   automatic-styles = *(style / data-style)
//   table  = *table-column *table-row        (both may repeat)
//   table-row  = *(table-cell / covered-table-cell)
//   table-cell = *text:p   (attributes: value-type, value, date-value,
//                time-value, boolean-value, string-value, formula, style-name,
//                number-columns-repeated)
// A row repeated n times is handed over n times, a cell repeated n times n
// times; repeats of empty rows and cells only move on, so the million empty
// rows a sheet may end with cost nothing.
#include "OdsReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "DateSerial.h"
#include "FileError.h"
#include "FormulaLanguage.h"
#include "FormulaTranslation.h"
#include "NumberText.h"
#include "Xml.h"
#include "Zip.h"

namespace office {
namespace {

int Count(const char* text) {
    if (text == nullptr) {
        return 1;
    }
    const long n = std::strtol(text, nullptr, 10);
    return n < 1 ? 1 : n > (1 << 24) ? (1 << 24) : static_cast<int>(n);
}

// "2.258cm", "0.889in", "64.01pt" -> points; nullopt for another unit.
std::optional<double> Points(std::string_view length) {
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pt", 1}, {"pc", 12}, {"px", 0.75}};
    for (const auto& [unit, points] : kUnits) {
        if (length.ends_with(unit)) {
            if (const std::optional<double> n = ParseNumber(length.substr(0, length.size() - 2))) {
                return *n * points;
            }
        }
    }
    return std::nullopt;
}

// The styles of both parts: data styles as formats, cell styles naming a
// data style, column styles giving a width.
class TStyles {
public:
    std::map<std::string, TNumberFormat, std::less<>> DataStyles;
    std::map<std::string, std::string, std::less<>> CellDataStyle;  // cell style -> data style
    std::map<std::string, double, std::less<>> ColumnWidths;        // column style -> points
    std::set<std::string, std::less<>> HiddenTables;                // table styles not displayed

    // The format of a cell style; nullptr for General or an unknown name.
    const TNumberFormat* FormatOf(std::string_view cellStyle) {
        const auto cached = m_resolved.find(cellStyle);
        if (cached != m_resolved.end()) {
            return cached->second;
        }
        const TNumberFormat* format = nullptr;
        const auto data = CellDataStyle.find(cellStyle);
        if (data != CellDataStyle.end()) {
            const auto found = DataStyles.find(data->second);
            if (found != DataStyles.end() && found->second.Kind != TFormatKind::General) {
                format = &found->second;
            }
        }
        m_resolved.emplace(std::string(cellStyle), format);
        return format;
    }

private:
    std::map<std::string, const TNumberFormat*, std::less<>> m_resolved;
};

// Reads style definitions wherever they stand; TContentReader passes it the
// elements of content.xml's automatic styles.
class TStyleReader {
public:
    explicit TStyleReader(TStyles& styles) : m_styles(styles) {}

    void Start(std::string_view name, const char** attributes) {
        if (name == "style:style") {
            const char* styleName = Attribute(attributes, "style:name");
            m_style = styleName != nullptr ? styleName : "";
            if (const char* data = Attribute(attributes, "style:data-style-name")) {
                m_styles.CellDataStyle[m_style] = data;
            }
        } else if (name == "style:table-properties") {
            if (const char* display = Attribute(attributes, "table:display");
                display != nullptr && std::string_view(display) == "false") {
                m_styles.HiddenTables.insert(m_style);
            }
        } else if (name == "style:table-column-properties") {
            if (const char* width = Attribute(attributes, "style:column-width")) {
                if (const std::optional<double> points = Points(width)) {
                    m_styles.ColumnWidths[m_style] = *points;
                }
            }
        } else if (StartDataStyle(name, attributes)) {
        } else if (m_inDataStyle) {
            DataStylePart(name, attributes);
        }
    }

    void End(std::string_view name) {
        if (m_inDataStyle && name == m_dataElement) {
            m_inDataStyle = false;
            m_styles.DataStyles[m_dataName] = m_format;
        } else if (name == "number:currency-symbol") {
            m_inSymbol = false;
        } else if (name == "number:text") {
            m_inText = false;
        }
    }

    void Text(std::string_view text) {
        if (m_inSymbol) {
            m_format.Currency.append(text);
        } else if (m_inText && m_inDataStyle && text.find('%') != std::string_view::npos) {
            m_format.Kind = TFormatKind::Percent;
        }
    }

private:
    bool StartDataStyle(std::string_view name, const char** attributes) {
        static constexpr std::pair<std::string_view, TFormatKind> kKinds[] = {
            {"number:number-style", TFormatKind::Number},
            {"number:percentage-style", TFormatKind::Percent},
            {"number:currency-style", TFormatKind::Currency},
            {"number:date-style", TFormatKind::Date},
            {"number:time-style", TFormatKind::Time},
            {"number:boolean-style", TFormatKind::Boolean},
            {"number:text-style", TFormatKind::Text}};
        for (const auto& [element, kind] : kKinds) {
            if (name == element) {
                const char* styleName = Attribute(attributes, "style:name");
                m_dataName = styleName != nullptr ? styleName : "";
                m_dataElement = element;
                m_inDataStyle = true;
                m_format = {};
                m_format.Kind = kind;
                m_digits = false;
                return true;
            }
        }
        return false;
    }

    void DataStylePart(std::string_view name, const char** attributes) {
        if (name == "number:number" || name == "number:scientific-number") {
            m_digits = true;
            if (const char* places = Attribute(attributes, "number:decimal-places")) {
                m_format.Decimals = std::atoi(places);
            }
            const char* grouping = Attribute(attributes, "number:grouping");
            m_format.Thousands = grouping != nullptr && std::strcmp(grouping, "true") == 0;
        } else if (name == "number:currency-symbol") {
            m_inSymbol = true;
            m_format.Currency.clear();
            m_format.CurrencyAfter = m_digits;
        } else if (name == "number:text") {
            m_inText = true;
        } else if (m_format.Kind == TFormatKind::Date &&
                   (name == "number:hours" || name == "number:minutes" ||
                    name == "number:seconds")) {
            m_format.Kind = TFormatKind::DateTime;
        }
    }

    TStyles& m_styles;
    std::string m_style;
    std::string m_dataName;
    std::string_view m_dataElement;
    TNumberFormat m_format;
    bool m_inDataStyle = false;
    bool m_digits = false;
    bool m_inSymbol = false;
    bool m_inText = false;
};

class TStylesPartReader : public TXmlHandler {
public:
    explicit TStylesPartReader(TStyles& styles) : m_reader(styles) {}
    void Start(std::string_view name, const char** attributes) override {
        m_reader.Start(name, attributes);
    }
    void End(std::string_view name) override { m_reader.End(name); }
    void Text(std::string_view text) override { m_reader.Text(text); }

private:
    TStyleReader m_reader;
};

// A cell as read, kept while its row may repeat.
struct TReadCell {
    int Column;
    int Repeat;
    TValueKind Kind;
    std::string Stored;
    TValueKind CachedKind;
    std::string Cached;
    std::string Kept;
    std::string Reason;
    const TNumberFormat* Format;
};

class TContentReader : public TXmlHandler {
public:
    TContentReader(const TReadOptions& options, TSheetSink& sink, TStyles& styles)
        : m_options(options), m_sink(sink), m_styles(styles), m_styleReader(styles) {}

    std::vector<std::string> Sheets;
    std::vector<std::string> SheetStyles;  // each table's style, which may hide it
    long long Columns = 0;
    long long Rows = 0;

    void Start(std::string_view name, const char** attributes) override {
        if (m_inAutomaticStyles) {
            m_styleReader.Start(name, attributes);
            return;
        }
        if (name == "table:table") {
            const char* tableName = Attribute(attributes, "table:name");
            Sheets.push_back(tableName != nullptr ? tableName : "");
            const char* style = Attribute(attributes, "table:style-name");
            SheetStyles.push_back(style != nullptr ? style : "");
            return;
        }
        if (!Reading()) {
            return;  // only the sheet asked for is read; the others are named
        }
        if (name == "table:table-cell" || name == "table:covered-table-cell") {
            StartCell(attributes);
        } else if (name == "text:p") {
            if (m_inCell && m_wantText) {
                if (m_paragraphs++ > 0) {
                    m_text += '\n';
                }
                m_collect = true;
            }
        } else if (m_collect && name == "text:s") {
            m_text.append(static_cast<std::size_t>(Count(Attribute(attributes, "text:c"))), ' ');
        } else if (m_collect && name == "text:tab") {
            m_text += '\t';
        } else if (m_collect && name == "text:line-break") {
            m_text += '\n';
        } else if (name == "table:table-row") {
            m_rowRepeat = Count(Attribute(attributes, "table:number-rows-repeated"));
            m_column = 0;
            m_rowCells.clear();
        } else if (name == "table:table-column") {
            StartColumn(attributes);
        } else if (name == "table:table-header-rows" || name == "table:table-row-group" ||
                   name == "table:table-rows") {
        } else if (name == "office:annotation") {
            m_inAnnotation = true;
        }
    }

    void End(std::string_view name) override {
        if (m_inAutomaticStyles) {
            if (name == "office:automatic-styles") {
                m_inAutomaticStyles = false;
            } else {
                m_styleReader.End(name);
            }
            return;
        }
        if (!Reading()) {
            return;
        }
        if (name == "table:table-cell" || name == "table:covered-table-cell") {
            EndCell();
        } else if (name == "text:p") {
            m_collect = false;
        } else if (name == "table:table-row") {
            EndRow();
        } else if (name == "office:annotation") {
            m_inAnnotation = false;
        }
    }

    void Text(std::string_view text) override {
        if (m_inAutomaticStyles) {
            m_styleReader.Text(text);
        } else if (m_collect && !m_inAnnotation) {
            m_text.append(text);
        }
    }

    void StartAutomaticStyles() { m_inAutomaticStyles = true; }
    // Whether the table being read is the sheet asked for.
    bool Reading() const { return Sheets.size() == static_cast<std::size_t>(m_options.Sheet) + 1; }
    // Where the part's bytes stand as it is read, and how many there are:
    // the first rows' bytes then tell about how many rows the rest holds.
    void Measure(const TXmlParser& parser, unsigned long long partSize) {
        m_parser = &parser;
        m_partSize = static_cast<long long>(partSize);
    }

private:
    void StartColumn(const char** attributes) {
        const int repeat = Count(Attribute(attributes, "table:number-columns-repeated"));
        const char* style = Attribute(attributes, "table:style-name");
        const char* cellStyle = Attribute(attributes, "table:default-cell-style-name");
        const TNumberFormat* format = cellStyle != nullptr ? m_styles.FormatOf(cellStyle) : nullptr;
        std::optional<double> width;
        if (style != nullptr) {
            if (const auto found = m_styles.ColumnWidths.find(style);
                found != m_styles.ColumnWidths.end()) {
                width = found->second;
            }
        }
        for (int i = 0; i < repeat && m_columns < m_options.MaxColumns; ++i, ++m_columns) {
            m_columnFormats.push_back(format);
            if (width) {
                m_sink.ColumnWidth(m_columns, *width);
            }
        }
    }

    void StartCell(const char** attributes) {
        m_inCell = true;
        m_cell = {};
        m_cell.Column = m_column;
        m_cell.Repeat = 1;
        m_text.clear();
        m_paragraphs = 0;
        const char* type = nullptr;
        const char* calcType = nullptr;
        const char* value = nullptr;
        const char* style = nullptr;
        const char* formula = nullptr;
        const char* date = nullptr;
        const char* time = nullptr;
        const char* boolean = nullptr;
        const char* string = nullptr;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const std::string_view n = a[0];
            if (n == "office:value-type") {
                type = a[1];
            } else if (n == "office:value") {
                value = a[1];
            } else if (n == "table:style-name") {
                style = a[1];
            } else if (n == "table:number-columns-repeated") {
                m_cell.Repeat = Count(a[1]);
            } else if (n == "table:formula") {
                formula = a[1];
            } else if (n == "calcext:value-type") {
                calcType = a[1];
            } else if (n == "office:date-value") {
                date = a[1];
            } else if (n == "office:time-value") {
                time = a[1];
            } else if (n == "office:boolean-value") {
                boolean = a[1];
            } else if (n == "office:string-value") {
                string = a[1];
            }
        }
        m_cell.Format = style != nullptr ? m_styles.FormatOf(style)
                        : m_column < static_cast<int>(m_columnFormats.size())
                            ? m_columnFormats[static_cast<std::size_t>(m_column)]
                            : nullptr;
        if (formula != nullptr) {
            m_formula = formula;
        }
        m_hasFormula = formula != nullptr;
        m_wantText = false;
        std::string_view t = type != nullptr ? type : "";
        if (calcType != nullptr && std::strcmp(calcType, "error") == 0) {
            m_valueKind = TValueKind::Error;
            m_wantText = true;
            return;
        }
        if (t == "float" || t == "percentage" || t == "currency") {
            const std::optional<std::string> number =
                value != nullptr ? StoredNumber(value, m_options.DecimalSeparator) : std::nullopt;
            if (!number) {
                ThrowDamaged(m_options.FileName, "a cell of its first sheet holds no number");
            }
            m_valueKind = TValueKind::Number;
            m_value = *number;
        } else if (t == "date" || t == "time") {
            const std::optional<double> days = date != nullptr   ? DayNumberFromIso(date)
                                               : time != nullptr ? DaysFromDuration(time)
                                                                 : std::nullopt;
            if (!days) {
                ThrowDamaged(m_options.FileName, "a cell of its first sheet holds no date or time");
            }
            m_valueKind = TValueKind::Number;
            m_value = *StoredNumber(ShortestNumber(*days), m_options.DecimalSeparator);
        } else if (t == "boolean") {
            m_valueKind = TValueKind::Boolean;
            m_value = boolean != nullptr &&
                              (std::strcmp(boolean, "true") == 0 || std::strcmp(boolean, "1") == 0)
                          ? "TRUE"
                          : "FALSE";
        } else if (t == "string") {
            m_valueKind = TValueKind::Text;
            if (string != nullptr) {
                m_value = string;
            } else {
                m_wantText = true;
            }
        } else {
            m_valueKind = TValueKind::Empty;
            m_wantText = m_hasFormula;
        }
        // The format the value type implies when the style names none; a
        // boolean's kind says all a format would.
        if (m_cell.Format == nullptr &&
            (t == "percentage" || t == "currency" || t == "date" || t == "time")) {
            m_cell.Format = ImpliedFormat(t, date != nullptr && std::strlen(date) > 10);
        }
    }

    const TNumberFormat* ImpliedFormat(std::string_view type, bool withTime) {
        const TFormatKind kind = type == "percentage" ? TFormatKind::Percent
                                 : type == "currency" ? TFormatKind::Currency
                                 : type == "time"     ? TFormatKind::Time
                                 : withTime           ? TFormatKind::DateTime
                                                      : TFormatKind::Date;
        TNumberFormat& format = m_implied[static_cast<std::size_t>(kind)];
        format.Kind = kind;
        return &format;
    }

    void EndCell() {
        m_inCell = false;
        m_collect = false;
        const int repeat = m_cell.Repeat;
        if (m_wantText) {
            if (m_valueKind == TValueKind::Empty && m_hasFormula) {
                m_valueKind = m_text.empty() ? TValueKind::Empty : TValueKind::Text;
            }
            m_value = m_text;
        }
        if (m_valueKind == TValueKind::Empty && !m_hasFormula) {
            m_column += repeat;
            return;
        }
        if (m_hasFormula) {
            // Some writers give an error result as a text.
            if (m_valueKind == TValueKind::Text && IsErrorValue(m_value)) {
                m_valueKind = TValueKind::Error;
            }
            const TTranslation translated = FromOpenDocument(m_formula, m_options.DecimalSeparator);
            m_cell.CachedKind = m_valueKind;
            m_cell.Cached = m_value;
            if (translated.Reason.empty()) {
                m_cell.Kind = TValueKind::Formula;
                m_cell.Stored = translated.Formula;
            } else {
                m_cell.Kind = m_valueKind;
                m_cell.Stored = m_value;
                m_cell.Kept = m_formula;
                m_cell.Reason = translated.Reason;
            }
        } else {
            m_cell.Kind = m_valueKind;
            m_cell.Stored = m_value;
        }
        if (m_rowRepeat == 1) {
            Emit(m_cell, m_row);
        } else {
            m_rowCells.push_back(m_cell);
        }
        m_column += repeat;
    }

    void EndRow() {
        const bool hadCell = m_rowRepeat == 1 ? m_rowHadCell : !m_rowCells.empty();
        if (hadCell) {
            Rows = std::max<long long>(Rows, static_cast<long long>(m_row) + m_rowRepeat);
        }
        for (int i = 1; i < m_rowRepeat && hadCell && m_row + i < m_options.MaxRows; ++i) {
            for (const TReadCell& cell : m_rowCells) {
                Emit(cell, m_row + i);
            }
        }
        if (m_rowRepeat > 1) {
            for (const TReadCell& cell : m_rowCells) {
                Emit(cell, m_row);
            }
        }
        m_row += m_rowRepeat;
        m_rowHadCell = false;
        m_rowCells.clear();
        if (hadCell) {
            TellExtent();
        }
    }

    // An .ods file does not say where its cells lie: the bytes of the rows
    // after the first stand for those still to come, and the estimate goes
    // to the sink as the extent (which is only a hint).
    void TellExtent() {
        if (m_parser == nullptr || m_partSize <= 0 || m_told) {
            return;
        }
        const long long at = m_parser->Position();
        if (m_firstRowEnd < 0) {
            m_firstRowEnd = at;
            m_rowsAtFirst = m_row;
            return;
        }
        m_told = true;
        const long long rows = m_row - m_rowsAtFirst;
        const long long bytes = at - m_firstRowEnd;
        if (rows <= 0 || bytes <= 0) {
            return;
        }
        const long long more = std::max(m_partSize - at, 0LL) / (bytes / rows + 1);
        m_sink.Extent(static_cast<int>(std::min<long long>(Columns, m_options.MaxColumns)),
                      static_cast<int>(std::min<long long>(m_row + more, m_options.MaxRows)));
    }

    // A cell handed over counts toward the extent as it goes: a row's end,
    // which counts a repeated row's copies, a damaged file may never reach.
    void Emit(const TReadCell& read, int row) {
        m_rowHadCell = true;
        Columns = std::max<long long>(Columns, static_cast<long long>(read.Column) + read.Repeat);
        Rows = std::max<long long>(Rows, static_cast<long long>(row) + 1);
        if (row >= m_options.MaxRows) {
            return;  // counted in Rows for the message; the read fails at the end
        }
        TCell cell;
        cell.Row = row;
        cell.Kind = read.Kind;
        cell.Stored = read.Stored;
        cell.CachedKind = read.CachedKind;
        cell.Cached = read.Cached;
        cell.Kept = read.Kept;
        cell.KeptDialect = TDialect::OpenDocument;
        cell.Reason = read.Reason;
        cell.Format = read.Format;
        const int last = std::min(read.Column + read.Repeat, m_options.MaxColumns);
        for (int column = read.Column; column < last; ++column) {
            cell.Column = column;
            m_sink.Cell(cell);
        }
    }

    const TReadOptions& m_options;
    TSheetSink& m_sink;
    TStyles& m_styles;
    TStyleReader m_styleReader;
    const TXmlParser* m_parser = nullptr;
    long long m_partSize = 0;
    long long m_firstRowEnd = -1;
    long long m_rowsAtFirst = 0;
    bool m_told = false;
    bool m_inAutomaticStyles = false;
    int m_columns = 0;
    std::vector<const TNumberFormat*> m_columnFormats;
    std::array<TNumberFormat, kFormatKinds> m_implied;

    int m_row = 0;
    int m_column = 0;
    int m_rowRepeat = 1;
    bool m_rowHadCell = false;
    std::vector<TReadCell> m_rowCells;

    bool m_inCell = false;
    bool m_inAnnotation = false;
    bool m_collect = false;
    bool m_wantText = false;
    bool m_hasFormula = false;
    int m_paragraphs = 0;
    TReadCell m_cell{};
    TValueKind m_valueKind = TValueKind::Empty;
    std::string m_value;
    std::string m_formula;
    std::string m_text;
};

// Notices office:automatic-styles, then hands everything to the content reader.
// settings.xml: the name of the sheet shown, in the view settings'
// ActiveTable item.
class TSettingsReader : public TXmlHandler {
public:
    std::string Active;

    void Start(std::string_view name, const char** attributes) override {
        const char* item = Attribute(attributes, "config:name");
        m_inActive = name == "config:config-item" && item != nullptr &&
                     std::string_view(item) == "ActiveTable" && !m_found;
    }
    void End(std::string_view) override {
        m_found = m_found || m_inActive;
        m_inActive = false;
    }
    void Text(std::string_view text) override {
        if (m_inActive) {
            Active.append(text);
        }
    }

private:
    bool m_inActive = false;
    bool m_found = false;  // the first view's item counts
};

class TContentPartReader : public TXmlHandler {
public:
    explicit TContentPartReader(TContentReader& content) : m_content(content) {}
    void Start(std::string_view name, const char** attributes) override {
        if (name == "office:automatic-styles") {
            m_content.StartAutomaticStyles();
            return;
        }
        m_content.Start(name, attributes);
    }
    void End(std::string_view name) override { m_content.End(name); }
    void Text(std::string_view text) override { m_content.Text(text); }

private:
    TContentReader& m_content;
};

}  // namespace

TReadResult ReadOds(std::string_view bytes, const TReadOptions& options, TSheetSink& sink) {
    return ReadOdsFrom(TZipReader(bytes, options.FileName), options, sink);
}

TReadResult ReadOdsFrom(const TZipReader& zip, const TReadOptions& options, TSheetSink& sink) {
    if (!zip.Has("content.xml")) {
        throw TFileError(options.FileName +
                         " is not an OpenDocument spreadsheet: it has no part content.xml");
    }
    // An encrypted file's parts are ciphertext; its manifest says how they were made.
    if (zip.Has("META-INF/manifest.xml") &&
        zip.Read("META-INF/manifest.xml").find("encryption-data") != std::string::npos) {
        ThrowPasswordProtected(options.FileName);
    }
    TStyles styles;
    if (zip.Has("styles.xml")) {
        TStylesPartReader reader(styles);
        TXmlParser parser(reader, options.FileName, "styles.xml");
        parser.ParseAll(zip.Read("styles.xml"));
    }
    TContentReader content(options, sink, styles);
    TContentPartReader handler(content);
    TXmlParser parser(handler, options.FileName, "content.xml");
    if (options.Skimming) {
        parser.Skim("table:table-row");
    }
    content.Measure(parser, zip.Size("content.xml"));
    zip.Stream("content.xml", [&parser](std::string_view piece) { parser.Feed(piece, false); });
    parser.Feed({}, true);
    if (content.Sheets.empty()) {
        ThrowDamaged(options.FileName, "it holds no sheet");
    }
    if (static_cast<std::size_t>(options.Sheet) >= content.Sheets.size()) {
        ThrowNoSheet(options, content.Sheets.size());
    }
    if (content.Columns > options.MaxColumns || content.Rows > options.MaxRows) {
        ThrowTooLarge(options, content.Columns, content.Rows);
    }
    TReadResult result;
    result.Sheets = content.Sheets;
    for (const std::string& style : content.SheetStyles) {
        result.Hidden.push_back(styles.HiddenTables.contains(style));
    }
    if (zip.Has("settings.xml")) {
        TSettingsReader settings;
        TXmlParser parser(settings, options.FileName, "settings.xml");
        parser.ParseAll(zip.Read("settings.xml"));
        const auto shown = std::find(result.Sheets.begin(), result.Sheets.end(), settings.Active);
        result.Active =
            shown != result.Sheets.end() ? static_cast<int>(shown - result.Sheets.begin()) : 0;
    }
    result.Columns = static_cast<int>(content.Columns);
    result.Rows = static_cast<int>(content.Rows);
    return result;
}

}  // namespace office
