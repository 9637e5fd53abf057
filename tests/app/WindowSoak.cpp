// Random user actions on a window for a set time: typing values, formulas,
// errors and long texts, moves, copy and paste, fill, Delete, undo and redo,
// save and open in a folder of its own. After every action the sheet's
// stored texts are checked against a model of what they should be. A
// failure prints the seed, the action and the actions before it; the same
// seed gives the same actions.
//
// Usage: window_soak [SECONDS [SEED]]   (SOAK_SECONDS, SOAK_SEED by default)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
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
        if (kind < 35) {
            Type();
        } else if (kind < 45) {
            Delete();
        } else if (kind < 55) {
            CopyAndPaste();
        } else if (kind < 63) {
            Fill(Pick(0, 1) == 0);
        } else if (kind < 73) {
            Undo();
        } else if (kind < 80) {
            Redo();
        } else if (kind < 90) {
            Move();
        } else if (kind < 95) {
            Save();
        } else {
            Open();
        }
        return Check();
    }

    void PrintLastActions() const {
        std::fprintf(stderr, "the actions before it, oldest first:\n");
        for (const std::string& action : m_actions) {
            std::fprintf(stderr, "  %s\n", action.c_str());
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Run(const QString& script) {
        m_actions.push_back(script.left(160).toStdString());
        if (m_actions.size() > 30) {
            m_actions.pop_front();
        }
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
    SetErrorReporter([](const std::string& message) {
        std::fprintf(stderr, "reported: %s\n", message.c_str());
    });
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
    std::printf("soak: seed %u, %ld actions in %.1f s, %.0f a second\n", seed, actions, elapsed,
                static_cast<double>(actions) / elapsed);
    return 0;
}
