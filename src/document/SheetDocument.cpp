#include "SheetDocument.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ChangeCellsCommand.h"
#include "ChangeFormatsCommand.h"
#include "engine/uniFonksiyon.h"
#include "sheet/CellNames.h"
#include "sheet/FormulaStore.h"
#include "sheet/ResultFormat.h"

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

TSheetDocument::TSheetDocument(int colCount, int rowCount, QObject* parent)
    : QObject(parent), m_sheet(colCount, rowCount) {
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

std::exception_ptr TSheetDocument::EvaluateInto(int col, int row, std::string_view formula) {
    std::string shown;
    std::exception_ptr failure;
    try {
        shown = uniFonksiyon::EvaluateFormula(formula, m_sheet, m_decimalSeparator, {col, row});
        m_sheet.ForgetError(col, row);
        m_sheet.SetResultFormat(
            col, row, ResultFormat(formula, m_sheet, m_sheet.Formats(), m_decimalSeparator));
    } catch (const uniFonksiyon::FormulaError& error) {
        shown = error.Marker();
        m_sheet.SetResultFormat(col, row, TCellFormat::General());
        failure = std::current_exception();
        m_sheet.SetError(col, row, error.what());
    }
    m_sheet.SetShown(col, row, shown);
    return failure;
}

TFailures TSheetDocument::EvaluateInOrder(const std::vector<TFormulaCell>& cells) {
    const TReadsOf reads = [&](std::size_t i) {
        return uniFonksiyon::FormulaBlocks(m_sheet.Stored(cells[i].Col, cells[i].Row), m_sheet,
                                           m_decimalSeparator);
    };
    TFailures failures;
    // The first failure in reading order is the one named.
    std::size_t firstIndex = cells.size();
    for (const std::size_t i : RecalcOrder(cells, reads)) {
        const TFormulaCell& cell = cells[i];
        const std::string formula(m_sheet.Stored(cell.Col, cell.Row));
        if (EvaluateInto(cell.Col, cell.Row, formula) == nullptr) {
            continue;
        }
        ++failures.Count;
        if (i < firstIndex) {
            firstIndex = i;
            failures.First =
                CellName(m_sheet, cell.Col, cell.Row) + ": " + ErrorOf(cell.Col, cell.Row);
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
            m_sheet.SetStored(cells.Col(i), cells.Row(i), std::string_view());
            m_sheet.SetShown(cells.Col(i), cells.Row(i), std::string_view());
        }
    }
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        const TCellState to = state(i);
        if (!to.Stored.empty() || !to.Shown.empty()) {
            m_sheet.SetStored(cells.Col(i), cells.Row(i), to.Stored);
            m_sheet.SetShown(cells.Col(i), cells.Row(i), to.Shown);
        }
    }
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        m_sheet.ForgetError(cells.Col(i), cells.Row(i));
        // A formula's result takes its format as it is worked out, or as
        // the step puts its result back.
        const std::string_view stored = state(i).Stored;
        m_sheet.SetResultFormat(
            cells.Col(i), cells.Row(i),
            BeginsWithEquals(stored)
                ? ResultFormat(stored, m_sheet, m_sheet.Formats(), m_decimalSeparator)
                : TCellFormat::General());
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
            const std::string_view stored = m_sheet.Stored(c, r);
            if (stored != text) {
                changes.AddBefore(c, r, {stored, m_sheet.Shown(c, r)});
            }
        }
    }
    std::sort(formulas.begin(), formulas.end(), InReadingOrder);
    const auto newText = [&](std::size_t i) {
        return texts.At(changes.Col(i) - left, changes.Row(i) - top);
    };
    // 2. They take the new texts, shown as they stand.
    m_sheet.BeginUpdate();
    WriteCells(changes, [&](std::size_t i) { return TCellState{newText(i), newText(i)}; });
    // 3. The formulas are worked out, each after those it reads.
    const TFailures failures = EvaluateInOrder(formulas);
    // 4. What the changed cells hold now is the step's after: a plain text
    // shows as it stands, a formula its result.
    for (std::size_t i = 0; i < changes.Size(); ++i) {
        const std::string_view text = newText(i);
        changes.AddAfter(
            {text, BeginsWithEquals(text) ? m_sheet.Shown(changes.Col(i), changes.Row(i)) : text});
    }
    m_sheet.EndUpdate();
    if (!changes.Empty()) {
        PushStep(std::move(changes),
                 {left, top, left + texts.Width() - 1, top + texts.Height() - 1}, label);
    }
    return failures;
}

void TSheetDocument::RecordEdit(int col, int row, std::string_view storedBefore,
                                std::string_view shownBefore) {
    const std::string_view stored = m_sheet.Stored(col, row);
    if (stored == storedBefore) {
        return;
    }
    // A plain text has no error; a formula's was set as it was worked out.
    if (!BeginsWithEquals(stored)) {
        m_sheet.ForgetError(col, row);
        m_sheet.SetResultFormat(col, row, TCellFormat::General());
    }
    TCellChanges changes;
    changes.AddBefore(col, row, {storedBefore, shownBefore});
    changes.AddAfter({m_sheet.Stored(col, row), m_sheet.Shown(col, row)});
    PushStep(std::move(changes), {col, row, col, row},
             tr("Edit %1").arg(QString::fromStdString(CellName(m_sheet, col, row))));
}

void TSheetDocument::PushStep(TCellChanges changes, uniFonksiyon::CellBlock block,
                              const QString& label) {
    m_undo.push(new TChangeCellsCommand(
        [this](const TCellChanges& cells, bool undone, bool written,
               uniFonksiyon::CellBlock changed) { Apply(cells, undone, written, changed); },
        std::move(changes), block, label));
}

void TSheetDocument::Replay(const TCellTexts& texts) {
    std::vector<TFormulaCell> formulas;
    m_sheet.BeginUpdate();
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        const int col = texts.Col(i);
        const int row = texts.Row(i);
        m_sheet.SetStoredAndShown(col, row, texts.Text(i));
        m_sheet.ForgetError(col, row);
        if (BeginsWithEquals(texts.Text(i))) {
            formulas.push_back({col, row});
        }
    }
    // Failures show as markers, as they did when the change was first made.
    (void)EvaluateInOrder(formulas);
    m_sheet.EndUpdate();
}

void TSheetDocument::ChangeFormats(const std::vector<TFormatSpan>& spans, const QString& label) {
    std::vector<TFormatSpan> before;
    std::vector<TFormatSpan> after;
    for (const TFormatSpan& span : spans) {
        for (const TFormatSpan& was :
             m_sheet.Formats().Spans({span.Col, span.First, span.Col, span.Last})) {
            if (was.Format != span.Format) {
                before.push_back(was);
                after.push_back({was.Col, was.First, was.Last, span.Format});
            }
        }
    }
    if (after.empty()) {
        return;
    }
    m_undo.push(new TChangeFormatsCommand(
        [this](const std::vector<TFormatSpan>& set) { ApplyFormats(set); }, std::move(before),
        std::move(after), label));
}

void TSheetDocument::ReplayFormats(const std::vector<TFormatSpan>& spans) {
    m_sheet.BeginUpdate();
    for (const TFormatSpan& span : spans) {
        m_sheet.SetFormat({span.Col, span.First, span.Col, span.Last}, span.Format);
    }
    m_sheet.EndUpdate();
}

void TSheetDocument::ApplyFormats(const std::vector<TFormatSpan>& spans) {
    ReplayFormats(spans);
    emit FormatsCommitted(spans);
}

TFailures TSheetDocument::RecalculateAll() {
    std::vector<TFormulaCell> formulas;
    m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && BeginsWithEquals(text)) {
            formulas.push_back({col, row});
        }
    });
    std::sort(formulas.begin(), formulas.end(), InReadingOrder);
    m_sheet.BeginUpdate();
    const TFailures failures = EvaluateInOrder(formulas);
    m_sheet.EndUpdate();
    return failures;
}

void TSheetDocument::TakeSheet(TSheetTexts& sheet) {
    m_sheet.SwapTexts(sheet);
    // The sheet given back is the old one: its memory goes now.
    sheet.Clear();
    m_undo.clear();
    m_filePath.clear();
}

void TSheetDocument::Clear() {
    TSheetTexts empty = EmptySheet();
    TakeSheet(empty);
}

TFailures TSheetDocument::Load(TSheetTexts& sheet, TCellFormats* formats) {
    TakeSheet(sheet);
    if (formats != nullptr) {
        m_sheet.SwapFormats(*formats);
        formats->Clear();
    }
    return RecalculateAll();
}

void TSheetDocument::Apply(const TCellChanges& changes, bool undone, bool written,
                           uniFonksiyon::CellBlock block) {
    if (!written) {
        m_sheet.BeginUpdate();
        WriteCells(changes,
                   [&](std::size_t i) { return undone ? changes.Before(i) : changes.After(i); });
        m_sheet.EndUpdate();
        emit StepApplied(block);
        // The error of the block's first cell, which the view makes current,
        // is for the status line: learnt afresh without writing the cell,
        // which keeps the text the step put back.
        const std::string formula(m_sheet.Stored(block.Left, block.Top));
        if (BeginsWithEquals(formula)) {
            try {
                (void)uniFonksiyon::EvaluateFormula(formula, m_sheet, m_decimalSeparator,
                                                    {block.Left, block.Top});
            } catch (const uniFonksiyon::FormulaError& error) {
                m_sheet.SetError(block.Left, block.Top, error.what());
            }
        }
    }
    emit Committed(changes, undone, block);
}
