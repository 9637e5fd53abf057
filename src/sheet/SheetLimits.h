// How large a sheet may grow, and by how much it grows to hold a line past
// its end. Counts include the header row and column.
#pragma once

// Columns A to XFD and rows 1 to 1,048,576, the peers' largest sheet.
inline constexpr int kMaxSheetColumns = 16'385;
inline constexpr int kMaxSheetRows = 1'048'577;

// The line count a sheet of count lines takes to hold line `needed`: count
// when it already does, else needed and a margin, rounded up to whole
// hundreds, at most max. Lines past max cannot be held (FitsInSheet).
int GrownLineCount(int count, int needed, int max);
inline bool FitsInSheet(int lastColumn, int lastRow) {
    return lastColumn < kMaxSheetColumns && lastRow < kMaxSheetRows;
}
