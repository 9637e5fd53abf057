// A file's kept formulas and format codes belong to their cells: a sort
// takes those of the sorted block to their rows' new places, and its undo
// brings them back, in the same undo step as the texts.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "OfficeFile.h"
#include "engine/uniFonksiyon.h"

// Moves the extras' cells of block as a sort orders its rows: the block's
// row to takes those of its row order[to] (both counted from the block's
// top); undone, each goes back. Cells outside the block stay.
void SortFileExtras(TFileExtras& extras, uniFonksiyon::CellBlock block,
                    const std::vector<int>& order, bool undone);

// Whether the order moves any of the extras' cells of block.
bool SortMovesFileExtras(const TFileExtras& extras, uniFonksiyon::CellBlock block,
                         const std::vector<int>& order);

// A sort's move of the extras, as a part of the sort's undo step (pushed
// inside its macro); moved is called after each move, so a view can show
// what the current cell keeps.
class TSortFileExtrasCommand : public QUndoCommand {
public:
    TSortFileExtrasCommand(TFileExtras& extras, uniFonksiyon::CellBlock block,
                           std::vector<int> order, std::function<void()> moved);

    void undo() override { Apply(true); }
    void redo() override { Apply(false); }

private:
    void Apply(bool undone);

    TFileExtras& m_extras;
    uniFonksiyon::CellBlock m_block;
    std::vector<int> m_order;
    std::function<void()> m_moved;
};
