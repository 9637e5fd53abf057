#include "SheetDocument.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "ChangeCellsCommand.h"
#include "ChangeChartsCommand.h"
#include "ChangeFormatsCommand.h"
#include "ChangeLinesCommand.h"
#include "ChangeNamesCommand.h"
#include "ChangeStylesCommand.h"
#include "HiddenRowTotals.h"
#include "SpansChanged.h"
#include "engine/uniFonksiyon.h"
#include "sheet/CellKey.h"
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

template <class Step>
auto TSheetDocument::OnSheet(Step apply) {
    // An undo or a redo of a change made on another sheet shows that sheet.
    return [this, id = ActiveId(), apply = std::move(apply)](auto&&... args) {
        ShowSheetWithId(id);
        apply(std::forward<decltype(args)>(args)...);
    };
}

TSheetDocument::TSheetDocument(int colCount, int rowCount, QObject* parent)
    : QObject(parent),
      m_workbook(colCount, rowCount),
      m_sheet(colCount, rowCount),
      m_recalc(m_sheet, m_book, [this](int col, int row) {
          const std::string formula(m_sheet.Stored(col, row));
          const TPolledGrid cells(m_sheet, m_recalc.Progress());
          return EvaluateInto(col, row, formula, cells) == nullptr;
      }) {
    m_book.SetNames(&m_names);
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

void TSheetDocument::LabelHeaders() {
    m_sheet.LabelHeaders();
}

std::exception_ptr TSheetDocument::EvaluateInto(int col, int row, std::string_view formula) {
    // A cell of a circle keeps #REF! and the circle's words until a pass
    // finds the circle broken; worked out alone, it would read its partner's
    // #REF! and give another message.
    if (m_recalc.OnCycle(col, row)) {
        m_sheet.SetShown(col, row, "#REF!");
        return std::make_exception_ptr(uniFonksiyon::ECycle(ErrorOf(col, row)));
    }
    return EvaluateInto(col, row, formula, m_sheet);
}

std::exception_ptr TSheetDocument::EvaluateInto(int col, int row, std::string_view formula,
                                                const uniFonksiyon::CellGrid& cells) {
    std::string shown;
    std::exception_ptr failure;
    try {
        const TOwnSheetThrough book(m_book, cells);
        shown = uniFonksiyon::EvaluateFormula(formula, book, m_book.Own(), m_decimalSeparator,
                                              {col, row});
        m_sheet.ForgetError(col, row);
        m_sheet.SetResultFormat(
            col, row, ResultFormat(formula, m_sheet, m_sheet.Formats(), m_decimalSeparator));
    } catch (const uniFonksiyon::FormulaError& error) {
        shown = error.Marker();
        m_sheet.SetResultFormat(col, row, TCellFormat::General());
        failure = std::current_exception();
        m_sheet.SetError(col, row, error.what());
    } catch (const TRecalcStopped&) {
        return nullptr;  // the pass keeps the cell out of date, its old result shown
    }
    m_sheet.SetShown(col, row, shown);
    if (m_recalc.IsOutOfDate(col, row)) {
        m_recalc.WorkedOut(col, row);
        if (!m_sheet.Updating()) {
            Settled();
        }
    }
    return failure;
}

std::exception_ptr TSheetDocument::WorkOut(int col, int row) {
    const std::string formula(m_sheet.Stored(col, row));
    return EvaluateInto(col, row, formula);
}

void TSheetDocument::SetDecimalSeparator(char separator) {
    m_decimalSeparator = separator;
    m_recalc.SetDecimalSeparator(separator);
}

void TSheetDocument::SetAutoRecalc(bool on) {
    m_sheet.BeginUpdate();
    m_recalc.SetAutomatic(on);
    m_sheet.EndUpdate();
    Settled();
}

TFailures TSheetDocument::FailuresOf(const std::vector<TCellKey>& cells) const {
    TFailures failures;
    failures.Count = cells.size();
    const auto first = std::min_element(cells.begin(), cells.end(), [](auto a, auto b) {
        return KeyRow(a) != KeyRow(b) ? KeyRow(a) < KeyRow(b) : KeyColumn(a) < KeyColumn(b);
    });
    if (first != cells.end()) {
        failures.First = CellName(m_sheet, KeyColumn(*first), KeyRow(*first)) + ": " +
                         ErrorOf(KeyColumn(*first), KeyRow(*first));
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
    // A block past the sheet's end grows it first.
    if (texts.Width() > 0 && texts.Height() > 0 &&
        !m_sheet.GrowToHold(left + texts.Width() - 1, top + texts.Height() - 1)) {
        throw std::length_error("The cells reach past the largest sheet; nothing was changed.");
    }
    TCellChanges changes;
    std::vector<TCellKey> starts;
    // 1. Each cell whose stored text changes keeps its texts before. Column
    // by column, as the tables keep their cells.
    for (int col = 0; col < texts.Width(); ++col) {
        for (int row = 0; row < texts.Height(); ++row) {
            const int c = left + col;
            const int r = top + row;
            const std::string_view text = texts.At(col, row);
            const std::string_view stored = m_sheet.Stored(c, r);
            // A formula written again is worked out afresh, and may show
            // another result (its row sorted elsewhere): undo puts that back.
            if (stored != text || BeginsWithEquals(text)) {
                changes.AddBefore(c, r, {stored, m_sheet.Shown(c, r)});
                starts.push_back(CellKey(c, r));
            }
        }
    }
    const auto newText = [&](std::size_t i) {
        return texts.At(changes.Col(i) - left, changes.Row(i) - top);
    };
    // 2. They take the new texts, shown as they stand.
    m_sheet.BeginUpdate();
    WriteCells(changes, [&](std::size_t i) { return TCellState{newText(i), newText(i)}; });
    // 3. The graph follows; the block's formulas are worked out, each after
    // those it reads, and so are, when automatic, the formulas reading them.
    for (std::size_t i = 0; i < changes.Size(); ++i) {
        m_recalc.Track(changes.Col(i), changes.Row(i));
    }
    const TFailures failures =
        FailuresOf(m_recalc.AfterChange(starts, TRecalculation::TStarts::Evaluate));
    // 4. What the changed cells hold now is the step's after: a plain text
    // shows as it stands, a formula its result.
    for (std::size_t i = 0; i < changes.Size(); ++i) {
        const std::string_view text = newText(i);
        changes.AddAfter(
            {text, BeginsWithEquals(text) ? m_sheet.Shown(changes.Col(i), changes.Row(i)) : text});
    }
    m_sheet.EndUpdate();
    // A step only where a stored text differs. Formulas written again as
    // they were may show a fresher result, but a step that only refreshed
    // results would be an undo that puts nothing the user made back, and
    // would take back an older result instead.
    bool changed = false;
    for (std::size_t i = 0; i < changes.Size() && !changed; ++i) {
        changed = changes.Before(i).Stored != changes.After(i).Stored;
    }
    if (changed) {
        PushStep(std::move(changes),
                 {left, top, left + texts.Width() - 1, top + texts.Height() - 1}, label);
    }
    Settled();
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
    m_recalc.Track(col, row);
    m_sheet.BeginUpdate();
    (void)m_recalc.AfterChange({CellKey(col, row)}, TRecalculation::TStarts::InPlace);
    m_sheet.EndUpdate();
    TCellChanges changes;
    changes.AddBefore(col, row, {storedBefore, shownBefore});
    changes.AddAfter({m_sheet.Stored(col, row), m_sheet.Shown(col, row)});
    PushStep(std::move(changes), {col, row, col, row},
             tr("Edit %1").arg(QString::fromStdString(CellName(m_sheet, col, row))));
    Settled();
}

void TSheetDocument::PushStep(TCellChanges changes, uniFonksiyon::CellBlock block,
                              const QString& label) {
    m_undo.push(
        new TChangeCellsCommand(OnSheet([this](const TCellChanges& cells, bool undone, bool written,
                                               uniFonksiyon::CellBlock changed) {
                                    Apply(cells, undone, written, changed);
                                }),
                                std::move(changes), block, label));
}

void TSheetDocument::Replay(const TCellTexts& texts) {
    // A journal's cells past the sheet's end were written after it grew.
    int lastCol = 0;
    int lastRow = 0;
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        lastCol = std::max(lastCol, texts.Col(i));
        lastRow = std::max(lastRow, texts.Row(i));
    }
    (void)m_sheet.GrowToHold(lastCol, lastRow);
    std::vector<TCellKey> starts;
    m_sheet.BeginUpdate();
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        const int col = texts.Col(i);
        const int row = texts.Row(i);
        m_sheet.SetStoredAndShown(col, row, texts.Text(i));
        m_sheet.ForgetError(col, row);
        m_recalc.Track(col, row);
        starts.push_back(CellKey(col, row));
    }
    // Failures show as markers, as they did when the change was first made.
    (void)m_recalc.AfterChange(starts, TRecalculation::TStarts::Evaluate);
    m_sheet.EndUpdate();
    Settled();
}

namespace {

// Writes each of texts' stored texts; a formula that reads other cells than
// before, as reads says, is worked out (a start), any other keeps its result.
void WriteFormulas(TSheet& sheet, const TCellTexts& texts, const std::vector<bool>& reads,
                   std::vector<TCellKey>& starts) {
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        sheet.SetStored(texts.Col(i), texts.Row(i), texts.Text(i));
        if (reads[i]) {
            starts.push_back(CellKey(texts.Col(i), texts.Row(i)));
        }
    }
}

// Writes each text shown as it stands, each a start.
void WriteTexts(TSheet& sheet, const TCellTexts& texts, std::vector<TCellKey>& starts) {
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        sheet.SetStoredAndShown(texts.Col(i), texts.Row(i), texts.Text(i));
        starts.push_back(CellKey(texts.Col(i), texts.Row(i)));
    }
}

uniFonksiyon::LineChange Reversed(const uniFonksiyon::LineChange& change) {
    return {change.Columns, change.At, -change.Count};
}

}  // namespace

TLinesChanged TSheetDocument::ChangeLines(const uniFonksiyon::LineChange& change,
                                          const QString& label) {
    TLinesChanged result;
    result.Refusal = LineChangeRefusal(m_sheet, change);
    if (!result.Refusal.empty()) {
        return result;
    }
    TLineChangeTexts texts =
        TextsAfterLineChange(m_sheet, change, m_decimalSeparator, &m_book, m_book.Own());
    if (!texts.ChangesTexts) {
        // No text here moves, but references from other sheets may.
        result.MovedTexts = PushLinesOnOtherSheets(change, label);
        return result;
    }
    // The other sheets' references to this one follow its cells too, in
    // the same undo step.
    m_undo.beginMacro(label);
    result.MovedTexts = true;
    result.Failures = MoveLines(change, [&](std::vector<TCellKey>& starts) {
        WriteFormulas(m_sheet, texts.FormulasAfter, texts.ReadsOtherCells, starts);
    });
    m_undo.push(new TChangeLinesCommand(
        OnSheet([this](const uniFonksiyon::LineChange& made, const TLineChangeTexts& step,
                       bool undone, bool written) { ApplyLines(made, step, undone, written); }),
        change, std::move(texts), label));
    (void)PushLinesOnOtherSheets(change, label);
    m_undo.endMacro();
    return result;
}

TFailures TSheetDocument::MoveLines(
    const uniFonksiyon::LineChange& moved,
    const std::function<void(std::vector<TCellKey>& starts)>& write) {
    m_sheet.BeginUpdate();
    m_sheet.MoveLines(moved);
    // A failed formula's message may name cells that have moved: each is
    // worked out again, as a cycle is.
    std::vector<TCellKey> starts = m_sheet.CellsWithErrors();
    // Those still show their markers: only a formula the move makes fail is
    // reported, not every failure of the sheet again at each move.
    const std::unordered_set<TCellKey> failedBefore(starts.begin(), starts.end());
    write(starts);
    m_recalc.LinesMoved(moved);
    std::vector<TCellKey> failed = m_recalc.AfterChange(starts, TRecalculation::TStarts::Evaluate);
    // A formula that uses a name reads cells its text does not name, which
    // the move may have shifted under it: with names, every formula is
    // worked out again.
    if (!m_names.Empty()) {
        m_recalc.TrackAll();
        failed = m_recalc.RecalculateAll();
    }
    std::erase_if(failed, [&](TCellKey cell) { return failedBefore.count(cell) > 0; });
    const TFailures failures = FailuresOf(failed);
    m_sheet.EndUpdate();
    Settled();
    return failures;
}

void TSheetDocument::ApplyLines(const uniFonksiyon::LineChange& change,
                                const TLineChangeTexts& texts, bool undone, bool written) {
    const uniFonksiyon::LineChange moved = undone ? Reversed(change) : change;
    // The journal replays the move and then these texts.
    TCellTexts replayed;
    for (const TCellTexts* part : {&texts.Deleted, &texts.FormulasBefore}) {
        for (std::size_t i = 0; undone && i < part->Size(); ++i) {
            replayed.Add(part->Col(i), part->Row(i), part->Text(i));
        }
    }
    if (!written) {
        (void)MoveLines(moved, [&](std::vector<TCellKey>& starts) {
            if (undone) {
                WriteTexts(m_sheet, texts.Deleted, starts);
            }
            WriteFormulas(m_sheet, undone ? texts.FormulasBefore : texts.FormulasAfter,
                          texts.ReadsOtherCells, starts);
        });
        const int at = change.At;
        const int right = m_sheet.ColCount() - 1;
        const int bottom = m_sheet.RowCount() - 1;
        emit StepApplied(change.Columns ? uniFonksiyon::CellBlock{at, 1, right, bottom}
                                        : uniFonksiyon::CellBlock{1, at, right, bottom});
    }
    emit LinesMoved(moved, &texts, written && !undone);
    emit LinesCommitted(moved, undone ? replayed : texts.FormulasAfter);
}

void TSheetDocument::ReplayLines(const uniFonksiyon::LineChange& change, const TCellTexts& texts) {
    (void)MoveLines(change,
                    [&](std::vector<TCellKey>& starts) { WriteTexts(m_sheet, texts, starts); });
}

void TSheetDocument::ChangeFormats(const std::vector<TFormatSpan>& spans, const QString& label) {
    auto [before, after] = SpansChanged(
        spans, [this](uniFonksiyon::CellBlock block) { return m_sheet.Formats().Spans(block); });
    if (after.empty()) {
        return;
    }
    m_undo.push(new TChangeFormatsCommand(
        OnSheet([this](const std::vector<TFormatSpan>& set) { ApplyFormats(set); }),
        std::move(before), std::move(after), label));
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

void TSheetDocument::ChangeStyles(const std::vector<TStyleSpan>& spans, const QString& label) {
    auto [before, after] = SpansChanged(
        spans, [this](uniFonksiyon::CellBlock block) { return m_sheet.Styles().Spans(block); });
    if (after.empty()) {
        return;
    }
    m_undo.push(new TChangeStylesCommand(
        OnSheet([this](const std::vector<TStyleSpan>& set) { ApplyStyles(set); }),
        std::move(before), std::move(after), label));
}

void TSheetDocument::ReplayStyles(const std::vector<TStyleSpan>& spans) {
    m_sheet.SetStyles(spans);
}

void TSheetDocument::ApplyStyles(const std::vector<TStyleSpan>& spans) {
    ReplayStyles(spans);
    emit StylesCommitted(spans);
}

void TSheetDocument::ChangeLayout(TSheetLayout layout, const QString& label) {
    if (layout == m_sheet.Layout()) {
        return;
    }
    m_undo.push(new TChangeLayoutCommand(OnSheet([this](const TSheetLayout& set) {
                                             const bool rowsShown =
                                                 set.HiddenRows != m_sheet.Layout().HiddenRows ||
                                                 set.FilteredRows != m_sheet.Layout().FilteredRows;
                                             m_sheet.SetLayout(set);
                                             if (rowsShown) {
                                                 TotalsOverHiddenRows();
                                             }
                                             emit LayoutCommitted(set);
                                         }),
                                         m_sheet.Layout(), std::move(layout), label));
}

void TSheetDocument::ChangeCharts(TCharts charts, const QString& label) {
    if (charts == m_charts) {
        return;
    }
    m_undo.push(new TChangeChartsCommand(OnSheet([this](const TCharts& set) {
                                             m_charts = set;
                                             emit ChartsCommitted(m_charts);
                                             emit ChartsSet(m_charts);
                                         }),
                                         m_charts, std::move(charts), label));
}

void TSheetDocument::ReplayCharts(const TCharts& charts) {
    m_charts = charts;
    emit ChartsSet(m_charts);
}

void TSheetDocument::ChangeNames(TDefinedNames names, const QString& label) {
    if (names == m_names) {
        return;
    }
    m_undo.push(new TChangeNamesCommand(
        [this](const TDefinedNames& set) {
            (void)ReplayNames(set);
            emit NamesCommitted(m_names);
        },
        m_names, std::move(names), label));
}

TFailures TSheetDocument::ReplayNames(const TDefinedNames& names) {
    m_names = names;
    // Which cells a formula reads through a name changes with the name, on
    // every sheet.
    const int shown = m_workbook.Active();
    TFailures failures;
    ForEachSheetShown([&](int index) {
        m_recalc.TrackAll();
        TFailures each = RecalculateAll();
        if (index == shown) {
            failures = std::move(each);
        }
    });
    emit NamesSet(m_names);
    return failures;
}

void TSheetDocument::FollowNames(const TDefinedNames& names) {
    if (names == m_names) {
        return;
    }
    (void)ReplayNames(names);
    emit NamesCommitted(m_names);
}

void TSheetDocument::TakeStyles(TCellStyles& styles, TSheetLayout layout) {
    m_sheet.SwapStyles(styles);
    styles.Clear();
    const bool rowsHidden = !layout.HiddenRows.empty();
    m_sheet.SetLayout(std::move(layout));
    if (rowsHidden) {
        TotalsOverHiddenRows();  // worked out by the load before the rows were hidden
    }
}

void TSheetDocument::TotalsOverHiddenRows() {
    const std::vector<TCellKey> totals = HiddenRowTotals(m_sheet);
    if (totals.empty()) {
        return;
    }
    m_sheet.BeginUpdate();
    (void)m_recalc.AfterChange(totals, TRecalculation::TStarts::Evaluate);
    m_sheet.EndUpdate();
    Settled();
}

TFailures TSheetDocument::RecalculateAll() {
    m_sheet.BeginUpdate();
    const TFailures failures = FailuresOf(m_recalc.RecalculateAll());
    m_sheet.EndUpdate();
    Settled();
    return failures;
}

TFailures TSheetDocument::RecalculateOutOfDate() {
    m_sheet.BeginUpdate();
    const TFailures failures = FailuresOf(m_recalc.RecalculateOutOfDate());
    m_sheet.EndUpdate();
    Settled();
    return failures;
}

void TSheetDocument::TakeSheet(TSheetTexts& sheet) {
    if (m_workbook.SheetCount() > 1) {
        ResetWorkbook(std::string(m_workbook.SheetName(m_workbook.Active())));
    }
    // A file larger than the sheet grows it; the readers refuse one larger
    // than any sheet before the texts come here.
    if (!m_sheet.GrowToHold(sheet.LastCellColumn(), sheet.LastCellRow())) {
        throw std::length_error("The cells reach past the largest sheet.");
    }
    m_sheet.SwapTexts(sheet);
    // The sheet given back is the old one: its memory goes now.
    sheet.Clear();
    m_recalc.TrackAll();
    m_undo.clear();
    m_filePath.clear();
    // A file's charts are not read yet: a sheet taken starts with none.
    if (!m_charts.empty()) {
        m_charts.clear();
        emit ChartsSet(m_charts);
    }
    // Nor its names: the window hands them over after Load (ReplayNames).
    if (!m_names.Empty()) {
        m_names = {};
        emit NamesSet(m_names);
    }
}

void TSheetDocument::ResetWorkbook(const std::string& name) {
    m_workbook = TWorkbook(m_sheet.ColCount(), m_sheet.RowCount());
    m_parked.clear();
    if (!name.empty() && m_workbook.NameRefusal(name, 0).empty()) {
        m_workbook.Rename(0, name);
    }
    emit WorkbookReset();
    emit SheetsChanged();
}

void TSheetDocument::SetOtherSheets(std::string name, std::vector<TOtherSheet> others) {
    ResetWorkbook(name);
    m_book.SetOthers(std::move(others));
}

void TSheetDocument::Clear() {
    SetOtherSheets({}, {});
    TSheetTexts empty = EmptySheet();
    TakeSheet(empty);
    Settled();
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
        std::vector<TCellKey> starts;
        for (std::size_t i = 0; i < changes.Size(); ++i) {
            m_recalc.Track(changes.Col(i), changes.Row(i));
            starts.push_back(CellKey(changes.Col(i), changes.Row(i)));
        }
        // The results the step puts back may have been out of date when it
        // kept them: its formulas are worked out as a change's are.
        (void)m_recalc.AfterChange(starts, TRecalculation::TStarts::Evaluate);
        m_sheet.EndUpdate();
        Settled();
        emit StepApplied(block);
        // The error of the block's first cell, which the view makes current,
        // is for the status line: learnt afresh without writing the cell,
        // which keeps the text the step put back (unless the pass wrote it).
        const std::string formula(m_sheet.Stored(block.Left, block.Top));
        if (BeginsWithEquals(formula) && ErrorOf(block.Left, block.Top).empty()) {
            try {
                (void)uniFonksiyon::EvaluateFormula(formula, m_book, m_book.Own(),
                                                    m_decimalSeparator, {block.Left, block.Top});
            } catch (const uniFonksiyon::FormulaError& error) {
                m_sheet.SetError(block.Left, block.Top, error.what());
            }
        }
    }
    emit Committed(changes, undone, block);
}
