// The cells' formats, kept per column as runs of rows that share one
// (ColumnRuns.h), so a sheet with no format costs two empty tables and a
// formatted column one run.
//
// Beside the formats a user set, a formula's cell may carry the format its
// result takes (a date plus days is a date): kept apart, worked out afresh
// with the formula, never an undo step; the set format wins.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "CellFormat.h"
#include "CellKey.h"
#include "ColumnRuns.h"
#include "engine/uniFonksiyon.h"

// A block's part with one format: rows First..Last of column Col.
struct TFormatSpan {
    int Col = 0;
    int First = 0;
    int Last = 0;
    TCellFormat Format;
    bool operator==(const TFormatSpan&) const = default;
};

class TCellFormats {
public:
    TCellFormats();

    // The format the user set on the cell; General when none.
    const TCellFormat& SetFormat(int col, int row) const { return m_set.At(col, row); }
    // What the cell is drawn by: its set format, else its result's.
    const TCellFormat& Shown(int col, int row) const;

    // Sets format on every cell of block (General takes the format away).
    void Set(uniFonksiyon::CellBlock block, const TCellFormat& format);
    // The formats set in block, column by column, General runs included.
    std::vector<TFormatSpan> Spans(uniFonksiyon::CellBlock block) const;
    // Calls visit for each run of a set format other than General.
    void ForEachRun(const std::function<void(const TFormatSpan&)>& visit) const;

    // The format a formula's result takes; General forgets it.
    void SetResultFormat(int col, int row, const TCellFormat& format);
    // The results' formats of the lines from `from` on move by `by` (as
    // KeyAfterShift moves cells); those of the cells moved onto are forgotten
    // first by the caller. The formats set stay where they are.
    void ShiftResultFormats(bool columns, int from, int by);

    bool Empty() const { return m_set.Empty() && m_results.empty(); }
    // Whether any cell may be drawn as a date or a time: false when no such
    // format was ever set or taken by a result.
    bool MayHoldDatesOrTimes() const;
    void Clear();
    // Bytes held beyond the object itself, roughly.
    std::size_t MemoryBytes() const;

private:
    TColumnRuns<TCellFormat> m_set;  // the results' formats are named in its table too
    std::unordered_map<TCellKey, std::uint32_t> m_results;  // by CellKey
};
