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
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "DateSerial.h"
#include "FileAutoFilter.h"
#include "FileError.h"
#include "FormulaLanguage.h"
#include "FormulaTranslation.h"
#include "NumberText.h"
#include "OdsCharts.h"
#include "OdsStyles.h"
#include "Xml.h"
#include "Zip.h"

namespace office {
namespace {

// Reads a repeat or span attribute. A missing one is 1, and so is zero, a negative or text with no
// number, so a cell moves the position on by at least one. The upper bound, 16777216, keeps a
// single count well inside an int, however large the number in the file.
int Count(const char* text) {
    if (text == nullptr) {
        return 1;
    }
    const long n = std::strtol(text, nullptr, 10);
    return n < 1 ? 1 : n > (1 << 24) ? (1 << 24) : static_cast<int>(n);
}

// The styles of both parts: data styles as formats, cell styles naming a
// data style, column styles giving a width.
class TStyles {
public:
    // FormatOf hands out pointers to these values, which cells and columns keep. A std::map
    // doesn't move its entries when others are added, so the pointers hold as long as this object.
    std::map<std::string, TNumberFormat, std::less<>> DataStyles;
    std::map<std::string, std::string, std::less<>> CellDataStyle;  // cell style -> data style
    std::map<std::string, double, std::less<>> ColumnWidths;        // column style -> points
    std::set<std::string, std::less<>> HiddenTables;                // table styles not displayed
    TOdsLooks Looks;                                                // of the automatic styles

    // The format of a cell style; nullptr for General or an unknown name.
    const TNumberFormat* FormatOf(std::string_view cellStyle) {
        // The answer is remembered whatever it is, nullptr included. A style must therefore be
        // fully defined before it is first asked for; a lookup made too early would stick.
        const auto cached = m_resolved.find(cellStyle);
        if (cached != m_resolved.end()) {
            return cached->second;
        }
        const TNumberFormat* format = nullptr;
        const auto data = CellDataStyle.find(cellStyle);
        if (data != CellDataStyle.end()) {
            const auto found = DataStyles.find(data->second);
            // General is reported as no format, which leaves StartCell free to choose one from the
            // cell's value type.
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
    // Automatic styles and the named ones they or cells name give looks; the
    // named Default is the sheet's own look, which a cell's default draws.
    TStyleReader(TStyles& styles, bool automatic) : m_styles(styles), m_automatic(automatic) {}

    // The order of the tests matters. Elements that open a style or give table properties come
    // first; then a data style may begin; while one is open its children go to DataStylePart; and
    // what remains is offered as a look of the current style. Property elements carry no name, so
    // they rely on m_style and m_family from the style:style before them.
    void Start(std::string_view name, const char** attributes) {
        if (name == "style:style") {
            const char* styleName = Attribute(attributes, "style:name");
            m_style = styleName != nullptr ? styleName : "";
            const char* family = Attribute(attributes, "style:family");
            m_family = family != nullptr ? family : "";
            // In styles.xml the style "Default" is left out of the looks; among the automatic
            // styles the name has no special meaning.
            m_looks = m_automatic || m_style != "Default";
            if (const char* parent = Attribute(attributes, "style:parent-style-name")) {
                m_styles.Looks.Inherit(m_style, parent);
            }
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
                // A width that can't be read as a length is skipped, and the column then keeps the
                // default.
                if (const std::optional<double> points = OdsPoints(width)) {
                    m_styles.ColumnWidths[m_style] = *points;
                }
            }
        } else if (StartDataStyle(name, attributes)) {
        } else if (m_inDataStyle) {
            DataStylePart(name, attributes);
        } else if (m_looks) {
            m_styles.Looks.Property(name, m_style, m_family, attributes);
        }
    }

    void End(std::string_view name) {
        // Only the end of the element that opened the data style closes it, not the end of a
        // child. The format is stored here, as its children have filled it in by now.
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
            // Appended because the symbol's text may come in more than one call; the symbol's
            // start element cleared what was there.
            m_format.Currency.append(text);
        } else if (m_inText && m_inDataStyle && text.find('%') != std::string_view::npos) {
            // A plain number style with "%" among its literal text becomes Percent, just as a
            // percentage style is.
            m_format.Kind = TFormatKind::Percent;
        }
    }

private:
    // Returns true for an element that opens a data style, having reset everything its children
    // will fill in. Without the reset, the decimals or currency of the style before would carry
    // over.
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
                // A view of the static table's text, not of the parser's name, so it is still
                // valid when End compares it.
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
                // Without the attribute the format keeps the decimals it was made with.
                m_format.Decimals = std::atoi(places);
            }
            const char* grouping = Attribute(attributes, "number:grouping");
            m_format.Thousands = grouping != nullptr && std::strcmp(grouping, "true") == 0;
        } else if (name == "number:currency-symbol") {
            m_inSymbol = true;
            m_format.Currency.clear();
            // The symbol stands after the number exactly when digits have already been seen in
            // this style: number then symbol is "1 €", symbol then number "$1".
            m_format.CurrencyAfter = m_digits;
        } else if (name == "number:text") {
            m_inText = true;
        } else if (m_format.Kind == TFormatKind::Date &&
                   (name == "number:hours" || name == "number:minutes" ||
                    name == "number:seconds")) {
            // A date style that also shows hours, minutes or seconds is a DateTime. Once changed,
            // further such parts no longer match the test.
            m_format.Kind = TFormatKind::DateTime;
        }
    }

    TStyles& m_styles;
    bool m_automatic;
    bool m_looks = false;  // the style being read gives a look
    std::string m_style;
    std::string m_family;
    std::string m_dataName;
    std::string_view m_dataElement;
    TNumberFormat m_format;
    bool m_inDataStyle = false;
    bool m_digits = false;
    bool m_inSymbol = false;
    bool m_inText = false;
};

// Lets TStyleReader serve as the parser's handler for styles.xml; false marks the styles as named
// rather than automatic.
class TStylesPartReader : public TXmlHandler {
public:
    explicit TStylesPartReader(TStyles& styles) : m_reader(styles, false) {}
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
    // Counted from 0; Repeat is at least 1 and covers the columns from here on.
    int Column;
    int Repeat;
    TValueKind Kind;
    std::string Stored;
    // The cached pair is a formula's last result as the file gives it. Kept and Reason are filled
    // only when the formula could not be translated: Kept is then its text in the file's own
    // language, and Stored holds the result instead.
    TValueKind CachedKind;
    std::string Cached;
    std::string Kept;
    std::string Reason;
    // Not owned: points into TStyles or into the content reader's implied formats, so both must
    // outlive the cell.
    const TNumberFormat* Format;
    const TCellStyle* Look;  // nullptr for the default; Kind Empty for a look alone
};

// Turns content.xml's elements into calls on the sink as they stream by. StartCell takes a cell's
// attributes, Text gathers its paragraphs, EndCell settles its kind and value, and AddCell either
// emits it or keeps it until EndRow when the row repeats. Every table is named in Sheets, but only
// the one asked for is read. What must wait for the end, such as frames, names and the extent, is
// left in public members for ReadOdsFrom.
class TContentReader : public TXmlHandler {
public:
    TContentReader(const TReadOptions& options, TSheetSink& sink, TStyles& styles,
                   const TOdsViews& views)
        : m_options(options),
          m_sink(sink),
          m_styles(styles),
          m_views(views),
          m_styleReader(styles, true) {}

    // Its size also tells which table is being read, so each table must add exactly one entry,
    // even a table without a name.
    std::vector<std::string> Sheets;
    std::vector<std::string> SheetStyles;  // each table's style, which may hide it
    // A frame standing in a cell of the sheet read: a chart when its object is one.
    struct TFrame {
        int Column = 0;  // from 0
        int Row = 0;
        std::string EndCell;     // "Sheet1.J16": the far corner
        bool EndInside = false;  // the far corner stands inside its cell
        double Width = 0;        // in points; 0 when unknown
        double Height = 0;
        std::string Object;  // "./Object 1"
    };
    // Kept until the part is read: the objects are other parts of the zip, and ReadCharts sizes
    // frames by the finished widths and heights.
    std::vector<TFrame> Frames;
    // Each column's width in points (0: the default), and the rows' heights
    // set by hand: a frame with no far corner is sized in cells by them.
    std::vector<double> ColumnPoints;
    const std::map<int, double>& RowHeights() const { return m_layout.RowHeights; }
    std::vector<TFileName> Names;
    // How far cells with content reach. The counts are not cut at the limits, so ReadOdsFrom can
    // see that a sheet is too large and say by how much; the wider type leaves room for large
    // repeats.
    long long Columns = 0;
    long long Rows = 0;

    void Start(std::string_view name, const char** attributes) override {
        // While the automatic styles are open everything belongs to the style reader, including
        // elements whose names would match below.
        if (m_inAutomaticStyles) {
            m_styleReader.Start(name, attributes);
            return;
        }
        if (name == "style:font-face") {
            m_styles.Looks.FontFace(attributes);
            return;
        }
        if (name == "table:table") {
            const char* tableName = Attribute(attributes, "table:name");
            // From here on Reading judges by this table, so this line must run before the test
            // further down.
            Sheets.push_back(tableName != nullptr ? tableName : "");
            const char* style = Attribute(attributes, "table:style-name");
            SheetStyles.push_back(style != nullptr ? style : "");
            m_inTable = true;
            return;
        }
        if (name == "table:named-range" || name == "table:named-expression") {
            // Stands before the Reading test, so the names of all sheets and of the document are
            // collected, not just those of the sheet asked for.
            StartName(name == "table:named-range", attributes);
            return;
        }
        if (name.starts_with("table:database-range") || name.starts_with("table:filter")) {
            // The reader exists once the sheet asked for has ended, which is when EndLayout makes
            // it; a filter element that comes earlier is ignored.
            if (m_filter) {
                m_filter->Start(name, attributes);
            }
            return;
        }
        if (!Reading()) {
            return;  // only the sheet asked for is read; the others are named
        }
        if (name == "table:table-cell" || name == "table:covered-table-cell") {
            StartCell(attributes);
        } else if (name == "draw:frame" && m_inCell) {
            StartFrame(attributes);
        } else if (name == "draw:object" && m_inFrame) {
            const char* object = Attribute(attributes, "xlink:href");
            Frames.back().Object = object != nullptr ? object : "";
        } else if (name == "text:p") {
            if (m_inCell && m_wantText) {
                // Paragraphs are joined by a line break, none before the first: two paragraphs "a"
                // and "b" give "a\nb".
                if (m_paragraphs++ > 0) {
                    m_text += '\n';
                }
                m_collect = true;
            }
        } else if (m_collect && name == "text:s") {
            // One element stands for a run of spaces; without a count it is a single one.
            m_text.append(static_cast<std::size_t>(Count(Attribute(attributes, "text:c"))), ' ');
        } else if (m_collect && name == "text:tab") {
            m_text += '\t';
        } else if (m_collect && name == "text:line-break") {
            m_text += '\n';
        } else if (name == "table:table-row") {
            // Must be set before StartRowLayout, which applies heights and hiding to all the
            // repeated rows, and before the cells, which are emitted or kept depending on it.
            m_rowRepeat = Count(Attribute(attributes, "table:number-rows-repeated"));
            StartRowLayout(attributes);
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
            // The start of this element never reached Start: TContentPartReader turned it into
            // StartAutomaticStyles. Its end does arrive here and switches back to reading content.
            if (name == "office:automatic-styles") {
                m_inAutomaticStyles = false;
            } else {
                m_styleReader.End(name);
            }
            return;
        }
        // Done for every table, read or not, so that a name standing after the tables is taken as
        // the document's and not as the last sheet's.
        if (name == "table:table") {
            m_inTable = false;
        }
        // Tested before Reading, which is already false here when further tables followed the one
        // asked for.
        if (name == "office:spreadsheet" && m_filter && m_filter->Filter) {
            // The filter follows every table: the layout is told again.
            m_layout.Filter = m_filter->Filter;
            TakeFilteredRows(m_layout);
            m_sink.Layout(m_layout);
        }
        if (!Reading()) {
            return;
        }
        if (name == "table:table-cell" || name == "table:covered-table-cell") {
            EndCell();
        } else if (name == "draw:frame") {
            m_inFrame = false;
        } else if (name == "text:p") {
            m_collect = false;
        } else if (name == "table:table-row") {
            EndRow();
        } else if (name == "office:annotation") {
            m_inAnnotation = false;
        } else if (name == "table:table") {
            // Reading is still true here, as it turns false only when the next table starts.
            EndLayout();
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

    // A name inside a table is that sheet's own.
    void StartName(bool range, const char** attributes) {
        const char* name = Attribute(attributes, "table:name");
        const char* text =
            Attribute(attributes, range ? "table:cell-range-address" : "table:expression");
        // A name without its text, or a text without its name, is dropped and reading goes on.
        if (name == nullptr || text == nullptr) {
            return;
        }
        // The sheet's index from 0, or -1 for a name of the whole document.
        const int sheet = m_inTable ? static_cast<int>(Sheets.size()) - 1 : -1;
        if (auto named =
                NameFromOpenDocument(name, text, range, sheet, m_options.DecimalSeparator)) {
            Names.push_back(std::move(*named));
        }
    }
    // Whether the table being read is the sheet asked for.
    bool Reading() const { return Sheets.size() == static_cast<std::size_t>(m_options.Sheet) + 1; }
    // Where the part's bytes stand as it is read, and how many there are:
    // the first rows' bytes then tell about how many rows the rest holds.
    void Measure(const TXmlParser& parser, unsigned long long partSize) {
        // Has to be called before the part is fed; without it TellExtent gives no estimate. The
        // parser is only borrowed.
        m_parser = &parser;
        m_partSize = static_cast<long long>(partSize);
    }

private:
    // Records what a column gives to cells with no style of their own, one entry per column, so
    // StartCell and AddCell can look it up by index. The columns stand before the rows in a table,
    // so the lists are filled by the time cells need them.
    void StartColumn(const char** attributes) {
        const int repeat = Count(Attribute(attributes, "table:number-columns-repeated"));
        const char* style = Attribute(attributes, "table:style-name");
        const char* cellStyle = Attribute(attributes, "table:default-cell-style-name");
        const TNumberFormat* format = cellStyle != nullptr ? m_styles.FormatOf(cellStyle) : nullptr;
        const TCellStyle* look = cellStyle != nullptr ? m_styles.Looks.LookOf(cellStyle) : nullptr;
        const bool hidden = IsCollapsed(Attribute(attributes, "table:visibility"));
        std::optional<double> width;
        if (style != nullptr) {
            if (const auto found = m_styles.ColumnWidths.find(style);
                found != m_styles.ColumnWidths.end()) {
                width = found->second;
            }
        }
        // m_columns runs on from one element to the next, and the limit stops a last element that
        // repeats over the rest of the sheet. The lists and the sink count columns from 0, the
        // layout's hidden columns from 1.
        for (int i = 0; i < repeat && m_columns < m_options.MaxColumns; ++i, ++m_columns) {
            m_columnFormats.push_back(format);
            m_columnLooks.push_back(look);
            if (hidden) {
                m_layout.HiddenColumns.insert(m_columns + 1);
            }
            if (width) {
                m_sink.ColumnWidth(m_columns, *width);
            }
            // Added even when no width is known, so the index stays the column's number.
            ColumnPoints.push_back(width.value_or(0));
        }
    }

    // Takes the position from m_column, which EndCell moves on only after the cell's children, so
    // it is still the column of the cell holding the frame.
    void StartFrame(const char** attributes) {
        m_inFrame = true;
        TFrame& frame = Frames.emplace_back();
        frame.Column = m_column;
        frame.Row = m_row;
        const char* end = Attribute(attributes, "table:end-cell-address");
        frame.EndCell = end != nullptr ? end : "";
        // Only zero or more matters, so the unit that atof leaves unread makes no difference:
        // "0.5cm" is inside, "0pt" is not.
        for (const char* inside :
             {Attribute(attributes, "table:end-x"), Attribute(attributes, "table:end-y")}) {
            frame.EndInside = frame.EndInside || (inside != nullptr && std::atof(inside) > 0);
        }
        const char* width = Attribute(attributes, "svg:width");
        const char* height = Attribute(attributes, "svg:height");
        frame.Width = width != nullptr ? OdsPoints(width).value_or(0) : 0;
        frame.Height = height != nullptr ? OdsPoints(height).value_or(0) : 0;
    }

    // Takes the attributes in one pass and settles all that doesn't depend on the cell's text. It
    // sets m_valueKind and either m_value or m_wantText; with the latter, EndCell takes the value
    // from the paragraphs. m_value and m_formula are not cleared, so they may hold an earlier
    // cell's text and must be read only when this cell has set them.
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
        int spanColumns = 1;
        int spanRows = 1;
        bool matrix = false;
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
            } else if (n == "table:number-columns-spanned") {
                spanColumns = Count(a[1]);
            } else if (n == "table:number-rows-spanned") {
                spanRows = Count(a[1]);
            } else if (n == "table:formula") {
                formula = a[1];
            } else if (n == "table:number-matrix-columns-spanned" ||
                       n == "table:number-matrix-rows-spanned") {
                // An array formula; over several cells the first gives its
                // first value, the others keep theirs as plain values.
                matrix = true;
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
        // A style named by the cell settles the format even when it gives none; the column's
        // default counts only when no style is named. Cells past the described columns get
        // nullptr. The look below follows the same rule.
        m_cell.Format = style != nullptr ? m_styles.FormatOf(style)
                        : m_column < static_cast<int>(m_columnFormats.size())
                            ? m_columnFormats[static_cast<std::size_t>(m_column)]
                            : nullptr;
        m_cellStyled = style != nullptr;
        m_cell.Look = style != nullptr ? m_styles.Looks.LookOf(style)
                      : m_column < static_cast<int>(m_columnLooks.size())
                          ? m_columnLooks[static_cast<std::size_t>(m_column)]
                          : nullptr;
        // The layout counts from 1 with both ends included: column 2 from 0 spanning 3 gives
        // columns 3 to 5. A merge that starts past the limits is dropped, and one that crosses
        // them is cut.
        if ((spanColumns > 1 || spanRows > 1) && m_column < m_options.MaxColumns &&
            m_row < m_options.MaxRows) {
            m_layout.Merge({m_column + 1, m_row + 1,
                            std::min(m_column + spanColumns, m_options.MaxColumns),
                            std::min(m_row + spanRows, m_options.MaxRows)});
        }
        if (formula != nullptr) {
            m_formula = formula;
        }
        m_hasFormula = formula != nullptr;
        m_arrayFormula = matrix;
        m_wantText = false;
        std::string_view t = type != nullptr ? type : "";
        // Tested before the ordinary value type, since this attribute marks an error whatever the
        // other one says. The error's name is in the cell's text.
        if (calcType != nullptr && std::strcmp(calcType, "error") == 0) {
            m_valueKind = TValueKind::Error;
            m_wantText = true;
            return;
        }
        if (t == "float" || t == "percentage" || t == "currency") {
            const std::optional<std::string> number =
                value != nullptr ? StoredNumber(value, m_options.DecimalSeparator) : std::nullopt;
            // A numeric cell with no readable number stops the whole read; the value is not
            // replaced by a zero or an empty cell.
            if (!number) {
                ThrowDamaged(m_options.FileName, "a cell of its first sheet holds no number");
            }
            m_valueKind = TValueKind::Number;
            m_value = *number;
        } else if (t == "date" || t == "time") {
            // Both end up as a number of days, and a date wins when both attributes are there.
            const std::optional<double> days = date != nullptr   ? DayNumberFromIso(date)
                                               : time != nullptr ? DaysFromDuration(time)
                                                                 : std::nullopt;
            if (!days) {
                ThrowDamaged(m_options.FileName, "a cell of its first sheet holds no date or time");
            }
            m_valueKind = TValueKind::Number;
            // The second step puts in the decimal separator: half a day is "0.5", or "0,5" with a
            // comma. It has a value because the shortest text of a finite number always reads as a
            // number.
            m_value = *StoredNumber(ShortestNumber(*days), m_options.DecimalSeparator);
        } else if (t == "boolean") {
            m_valueKind = TValueKind::Boolean;
            // Stored as the words TRUE and FALSE; a missing attribute counts as FALSE.
            m_value = boolean != nullptr &&
                              (std::strcmp(boolean, "true") == 0 || std::strcmp(boolean, "1") == 0)
                          ? "TRUE"
                          : "FALSE";
        } else if (t == "string") {
            m_valueKind = TValueKind::Text;
            // The attribute holds the exact string, so the paragraphs are read only when it is
            // missing.
            if (string != nullptr) {
                m_value = string;
            } else {
                m_wantText = true;
            }
        } else {
            m_valueKind = TValueKind::Empty;
            // A formula with no value type may still show a result as text. A cell with neither is
            // empty, whatever paragraphs it has.
            m_wantText = m_hasFormula;
        }
        // The format the value type implies when the style names none; a
        // boolean's kind says all a format would.
        if (m_cell.Format == nullptr &&
            (t == "percentage" || t == "currency" || t == "date" || t == "time")) {
            // A date alone, YYYY-MM-DD, is 10 characters long; anything longer carries a time as
            // well.
            m_cell.Format = ImpliedFormat(t, date != nullptr && std::strlen(date) > 10);
        }
    }

    // Each kind has one shared slot in m_implied, so the pointer stays valid as long as this
    // reader and repeated calls return the same address.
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

    // Completes the cell that StartCell began and hands it to AddCell. m_column moves on by the
    // whole repeat, also for an empty cell, or the cells after it would land too far left.
    void EndCell() {
        m_inCell = false;
        m_collect = false;
        const int repeat = m_cell.Repeat;
        if (m_wantText) {
            if (m_valueKind == TValueKind::Empty && m_hasFormula) {
                // A formula's result with no type is text when the cell shows some, otherwise
                // empty.
                m_valueKind = m_text.empty() ? TValueKind::Empty : TValueKind::Text;
            }
            m_value = m_text;
        }
        // An empty cell is still passed on, because it may have a look to draw.
        if (m_valueKind == TValueKind::Empty && !m_hasFormula) {
            m_cell.Kind = TValueKind::Empty;
            AddCell();
            m_column += repeat;
            return;
        }
        if (m_hasFormula) {
            // Some writers give an error result as a text.
            if (m_valueKind == TValueKind::Text && IsErrorValue(m_value)) {
                m_valueKind = TValueKind::Error;
            }
            TTranslation translated = FromOpenDocument(m_formula, m_options.DecimalSeparator);
            m_cell.CachedKind = m_valueKind;
            m_cell.Cached = m_value;
            // An empty reason means that the translation succeeded. Otherwise the cell takes the
            // file's last result as a plain value and keeps the original formula beside it with
            // the reason.
            if (translated.Reason.empty()) {
                if (m_arrayFormula) {
                    // Braces mark an array formula in the stored text.
                    translated.Formula = "{" + translated.Formula + "}";
                }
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
        AddCell();
        m_column += repeat;
    }

    void AddCell() {
        // A single cell, or one with its own style, already has the right look from StartCell.
        if (m_cellStyled || m_cell.Repeat == 1) {
            AddPiece(m_cell);
            return;
        }
        // A cell of no style of its own repeated over columns takes each
        // column's look: one piece per run of columns of one look.
        const int end = m_cell.Column + m_cell.Repeat;
        // Columns below this have a known look; the rest of the repeat gets none. Take a cell at
        // column 2 repeated 5 times, with 5 columns described and looks A, A, B from column 2: the
        // pieces are columns 2 and 3 with A, 4 with B, and 5 and 6 with no look.
        const int known = std::min(end, static_cast<int>(m_columnLooks.size()));
        TReadCell piece = m_cell;
        int column = m_cell.Column;
        while (column < known) {
            int next = column + 1;
            // Compares addresses, not contents: two equal looks at different addresses merely make
            // two pieces.
            while (next < known && m_columnLooks[static_cast<std::size_t>(next)] ==
                                       m_columnLooks[static_cast<std::size_t>(column)]) {
                ++next;
            }
            piece.Column = column;
            piece.Repeat = next - column;
            piece.Look = m_columnLooks[static_cast<std::size_t>(column)];
            AddPiece(piece);
            column = next;
        }
        if (column < end) {
            piece.Column = column;
            piece.Repeat = end - column;
            piece.Look = nullptr;
            AddPiece(piece);
        }
    }

    void AddPiece(const TReadCell& cell) {
        // Drops what would draw nothing. Emit relies on this, as it follows an empty cell's look
        // without testing it.
        if (cell.Kind == TValueKind::Empty && cell.Look == nullptr) {
            return;
        }
        // A row that stands once goes straight to the sink; a repeated one is kept, since its rows
        // must go out one after another and not cell by cell.
        if (m_rowRepeat == 1) {
            Emit(cell, m_row);
        } else {
            m_rowCells.push_back(cell);
        }
    }

    // The table's view joins its layout, which goes to the sink.
    void EndLayout() {
        // Made only now, so filter elements are passed to it from here on. They follow the tables,
        // and End picks up its result when the spreadsheet element closes.
        m_filter.emplace(Sheets.back(), m_options.MaxColumns, m_options.MaxRows);
        if (const auto view = m_views.Tables.find(Sheets.back()); view != m_views.Tables.end()) {
            // The file's numbers are cut to the sheet's limits before they reach the sink.
            m_layout.FrozenColumns = std::min(view->second.FrozenColumns, m_options.MaxColumns);
            m_layout.FrozenRows = std::min(view->second.FrozenRows, m_options.MaxRows);
            m_layout.GridLines = view->second.GridLines;
        }
        if (!m_layout.IsDefault()) {
            m_sink.Layout(m_layout);
        }
    }

    // Any value but "visible" hides, so rows put away by a filter count as hidden along with
    // collapsed ones.
    static bool IsCollapsed(const char* visibility) {
        return visibility != nullptr && std::string_view(visibility) != "visible";
    }

    // A row style's height set by hand, and a hidden row, for each row repeated.
    void StartRowLayout(const char** attributes) {
        const char* style = Attribute(attributes, "table:style-name");
        const std::optional<double> height =
            style != nullptr ? m_styles.Looks.RowHeightOf(style) : std::nullopt;
        const bool hidden = IsCollapsed(Attribute(attributes, "table:visibility"));
        // Most repeated rows leave here, which spares the loop below for the long empty tail of a
        // sheet.
        if (!height && !hidden) {
            return;
        }
        // m_row counts from 0 and the layout from 1: m_row 4 repeated 3 times is rows 5 to 7.
        const int last = std::min(m_row + m_rowRepeat, m_options.MaxRows);
        for (int row = m_row + 1; row <= last; ++row) {
            if (height) {
                m_layout.RowHeights[row] = *height;
            }
            if (hidden) {
                m_layout.HiddenRows.insert(row);
            }
        }
    }

    // Sends out a repeated row's cells and moves on. Whether the row had content comes from
    // m_rowHadCell when it stands once, as its cells have gone already, and from the kept cells
    // when it repeats.
    void EndRow() {
        // A look alone neither counts toward the extent nor goes past the last row.
        const bool hadCell =
            m_rowRepeat == 1
                ? m_rowHadCell
                : std::any_of(m_rowCells.begin(), m_rowCells.end(),
                              [](const TReadCell& cell) { return cell.Kind != TValueKind::Empty; });
        if (hadCell) {
            // Counts every repeat, also those past the limit that are not emitted below. The sum
            // is made in the wider type so that it can't overflow an int.
            Rows = std::max<long long>(Rows, static_cast<long long>(m_row) + m_rowRepeat);
        }
        // The first of the repeated rows first, so the rows go in order.
        for (int i = 0;
             i < m_rowRepeat && !m_rowCells.empty() && (i == 0 || m_row + i < m_options.MaxRows);
             ++i) {
            // The first row goes out even past the last allowed one, so Emit can count it; the
            // further copies stop at the limit.
            for (const TReadCell& cell : m_rowCells) {
                Emit(cell, m_row + i);
            }
        }
        m_row += m_rowRepeat;
        m_rowHadCell = false;
        m_rowCells.clear();
        if (hadCell) {
            // After m_row has moved on, because the estimate counts the rows finished so far.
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
        // The first row with content only sets the starting point: the bytes before its end
        // include styles and columns, which would make rows look far too long.
        if (m_firstRowEnd < 0) {
            m_firstRowEnd = at;
            m_rowsAtFirst = m_row;
            return;
        }
        // The next row with content makes the one estimate, even if it turns out to be unusable
        // below.
        m_told = true;
        const long long rows = m_row - m_rowsAtFirst;
        const long long bytes = at - m_firstRowEnd;
        if (rows <= 0 || bytes <= 0) {
            return;
        }
        // The added 1 rounds the bytes per row up and keeps the divisor above zero. With 1 row in
        // 199 bytes, position 20000 and a part of 100000 bytes, 80000 / 200 gives 400 more rows.
        const long long more = std::max(m_partSize - at, 0LL) / (bytes / rows + 1);
        m_sink.Extent(static_cast<int>(std::min<long long>(Columns, m_options.MaxColumns)),
                      static_cast<int>(std::min<long long>(m_row + more, m_options.MaxRows)));
    }

    // A cell handed over counts toward the extent as it goes: a row's end,
    // which counts a repeated row's copies, a damaged file may never reach.
    void Emit(const TReadCell& read, int row) {
        // A look alone goes to the sink as a style and leaves Columns, Rows and m_rowHadCell
        // untouched, so formatted but empty areas don't enlarge the sheet.
        if (read.Kind == TValueKind::Empty) {
            if (row < m_options.MaxRows) {
                const int last = std::min(read.Column + read.Repeat, m_options.MaxColumns);
                for (int column = read.Column; column < last; ++column) {
                    m_sink.Style(column, row, *read.Look);
                }
            }
            return;
        }
        m_rowHadCell = true;
        // Counted before the cut at the limits, so columns that are not handed over still make the
        // read fail at the end.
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
            // The look goes before the cell it belongs to, column by column.
            if (read.Look != nullptr) {
                m_sink.Style(column, row, *read.Look);
            }
            m_sink.Cell(cell);
        }
    }

    // The options, sink, styles and views are all held by reference and must outlive this reader.
    const TReadOptions& m_options;
    TSheetSink& m_sink;
    TStyles& m_styles;
    const TOdsViews& m_views;
    TStyleReader m_styleReader;
    const TXmlParser* m_parser = nullptr;
    long long m_partSize = 0;
    // Below zero until a row with content has ended.
    long long m_firstRowEnd = -1;
    long long m_rowsAtFirst = 0;
    bool m_told = false;
    bool m_inAutomaticStyles = false;
    bool m_inTable = false;  // between a table's start and its end
    int m_columns = 0;
    std::vector<const TNumberFormat*> m_columnFormats;
    std::vector<const TCellStyle*> m_columnLooks;
    TSheetLayout m_layout;
    std::optional<TOdsAutoFilterReader> m_filter;  // once the sheet asked for is read
    std::array<TNumberFormat, kFormatKinds> m_implied;

    int m_row = 0;
    int m_column = 0;
    int m_rowRepeat = 1;
    // Set by Emit and cleared by EndRow.
    bool m_rowHadCell = false;
    std::vector<TReadCell> m_rowCells;

    bool m_inCell = false;
    bool m_inFrame = false;
    bool m_inAnnotation = false;
    bool m_collect = false;
    bool m_wantText = false;
    bool m_hasFormula = false;
    int m_paragraphs = 0;
    TReadCell m_cell{};
    bool m_cellStyled = false;  // the cell names a style of its own
    TValueKind m_valueKind = TValueKind::Empty;
    std::string m_value;
    std::string m_formula;
    bool m_arrayFormula = false;
    std::string m_text;
};

// Notices office:automatic-styles, then hands everything to the content reader.
// settings.xml: the name of the sheet shown, in the view settings'
// ActiveTable item.
class TSettingsReader : public TXmlHandler {
public:
    std::string Active;
    TOdsViews Views;

    void Start(std::string_view name, const char** attributes) override {
        // The views see every element; the test below picks out only the active sheet's name.
        Views.Start(name, attributes);
        const char* item = Attribute(attributes, "config:name");
        m_inActive = name == "config:config-item" && item != nullptr &&
                     std::string_view(item) == "ActiveTable" && !m_found;
    }
    void End(std::string_view name) override {
        Views.End(name);
        // Set at the end of the item, so its text may come in several calls while a later view's
        // ActiveTable is passed over.
        m_found = m_found || m_inActive;
        m_inActive = false;
    }
    void Text(std::string_view text) override {
        Views.Text(text);
        if (m_inActive) {
            Active.append(text);
        }
    }

private:
    bool m_inActive = false;
    bool m_found = false;  // the first view's item counts
};

// Stands between the parser and TContentReader. The start of the automatic styles becomes a call
// that switches modes; the ends and texts go through unchanged, and TContentReader::End switches
// back.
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

// "Sheet1.J16", "'My notes'.$J$16" -> (9, 15); false for no cell.
bool EndCell(std::string_view address, int& column, int& row) {
    // Cuts at the last dot, so a dot within the sheet's name does no harm; without a dot the whole
    // text is the cell.
    address =
        address.substr(address.rfind('.') == std::string_view::npos ? 0 : address.rfind('.') + 1);
    long long c = 0;
    long long r = 0;
    bool digits = false;
    for (const char ch : address) {
        if (ch == '$') {
            continue;
        }
        if (!digits && std::isalpha(static_cast<unsigned char>(ch))) {
            // Letters count in base 26 from A = 1: "J" is 10, "AB" is 1 * 26 + 2 = 28. The cap,
            // here and for the row, keeps long input from overflowing.
            c = std::min<long long>(
                c * 26 + (std::toupper(static_cast<unsigned char>(ch)) - 'A' + 1), 1 << 24);
        } else if (std::isdigit(static_cast<unsigned char>(ch)) && c > 0) {
            digits = true;
            r = std::min<long long>(r * 10 + (ch - '0'), 1 << 24);
        } else {
            // Reached by a letter after the digits, a digit before any letter, or any other
            // character but "$".
            return false;
        }
    }
    // Missing letters, missing digits and row 0 are all no cell; column and row are then left as
    // they were.
    if (c == 0 || r == 0) {
        return false;
    }
    column = static_cast<int>(c - 1);
    row = static_cast<int>(r - 1);
    return true;
}

// How many lines from first a length of points covers, to the nearest
// line's edge, each line size(line) long; at least one.
template <typename Size>
int LinesCovered(int first, double points, Size size) {
    int lines = 0;
    for (double covered = 0; lines < 1 << 14; ++lines) {
        const double next = size(first + lines);
        // A line counts once at least half of it is covered. With lines of 64 points, 100 points
        // cover 2, since 64 + 32 is not above 100, while 90 points cover 1. The loop's bound ends
        // it even when lines have no height.
        if (covered + next / 2 > points) {
            break;
        }
        covered += next;
    }
    return std::max(1, lines);
}

// The frames' charts: each frame whose object is a chart gridcalc draws.
TCharts ReadCharts(const TZipReader& zip, const TContentReader& content, std::string_view sheet,
                   const TReadOptions& options, std::vector<std::string>& leftOut) {
    // A peer's default sizes of a column and a row, in points.
    constexpr double kColumnPoints = 64;
    constexpr double kRowPoints = 12.8;
    TCharts charts;
    for (const TContentReader::TFrame& frame : content.Frames) {
        std::string_view object = frame.Object;
        // Brings "./Object 1" and "Object 1/" to the folder's bare name, as the part's name is
        // built from it.
        if (object.substr(0, 2) == "./") {
            object.remove_prefix(2);
        }
        if (object.ends_with('/')) {
            object.remove_suffix(1);
        }
        const std::string part = std::string(object) + "/content.xml";
        if (object.empty() || !zip.Has(part)) {
            continue;  // a picture, or no object
        }
        TChart chart;
        std::string words;
        // A chart that can't be drawn is skipped and its description goes to the caller's list;
        // the other charts are still read.
        if (!ReadOdsChartContent(zip.Read(part), sheet, options, part, chart, words)) {
            leftOut.push_back(words);
            continue;
        }
        // The frame counts from 0, the anchor from 1; a frame past the limits is moved to the last
        // column or row.
        chart.Anchor = {std::clamp(frame.Column + 1, 1, options.MaxColumns),
                        std::clamp(frame.Row + 1, 1, options.MaxRows)};
        int endColumn = 0;
        int endRow = 0;
        if (EndCell(frame.EndCell, endColumn, endRow)) {
            // The end cell is one past the chart unless the corner reaches into it. From column 3
            // to J, which is 9, there are 6 columns, or 7 when the corner is inside.
            const int inside = frame.EndInside ? 1 : 0;
            chart.Columns = std::max(1, endColumn - frame.Column + inside);
            chart.Rows = std::max(1, endRow - frame.Row + inside);
        } else if (frame.Width > 0 && frame.Height > 0) {
            // Used only when there is no usable end cell. Columns without a width of their own
            // count with the default; if the size is unknown as well, the chart keeps the extent
            // it was made with.
            chart.Columns = LinesCovered(frame.Column, frame.Width, [&](int column) {
                const double own = column < static_cast<int>(content.ColumnPoints.size())
                                       ? content.ColumnPoints[static_cast<std::size_t>(column)]
                                       : 0;
                return own > 0 ? own : kColumnPoints;
            });
            chart.Rows = LinesCovered(frame.Row, frame.Height, [&](int row) {
                // The heights are keyed by rows counted from 1, while the frame's row counts from
                // 0.
                const auto found = content.RowHeights().find(row + 1);
                return found != content.RowHeights().end() ? found->second : kRowPoints;
            });
        }
        charts.push_back(std::move(chart));
    }
    return charts;
}

}  // namespace

TReadResult ReadOds(std::string_view bytes, const TReadOptions& options, TSheetSink& sink) {
    return ReadOdsFrom(TZipReader(bytes, options.FileName), options, sink);
}

// Reads the parts in the order they depend on each other: styles.xml, settings.xml, content.xml,
// then the charts' objects. The sink receives cells while content.xml is streaming, so the checks
// after it can throw when the sink already holds part of the sheet; a caller must be ready to
// discard that.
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
    // Lives to the end of the function, as the formats and looks handed to the sink point into it.
    TStyles styles;
    if (zip.Has("styles.xml")) {
        TStylesPartReader reader(styles);
        TXmlParser parser(reader, options.FileName, "styles.xml");
        parser.ParseAll(zip.Read("styles.xml"));
    }
    // The views first: a sheet's frozen lines go with its layout.
    TSettingsReader settings;
    // Without the part the views stay at their defaults and the first sheet counts as the active
    // one.
    if (zip.Has("settings.xml")) {
        TXmlParser parser(settings, options.FileName, "settings.xml");
        parser.ParseAll(zip.Read("settings.xml"));
    }
    TContentReader content(options, sink, styles, settings.Views);
    TContentPartReader handler(content);
    TXmlParser parser(handler, options.FileName, "content.xml");
    if (options.Skimming) {
        parser.Skim("table:table-row");
    }
    // Before the first piece is fed, since rows may end within it.
    content.Measure(parser, zip.Size("content.xml"));
    // The part is parsed piece by piece as it is unpacked, not held whole. The empty call after it
    // tells the parser that the text is complete, which is when a document cut short is noticed.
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
    const auto shown = std::find(result.Sheets.begin(), result.Sheets.end(), settings.Active);
    // No sheet of that name, or no name at all, gives the first sheet.
    result.Active =
        shown != result.Sheets.end() ? static_cast<int>(shown - result.Sheets.begin()) : 0;
    // One entry per sheet in the order of Sheets; a table with no style looks up an empty name.
    for (const std::string& style : content.SheetStyles) {
        result.Hidden.push_back(styles.HiddenTables.contains(style));
    }
    // The limits were checked above, so both values fit an int.
    result.Columns = static_cast<int>(content.Columns);
    result.Rows = static_cast<int>(content.Rows);
    result.Names = std::move(content.Names);
    // Last, because sizing a frame needs all the column widths and row heights that content.xml
    // gives.
    const TCharts charts =
        ReadCharts(zip, content, result.Sheets[static_cast<std::size_t>(options.Sheet)], options,
                   result.ChartsLeftOut);
    if (!charts.empty()) {
        sink.Charts(charts);
    }
    return result;
}

}  // namespace office
