/*
 * Works out where formats stand after rows or columns are inserted or deleted, or rows are
 * reordered, as spans of one column each. The old formats are only read; columns are taken in
 * rising order, and each piece goes through one joining step, so touching rows of equal format
 * become one span. A row change shifts spans within a column, a column change copies whole
 * columns, and a reorder looks formats up row by row.
 */
#include "FormatsMoved.h"

#include <algorithm>
#include <set>

namespace {

std::set<int> FormattedColumns(const TCellFormats& formats) {
    std::set<int> columns;
    formats.ForEachRun([&](const TFormatSpan& span) { columns.insert(span.Col); });
    return columns;
}

// Appends the span, joined to the one before when it carries on its format.
void Append(std::vector<TFormatSpan>& spans, TFormatSpan span) {
    // Only the last span is compared, so pieces must arrive column by column and from the top down
    // to be joined.
    if (!spans.empty() && spans.back().Col == span.Col && spans.back().Last + 1 == span.First &&
        spans.back().Format == span.Format) {
        spans.back().Last = span.Last;
        return;
    }
    spans.push_back(std::move(span));
}

// Rows at.. of one column after count rows are inserted (count > 0) or
// deleted there.
void MoveRows(const TCellFormats& formats, int col, int at, int count, int lastRow,
              std::vector<TFormatSpan>& spans) {
    const TCellFormat general = TCellFormat::General();
    if (count > 0) {
        // With lastRow 10, inserting 2 rows at 4 makes rows 4..5 General and old rows 4..8 become
        // 6..10; old rows 9..10 are not read, so their formats drop out.
        Append(spans, {col, at, std::min(lastRow, at + count - 1), general});
        for (TFormatSpan span : formats.Spans({col, at, col, lastRow - count})) {
            span.First += count;
            span.Last += count;
            Append(spans, std::move(span));
        }
        return;
    }
    const int deleted = -count;
    if (at + deleted <= lastRow) {
        for (TFormatSpan span : formats.Spans({col, at + deleted, col, lastRow})) {
            span.First -= deleted;
            span.Last -= deleted;
            Append(spans, std::move(span));
        }
    }
    // With lastRow 10, deleting 2 rows at 4 brings rows 6..10 to 4..8 and leaves 9..10 General.
    // The max keeps this span from starting above at.
    Append(spans, {col, std::max(at, lastRow - deleted + 1), lastRow, general});
}

}  // namespace

std::vector<TFormatSpan> FormatsAfterLineChange(const TCellFormats& formats,
                                                const uniFonksiyon::LineChange& change,
                                                int lastColumn, int lastRow) {
    std::vector<TFormatSpan> spans;
    const std::set<int> columns = FormattedColumns(formats);
    if (!change.Columns) {
        for (const int col : columns) {
            MoveRows(formats, col, change.At, change.Count, lastRow, spans);
        }
        return spans;
    }
    // Each column from the change on takes the formats of the column that
    // lands there: none for an inserted one or past the last.
    std::set<int> reached;
    for (const int col : columns) {
        if (col >= change.At) {
            reached.insert(col);
            // Both the column a format leaves and the one it lands in need an answer: inserting 2
            // at column 3 with column 4 formatted reaches 4, now General, and 6.
            reached.insert(col + change.Count);
        }
    }
    for (const int col : reached) {
        // A deleted column can land before the change (column 3 with At 3 and Count -2 gives 1),
        // where formats stay as they are.
        if (col < change.At || col > lastColumn) {
            continue;
        }
        const int from =
            change.Count > 0 && col < change.At + change.Count ? 0 : col - change.Count;
        if (from < 1 || from > lastColumn || columns.count(from) == 0) {
            Append(spans, {col, 1, lastRow, TCellFormat::General()});
            continue;
        }
        for (TFormatSpan span : formats.Spans({from, 1, from, lastRow})) {
            span.Col = col;
            Append(spans, std::move(span));
        }
    }
    return spans;
}

std::vector<TFormatSpan> FormatsAfterRowOrder(const TCellFormats& formats,
                                              uniFonksiyon::CellBlock block,
                                              const std::vector<int>& order) {
    std::vector<TFormatSpan> spans;
    for (const int col : FormattedColumns(formats)) {
        if (col < block.Left || col > block.Right) {
            continue;
        }
        for (std::size_t to = 0; to < order.size(); ++to) {
            const int row = block.Top + static_cast<int>(to);
            // With Top 5 and order {2, 0, 1}, row 5 takes the format of row 7.
            Append(spans, {col, row, row, formats.SetFormat(col, block.Top + order[to])});
        }
    }
    return spans;
}
