// The cells' styles (CellStyle.h), kept per column as runs of rows that share
// one (ColumnRuns.h): a sheet of a million cells in one style costs one
// entry in the table and one run a column.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "CellStyle.h"
#include "ColumnRuns.h"
#include "engine/uniFonksiyon.h"

// A block's part with one style: rows First..Last of column Col.
struct TStyleSpan {
    int Col = 0;
    int First = 0;
    int Last = 0;
    TCellStyle Style;
    bool operator==(const TStyleSpan&) const = default;
};

class TCellStyles {
public:
    const TCellStyle& At(int col, int row) const { return m_runs.At(col, row); }
    // Sets style on every cell of block (the default takes the style away).
    void Set(uniFonksiyon::CellBlock block, const TCellStyle& style) { m_runs.Set(block, style); }
    // Sets style on rows first..last of column col, fastest when they lie
    // below every style the column has (a file read in order).
    void Append(int col, int first, int last, const TCellStyle& style) {
        m_runs.Append(col, first, last, style);
    }
    // The same with the style's number: a reader handing over one style
    // object for many cells looks it up once.
    std::uint32_t IdOf(const TCellStyle& style) { return m_runs.IdOf(style); }
    void AppendId(int col, int first, int last, std::uint32_t id) {
        m_runs.AppendId(col, first, last, id);
    }
    // Sets each span's style; spans of one column together, in order of
    // their rows and apart, as Spans gives them.
    void SetSpans(const std::vector<TStyleSpan>& spans);
    // The styles of block, column by column, the default's runs included.
    std::vector<TStyleSpan> Spans(uniFonksiyon::CellBlock block) const;
    // The styles of block with edit made to each: bold set on a block keeps
    // each cell's fill.
    std::vector<TStyleSpan> Edited(uniFonksiyon::CellBlock block,
                                   const std::function<void(TCellStyle&)>& edit) const;
    // The runs of a style other than the default, columns in order.
    std::vector<TStyleSpan> Runs() const;
    std::vector<int> Columns() const { return m_runs.Columns(); }

    bool Empty() const { return m_runs.Empty(); }
    void Clear() { m_runs.Clear(); }
    std::size_t MemoryBytes() const { return m_runs.MemoryBytes(); }

private:
    TColumnRuns<TCellStyle> m_runs;
};
