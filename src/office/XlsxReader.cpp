// An .xlsx file is a zip of XML parts: xl/workbook.xml lists the sheets and
// the date system, its relationships (xl/_rels/workbook.xml.rels) name each
// sheet's part, xl/sharedStrings.xml holds texts the cells index, and
// xl/styles.xml the number formats and styles cells reach through cellXfs
// (XlsxStyles.h). The reader
// reads those small parts whole, then streams the first sheet's part:
//   sheetData = *row; row = *c
//   c = [f] [v] [is]   (attributes r = "B3", s = style index, t = value type)
// handing each cell to the sink as its </c> closes. Parts are found by
// their names without namespace prefixes, as some writers add them.
#include "XlsxReader.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DateSerial.h"
#include "FileAutoFilter.h"
#include "FileError.h"
#include "FormulaTranslation.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "XlsxCharts.h"
#include "XlsxPlainRow.h"
#include "XlsxStyles.h"
#include "Xml.h"
#include "Zip.h"

namespace office {
namespace {

// One character of the default font (its widest digit, 7 pixels at 96 dpi)
// in points: .xlsx gives column widths in such characters.
constexpr double kPointsPerCharacter = 5.25;

// An attribute by its name without prefix ("r:id" for "id").
const char* LocalAttribute(const char** attributes, std::string_view local) {
    // The array holds names and values in turn and ends with a null name. Whole local names are
    // compared, so asking for "id" does not match "sheetId".
    for (; *attributes != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == local) {
            return attributes[1];
        }
    }
    return nullptr;
}

// An absent attribute counts as false.
bool IsTrue(const char* value) {
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

struct TSheetEntry {
    std::string Name;
    std::string RelationId;
    bool Hidden = false;  // state="hidden" or "veryHidden"
};

// A definedName as the file spells it.
struct TNameEntry {
    std::string Name;
    std::string Text;
    int Sheet = -1;  // localSheetId
};

// Gathers the sheets in the order the workbook lists them; that order matters, because
// options.Sheet, activeTab and localSheetId are all used as positions in it. The indexes are only
// kept from going below zero here; ReadXlsxFrom checks them against the number of sheets once the
// part is read.
class TWorkbookReader : public TXmlHandler {
public:
    std::vector<TSheetEntry> Sheets;
    std::vector<TNameEntry> Names;
    bool Date1904 = false;
    int Active = 0;  // the first view's activeTab

    void Start(std::string_view name, const char** attributes) override {
        const std::string_view local = LocalName(name);
        if (local == "sheet") {
            const char* sheetName = Attribute(attributes, "name");
            const char* id = LocalAttribute(attributes, "id");
            const char* state = Attribute(attributes, "state");
            // Any state other than "visible" hides the sheet, and a sheet without a state is
            // visible.
            const bool hidden = state != nullptr && std::strcmp(state, "visible") != 0;
            Sheets.push_back({sheetName ? sheetName : "", id ? id : "", hidden});
        } else if (local == "workbookView" && !m_sawView) {
            // Set even when the view has no activeTab, so a second view cannot supply one.
            m_sawView = true;
            if (const char* tab = Attribute(attributes, "activeTab")) {
                Active = std::max(0, std::atoi(tab));
            }
        } else if (local == "workbookPr") {
            Date1904 = IsTrue(Attribute(attributes, "date1904"));
        } else if (local == "definedName") {
            const char* name = Attribute(attributes, "name");
            const char* sheet = Attribute(attributes, "localSheetId");
            // The text starts empty and grows in Text while m_inName holds. A sheet of -1 means
            // the name belongs to the whole workbook.
            Names.push_back({name ? name : "", "", sheet ? std::max(0, std::atoi(sheet)) : -1});
            m_inName = true;
        }
    }
    void End(std::string_view name) override {
        if (LocalName(name) == "definedName") {
            m_inName = false;
        }
    }
    void Text(std::string_view text) override {
        if (m_inName) {
            // m_inName is set only after an entry is pushed, so back() exists. The text is
            // appended because the parser may deliver it in several pieces.
            Names.back().Text.append(text);
        }
    }

private:
    bool m_sawView = false;
    bool m_inName = false;
};

class TRelationsReader : public TXmlHandler {
public:
    std::map<std::string, std::string, std::less<>> Targets;  // id -> part
    // Several relationships can share a type, as the worksheets do, and the last one wins here. It
    // therefore suits only parts a workbook has one of, such as the styles; a sheet is looked up
    // by id in Targets.
    std::map<std::string, std::string, std::less<>> ByType;   // last word of the type -> part

    void Start(std::string_view name, const char** attributes) override {
        if (LocalName(name) != "Relationship") {
            return;
        }
        const char* id = Attribute(attributes, "Id");
        const char* target = Attribute(attributes, "Target");
        const char* type = Attribute(attributes, "Type");
        if (id == nullptr || target == nullptr) {
            return;
        }
        // Targets are relative to xl/ unless they start at the root.
        std::string part = target[0] == '/' ? std::string(target + 1) : "xl/" + std::string(target);
        if (type != nullptr) {
            const std::string_view t(type);
            // A type ending in "/styles" is filed under "styles". Without a slash, rfind gives
            // npos, and npos + 1 wraps to 0, so the whole type is the key. The part is copied here
            // before it is moved into Targets below.
            ByType[std::string(t.substr(t.rfind('/') + 1))] = part;
        }
        Targets[id] = std::move(part);
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// si = t / *r; r = [rPr] t. Phonetic runs (rPh) are no part of the text.
class TSharedStringsReader : public TXmlHandler {
public:
    std::vector<std::string> Strings;

    void Start(std::string_view name, const char**) override {
        const std::string_view local = LocalName(name);
        if (local == "si") {
            // Cleared once per si and not per t, so the texts of all runs of a string join into
            // one.
            m_text.clear();
        } else if (local == "rPh") {
            m_phonetic = true;
        } else if (local == "t") {
            // A t inside rPh is passed over, since its text would otherwise be joined to the
            // string it annotates.
            m_inText = !m_phonetic;
        }
    }
    void End(std::string_view name) override {
        const std::string_view local = LocalName(name);
        if (local == "si") {
            // An empty si is stored too: cells refer to strings by position, and skipping one
            // would shift all the later ones.
            Strings.push_back(m_text);
        } else if (local == "rPh") {
            m_phonetic = false;
        } else if (local == "t") {
            m_inText = false;
        }
    }
    void Text(std::string_view text) override {
        if (m_inText) {
            m_text.append(text);
        }
    }

private:
    std::string m_text;
    bool m_inText = false;
    bool m_phonetic = false;
};

// A row number as the file writes it, 1 to 1048576, counted here from 0.
bool ParseRow(std::string_view text, int& row) {
    // Requiring 1 to 9 first refuses "0", signs, blanks and leading zeros such as "007". On
    // failure row keeps its old value.
    if (text.empty() || text[0] < '1' || text[0] > '9') {
        return false;
    }
    long r = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        r = r * 10 + (c - '0');
        // Tested after each digit, so r stays small however many digits the text has.
        if (r > 1048576) {
            return false;
        }
    }
    row = static_cast<int>(r - 1);
    return true;
}

// "B3" -> column 1, row 2; false when text is no cell address.
bool ParseAddress(std::string_view text, int& column, int& row) {
    int col = 0;
    std::size_t i = 0;
    for (; i < text.size() &&
           ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'));
         ++i) {
        // Letters are digits in base 26 with A as 1, and | 0x20 folds capitals to small letters.
        // "AB" gives 1, then 1 * 26 + 2 = 28, which is column 27 counted from 0. The limit of
        // 16384 is column XFD, and testing it at each letter keeps col from overflowing.
        col = col * 26 + ((text[i] | 0x20) - 'a' + 1);
        if (col > 16384) {
            return false;
        }
    }
    // ParseRow writes row only on success, and column is set after it, so a refused address
    // changes neither.
    if (col == 0 || !ParseRow(text.substr(i), row)) {
        return false;
    }
    column = col - 1;
    return true;
}

// A style index as atoi reads it (leading blanks, a sign, digits), held
// within an int: any index past the styles' end means General.
int StyleIndex(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    // Steps over one sign, as the condition adds 1 or 0.
    i += i < text.size() && (text[i] == '-' || text[i] == '+');
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // n never exceeds the largest int before a step, so n * 10 + 9 fits a long long and a long
        // run of digits just stays at the maximum. Text without digits gives 0.
        n = std::min<long long>(n * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(negative ? -n : n);
}

// An attribute's value, with a null data() when absent.
std::string_view AttributeView(const char** attributes, std::string_view name) {
    const char* value = Attribute(attributes, name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// The cell that spells out a shared formula, with its place counted from 0. Cells that use the
// formula get this text shifted by their distance from that place.
struct TSharedFormula {
    std::string Text;
    int Column;
    int Row;
};

// Turns a sheet's part into calls on the sink, along two paths. The usual one is the parser's
// Start, Text and End events; the other is Measure and Read, which take a whole plain row at once.
// Both go through BeginRow, RowLayout, BeginCell and EndCell, so the current row and column stay
// right when the paths alternate within one sheet. The constructor's arguments are held by
// reference and must outlive the reader.
class TWorksheetReader : public TXmlHandler, public TElementReader {
public:
    TWorksheetReader(const TReadOptions& options, TSheetSink& sink,
                     const std::vector<std::string>& strings,
                     const std::vector<const TNumberFormat*>& formats,
                     const std::vector<const TCellStyle*>& looks, bool date1904)
        : m_options(options),
          m_sink(sink),
          m_strings(strings),
          m_formats(formats),
          m_looks(looks),
          m_date1904(date1904) {}

    // The extent of the cells that hold something, counted even beyond the options' limits so that
    // ReadXlsxFrom can report the size it refuses.
    long long Columns = 0;
    long long Rows = 0;
    // Rows and columns are counted from 1 here, while the cells given to the sink are counted from
    // 0.
    TSheetLayout Layout;

    void Start(std::string_view name, const char** attributes) override {
        const std::string_view local = LocalName(name);
        if (local == "c") {
            BeginCell(AttributeView(attributes, "r"), AttributeView(attributes, "s"),
                      AttributeView(attributes, "t"));
        } else if (local == "v" || local == "f" || local == "t") {
            // Elements of these names outside a cell are not collected, so their text cannot leak
            // into the next cell.
            if (!m_inCell) {
                return;
            }
            if (local == "f") {
                StartFormula(attributes);
                m_collect = &m_formula;
            } else if (local == "v") {
                m_collect = &m_value;
            } else if (!m_phonetic) {
                m_collect = &m_inline;
            }
        } else if (local == "rPh") {
            m_phonetic = true;
        } else if (local == "row") {
            // BeginRow must come first, as RowLayout files its findings under the m_row it sets.
            BeginRow(AttributeView(attributes, "r"));
            RowLayout(AttributeView(attributes, "ht"), AttributeView(attributes, "customHeight"),
                      AttributeView(attributes, "hidden"));
        } else if (local == "col") {
            ColumnWidth(attributes);
            ColumnLayout(attributes);
        } else if (local == "mergeCell" || local == "pane" || local == "sheetView") {
            SheetLayout(local, attributes);
        } else if (local == "autoFilter") {
            // A ref that BlockOf declines, such as a single cell or one beyond the limits, starts
            // no filter.
            if (const auto block = BlockOf(AttributeView(attributes, "ref"))) {
                m_filter.Begin(*block);
            }
        } else if (m_filter.Start(local, attributes)) {
        } else if (local == "dimension") {
            Dimension(Attribute(attributes, "ref"));
        }
    }

    void End(std::string_view name) override {
        const std::string_view local = LocalName(name);
        m_filter.End(local);
        if (local == "c") {
            EndCell();
        } else if (local == "v" || local == "f" || local == "t") {
            m_collect = nullptr;
        } else if (local == "rPh") {
            m_phonetic = false;
        }
    }

    void Text(std::string_view text) override {
        if (m_collect != nullptr) {
            m_collect->append(text);
        }
    }

    // The views in m_plainRow point into bytes, so Read has to follow a successful Measure while
    // those bytes still stand. A result of 0 sends the row through the events instead.
    std::size_t Measure(std::string_view bytes) override { return ReadPlainRow(bytes, m_plainRow); }

    // The calls the row's events would have made.
    void Read() override {
        BeginRow(m_plainRow.Number);
        RowLayout(m_plainRow.Height, m_plainRow.CustomHeight, m_plainRow.Hidden);
        for (const TPlainCell& cell : m_plainRow.Cells) {
            BeginCell(cell.Address, cell.Style, cell.Type);
            // Filled after BeginCell, which clears it. A plain row has no formula or inline text,
            // so those stay empty as BeginCell left them.
            m_value.assign(cell.Value);
            EndCell();
        }
    }

private:
    void BeginRow(std::string_view number) {
        if (number.data() == nullptr) {
            // A row without a number follows the last one; m_row starts at -1, so the first such
            // row is 0.
            ++m_row;
        } else if (!ParseRow(number, m_row)) {
            ThrowDamaged(m_options.FileName, "its first sheet names a row " + std::string(number));
        }
        // One before the first column, so that a cell without an address lands in column 0.
        m_column = -1;
    }

    // Absent attributes have a null data().
    void BeginCell(std::string_view address, std::string_view style, std::string_view type) {
        m_inCell = true;
        m_value.clear();
        m_formula.clear();
        m_inline.clear();
        m_hasFormula = false;
        m_arrayFormula = false;
        m_style = StyleIndex(style);
        // b, d, e, inlineStr, n, s, str: the letter after "inline" is unique enough.
        m_type = type.data() == nullptr ? 'n'
                 : type == "inlineStr"  ? 'i'
                 : type == "str"        ? 'f'
                 : type.empty()         ? '\0'
                                        : type[0];
        if (address.data() != nullptr) {
            // The address sets the row as well as the column, overriding what the row element
            // said. Cells and rows that follow without a place of their own count on from here.
            if (!ParseAddress(address, m_column, m_row)) {
                ThrowDamaged(m_options.FileName,
                             "its first sheet names a cell " + std::string(address));
            }
            return;
        }
        // Without its address a cell takes the place after the last one,
        // which needs a row around it.
        if (m_row < 0) {
            ThrowDamaged(m_options.FileName, "its first sheet has a cell outside any row");
        }
        ++m_column;
    }

    void StartFormula(const char** attributes) {
        m_hasFormula = true;
        const char* type = Attribute(attributes, "t");
        const char* index = Attribute(attributes, "si");
        // An array formula over several cells gives the first its first
        // value; the others keep theirs as plain values.
        m_arrayFormula = type != nullptr && std::strcmp(type, "array") == 0;
        // Needs no reset in BeginCell, because EndCell looks at it only when m_hasFormula is set,
        // and that happens only here.
        m_sharedIndex = type != nullptr && std::strcmp(type, "shared") == 0 && index != nullptr
                            ? std::atoi(index)
                            : -1;
    }

    // ref = "A1:BEQ1499", or one cell's address.
    void Dimension(const char* ref) {
        if (ref == nullptr) {
            return;
        }
        const char* colon = std::strchr(ref, ':');
        int column = 0;
        int row = 0;
        // The corner after the colon gives the size: "A1:BEQ1499" reads as column 1498 and row
        // 1498, hence 1499 of each before the limits cut it. A ref that does not parse is passed
        // over, since the cells themselves decide the final extent.
        if (ParseAddress(colon != nullptr ? colon + 1 : ref, column, row)) {
            m_sink.Extent(std::min(column + 1, m_options.MaxColumns),
                          std::min(row + 1, m_options.MaxRows));
        }
    }

    // A row's height set by hand, and whether it is hidden; the row is the
    // one just begun.
    void RowLayout(std::string_view height, std::string_view custom, std::string_view hidden) {
        // Rows beyond the limit leave no layout behind; their cells still count towards Rows.
        if (m_row < 0 || m_row >= m_options.MaxRows) {
            return;
        }
        // A height without customHeight is dropped, as it was not set by hand. One that does not
        // parse, is negative or reaches 4096 is ignored rather than treated as damage.
        if (custom == "1" || custom == "true") {
            if (const std::optional<double> points = ParseNumber(height);
                points && *points >= 0 && *points < 4096) {
                Layout.RowHeights[m_row + 1] = *points;
            }
        }
        if (hidden == "1" || hidden == "true") {
            Layout.HiddenRows.insert(m_row + 1);
        }
    }

    void ColumnLayout(const char** attributes) {
        const char* hidden = Attribute(attributes, "hidden");
        const char* min = Attribute(attributes, "min");
        const char* max = Attribute(attributes, "max");
        if (hidden == nullptr || min == nullptr || max == nullptr ||
            (std::strcmp(hidden, "1") != 0 && std::strcmp(hidden, "true") != 0)) {
            return;
        }
        // One col element can span many columns, so the span is cut to the options' limit before
        // the loop. A max below min makes the loop run not at all.
        const int last = std::min(std::atoi(max), m_options.MaxColumns);
        for (int column = std::max(std::atoi(min), 1); column <= last; ++column) {
            Layout.HiddenColumns.insert(column);
        }
    }

    // ref="A1:C2" as a block of the sheet, nullopt when it is none.
    std::optional<uniFonksiyon::CellBlock> BlockOf(std::string_view ref) const {
        const std::size_t colon = ref.find(':');
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Both corners must parse, stand in order and lie within the limits. "A1:C2" parses to 0,
        // 0 and 2, 1 and is returned as 1, 1, 3, 2, counted from 1. A lone "A1" has no colon and
        // gives nullopt.
        if (ref.data() != nullptr && colon != std::string_view::npos &&
            ParseAddress(ref.substr(0, colon), left, top) &&
            ParseAddress(ref.substr(colon + 1), right, bottom) && left <= right && top <= bottom &&
            right < m_options.MaxColumns && bottom < m_options.MaxRows) {
            return uniFonksiyon::CellBlock{left + 1, top + 1, right + 1, bottom + 1};
        }
        return std::nullopt;
    }

    // mergeCell ref="A1:C2"; pane xSplit, ySplit, state="frozen";
    // sheetView showGridLines="0".
    void SheetLayout(std::string_view element, const char** attributes) {
        if (element == "mergeCell") {
            if (const auto block = BlockOf(AttributeView(attributes, "ref"))) {
                Layout.Merge(*block);
            }
        } else if (element == "pane") {
            const char* state = Attribute(attributes, "state");
            // Compares only the first six letters, so "frozenSplit" counts as frozen too; a pane
            // that is merely split is ignored.
            if (state != nullptr && std::strncmp(state, "frozen", 6) == 0) {
                const auto split = [&](std::string_view name, int most) {
                    const std::optional<double> lines =
                        ParseNumber(AttributeView(attributes, name));
                    // An absent, unreadable or non-positive split freezes nothing, and a fraction
                    // is cut off, so 2.7 freezes 2 lines.
                    return lines && *lines > 0 ? std::min(static_cast<int>(*lines), most) : 0;
                };
                Layout.FrozenColumns = split("xSplit", m_options.MaxColumns);
                Layout.FrozenRows = split("ySplit", m_options.MaxRows);
            }
        } else {
            const char* grid = Attribute(attributes, "showGridLines");
            // Lines are shown unless the attribute turns them off. Each sheetView sets this anew,
            // so the last one decides.
            Layout.GridLines =
                grid == nullptr || (std::strcmp(grid, "0") != 0 && std::strcmp(grid, "false") != 0);
        }
    }

    void ColumnWidth(const char** attributes) {
        const char* min = Attribute(attributes, "min");
        const char* max = Attribute(attributes, "max");
        const char* width = Attribute(attributes, "width");
        if (min == nullptr || max == nullptr || width == nullptr) {
            return;
        }
        const std::optional<double> characters = ParseNumber(width);
        if (!characters) {
            return;
        }
        const int last = std::min(std::atoi(max), m_options.MaxColumns);
        for (int column = std::max(std::atoi(min), 1); column <= last; ++column) {
            // The sink counts columns from 0, the file from 1. A width of 10 characters becomes
            // 52.5 points.
            m_sink.ColumnWidth(column - 1, *characters * kPointsPerCharacter);
        }
    }

    // The value's kind and text as gridcalc keeps them.
    TValueKind Value(const TNumberFormat* format, std::string& text) {
        switch (m_type) {
            case 's': {
                const std::optional<double> index = ParseNumber(m_value);
                // The bound is checked on the double, before the cast, so an index far beyond any
                // integer is refused too.
                if (!index || *index < 0 || *index >= static_cast<double>(m_strings.size())) {
                    ThrowDamaged(m_options.FileName,
                                 "a cell of its first sheet indexes no shared text");
                }
                text = m_strings[static_cast<std::size_t>(*index)];
                return TValueKind::Text;
            }
            case 'i':
                text = m_inline;
                return TValueKind::Text;
            case 'f':
                text = m_value;
                return TValueKind::Text;
            case 'b':
                text = m_value == "1" || m_value == "true" ? "TRUE" : "FALSE";
                return TValueKind::Boolean;
            case 'e':
                text = m_value;
                return TValueKind::Error;
            case 'd':
                // A date that DayNumberFromIso cannot read is kept as text rather than refused.
                if (const std::optional<double> days = DayNumberFromIso(m_value)) {
                    text = ShortestNumber(*days);
                    return TValueKind::Number;
                }
                text = m_value;
                return TValueKind::Text;
            default:
                break;
        }
        // Reached only by numbers: an empty text or error has already returned its own kind above,
        // so it is still handed on as a cell.
        if (m_value.empty()) {
            return TValueKind::Empty;
        }
        // Only dates move by kDays1904. A plain number in a workbook of the 1904 system is no day
        // count and must stay as it is, and the format is what tells the two apart.
        const bool shifted =
            m_date1904 && format != nullptr &&
            (format->Kind == TFormatKind::Date || format->Kind == TFormatKind::DateTime);
        if (shifted) {
            if (const std::optional<double> days = ParseNumber(m_value)) {
                text = ShortestNumber(*days + kDays1904);
                if (m_options.DecimalSeparator != '.') {
                    text = *StoredNumber(text, m_options.DecimalSeparator);
                }
                return TValueKind::Number;
            }
        }
        // The text of the file is passed on in the form StoredNumber gives it, with the options'
        // decimal separator. Text that is no number means a damaged file, as a cell of this type
        // can hold nothing else.
        if (std::optional<std::string> number = StoredNumber(m_value, m_options.DecimalSeparator)) {
            text = std::move(*number);
            return TValueKind::Number;
        }
        ThrowDamaged(m_options.FileName,
                     "a cell of its first sheet holds the number \"" + m_value + "\"");
    }

    void EndCell() {
        m_inCell = false;
        // Done before the test for an empty cell below, so a cell that has only a fill or a border
        // still reaches the sink. Style 0 is not announced, nor is a look that is nullptr for the
        // default.
        if (m_style > 0 && m_style < static_cast<int>(m_looks.size()) &&
            m_looks[m_style] != nullptr && m_column < m_options.MaxColumns &&
            m_row < m_options.MaxRows) {
            m_sink.Style(m_column, m_row, *m_looks[m_style]);
        }
        // An index below 0 or past the end gives nullptr, which stands for General.
        const TNumberFormat* format = m_style >= 0 && m_style < static_cast<int>(m_formats.size())
                                          ? m_formats[m_style]
                                          : nullptr;
        std::string value;
        const TValueKind kind = Value(format, value);
        std::string formula;
        if (m_hasFormula) {
            formula = m_formula;
            if (m_sharedIndex >= 0) {
                // The cell that carries the text is remembered under its index; one with an empty
                // f borrows it. With the text A2*2 in C2, the cell C5 is 0 columns and 3 rows away
                // and gets A5*2. The text has to come earlier in the part: without it the formula
                // stays empty and the cell keeps just its value.
                if (!formula.empty()) {
                    m_shared[m_sharedIndex] = {formula, m_column, m_row};
                } else if (const auto master = m_shared.find(m_sharedIndex);
                           master != m_shared.end()) {
                    formula =
                        ShiftOfficeOpenXml(master->second.Text, m_column - master->second.Column,
                                           m_row - master->second.Row);
                }
            }
        }
        // Returns before the extent is counted, so styled but empty cells do not make the sheet
        // larger.
        if (kind == TValueKind::Empty && formula.empty()) {
            return;
        }
        Columns = std::max<long long>(Columns, m_column + 1);
        Rows = std::max<long long>(Rows, m_row + 1);
        if (m_column >= m_options.MaxColumns || m_row >= m_options.MaxRows) {
            return;  // counted for the message; the read fails at the end
        }
        TCell cell;
        cell.Column = m_column;
        cell.Row = m_row;
        cell.Format = format;
        TTranslation translated;
        if (!formula.empty()) {
            translated = FromOfficeOpenXml(formula, m_options.DecimalSeparator);
            // The value the file holds beside the formula is kept whether or not the formula can
            // be translated.
            cell.CachedKind = kind;
            cell.Cached = value;
            // An empty Reason means the translation worked. Otherwise the cell shows the file's
            // value, and the original formula travels along in Kept with its dialect and the
            // reason.
            if (translated.Reason.empty()) {
                if (m_arrayFormula) {
                    translated.Formula = "{" + translated.Formula + "}";
                }
                cell.Kind = TValueKind::Formula;
                cell.Stored = translated.Formula;
            } else {
                cell.Kind = kind;
                cell.Stored = value;
                cell.Kept = formula;
                cell.KeptDialect = TDialect::OfficeOpenXml;
                cell.Reason = translated.Reason;
            }
        } else {
            cell.Kind = kind;
            cell.Stored = value;
        }
        m_sink.Cell(cell);
    }

    const TReadOptions& m_options;
    TSheetSink& m_sink;
    const std::vector<std::string>& m_strings;
    const std::vector<const TNumberFormat*>& m_formats;
    const std::vector<const TCellStyle*>& m_looks;
    bool m_date1904;
    // By the si index; it lives as long as the reader, as a formula can be shared across rows.
    std::map<int, TSharedFormula> m_shared;

    int m_row = -1;
    int m_column = -1;
    bool m_inCell = false;
    bool m_phonetic = false;
    bool m_hasFormula = false;
    bool m_arrayFormula = false;
    TXlsxAutoFilterReader m_filter;

public:
    // The layout with the filter read, once the part is read.
    void EndLayout() {
        // Set before TakeFilteredRows, which is handed the layout with its filter. Call this only
        // after the last row, when the hidden rows are complete.
        Layout.Filter = m_filter.Filter;
        TakeFilteredRows(Layout);
    }

private:
    int m_sharedIndex = -1;
    char m_type = 'n';
    int m_style = 0;
    std::string m_value;
    std::string m_formula;
    std::string m_inline;
    // Where Text appends: one of the three strings above, or null between the elements that hold
    // text. This is what keeps blanks and other elements' text out of the cells.
    std::string* m_collect = nullptr;
    TPlainRow m_plainRow;
};

// Reads a whole part into a fresh Handler and returns it with its findings. The handler must be
// default constructible, which is why the styles reader, made from the theme's colors, and the
// worksheet reader are run by hand in ReadXlsxFrom.
template <typename Handler>
Handler ParsePart(const TZipReader& zip, const std::string& part, const std::string& fileName) {
    Handler handler;
    TXmlParser parser(handler, fileName, part);
    parser.ParseAll(zip.Read(part));
    return handler;
}

}  // namespace

TReadResult ReadXlsx(std::string_view bytes, const TReadOptions& options, TSheetSink& sink) {
    return ReadXlsxFrom(TZipReader(bytes, options.FileName), options, sink);
}

// Works in the order the parts depend on each other: the workbook and its relationships tell where
// the rest is, then strings, theme and styles are loaded, because the worksheet reader resolves
// each cell against them as it streams. Layout and charts reach the sink after the cells. A
// missing relationships, strings, styles or theme part is no error here.
TReadResult ReadXlsxFrom(const TZipReader& zip, const TReadOptions& options, TSheetSink& sink) {
    const std::string workbookPart = "xl/workbook.xml";
    if (!zip.Has(workbookPart)) {
        throw TFileError(options.FileName +
                         " is not an Office Open XML spreadsheet: it has no part " + workbookPart);
    }
    const auto workbook = ParsePart<TWorkbookReader>(zip, workbookPart, options.FileName);
    if (workbook.Sheets.empty()) {
        ThrowDamaged(options.FileName, "its workbook lists no sheet");
    }
    // The cast turns a negative sheet into a huge number, so this one test refuses both ends.
    if (static_cast<std::size_t>(options.Sheet) >= workbook.Sheets.size()) {
        ThrowNoSheet(options, workbook.Sheets.size());
    }
    TRelationsReader relations;
    if (zip.Has("xl/_rels/workbook.xml.rels")) {
        relations =
            ParsePart<TRelationsReader>(zip, "xl/_rels/workbook.xml.rels", options.FileName);
    }
    // The part of the given type as the relationships name it, or the usual name when they do not
    // mention the type.
    const auto partOf = [&](const std::string& type, const std::string& usual) {
        const auto found = relations.ByType.find(type);
        return found != relations.ByType.end() ? found->second : usual;
    };

    std::vector<std::string> strings;
    const std::string stringsPart = partOf("sharedStrings", "xl/sharedStrings.xml");
    if (zip.Has(stringsPart)) {
        strings = ParsePart<TSharedStringsReader>(zip, stringsPart, options.FileName).Strings;
    }

    // Each cellXfs entry's format, described once, and style; nullptr for
    // General and the default.
    std::vector<std::unique_ptr<TNumberFormat>> described;
    // Runs parallel to looks: a cell's s indexes both.
    std::vector<const TNumberFormat*> formats;
    std::vector<TCellStyle> styles;
    std::vector<const TCellStyle*> looks;
    const std::string stylesPart = partOf("styles", "xl/styles.xml");
    if (zip.Has(stylesPart)) {
        std::vector<TStyleColor> theme;
        const std::string themePart = partOf("theme", "xl/theme/theme1.xml");
        if (zip.Has(themePart)) {
            theme = ReadThemeColors(zip.Read(themePart), options.FileName, themePart);
        }
        TXlsxStylesReader reader(std::move(theme));
        TXmlParser stylesParser(reader, options.FileName, stylesPart);
        stylesParser.ParseAll(zip.Read(stylesPart));
        // Many cellXfs entries share a format id, so each id is described once. A General format
        // is stored as nullptr, which is why contains is asked rather than the pointer tested.
        std::map<int, const TNumberFormat*> byId;
        for (const int id : reader.CellFormats) {
            if (!byId.contains(id)) {
                // A code the file defines for an id goes before the built-in one.
                const auto own = reader.Codes.find(id);
                const std::string_view code = own != reader.Codes.end()
                                                  ? std::string_view(own->second)
                                                  : BuiltInFormatCode(id);
                TNumberFormat format = DescribeFormatCode(code);
                if (format.Kind == TFormatKind::General) {
                    byId[id] = nullptr;
                } else {
                    // Held through unique_ptr so that the addresses in byId and formats stay put
                    // while described grows.
                    described.push_back(std::make_unique<TNumberFormat>(std::move(format)));
                    byId[id] = described.back().get();
                }
            }
            formats.push_back(byId[id]);
        }
        // looks points into styles, so styles must be complete before the loop and must not change
        // after it.
        styles = std::move(reader.CellStyles);
        for (const TCellStyle& style : styles) {
            looks.push_back(style.IsDefault() ? nullptr : &style);
        }
    }

    TReadResult result;
    result.Date1904 = workbook.Date1904;
    for (const TSheetEntry& sheet : workbook.Sheets) {
        result.Sheets.push_back(sheet.Name);
        result.Hidden.push_back(sheet.Hidden);
    }
    // An activeTab past the last sheet falls back to the first.
    result.Active =
        workbook.Active < static_cast<int>(workbook.Sheets.size()) ? workbook.Active : 0;
    for (const TNameEntry& entry : workbook.Names) {
        // An index past the last sheet turns the name into one of the whole workbook, instead of
        // dropping it.
        const int sheet = entry.Sheet < static_cast<int>(workbook.Sheets.size()) ? entry.Sheet : -1;
        if (auto name =
                NameFromOfficeOpenXml(entry.Name, entry.Text, sheet, options.DecimalSeparator)) {
            result.Names.push_back(std::move(*name));
        }
    }
    const std::size_t index = static_cast<std::size_t>(options.Sheet);
    // Without a matching relationship the part is guessed from the position: the first sheet,
    // index 0, is sought as sheet1.xml.
    const auto target = relations.Targets.find(workbook.Sheets[index].RelationId);
    const std::string sheetPart = target != relations.Targets.end()
                                      ? target->second
                                      : "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
    TWorksheetReader worksheet(options, sink, strings, formats, looks, workbook.Date1904);
    TXmlParser parser(worksheet, options.FileName, sheetPart);
    if (options.Skimming) {
        // Lets the parser offer rows to Measure and Read; without it every row goes through the
        // events, with the same calls as the result.
        parser.Skim("row", &worksheet);
    }
    // The sheet is fed piece by piece as it unpacks, so it is never held whole here. The empty
    // last piece below tells the parser that the document has ended.
    zip.Stream(sheetPart, [&parser](std::string_view piece) { parser.Feed(piece, false); });
    parser.Feed({}, true);
    // Tested only after the whole part is read, so the message can give the full size. By then the
    // cells within the limits have already reached the sink, which must be ready for the throw.
    if (worksheet.Columns > options.MaxColumns || worksheet.Rows > options.MaxRows) {
        ThrowTooLarge(options, worksheet.Columns, worksheet.Rows);
    }
    worksheet.EndLayout();
    if (!worksheet.Layout.IsDefault()) {
        sink.Layout(worksheet.Layout);
    }
    const TCharts charts =
        ReadXlsxCharts(zip, sheetPart, workbook.Sheets[index].Name, options, result.ChartsLeftOut);
    if (!charts.empty()) {
        sink.Charts(charts);
    }
    // The casts lose nothing, as both counts were just found to be within int limits.
    result.Columns = static_cast<int>(worksheet.Columns);
    result.Rows = static_cast<int>(worksheet.Rows);
    return result;
}

}  // namespace office
