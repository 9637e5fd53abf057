// Random user actions on a window for a set time: typing values, formulas,
// errors and long texts, moves, copy and paste, fill, Delete, undo and redo,
// inserting and deleting rows and columns, sorting, save and open in a
// folder of its own. After every action the sheet's stored texts are checked
// against a model of what they should be. A failure prints the seed, the
// action and the actions before it; the same seed gives the same actions.
//
// The model knows the few formula shapes the soak types: absolute
// references and ranges ("=$A$1+1", "=SUM($A$1:$C$4)"). Inserting and
// deleting lines moves every reference to a moved cell, a range's ends each
// on their own; a reference to a deleted cell, or a range wholly deleted,
// becomes #REF!. A sort moves a formula with its row, and its references to
// that row with it. A sort's key is what a cell shows: the model's own text
// for a plain value, the window's result for a formula.
//
// Usage: window_soak [SECONDS [SEED]]   (SOAK_SECONDS, SOAK_SEED by default)
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "GridDriver.h"
#include "StoredTexts.h"
#include "app/window/Unit1.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

namespace {

// The actions stay within a small corner, so that they meet each other.
constexpr int kColumns = 8;
constexpr int kRows = 10;

struct TBlock {
    int left, top, right, bottom;
};

bool IsFormula(const std::string& text) {
    return !text.empty() && text.front() == '=';
}

// A column's letters: 1 is A, 27 AA.
std::string ColumnLetters(int col) {
    std::string letters;
    for (; col > 0; col = (col - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (col - 1) % 26));
    }
    return letters;
}

int ColumnNumber(const std::string& letters) {
    int col = 0;
    for (const char letter : letters) {
        col = col * 26 + (letter - 'A' + 1);
    }
    return col;
}

// An absolute reference as the soak types it, "$B$7": its line, either its
// column or its row, may be rewritten and the rest kept.
struct TReference {
    std::string colAnchor, letters, rowAnchor;
    int row = 0;

    int Line(bool columns) const { return columns ? ColumnNumber(letters) : row; }
    std::string WithLine(bool columns, int line) const {
        return colAnchor + (columns ? ColumnLetters(line) : letters) + rowAnchor +
               std::to_string(columns ? row : line);
    }
};

// Rewrites each reference of formula, a single one by single(ref) and a
// range by range(first, second); each returns the new text for it.
template <class Single, class Range>
std::string RewriteReferences(const std::string& formula, Single single, Range range) {
    static const std::regex kReference(
        R"((\$?)([A-Z]+)(\$?)([0-9]+)(?::(\$?)([A-Z]+)(\$?)([0-9]+))?)");
    std::string out;
    auto last = formula.cbegin();
    for (std::sregex_iterator it(formula.begin(), formula.end(), kReference), end; it != end;
         ++it) {
        const std::smatch& match = *it;
        out.append(last, match[0].first);
        last = match[0].second;
        const TReference first{match[1], match[2], match[3], std::stoi(match[4])};
        if (match[5].matched || match[6].matched) {
            const TReference second{match[5], match[6], match[7], std::stoi(match[8])};
            out += range(first, second);
        } else {
            out += single(first);
        }
    }
    out.append(last, formula.cend());
    return out;
}

// Rows or columns inserted (count > 0) or deleted (count < 0) at line at, on
// a grid whose last line is lastLine.
class TLineChangeModel {
public:
    TLineChangeModel(bool columns, int at, int count, int lastLine)
        : m_columns(columns), m_at(at), m_count(count), m_lastLine(lastLine) {}

    // The texts after the change; none when it is refused, an insert that
    // would push a text past the last line.
    std::optional<TStoredTexts> Apply(const TStoredTexts& before) const {
        TStoredTexts after;
        for (const auto& [cell, text] : before) {
            const int line = m_columns ? cell.first : cell.second;
            if (m_count > 0 && line > m_lastLine - m_count) {
                return std::nullopt;
            }
            if (Deleted(line)) {
                continue;
            }
            const int moved = line >= m_at ? line + m_count : line;
            const std::pair<int, int> to =
                m_columns ? std::pair{moved, cell.second} : std::pair{cell.first, moved};
            after[to] = IsFormula(text) ? Rewrite(text) : text;
        }
        return after;
    }

private:
    bool Deleted(int line) const { return m_count < 0 && line >= m_at && line < m_at - m_count; }
    // A line's place after the change, deletion aside; none past the grid.
    std::optional<int> Moved(int line) const {
        const int moved = line >= m_at ? line + m_count : line;
        return moved >= 1 && moved <= m_lastLine ? std::optional(moved) : std::nullopt;
    }

    std::string Rewrite(const std::string& formula) const {
        const auto single = [this](const TReference& ref) -> std::string {
            const int line = ref.Line(m_columns);
            const std::optional<int> moved = Deleted(line) ? std::nullopt : Moved(line);
            return moved ? ref.WithLine(m_columns, *moved) : "#REF!";
        };
        // Each end moves on its own; a deleted end gives way to the nearest
        // line of the range that stays.
        const auto range = [this](const TReference& first,
                                  const TReference& second) -> std::string {
            const int a = first.Line(m_columns);
            const int b = second.Line(m_columns);
            const int low = std::min(a, b);
            const int high = std::max(a, b);
            if (Deleted(low) && Deleted(high)) {
                return "#REF!";
            }
            const std::optional<int> newLow = Deleted(low) ? Moved(m_at - m_count) : Moved(low);
            const std::optional<int> newHigh =
                Deleted(high) ? std::optional(m_at - 1) : Moved(high);
            if (!newLow || !newHigh) {
                return "#REF!";
            }
            return first.WithLine(m_columns, a == low ? *newLow : *newHigh) + ":" +
                   second.WithLine(m_columns, a == low ? *newHigh : *newLow);
        };
        return RewriteReferences(formula, single, range);
    }

    bool m_columns;
    int m_at;
    int m_count;
    int m_lastLine;
};

// What a sort's key cell sorts by: numbers first, then texts, then empty.
struct TSortKeyValue {
    enum Kind { Number, Text, Empty } kind = Empty;
    long double number = 0;
    QString words;
};

TSortKeyValue KeyValue(const std::string& shown) {
    TSortKeyValue value;
    if (shown.empty()) {
        return value;
    }
    static const std::regex kNumber(R"(-?([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][-+]?[0-9]+)?)");
    if (std::regex_match(shown, kNumber)) {
        value.kind = TSortKeyValue::Number;
        value.number = std::strtold(shown.c_str(), nullptr);
    } else {
        value.kind = TSortKeyValue::Text;
        value.words = QString::fromStdString(shown);
    }
    return value;
}

class TSoak {
public:
    TSoak(unsigned seed, const QString& folder) : m_random(seed), m_folder(folder) {
        m_form.show();
        m_form.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_form)) {
            std::fprintf(stderr, "soak: the window never became active\n");
        }
    }

    // One random action and its check; false, with the reason printed,
    // when the sheet is not what the model says.
    bool Step() {
        const int kind = Pick(0, 99);
        if (kind < 30) {
            Count("type");
            Type();
        } else if (kind < 38) {
            Count("delete");
            Delete();
        } else if (kind < 47) {
            Count("copy and paste");
            CopyAndPaste();
        } else if (kind < 54) {
            Count("fill");
            Fill(Pick(0, 1) == 0);
        } else if (kind < 64) {
            Count("undo");
            Undo();
        } else if (kind < 71) {
            Count("redo");
            Redo();
        } else if (kind < 78) {
            Count("move");
            Move();
        } else if (kind < 87) {
            const bool columns = Pick(0, 1) == 0;
            const bool insert = Pick(0, 1) == 0;
            Count(insert ? (columns ? "insert columns" : "insert rows")
                         : (columns ? "delete columns" : "delete rows"));
            ChangeLines(columns, insert);
        } else if (kind < 92) {
            const bool descending = Pick(0, 1) == 0;
            Count(descending ? "sort descending" : "sort ascending");
            Sort(descending);
        } else if (kind < 96) {
            Count("save");
            Save();
        } else {
            Count("open");
            Open();
        }
        return Check();
    }

    // How many actions of each kind ran, as "type 310, undo 98, ...".
    std::string Counts() const {
        std::string counts;
        for (const auto& [kind, count] : m_counts) {
            counts += (counts.empty() ? "" : ", ") + kind + " " + std::to_string(count);
        }
        return counts;
    }

    void PrintLastActions() const {
        std::fprintf(stderr, "the actions before it, oldest first:\n");
        for (const std::string& action : m_actions) {
            std::fprintf(stderr, "  %s\n", action.c_str());
        }
    }

private:
    void Count(const std::string& kind) { ++m_counts[kind]; }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Note(const std::string& action) {
        m_actions.push_back(action);
        if (m_actions.size() > 30) {
            m_actions.pop_front();
        }
    }

    void Run(const QString& script) {
        Note(script.left(160).toStdString());
        TGridDriver driver(*m_form.ExcelGrid);
        QString error;
        if (!driver.Run(script, &error)) {
            std::fprintf(stderr, "soak: %s\n", qPrintable(error));
            std::abort();
        }
    }

    // The model after a change: a new undo step, and no redo past it.
    void Changed(const TStoredTexts& texts) {
        if (texts == m_states[m_now]) {
            return;
        }
        m_states.resize(m_now + 1);
        m_states.push_back(texts);
        ++m_now;
    }

    static QString Cell(int col, int row) { return QString("%1,%2").arg(col).arg(row); }

    // Clicks to make (col, row) the current cell alone. A click on the
    // current cell opens its editor instead, so a click on a neighbour
    // comes first then.
    QString ClickOn(int col, int row) const {
        const TStringGrid& grid = *m_form.ExcelGrid;
        const QString click = "click " + Cell(col, row);
        return grid.Col() == col && grid.Row() == row
                   ? "click " + Cell(col == 1 ? 2 : col - 1, row) + "; " + click
                   : click;
    }

    std::string RandomText() {
        static const char* const kFormulas[] = {
            "=$A$1+1", "=$B$2*$C$3", "=SUM($A$1:$C$4)", "=$A$1&\"x\"", "=1/0", "=$H$10/$A$2",
        };
        static const char* const kErrors[] = {"#DIV/0!", "#VALUE!", "#REF!", "#N/A"};
        switch (Pick(0, 6)) {
            case 0:
                return std::to_string(Pick(-100000, 100000));
            case 1:
                return std::to_string(Pick(0, 999)) + "." + std::to_string(Pick(0, 99));
            case 2:
            case 3:
                return kFormulas[Pick(0, 5)];
            case 4:
                return kErrors[Pick(0, 3)];
            case 5: {
                std::string text(static_cast<std::size_t>(Pick(100, 400)), 'a');
                for (char& c : text) {
                    c = static_cast<char>('a' + Pick(0, 25));
                }
                return text;
            }
            default:
                return "say \"hi\", then" + std::to_string(Pick(0, 9));
        }
    }

    TBlock RandomBlock() {
        const int left = Pick(1, kColumns);
        const int top = Pick(1, kRows);
        return {left, top, std::min(kColumns, left + Pick(0, 2)),
                std::min(kRows, top + Pick(0, 3))};
    }

    void Select(const TBlock& block) {
        QString script = ClickOn(block.left, block.top);
        for (int col = block.left; col < block.right; ++col) {
            script += "; key Shift+Right";
        }
        for (int row = block.top; row < block.bottom; ++row) {
            script += "; key Shift+Down";
        }
        Run(script);
    }

    void Type() {
        const int col = Pick(1, kColumns);
        const int row = Pick(1, kRows);
        const std::string text = RandomText();
        Run(ClickOn(col, row) + "; type " + QString::fromStdString(text) + "; key Return");
        TStoredTexts texts = m_states[m_now];
        texts[{col, row}] = text;
        Changed(texts);
    }

    void Delete() {
        const TBlock block = RandomBlock();
        Select(block);
        Run("key Delete");
        TStoredTexts texts = m_states[m_now];
        for (int col = block.left; col <= block.right; ++col) {
            for (int row = block.top; row <= block.bottom; ++row) {
                texts.erase({col, row});
            }
        }
        Changed(texts);
    }

    void CopyAndPaste() {
        const TBlock from = RandomBlock();
        Select(from);
        Run("key Ctrl+C");
        const int col = Pick(1, kColumns);
        const int row = Pick(1, kRows);
        Run(ClickOn(col, row) + "; key Ctrl+V");
        // Every formula here is absolute, so a paste moves texts unchanged.
        const TStoredTexts before = m_states[m_now];
        TStoredTexts texts = before;
        for (int c = from.left; c <= from.right; ++c) {
            for (int r = from.top; r <= from.bottom; ++r) {
                const auto source = before.find({c, r});
                const std::pair<int, int> target{col + c - from.left, row + r - from.top};
                if (source == before.end()) {
                    texts.erase(target);
                } else {
                    texts[target] = source->second;
                }
            }
        }
        Changed(texts);
    }

    void Fill(bool down) {
        TBlock block = RandomBlock();
        if (down && block.bottom == block.top) {
            block.bottom = std::min(kRows, block.top + 1);
        }
        if (!down && block.right == block.left) {
            block.right = std::min(kColumns, block.left + 1);
        }
        Select(block);
        Run(down ? "key Ctrl+D" : "key Ctrl+R");
        TStoredTexts texts = m_states[m_now];
        for (int col = block.left; col <= block.right; ++col) {
            for (int row = block.top; row <= block.bottom; ++row) {
                const std::pair<int, int> source =
                    down ? std::pair{col, block.top} : std::pair{block.left, row};
                const auto found = m_states[m_now].find(source);
                if (found == m_states[m_now].end()) {
                    texts.erase({col, row});
                } else {
                    texts[{col, row}] = found->second;
                }
            }
        }
        Changed(texts);
    }

    void Undo() {
        Run("key Ctrl+Z");
        if (m_now > 0) {
            --m_now;
        }
    }

    void Redo() {
        Run("key Ctrl+Y");
        if (m_now + 1 < m_states.size()) {
            ++m_now;
        }
    }

    void Move() {
        // Tab leaves the grid for the two boxes; the third comes back to it.
        static const char* const kKeys[] = {"Left", "Right", "Up",
                                            "Down", "Home",  "Tab; key Tab; key Tab"};
        const int col = Pick(1, kColumns);
        const int row = Pick(1, kRows);
        Run(ClickOn(col, row) + "; key " + kKeys[Pick(0, 5)]);
    }

    // Triggers the window's action of that object name, as its menu item does.
    void Trigger(const char* name) {
        Note(std::string("trigger ") + name);
        auto* action = m_form.findChild<QAction*>(name);
        if (action == nullptr) {
            std::fprintf(stderr, "soak: the window has no action %s\n", name);
            std::abort();
        }
        action->trigger();
    }

    // Inserts or deletes as many rows or columns as the selected block spans,
    // from its first.
    void ChangeLines(bool columns, bool insert) {
        const TBlock block = RandomBlock();
        Select(block);
        Trigger(insert ? (columns ? "actInsertColumns" : "actInsertRows")
                       : (columns ? "actDeleteColumns" : "actDeleteRows"));
        const int at = columns ? block.left : block.top;
        const int count = (columns ? block.right - block.left : block.bottom - block.top) + 1;
        const TStringGrid& grid = *m_form.ExcelGrid;
        const TLineChangeModel change(columns, at, insert ? count : -count,
                                      (columns ? grid.ColCount() : grid.RowCount()) - 1);
        if (const std::optional<TStoredTexts> texts = change.Apply(m_states[m_now])) {
            Changed(*texts);
        }
    }

    // Sorts the rows of a block of at least two by the current cell's column.
    void Sort(bool descending) {
        TBlock block = RandomBlock();
        if (block.bottom == block.top) {
            block.top = block.top == kRows ? kRows - 1 : block.top;
            block.bottom = block.top + 1;
        }
        Select(block);
        const TStoredTexts& before = m_states[m_now];
        const int key = m_form.ExcelGrid->Col();
        const int height = block.bottom - block.top + 1;
        std::vector<TSortKeyValue> values;
        for (int row = block.top; row <= block.bottom; ++row) {
            const auto found = before.find({key, row});
            const std::string stored = found == before.end() ? std::string() : found->second;
            values.push_back(KeyValue(
                IsFormula(stored) ? std::string(m_form.ExcelGrid->Cells(key, row)) : stored));
        }
        Trigger(descending ? "actSortDescending" : "actSortAscending");
        // Numbers by value before texts by the window's collation, then empty
        // cells, which stay last either way; ties keep their order.
        QCollator collator(m_form.locale());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto compare = [&collator](const TSortKeyValue& x, const TSortKeyValue& y) {
            if (x.kind != y.kind) {
                return x.kind < y.kind ? -1 : 1;
            }
            if (x.kind == TSortKeyValue::Number) {
                return x.number < y.number ? -1 : (y.number < x.number ? 1 : 0);
            }
            return x.kind == TSortKeyValue::Text ? collator.compare(x.words, y.words) : 0;
        };
        std::vector<int> order(static_cast<std::size_t>(height));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const TSortKeyValue& x = values[static_cast<std::size_t>(a)];
            const TSortKeyValue& y = values[static_cast<std::size_t>(b)];
            const bool reversed =
                descending && x.kind != TSortKeyValue::Empty && y.kind != TSortKeyValue::Empty;
            return (reversed ? -compare(x, y) : compare(x, y)) < 0;
        });
        TStoredTexts texts = before;
        for (int to = 0; to < height; ++to) {
            const int fromRow = block.top + order[static_cast<std::size_t>(to)];
            const int toRow = block.top + to;
            const auto ownRow = [fromRow, toRow](const TReference& ref) {
                return ref.WithLine(false, ref.row == fromRow ? toRow : ref.row);
            };
            for (int col = block.left; col <= block.right; ++col) {
                const auto found = before.find({col, fromRow});
                if (found == before.end()) {
                    texts.erase({col, toRow});
                } else if (IsFormula(found->second)) {
                    texts[{col, toRow}] = RewriteReferences(
                        found->second, ownRow, [&ownRow](const TReference& a, const TReference& b) {
                            return ownRow(a) + ":" + ownRow(b);
                        });
                } else {
                    texts[{col, toRow}] = found->second;
                }
            }
        }
        Changed(texts);
    }

    QString File() const { return m_folder + "/soak.csv"; }

    void Save() {
        m_actions.push_back("save " + File().toStdString());
        if (m_form.SaveFile(File())) {
            m_saved = m_states[m_now];
        }
    }

    void Open() {
        if (!m_saved) {
            return;
        }
        m_actions.push_back("open " + File().toStdString());
        // Opening drops the changes since the save, and the undo steps.
        if (m_form.OpenFile(File())) {
            m_states = {*m_saved};
            m_now = 0;
        }
    }

    bool Check() {
        const TStoredTexts sheet = StoredTexts();
        if (sheet == m_states[m_now]) {
            return true;
        }
        std::fprintf(stderr, "after: %s\n", m_actions.back().c_str());
        for (const auto& [cell, text] : m_states[m_now]) {
            const auto found = sheet.find(cell);
            if (found == sheet.end() || found->second != text) {
                std::fprintf(stderr, "  cell %d,%d holds \"%s\", not \"%s\"\n", cell.first,
                             cell.second, found == sheet.end() ? "" : found->second.c_str(),
                             text.c_str());
            }
        }
        for (const auto& [cell, text] : sheet) {
            if (m_states[m_now].count(cell) == 0) {
                std::fprintf(stderr, "  cell %d,%d holds \"%s\", not nothing\n", cell.first,
                             cell.second, text.c_str());
            }
        }
        return false;
    }

    std::mt19937 m_random;
    QString m_folder;
    TForm1 m_form;
    // The sheet after each undo step, and the one it is at.
    std::vector<TStoredTexts> m_states{TStoredTexts{}};
    std::size_t m_now = 0;
    std::optional<TStoredTexts> m_saved;
    std::deque<std::string> m_actions;
    std::map<std::string, long> m_counts;
};

double Setting(int argc, char* argv[], int index, const char* variable, double fallback) {
    if (argc > index) {
        return std::atof(argv[index]);
    }
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? fallback : value.toDouble();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const double seconds = Setting(argc, argv, 1, "SOAK_SECONDS", 5);
    const auto seed = static_cast<unsigned>(Setting(argc, argv, 2, "SOAK_SEED", 24));
    // The journals and the saved file go to folders of the soak's own.
    QTemporaryDir data;
    QTemporaryDir files;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // The settings too: the soak starts from a fresh configuration's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    SetErrorReporter([](const std::string& message) {
        std::fprintf(stderr, "reported: %s\n", message.c_str());
    });
    SetNoteReporter(
        [](const std::string& message) { std::fprintf(stderr, "noted: %s\n", message.c_str()); });
    TSoak soak(seed, files.path());
    QElapsedTimer timer;
    timer.start();
    long actions = 0;
    while (timer.elapsed() < seconds * 1000) {
        ++actions;
        if (!soak.Step()) {
            std::fprintf(stderr, "soak: seed %u, action %ld: the sheet differs from the model\n",
                         seed, actions);
            soak.PrintLastActions();
            std::printf("0 passed, 1 failed\n");
            return 1;
        }
    }
    const double elapsed = static_cast<double>(timer.elapsed()) / 1000;
    std::printf("soak: seed %u, %ld actions in %.1f s, %.0f a second: %s\n", seed, actions, elapsed,
                static_cast<double>(actions) / elapsed, soak.Counts().c_str());
    return 0;
}
