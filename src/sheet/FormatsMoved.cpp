/*
 * Hands a sheet's formats to the shared run movers: RunsOf wraps the store as its used columns and
 * two lookups, and both public functions pass that on and return the mover's spans.
 */
#include "FormatsMoved.h"

#include "RunsMoved.h"

namespace {

TRunsOf<TFormatSpan> RunsOf(const TCellFormats& formats) {
    TRunsOf<TFormatSpan> runs;
    formats.ForEachRun([&](const TFormatSpan& span) { runs.Columns.insert(span.Col); });
    // Both lookups hold formats by reference, so runs must not outlive it.
    runs.Spans = [&formats](uniFonksiyon::CellBlock block) { return formats.Spans(block); };
    // One cell answers as a span whose first and last row are equal.
    runs.Cell = [&formats](int col, int row) {
        return TFormatSpan{col, row, row, formats.SetFormat(col, row)};
    };
    return runs;
}

}  // namespace

std::vector<TFormatSpan> FormatsAfterLineChange(const TCellFormats& formats,
                                                const uniFonksiyon::LineChange& change,
                                                int lastColumn, int lastRow) {
    return RunsAfterLineChange(RunsOf(formats), change, lastColumn, lastRow);
}

std::vector<TFormatSpan> FormatsAfterRowOrder(const TCellFormats& formats,
                                              uniFonksiyon::CellBlock block,
                                              const std::vector<int>& order) {
    return RunsAfterRowOrder(RunsOf(formats), block, order);
}
