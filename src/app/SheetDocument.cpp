#include "SheetDocument.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "CellNames.h"
#include "ChangeCellsCommand.h"
#include "FormulaStore.h"
#include "uniFonksiyon.h"

std::string TFailures::Summary() const {
    if (Count == 0) {
        return {};
    }
    if (Count == 1) {
        return First;
    }
    return GroupedNumber(static_cast<long long>(Count)) +
           " formulas could not be worked out. The first: " + First;
}

TSheetDocument::TSheetDocument(TFormulaStore& store, TStringGrid& grid, QObject* parent)
    : QObject(parent), m_store(store), m_grid(grid) {
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

std::exception_ptr TSheetDocument::EvaluateInto(int col, int row, std::string_view formula) {
    std::string shown;
    std::exception_ptr failure;
    try {
        shown = uniFonksiyon::EvaluateFormula(formula, m_grid, m_decimalSeparator, {col, row});
        ForgetError(col, row);
    } catch (const uniFonksiyon::FormulaError& error) {
        shown = error.Marker();
        failure = std::current_exception();
        m_errors[Key(col, row)] = error.what();
    }
    m_grid.SetCells(col, row, shown);
    return failure;
}

std::string TSheetDocument::ErrorOf(int col, int row) const {
    const auto found = m_errors.find(Key(col, row));
    return found == m_errors.end() ? std::string() : found->second;
}

TFailures TSheetDocument::EvaluateInOrder(const std::vector<TFormulaCell>& cells) {
    const TReadsOf reads = [&](std::size_t i) {
        std::vector<TCellRange> ranges;
        for (const uniFonksiyon::CellRef& cell : uniFonksiyon::FormulaReferences(
                 m_store[cells[i].Col][cells[i].Row].View(), m_grid, m_decimalSeparator)) {
            ranges.push_back({cell.column, cell.row, cell.column, cell.row});
        }
        return ranges;
    };
    TFailures failures;
    // The first failure in reading order is the one named.
    std::size_t firstIndex = cells.size();
    for (const std::size_t i : RecalcOrder(cells, reads)) {
        const TFormulaCell& cell = cells[i];
        const std::string formula(m_store[cell.Col][cell.Row].View());
        if (EvaluateInto(cell.Col, cell.Row, formula) == nullptr) {
            continue;
        }
        ++failures.Count;
        if (i < firstIndex) {
            firstIndex = i;
            failures.First =
                CellName(m_grid, cell.Col, cell.Row) + ": " + ErrorOf(cell.Col, cell.Row);
        }
    }
    return failures;
}

void TSheetDocument::WriteCells(const TCellChanges& cells,
                                const std::function<TCellState(std::size_t)>& state) {
    // A column keeps its rows in order: it is emptied fastest from its last
    // row and filled fastest at its end, so empty texts go last row first and
    // the others first row first (cells come in reading order).
    for (std::size_t i = cells.Size(); i-- > 0;) {
        const TCellState to = state(i);
        if (to.Stored.empty() && to.Shown.empty()) {
            m_store[cells.Col(i)][cells.Row(i)] = std::string_view();
            m_grid.SetCells(cells.Col(i), cells.Row(i), std::string_view());
        }
    }
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        const TCellState to = state(i);
        if (!to.Stored.empty() || !to.Shown.empty()) {
            m_store[cells.Col(i)][cells.Row(i)] = to.Stored;
            m_grid.SetCells(cells.Col(i), cells.Row(i), to.Shown);
        }
    }
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        ForgetError(cells.Col(i), cells.Row(i));
    }
}

TFailures TSheetDocument::Change(const TTextBlock& texts, int left, int top, const QString& label) {
    TCellChanges changes;
    std::vector<TFormulaCell> formulas;
    // 1. Each cell whose stored text changes keeps its texts before. Column
    // by column, as the tables keep their cells.
    for (int col = 0; col < texts.Width(); ++col) {
        for (int row = 0; row < texts.Height(); ++row) {
            const int c = left + col;
            const int r = top + row;
            const std::string_view text = texts.At(col, row);
            if (BeginsWithEquals(text)) {
                formulas.push_back({c, r});
            }
            const std::string_view stored = m_store[c][r].View();
            if (stored != text) {
                changes.AddBefore(c, r, {stored, m_grid.Cells(c, r)});
            }
        }
    }
    std::sort(formulas.begin(), formulas.end(), [](const TFormulaCell& a, const TFormulaCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    const auto newText = [&](std::size_t i) {
        return texts.At(changes.Col(i) - left, changes.Row(i) - top);
    };
    // 2. They take the new texts, shown as they stand.
    m_grid.BeginUpdate();
    WriteCells(changes, [&](std::size_t i) { return TCellState{newText(i), newText(i)}; });
    // 3. The formulas are worked out, each after those it reads.
    const TFailures failures = EvaluateInOrder(formulas);
    // 4. What the changed cells hold now is the step's after: a plain text
    // shows as it stands, a formula its result.
    for (std::size_t i = 0; i < changes.Size(); ++i) {
        const std::string_view text = newText(i);
        changes.AddAfter(
            {text, BeginsWithEquals(text) ? m_grid.Cells(changes.Col(i), changes.Row(i)) : text});
    }
    m_grid.EndUpdate();
    if (!changes.Empty()) {
        const TGridRect block{left, top, left + texts.Width() - 1, top + texts.Height() - 1};
        m_undo.push(new TChangeCellsCommand(*this, std::move(changes), block, label));
    }
    return failures;
}

void TSheetDocument::RecordEdit(int col, int row, std::string_view storedBefore,
                                std::string_view shownBefore) {
    if (m_store[col][row].View() == storedBefore) {
        return;
    }
    // A plain text has no error; a formula's was set as it was worked out.
    if (!BeginsWithEquals(m_store[col][row].View())) {
        ForgetError(col, row);
    }
    TCellChanges changes;
    changes.AddBefore(col, row, {storedBefore, shownBefore});
    changes.AddAfter({m_store[col][row].View(), m_grid.Cells(col, row)});
    m_undo.push(new TChangeCellsCommand(
        *this, std::move(changes), {col, row, col, row},
        tr("Edit %1").arg(QString::fromStdString(CellName(m_grid, col, row)))));
}

void TSheetDocument::Replay(const TCellTexts& texts) {
    std::vector<TFormulaCell> formulas;
    m_grid.BeginUpdate();
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        const int col = texts.Col(i);
        const int row = texts.Row(i);
        m_store[col][row] = texts.Text(i);
        m_grid.SetCells(col, row, texts.Text(i));
        ForgetError(col, row);
        if (BeginsWithEquals(texts.Text(i))) {
            formulas.push_back({col, row});
        }
    }
    // Failures show as markers, as they did when the change was first made.
    (void)EvaluateInOrder(formulas);
    m_grid.EndUpdate();
}

TFailures TSheetDocument::RecalculateAll() {
    std::vector<TFormulaCell> formulas;
    m_store.ForEachFilled([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && BeginsWithEquals(text)) {
            formulas.push_back({col, row});
        }
    });
    std::sort(formulas.begin(), formulas.end(), [](const TFormulaCell& a, const TFormulaCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    m_grid.BeginUpdate();
    const TFailures failures = EvaluateInOrder(formulas);
    m_grid.EndUpdate();
    return failures;
}

TSheetTexts TSheetDocument::EmptySheet() {
    const TSheetTexts& texts = m_grid.Texts();
    TSheetTexts sheet;
    const auto copy = [&](int col, int row) {
        sheet.SetStoredAndShown(col, row, texts.Stored(col, row));
        sheet.SetShown(col, row, texts.Shown(col, row));
    };
    // The header row first, then the row numbers: each column is then
    // filled at its end, as a file's records fill it after.
    for (int col = 0; col < m_grid.ColCount(); ++col) {
        copy(col, 0);
    }
    for (int row = 1; row < m_grid.RowCount(); ++row) {
        copy(0, row);
    }
    return sheet;
}

void TSheetDocument::TakeSheet(TSheetTexts& sheet) {
    m_grid.SwapTexts(sheet);
    // The sheet given back is the old one: its memory goes now.
    sheet.Clear();
    m_errors.clear();
    m_undo.clear();
    m_filePath.clear();
}

void TSheetDocument::Clear() {
    TSheetTexts empty = EmptySheet();
    TakeSheet(empty);
}

TFailures TSheetDocument::Load(TSheetTexts& sheet) {
    TakeSheet(sheet);
    return RecalculateAll();
}

void TSheetDocument::Write(const TCellChanges& changes, bool after, TGridRect block) {
    m_grid.BeginUpdate();
    WriteCells(changes,
               [&](std::size_t i) { return after ? changes.After(i) : changes.Before(i); });
    m_grid.EndUpdate();
    m_grid.Select(block.Left, block.Top, block.Right, block.Bottom);
    // The current cell's error is for the status line: learnt afresh without
    // writing the cell, which keeps the text the step put back.
    const int col = m_grid.Col();
    const int row = m_grid.Row();
    const std::string formula(m_store[col][row].View());
    if (BeginsWithEquals(formula)) {
        try {
            (void)uniFonksiyon::EvaluateFormula(formula, m_grid, m_decimalSeparator, {col, row});
        } catch (const uniFonksiyon::FormulaError& error) {
            m_errors[Key(col, row)] = error.what();
        }
    }
}

void TSheetDocument::Announce(const TCellChanges& changes, bool undone, TGridRect block) {
    emit Committed(changes, undone, block);
}
