// The cells one user action changed, each with its stored and shown text
// before and after, packed so that an undo step costs memory for the cells it
// changed and little more: the texts of all cells share a few arenas, a
// shown text equal to its stored text (any plain value) is not kept twice,
// and a long text is kept once however many steps hold it (SharedTexts.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "CellKey.h"
#include "SharedTexts.h"

// One cell's two texts: what the store holds and what the grid shows.
struct TCellState {
    std::string_view Stored;
    std::string_view Shown;
};

class TCellChanges {
public:
    // Adds a cell and its texts before the change. Positions fit 16 bits.
    void AddBefore(int col, int row, TCellState before);
    // Sets the texts after the change of the cells, in the order they were
    // added: the first call is for the first cell, and so on.
    void AddAfter(TCellState after);

    std::size_t Size() const { return m_cells.size(); }
    bool Empty() const { return m_cells.empty(); }
    int Col(std::size_t i) const { return KeyColumn(m_cells[i]); }
    int Row(std::size_t i) const { return KeyRow(m_cells[i]); }
    // Views valid while this record lives.
    TCellState Before(std::size_t i) const { return StateOf(m_before, i); }
    TCellState After(std::size_t i) const { return StateOf(m_after, i); }

private:
    // A shown text that equals the stored text is kept as an empty text
    // and a flag.
    struct TSide {
        TSharedTextList stored;
        TSharedTextList shown;
        std::vector<bool> shownIsStored;
    };
    static void Push(TSide& side, TCellState state);
    static TCellState StateOf(const TSide& side, std::size_t i);

    std::vector<TCellKey> m_cells;  // CellKey
    TSide m_before;
    TSide m_after;
};
