// Where values kept by the cell (formats, styles) go when lines move or rows
// are sorted: a value belongs to its cell and goes where the cell's text
// goes. Each result covers, column by column, every row the change reaches
// (the default where no value lands), so it can be handed to the document as
// one change. Span is a {Col, First, Last, value} aggregate.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

template <class Span>
struct TRunsOf {
    std::set<int> Columns;  // those holding a value other than the default
    std::function<std::vector<Span>(uniFonksiyon::CellBlock block)> Spans;
    std::function<Span(int col, int row)> Cell;
};

namespace runs_moved {

template <class Span>
bool SameValue(const Span& a, const Span& b) {
    Span probe = a;
    probe.Col = b.Col;
    probe.First = b.First;
    probe.Last = b.Last;
    return probe == b;
}

// Appends the span, joined to the one before when it carries on its value.
template <class Span>
void Append(std::vector<Span>& spans, Span span) {
    if (!spans.empty() && spans.back().Col == span.Col && spans.back().Last + 1 == span.First &&
        SameValue(spans.back(), span)) {
        spans.back().Last = span.Last;
        return;
    }
    spans.push_back(std::move(span));
}

// Rows at.. of one column after count rows are inserted (count > 0) or
// deleted there.
template <class Span>
void MoveRows(const TRunsOf<Span>& runs, int col, int at, int count, int lastRow,
              std::vector<Span>& spans) {
    if (count > 0) {
        Append(spans, Span{col, at, std::min(lastRow, at + count - 1), {}});
        for (Span span : runs.Spans({col, at, col, lastRow - count})) {
            span.First += count;
            span.Last += count;
            Append(spans, std::move(span));
        }
        return;
    }
    const int deleted = -count;
    if (at + deleted <= lastRow) {
        for (Span span : runs.Spans({col, at + deleted, col, lastRow})) {
            span.First -= deleted;
            span.Last -= deleted;
            Append(spans, std::move(span));
        }
    }
    Append(spans, Span{col, std::max(at, lastRow - deleted + 1), lastRow, {}});
}

}  // namespace runs_moved

// The values of the sheet's [1, lastColumn] x [1, lastRow] after change:
// inserted lines have none; the values pushed past the last line or deleted
// are gone. Only columns holding a value before or after are named.
template <class Span>
std::vector<Span> RunsAfterLineChange(const TRunsOf<Span>& runs,
                                      const uniFonksiyon::LineChange& change, int lastColumn,
                                      int lastRow) {
    std::vector<Span> spans;
    if (!change.Columns) {
        for (const int col : runs.Columns) {
            runs_moved::MoveRows(runs, col, change.At, change.Count, lastRow, spans);
        }
        return spans;
    }
    // Each column from the change on takes the values of the column that
    // lands there: none for an inserted one or past the last.
    std::set<int> reached;
    for (const int col : runs.Columns) {
        if (col >= change.At) {
            reached.insert(col);
            reached.insert(col + change.Count);
        }
    }
    for (const int col : reached) {
        if (col < change.At || col > lastColumn) {
            continue;
        }
        const int from =
            change.Count > 0 && col < change.At + change.Count ? 0 : col - change.Count;
        if (from < 1 || from > lastColumn || runs.Columns.count(from) == 0) {
            runs_moved::Append(spans, Span{col, 1, lastRow, {}});
            continue;
        }
        for (Span span : runs.Spans({from, 1, from, lastRow})) {
            span.Col = col;
            runs_moved::Append(spans, std::move(span));
        }
    }
    return spans;
}

// The values of block after its rows are put in order: the block's row to
// takes what its row order[to] held (both counted from the block's top).
// Only columns holding a value are named.
template <class Span>
std::vector<Span> RunsAfterRowOrder(const TRunsOf<Span>& runs, uniFonksiyon::CellBlock block,
                                    const std::vector<int>& order) {
    std::vector<Span> spans;
    for (const int col : runs.Columns) {
        if (col < block.Left || col > block.Right) {
            continue;
        }
        for (std::size_t to = 0; to < order.size(); ++to) {
            const int row = block.Top + static_cast<int>(to);
            Span span = runs.Cell(col, block.Top + order[to]);
            span.Col = col;
            span.First = row;
            span.Last = row;
            runs_moved::Append(spans, std::move(span));
        }
    }
    return spans;
}
