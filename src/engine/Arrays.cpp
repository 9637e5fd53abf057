/*
 * Lets a formula use arrays as if they were ranges of cells, by laying them out in extra columns
 * to the right of a base grid. Array constants in a formula's text are parsed into cell texts,
 * added to the grid and replaced in the formula by a marked placeholder word, which is later
 * looked up to get back the block of cells it stands for. Values computed elsewhere go in by the
 * same route once turned into cell text. Placeholders are numbered in the order of adding, so a
 * name must be taken right after its array is added.
 */
#include "Arrays.h"

#include <algorithm>

#include "FormulaPieces.h"
#include "Functions.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// The first byte of an array's placeholder word, which no typed formula
// holds; an array column's header, which no reference names.
constexpr char kArrayMark = '\x01';

}  // namespace

int ArrayGrid::ColCount() const {
    return m_base.ColCount() + static_cast<int>(m_columns.size());
}

// Row 0 of an array column is its header, so an array of 3 rows needs a grid of at least 4.
int ArrayGrid::RowCount() const {
    int rows = m_base.RowCount();
    for (const auto& column : m_columns) {
        rows = std::max(rows, static_cast<int>(column.size()) + 1);
    }
    return rows;
}

// Columns below the base's count are the base's own, the rest index m_columns. Array texts start
// at row 1, so row r reads texts[r - 1], and a row past a shorter array's end reads as empty.
std::string_view ArrayGrid::Cells(int column, int row) const {
    const int first = m_base.ColCount();
    if (column < first) {
        // An array may reach further down than the base, whose cells must not be asked for beyond
        // its own rows.
        if (row < m_base.RowCount()) {
            return m_base.Cells(column, row);
        }
        return column == 0 ? std::string_view(&kArrayMark, 1) : std::string_view{};
    }
    if (row == 0) {
        return std::string_view(&kArrayMark, 1);
    }
    const auto& texts = m_columns[static_cast<size_t>(column - first)];
    return static_cast<size_t>(row) <= texts.size() ? std::string_view(texts[row - 1])
                                                    : std::string_view{};
}

std::string_view ArrayGrid::CellFormula(int column, int row) const {
    return column < m_base.ColCount() ? m_base.CellFormula(column, row) : std::string_view{};
}

// The texts come row by row but are stored by column: with 2 rows of 3 columns, column 1 takes
// texts[1] and texts[4]. Over a base of 5 columns that first array gets columns 5 to 7 and rows 1
// to 2.
CellBlock ArrayGrid::Add(int rows, int columns, const std::vector<std::string>& texts) {
    // Read before the loop, since each column pushed raises ColCount.
    const int left = ColCount();
    for (int c = 0; c < columns; ++c) {
        std::vector<std::string> column;
        for (int r = 0; r < rows; ++r) {
            column.push_back(texts[static_cast<size_t>(r * columns + c)]);
        }
        m_columns.push_back(std::move(column));
    }
    m_blocks.push_back({left, 1, left + columns - 1, rows, m_sheet});
    return m_blocks.back();
}

// The digits after the mark are the index into m_blocks. The mark alone, a non-digit or an index
// not yet added gives null.
const CellBlock* ArrayGrid::Named(std::string_view word) const {
    if (word.size() < 2 || word.front() != kArrayMark) {
        return nullptr;
    }
    size_t index = 0;
    for (const char c : word.substr(1)) {
        if (!IsDigit(c)) {
            return nullptr;
        }
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index < m_blocks.size() ? &m_blocks[index] : nullptr;
}

// Needs at least one earlier Add, as the index is the block count less one.
std::string ArrayGrid::LastName() const {
    return std::string(1, kArrayMark) + std::to_string(m_blocks.size() - 1);
}

std::string ArrayCellText(const Value& value, char separator) {
    switch (value.kind) {
        case Value::Kind::Number: {
            std::string text = ExactText(value.number);
            // ExactText writes a point, while the cell must read back with the formula's own
            // separator.
            std::replace(text.begin(), text.end(), '.', separator);
            return text;
        }
        case Value::Kind::Truth:
            return value.number != 0 ? "TRUE" : "FALSE";
        case Value::Kind::Text:
            return value.text;
        case Value::Kind::Empty:
            break;
    }
    return {};
}

bool NeedsArrays(std::string_view formula, char separator) {
    // Held for the whole scan because pieces refers into it.
    const std::shared_ptr<const CutText> cut = KeptCut(formula, separator);
    const std::vector<Piece>& pieces = cut->pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A brace or function name inside a quoted text is no array.
        if (pieces[i].IsLiteral()) {
            continue;
        }
        if (pieces[i].text.find('{') != std::string_view::npos) {
            return true;
        }
        if (NamesFunction(pieces, i)) {
            const Function* function = FindFunction(TrimBlanks(pieces[i].text));
            if (function != nullptr && function->arrays) {
                return true;
            }
        }
    }
    return false;
}

// With "." as separator, {1,2;3,4} becomes 2 rows of 2 columns, and the mark followed by 0 takes
// its place if it is the first array added.
std::string WithArrayConstants(std::string_view formula, ArrayGrid& arrays, char separator) {
    // The mark of the arrays' names may not come typed.
    if (formula.find(kArrayMark) != std::string_view::npos) {
        throw EFormulaSyntax("A formula with arrays holds the control character 1");
    }
    // Columns are parted by "," (by "." where the decimal separator is ","),
    // rows by ";", as the files write them.
    const char columnMark = separator == ',' ? '.' : ',';
    std::string out;
    size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (c == '"') {
            // Quoted text outside a constant is copied unchanged, so a brace in it opens nothing.
            // A doubled quote simply reads as two texts side by side.
            const size_t end = formula.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? formula.size() : end + 1;
            out.append(formula.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        std::vector<std::string> texts;
        int rows = 1;
        int columns = 0;
        int column = 0;
        std::string element;
        bool quoted = false;
        bool wasQuoted = false;
        // Ends the current element. An unquoted one that is blank throws, so {} and {1,} are
        // refused, while wasQuoted lets an empty quoted text through.
        const auto take = [&] {
            const std::string_view trimmed = TrimBlanks(element);
            Extended number = 0;
            bool truth = false;
            if (wasQuoted) {
                texts.push_back(element);
            } else if (IsTruthWord(trimmed, truth)) {
                texts.push_back(truth ? "TRUE" : "FALSE");
            } else if (!trimmed.empty() && ReadsAsNumber(trimmed, separator, number) &&
                       trimmed.find('%') == std::string_view::npos) {
                texts.push_back(std::string(trimmed));
            } else {
                throw EFormulaSyntax(
                    "An array constant holds only numbers, texts and TRUE or FALSE");
            }
            element.clear();
            wasQuoted = false;
            ++column;
        };
        size_t at = i + 1;
        for (; at < formula.size(); ++at) {
            const char d = formula[at];
            if (quoted) {
                if (d == '"' && at + 1 < formula.size() && formula[at + 1] == '"') {
                    element += '"';
                    ++at;
                } else if (d == '"') {
                    quoted = false;
                } else {
                    element += d;
                }
                continue;
            }
            if (d == '"') {
                quoted = true;
                wasQuoted = true;
                element.clear();
            } else if (d == columnMark) {
                take();
            } else if (d == ';' || d == '}') {
                take();
                // take has just counted an element, so column is at least 1 and 0 can mean that no
                // row has ended yet.
                if (columns == 0) {
                    columns = column;
                } else if (column != columns) {
                    throw EFormulaSyntax("An array constant's rows differ in length");
                }
                column = 0;
                if (d == '}') {
                    break;
                }
                ++rows;
            } else {
                element += d;
            }
        }
        // The loop leaves at on the closing brace; reaching the end means there was none, or that
        // a quote inside stayed open.
        if (at >= formula.size()) {
            throw EFormulaSyntax("An array constant has no closing '}'");
        }
        arrays.Add(rows, columns, texts);
        out += arrays.LastName();
        i = at + 1;
    }
    return out;
}

}  // namespace uniFonksiyon::detail
