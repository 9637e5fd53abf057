// Writing a sheet's texts as a file gives them, row by row, in the order a
// sheet keeps them, column by column. Each column keeps its texts in
// storage of its own, so a row of 1,499 cells written straight touches
// 1,499 places in memory, and the next row the same places again, long
// gone from the caches; here the cells wait in a band of a few rows and go
// in a column at a time, each column's storage written where it was last
// left.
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
};
