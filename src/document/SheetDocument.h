// The sheet as a document: it owns the sheet, and keeps the stored texts'
// changes as undo steps, the cells' errors, Recalculate all, the modified
// mark and the file the sheet belongs to. Every committed change of stored
// texts passes through one private function, as it is made, undone or
// redone, and is announced by Committed; the formulas it reaches are then
// worked out (automatic recalculation) or marked out of date before it
// returns. No window: a view shows the sheet.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DocumentBook.h"
#include "Recalculation.h"
#include "SheetStep.h"
#include "engine/uniFonksiyon.h"
#include "sheet/CellChanges.h"
#include "sheet/CellFormats.h"
#include "sheet/CellStyles.h"
#include "sheet/Chart.h"
#include "sheet/DefinedNames.h"
#include "sheet/LineChangeTexts.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLimits.h"
#include "sheet/TextBlock.h"
#include "sheet/Workbook.h"

// The lines of the sheet a window or a conversion opens, the headers' line
// included: 1,499 columns and rows of cells.
inline constexpr int kSheetLines = 1500;
// A file opened may hold up to the largest sheet's cells, headers aside; the
// sheet grows to them.
inline constexpr int kOpenColumns = kMaxSheetColumns - 1;
inline constexpr int kOpenRows = kMaxSheetRows - 1;

// The formulas that failed in one pass, and the first of them in reading
// order.
struct TFailures {
    std::size_t Count = 0;
    std::string First;  // "C7: Floating point division by zero"
    // One line for all of them; empty when none failed.
    std::string Summary() const;
};

struct TLinesChanged {
    std::string Refusal;  // empty when the change was made
    TFailures Failures;
    bool MovedTexts = false;  // whether a stored text moved: only then is it an undo step
};

class TSheetDocument : public QObject {
    Q_OBJECT
public:
    // A document of an empty sheet of colCount by rowCount cells, headers
    // included.
    TSheetDocument(int colCount, int rowCount, QObject* parent = nullptr);

    // The sheet shown: the cells of the workbook's active sheet.
    TSheet& Sheet() { return m_sheet; }
    const TSheet& Sheet() const { return m_sheet; }
    QUndoStack& UndoStack() { return m_undo; }
    // The sheet and the file's other sheets, as formulas read them.
    const uniFonksiyon::CellBook& Book() const { return m_book; }
    // The first sheet's name (kept when refused) and the other sheets its
    // formulas may read after the workbook's (kept, never changed); they must
    // outlive the document or be taken back (an empty list) first. Works
    // nothing out: Load or RecalculateAll does.
    void SetOtherSheets(std::string name, std::vector<TOtherSheet> others);
    // Lets go of the other sheets, the workbook's kept: they are its own now.
    void ForgetOtherSheets() { m_book.SetOthers({}); }

    // SheetSteps.cpp: the workbook's sheets. Their names, order, ids, which
    // is hidden and which is shown; the shown one's cells are Sheet()'s.
    const TWorkbook& Workbook() const { return m_workbook; }
    int ActiveSheet() const { return m_workbook.Active(); }
    TSheetId ActiveId() const { return m_workbook.IdAt(m_workbook.Active()); }
    // The cells of the sheet at index (the shown one's are Sheet()'s).
    const TSheet& SheetAt(int index) const;
    // The charts of the sheet at index (the shown one's are Charts()).
    const TCharts& ChartsAt(int index) const;
    // Shows the sheet at index, which Sheet() then holds; its formulas that
    // read other sheets are worked out. No undo step.
    void ShowSheet(int index);
    // Each makes one undo step and shows the sheet it acts on, or returns
    // why it cannot be made, in a person's words (then nothing changed).
    // An empty sheet at index, named name (empty: SheetN, the first free N).
    std::string InsertSheet(int index, const std::string& name = {});
    // The sheet goes; every formula naming it reads #REF! instead.
    std::string DeleteSheet(int index);
    // Every formula naming the sheet names it by its new name.
    std::string RenameSheet(int index, const std::string& name);
    // A copy of the sheet's cells, formats, styles and layout after it
    // (empty name: the first free "name (N)").
    std::string DuplicateSheet(int index, const std::string& name = {});
    std::string MoveSheet(int from, int to);
    // Makes step again with no undo step and no formula rewritten (the
    // journal holds those as writes): a recovered change made again. False
    // when it does not fit the sheets there are.
    bool ReplaySheetStep(const TSheetStep& step);
    // Adds a sheet after the last, named name, taking texts and formats
    // (leaving them empty), styles, layout and charts: a file's later sheet,
    // just after Load, with no undo step; it is worked out when shown.
    // Returns its index; -1, nothing added, when the name is refused.
    int AddLoadedSheet(const std::string& name, bool hidden, TSheetTexts& texts,
                       TCellFormats& formats, TCellStyles& styles, TSheetLayout layout,
                       TCharts charts = {});
    // Works out, on every sheet, the formulas that read another sheet, and
    // what reads them: before a save, so each sheet's results are current.
    void SettleAllSheets();
    void SetDecimalSeparator(char separator);
    char DecimalSeparator() const { return m_decimalSeparator; }

    // Works formula out against the shown texts and writes its result, or its
    // error's marker, into cell (col, row); the error, null on success, is
    // returned and kept as the cell's error. A cell on a cycle keeps #REF!
    // and fails with the cycle's message.
    std::exception_ptr EvaluateInto(int col, int row, std::string_view formula);
    // The same reading the cells through cells; a TRecalcStopped from them
    // leaves the cell as it was and returns null.
    std::exception_ptr EvaluateInto(int col, int row, std::string_view formula,
                                    const uniFonksiyon::CellGrid& cells);
    // Works the cell's stored formula out on its own, as selecting it does;
    // a cell on a cycle keeps #REF! and fails with the cycle's message.
    std::exception_ptr WorkOut(int col, int row);
    // The message of the cell's last failed evaluation; empty if none.
    std::string ErrorOf(int col, int row) const { return m_sheet.ErrorOf(col, row); }

    // Writes texts as the stored texts of the block from (left, top): a plain
    // text shows as it stands, then every formula of the block is worked out
    // after the formulas it reads. The cells whose stored text changed make
    // one undo step named label. An open editor must be closed first.
    TFailures Change(const TTextBlock& texts, int left, int top, const QString& label);
    // Records as one undo step a change that the in-place editor has already
    // made to cell (col, row); nothing when its stored text is unchanged.
    void RecordEdit(int col, int row, std::string_view storedBefore, std::string_view shownBefore);
    // Writes texts as stored texts with no undo step, each plain text shown
    // as it stands, then works out the formulas among them, each after those
    // it reads: a recovered change made again.
    void Replay(const TCellTexts& texts);
    // Inserts or deletes rows or columns as change says, every formula's
    // references following their cells, as one undo step named label (none
    // when no stored text moves). Only the formulas that read other cells
    // than before, or failed, are worked out, with the formulas that read
    // them. Returns why it cannot be made, in a person's words (then nothing
    // changed), or the formulas that failed.
    TLinesChanged ChangeLines(const uniFonksiyon::LineChange& change, const QString& label);
    // Moves the sheet's cells as change says, formulas as they are written,
    // then writes texts as Replay does: a recovered change of lines made
    // again.
    void ReplayLines(const uniFonksiyon::LineChange& change, const TCellTexts& texts);
    // Sets the formats of spans as one undo step named label, announced by
    // FormatsCommitted; nothing when they are all set already.
    void ChangeFormats(const std::vector<TFormatSpan>& spans, const QString& label);
    // Sets the formats of spans with no undo step: a recovered change made
    // again.
    void ReplayFormats(const std::vector<TFormatSpan>& spans);
    // Sets the styles of spans as one undo step named label, announced by
    // StylesCommitted; nothing when they are all set already.
    void ChangeStyles(const std::vector<TStyleSpan>& spans, const QString& label);
    void ReplayStyles(const std::vector<TStyleSpan>& spans);
    // Sets the formats and styles of spans and writes texts (of no cells
    // when empty) as Change does, as one undo step named label made of the
    // parts that change; none when nothing does.
    TFailures ChangeWithLooks(const TTextBlock& texts, int left, int top,
                              const std::vector<TFormatSpan>& formats,
                              const std::vector<TStyleSpan>& styles, const QString& label);
    // Sets the sheet's layout as one undo step named label, announced by
    // LayoutCommitted; nothing when it is the layout already.
    void ChangeLayout(TSheetLayout layout, const QString& label);
    void ReplayLayout(const TSheetLayout& layout) { m_sheet.SetLayout(layout); }
    // The sheet's charts, in the order they were made (the last on top).
    const TCharts& Charts() const { return m_charts; }
    // Sets the charts as one undo step named label, announced by
    // ChartsCommitted; nothing when they are these already.
    void ChangeCharts(TCharts charts, const QString& label);
    // Sets the charts with no undo step: a recovered change made again.
    void ReplayCharts(const TCharts& charts);
    // The names the workbook defines, which its formulas may use.
    const TDefinedNames& Names() const { return m_names; }
    // Sets the names as one undo step named label, announced by
    // NamesCommitted, and works every formula out again; nothing when they
    // are these already.
    void ChangeNames(TDefinedNames names, const QString& label);
    // Sets the names with no undo step and works every formula out again: a
    // file's names, or a recovered change made again.
    TFailures ReplayNames(const TDefinedNames& names);
    // Takes a file's styles (leaving styles empty) and layout, just after
    // Load: no undo step, the sheet still its file's.
    void TakeStyles(TCellStyles& styles, TSheetLayout layout);
    // Works every formula out once, each after the formulas it reads; the
    // cells of a cycle show #REF!. Stored texts are untouched.
    TFailures RecalculateAll();
    // Works out exactly the results out of date and the volatile formulas
    // with the formulas that read them, in order (F9); every formula when
    // nothing is known of them.
    TFailures RecalculateOutOfDate();

    // Whether each change works out at once the formulas that read it;
    // turned on, the results out of date are worked out.
    bool AutoRecalc() const { return m_recalc.Automatic(); }
    void SetAutoRecalc(bool on);
    std::size_t OutOfDateCount() const { return m_recalc.OutOfDateCount(); }
    // Whether the cell shows a formula's result that a change has put out of
    // date.
    bool IsOutOfDate(int col, int row) const { return m_recalc.IsOutOfDate(col, row); }
    // Called as a long pass works formulas out; returning false stops it,
    // leaving the rest out of date.
    void SetProgress(TRecalculation::TProgress progress) {
        m_recalc.SetProgress(std::move(progress));
    }
    // For the tests: the clock the progress is timed by.
    void SetProgressClock(TRecalcProgress::TClock clock) {
        m_recalc.Progress().SetClock(std::move(clock));
    }
    const TDependencyGraph& Graph() const { return m_recalc.Graph(); }

    // Writes the headers' texts as the window shows them: the column labels
    // A, B, ... in row 0, the row numbers in column 0. References name
    // cells by them.
    void LabelHeaders();
    // Empties every cell, and forgets the history, the file and its other
    // sheets.
    void Clear();
    // A sheet of this one's headers and no cells, where a sheet is made aside
    // (a file read) before Load takes it.
    TSheetTexts EmptySheet() const { return m_sheet.HeadersOnly(); }
    // Takes sheet's texts in place of the sheet's own, leaving sheet empty,
    // and formats' in place of its own (none when null), leaving formats
    // empty, works all formulas out, and starts a fresh, unmodified history
    // with no file. An open editor must be closed first.
    TFailures Load(TSheetTexts& sheet, TCellFormats* formats = nullptr);

    const QString& FilePath() const { return m_filePath; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    bool IsModified() const { return !m_undo.isClean(); }
    // The sheet now matches its file: undoing back here clears the mark.
    void MarkSaved() { m_undo.setClean(); }
    // The sheet differs from its file though no undo step says so (a
    // recovered sheet): modified until saved.
    void MarkUnsaved() { m_undo.resetClean(); }

signals:
    // An undo or a redo has written block's cells back; a view selects it.
    // Emitted before Committed.
    void StepApplied(uniFonksiyon::CellBlock block);
    // A committed change, an undo or a redo has changed these cells' stored
    // texts; block is the changed block.
    void Committed(const TCellChanges& changes, bool undone, uniFonksiyon::CellBlock block);
    // A change of lines, its undo or its redo: the sheet's cells moved as
    // moved says, formulas as they were written, then written's stored
    // texts were written (a formula's references that changed, a deleted
    // cell put back).
    void LinesCommitted(const uniFonksiyon::LineChange& moved, const TCellTexts& written);
    // Emitted just before LinesCommitted: step is the undo step's own
    // address, the same through its change, undo and redo; first tells that
    // the change was just made, not undone or redone.
    void LinesMoved(const uniFonksiyon::LineChange& moved, const void* step, bool first);
    void ModifiedChanged(bool modified);
    // The results out of date may have changed: count of them now.
    void OutOfDateChanged(std::size_t count);
    // A change of formats, its undo or its redo has set these spans.
    void FormatsCommitted(const std::vector<TFormatSpan>& spans);
    // A change of styles, its undo or its redo has set these spans.
    void StylesCommitted(const std::vector<TStyleSpan>& spans);
    // A change of layout, its undo or its redo has set this layout.
    void LayoutCommitted(const TSheetLayout& layout);
    // A change of charts, its undo or its redo has set these charts; the
    // journal follows it.
    void ChartsCommitted(const TCharts& charts);
    // The charts are these now: after ChartsCommitted, a replay, or a sheet
    // emptied or loaded (which has none). A view follows it.
    void ChartsSet(const TCharts& charts);
    // The sheet shown is about to give way to another: a view keeps what it
    // shows of it.
    void SheetLeaving(TSheetId id);
    // The sheets' names, order or the one shown may have changed: a view
    // shows the active sheet.
    void SheetsChanged();
    // The workbook was made afresh, of one sheet (a file opened, New): ids
    // of sheets before mean nothing now. Emitted before SheetsChanged.
    void WorkbookReset();
    // The journal follows: step was made (or its reverse, as an undo), then
    // rewritten on each sheet it names, a restored sheet's cells.
    void SheetStepApplied(const TSheetStep& step);
    // The cells of the sheet shown (quietly, inside a step) took these
    // stored texts as a sheet's rename or delete rewrote their formulas.
    void SheetCellsRewritten(const TCellTexts& texts);
    // A deleted sheet came back at index, as a whole (an undo): the journal
    // keeps its cells, formats, styles and layout.
    void SheetRestored(int index);
    // A change of names, its undo or its redo has set these names; the
    // journal follows it.
    void NamesCommitted(const TDefinedNames& names);
    // The names are these now: after NamesCommitted, a replay, or a sheet
    // emptied or loaded. A view follows it.
    void NamesSet(const TDefinedNames& names);

private:
    // What an undo step does: writes one side of changes (the texts after,
    // or on an undo those before) unless they are already in place, then
    // announces the step.
    void Apply(const TCellChanges& changes, bool undone, bool written,
               uniFonksiyon::CellBlock block);
    // What a step of lines does (TChangeLinesCommand::TApply).
    void ApplyLines(const uniFonksiyon::LineChange& change, const TLineChangeTexts& texts,
                    bool undone, bool written);
    // Moves the cells as moved says, then write writes texts and adds the
    // cells to work out to its starts; the formulas that failed are worked
    // out as a change's are, with every formula that failed before.
    TFailures MoveLines(const uniFonksiyon::LineChange& moved,
                        const std::function<void(std::vector<TCellKey>& starts)>& write);
    void PushStep(TCellChanges changes, uniFonksiyon::CellBlock block, const QString& label);
    // The failures among cells, named by the first in reading order.
    TFailures FailuresOf(const std::vector<TCellKey>& cells) const;
    // Works out again the totals that pass over hidden rows.
    void TotalsOverHiddenRows();
    // Tells the view the count of results out of date.
    void Settled() { emit OutOfDateChanged(m_recalc.OutOfDateCount()); }
    // Writes each of cells' stored and shown texts as state(i) gives them.
    void WriteCells(const TCellChanges& cells, const std::function<TCellState(std::size_t)>& state);
    void ApplyFormats(const std::vector<TFormatSpan>& spans);
    void ApplyStyles(const std::vector<TStyleSpan>& spans);
    // Load without working the formulas out.
    void TakeSheet(TSheetTexts& sheet);

    // Leaves one sheet, named name (Sheet1 when empty or refused), holding
    // the cells shown; the other sheets go, with no undo step.
    void ResetWorkbook(const std::string& name);
    // SheetSteps.cpp.
    // Exchanges the shown sheet's cells, what is known of its formulas and
    // its charts with the workbook's place for the active sheet: the shown
    // sheet is parked there, or the active sheet taken out to be shown.
    void Exchange();
    // Makes index active without telling a view: inside a step.
    void SwitchQuietly(int index);
    // Works out the shown sheet's formulas that read other sheets.
    void RefreshReadersOfOthers();
    // Calls f(index) with each sheet shown quietly in turn, then shows back
    // the one shown before (or the sheet at finish, when >= 0).
    void ForEachSheetShown(const std::function<void(int index)>& f);
    // The names as a sheet's rename or delete leaves them, inside its step:
    // set, every sheet worked out again and the journal told, when they
    // changed.
    void FollowNames(const TDefinedNames& names);
    // Writes texts as the stored texts of the sheet shown, as a rename or a
    // delete rewrote them, and works them out; announced for the journal.
    void Rewrite(const TCellTexts& texts);
    // The undo of a sheet made (inserted, duplicated): the sheet with id goes
    // into removed, for a redo to put back, and the sheet shown is shown.
    void TakeBack(TSheetId id, TWorkbook::TRemoved& removed, TSheetId shown);
    // After lines of the sheet shown moved as change says: the formulas of
    // the other sheets that name it follow its cells, as one undo step
    // named label (inside the change's macro). False, no step, when none.
    bool PushLinesOnOtherSheets(const uniFonksiyon::LineChange& change, const QString& label);
    // Ends a step: the sheet at index shown, the view and the journal told.
    void StepDone(int index);
    // An undo step running redo and undo, the first redo being the change
    // itself; the view is warned before each.
    void PushSheetStep(const QString& label, std::function<void()> redo,
                       std::function<void()> undo);
    // Wraps a step's apply so that an undo or a redo first shows the sheet
    // it was made on.
    template <class Step>
    auto OnSheet(Step apply);
    void ShowSheetWithId(TSheetId id);

    // The kept state of a sheet not shown.
    struct TParked {
        TRecalculation::TState Recalc;
        TCharts Charts;
        // Its formulas are not in Recalc yet: they are tracked and worked
        // out when it is first shown.
        bool Fresh = false;
    };

    TWorkbook m_workbook;
    TSheet m_sheet;
    TDocumentBook m_book{m_workbook, m_sheet};
    std::unordered_map<TSheetId, TParked> m_parked;
    QUndoStack m_undo;
    QString m_filePath;
    char m_decimalSeparator = '.';
    TRecalculation m_recalc;
    TCharts m_charts;
    TDefinedNames m_names;
};
