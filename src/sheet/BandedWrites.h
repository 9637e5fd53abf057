// Writing a sheet's texts as a file gives them, row by row, in the order a
// sheet keeps them, column by column. Each column keeps its texts in
// storage of its own, so a row of 1,499 cells written straight touches
// 1,499 places in memory, and the next row the same places again, long
// gone from the caches; here the cells wait in a band of a few rows and go
// in a column at a time, each column's storage written where it was last
// left. Told the file's extent, each column's storage is also made once, at
// its first cell, for the rows from there to the extent's end, rather than
// grown and copied step by step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SheetTexts.h"

class TBandedWrites {
public:
    explicit TBandedWrites(TSheetTexts& texts) : m_texts(texts) {}

    // As TSheetTexts::SetStoredAndShown, once Flush has run: a cell written
    // twice keeps its last text. Throws on a negative col or row at once.
    void SetStoredAndShown(int col, int row, std::string_view text);
    // Where the cells to come lie, columns 1 to columns and rows 1 to rows,
    // as far as the file tells; only a hint, cells may lie elsewhere. The
    // cells already given are written first, so the room made counts them.
    void Extent(int columns, int rows);
    // Writes every cell still waiting; call it before the texts are read.
    void Flush();

private:
    struct TWaiting {
        int Col;
        int Row;
        std::uint32_t At;  // in m_waitingTexts
        std::uint32_t Size;
    };

    TSheetTexts& m_texts;
    std::vector<TWaiting> m_waiting;
    std::vector<TWaiting> m_byColumn;   // m_waiting ordered by column, for Flush
    std::vector<std::size_t> m_starts;  // where each column's cells start in m_byColumn
    std::string m_waitingTexts;
    int m_bandEnd = -1;  // a cell of this row or a later one flushes the band first
    int m_rows = 0;
    std::vector<bool> m_reserved;  // by column from 1: room made
};
