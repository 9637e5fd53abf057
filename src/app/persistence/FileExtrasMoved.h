// A file's extras (kept formulas, the file's own format codes, column
// widths) belong to their cells and columns: when rows or columns are
// inserted or deleted they go where their lines go, a kept formula's
// references follow their cells as a formula's do, and an undo of a delete
// puts back those of the deleted lines and the formulas as they were.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OfficeFile.h"
#include "engine/uniFonksiyon.h"

// What a change of lines took out of a file's extras: the entries of the
// deleted lines (or of lines pushed past the grid's end), where they were.
struct TFileExtrasAside {
    std::map<std::pair<int, int>, TFileCell> Cells;
    std::map<int, double> ColumnWidths;
    // The kept formulas the change rewrote, as they were, by their cell
    // before it: a delete's #REF! and shrunk ranges cannot be undone by
    // rewriting them back.
    std::map<std::pair<int, int>, std::string> KeptBefore;
};

// Moves extras' cells and widths with their lines as change moves the
// sheet's [1, lastColumn] x [1, lastRow]; returns those that left.
TFileExtrasAside MoveFileExtras(TFileExtras& extras, const uniFonksiyon::LineChange& change,
                                int lastColumn, int lastRow);

// Keeps a window's extras in step with the undo steps that move lines: a
// step is known by the same address through its change, undo and redo.
class TFileExtrasMover {
public:
    // The lines moved by step (first: its change, just made; otherwise its
    // undo or redo). A delete keeps what it took out for the insert that
    // undoes it.
    void LinesMoved(TFileExtras& extras, const uniFonksiyon::LineChange& moved, const void* step,
                    bool first, int lastColumn, int lastRow);
    // A new file or an emptied sheet: no step can be undone any more.
    void Clear() { m_aside.clear(); }

private:
    std::map<const void*, TFileExtrasAside> m_aside;
};

// The same for recovery, which replays changes of lines without their undo
// steps: the journal does not say which change was an undo. A change that
// exactly reverses the latest one not yet reversed (the same lines, the
// count negated) is taken for its undo, so an undone delete gives back its
// cells' extras and the kept formulas as they were, as it did in the
// window. A delete reversed by hand (the same lines inserted again) is taken
// for an undo too.
class TReplayedLineMoves {
public:
    void LinesMoved(TFileExtras& extras, const uniFonksiyon::LineChange& moved, int lastColumn,
                    int lastRow);

private:
    TFileExtrasMover m_mover;
    std::deque<uniFonksiyon::LineChange> m_steps;         // their addresses name the steps
    std::vector<const uniFonksiyon::LineChange*> m_open;  // not yet reversed, the latest last
};
