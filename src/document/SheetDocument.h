// The sheet as a document: it owns the sheet, and keeps the stored texts'
// changes as undo steps, the cells' errors, Recalculate all, the modified
// mark and the file the sheet belongs to. Every committed change of stored
// texts passes through one private function, as it is made, undone or
// redone, and is announced by Committed. No window: a view shows the sheet.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/CellChanges.h"
#include "sheet/CellFormats.h"
#include "sheet/RecalcOrder.h"
#include "sheet/Sheet.h"
#include "sheet/TextBlock.h"

// The formulas that failed in one pass, and the first of them in reading
// order.
struct TFailures {
    std::size_t Count = 0;
    std::string First;  // "C7: Floating point division by zero"
    // One line for all of them; empty when none failed.
    std::string Summary() const;
};

class TSheetDocument : public QObject {
    Q_OBJECT
public:
    // A document of an empty sheet of colCount by rowCount cells, headers
    // included.
    TSheetDocument(int colCount, int rowCount, QObject* parent = nullptr);

    TSheet& Sheet() { return m_sheet; }
    const TSheet& Sheet() const { return m_sheet; }
    QUndoStack& UndoStack() { return m_undo; }
    void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    // Works formula out against the shown texts and writes its result, or its
    // error's marker, into cell (col, row); the error, null on success, is
    // returned and kept as the cell's error.
    std::exception_ptr EvaluateInto(int col, int row, std::string_view formula);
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
    // Sets the formats of spans as one undo step named label, announced by
    // FormatsCommitted; nothing when they are all set already.
    void ChangeFormats(const std::vector<TFormatSpan>& spans, const QString& label);
    // Sets the formats of spans with no undo step: a recovered change made
    // again.
    void ReplayFormats(const std::vector<TFormatSpan>& spans);
    // Works every formula out once, each after the formulas it reads; cells
    // on a cycle in reading order. Stored texts are untouched.
    TFailures RecalculateAll();

    // Empties every cell, and forgets the history and the file.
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
    void ModifiedChanged(bool modified);
    // A change of formats, its undo or its redo has set these spans.
    void FormatsCommitted(const std::vector<TFormatSpan>& spans);

private:
    // What an undo step does: writes one side of changes (the texts after,
    // or on an undo those before) unless they are already in place, then
    // announces the step.
    void Apply(const TCellChanges& changes, bool undone, bool written,
               uniFonksiyon::CellBlock block);
    void PushStep(TCellChanges changes, uniFonksiyon::CellBlock block, const QString& label);
    // Works out the formulas among cells (in reading order), each after those
    // it reads, and counts the failures.
    TFailures EvaluateInOrder(const std::vector<TFormulaCell>& cells);
    // Writes each of cells' stored and shown texts as state(i) gives them.
    void WriteCells(const TCellChanges& cells, const std::function<TCellState(std::size_t)>& state);
    void ApplyFormats(const std::vector<TFormatSpan>& spans);
    // Load without working the formulas out.
    void TakeSheet(TSheetTexts& sheet);

    TSheet m_sheet;
    QUndoStack m_undo;
    QString m_filePath;
    char m_decimalSeparator = '.';
};
