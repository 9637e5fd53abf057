/*
 * Copies runs of styles out as spans and writes spans back one column at a time. Edited changes
 * only the copies that Spans makes, so the stored styles stay as they are until its result is
 * given to SetSpans.
 */
#include "CellStyles.h"

std::vector<TStyleSpan> TCellStyles::Spans(uniFonksiyon::CellBlock block) const {
    // Counted first: a banded sheet's million spans of whole styles are
    // made once, never moved to a larger vector.
    std::size_t count = 0;
    m_runs.ForEachSpan(block, [&](int, int, int, const TCellStyle&) { ++count; });
    std::vector<TStyleSpan> spans;
    spans.reserve(count);
    m_runs.ForEachSpan(block, [&](int col, int first, int last, const TCellStyle& style) {
        spans.push_back({col, first, last, style});
    });
    return spans;
}

std::vector<TStyleSpan> TCellStyles::Runs() const {
    std::vector<TStyleSpan> runs;
    m_runs.ForEachRun([&](int col, int first, int last, const TCellStyle& style) {
        runs.push_back({col, first, last, style});
    });
    return runs;
}

std::vector<TStyleSpan> TCellStyles::Edited(uniFonksiyon::CellBlock block,
                                            const std::function<void(TCellStyle&)>& edit) const {
    std::vector<TStyleSpan> spans = Spans(block);
    for (TStyleSpan& span : spans) {
        edit(span.Style);
    }
    return spans;
}

void TCellStyles::SetSpans(const std::vector<TStyleSpan>& spans) {
    std::vector<TColumnRuns<TCellStyle>::TPiece> pieces;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // A piece points at the style inside spans, which the caller keeps alive throughout.
        pieces.push_back({spans[i].First, spans[i].Last, &spans[i].Style});
        // A batch also ends where the rows stop rising: rows 1..5 and then 4..8 of one column go
        // out as two calls, the later one last.
        const bool columnEnds = i + 1 == spans.size() || spans[i + 1].Col != spans[i].Col ||
                                spans[i + 1].First <= spans[i].Last;
        if (columnEnds) {
            m_runs.SetPieces(spans[i].Col, pieces);
            pieces.clear();
        }
    }
}
