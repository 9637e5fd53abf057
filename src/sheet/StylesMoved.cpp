/*
 * Presents a table of cell styles as runs, that is a set of columns and two lookups, and hands
 * them to the shared run-moving functions, which work out the spans left by a line change or a new
 * row order.
 */
#include "StylesMoved.h"

#include "RunsMoved.h"

namespace {

TRunsOf<TStyleSpan> RunsOf(const TCellStyles& styles) {
    TRunsOf<TStyleSpan> runs;
    for (const int col : styles.Columns()) {
        runs.Columns.insert(col);
    }
    // Both lookups hold styles by reference, so the runs must not outlive it.
    runs.Spans = [&styles](uniFonksiyon::CellBlock block) { return styles.Spans(block); };
    runs.Cell = [&styles](int col, int row) {
        return TStyleSpan{col, row, row, styles.At(col, row)};
    };
    return runs;
}

}  // namespace

std::vector<TStyleSpan> StylesAfterLineChange(const TCellStyles& styles,
                                              const uniFonksiyon::LineChange& change,
                                              int lastColumn, int lastRow) {
    return RunsAfterLineChange(RunsOf(styles), change, lastColumn, lastRow);
}

std::vector<TStyleSpan> StylesAfterRowOrder(const TCellStyles& styles,
                                            uniFonksiyon::CellBlock block,
                                            const std::vector<int>& order) {
    return RunsAfterRowOrder(RunsOf(styles), block, order);
}
