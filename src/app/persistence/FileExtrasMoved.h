// A file's extras (kept formulas, the file's own format codes, column
// widths) belong to their cells and columns: when rows or columns are
// inserted or deleted they go where their lines go, and an undo of a delete
// puts back those of the deleted lines.
#pragma once

#include <map>
#include <utility>

#include "OfficeFile.h"
#include "engine/uniFonksiyon.h"

// What a change of lines took out of a file's extras: the entries of the
// deleted lines (or of lines pushed past the grid's end), where they were.
struct TFileExtrasAside {
    std::map<std::pair<int, int>, TFileCell> Cells;
    std::map<int, double> ColumnWidths;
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
