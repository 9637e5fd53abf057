/*
 * Packs cells' stored and shown texts into parallel lists, read back by index.
 */
#include "CellChanges.h"

void TCellChanges::AddBefore(int col, int row, TCellState before) {
    m_cells.push_back(CellKey(col, row));
    Push(m_before, before);
}

void TCellChanges::AddAfter(TCellState after) {
    Push(m_after, after);
}

void TCellChanges::Push(TSide& side, TCellState state) {
    const bool same = state.Shown == state.Stored;
    side.stored.Push(state.Stored);
    // The empty text holds the place, so index i means the same cell in both lists.
    side.shown.Push(same ? std::string_view() : state.Shown);
    side.shownIsStored.push_back(same);
}

TCellState TCellChanges::StateOf(const TSide& side, std::size_t i) {
    const std::string_view stored = side.stored.At(i);
    return {stored, side.shownIsStored[i] ? stored : side.shown.At(i)};
}
