// Of spans (each column's rows taking one value: a format, a style), the
// parts whose value differs from what the sheet holds, as they were and as
// they will be: what an undo step of them keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

template <class Span, class SpansOf>
std::pair<std::vector<Span>, std::vector<Span>> SpansChanged(const std::vector<Span>& spans,
                                                             SpansOf spansOf) {
    std::pair<std::vector<Span>, std::vector<Span>> changed;
    // Most spans change whole: room for them all, not grown a step at a time.
    changed.first.reserve(spans.size());
    changed.second.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size();) {
        // The spans that follow each other down one column are looked up
        // together: a banded column is one look-up, not one a band.
        std::size_t end = i + 1;
        while (end < spans.size() && spans[end].Col == spans[i].Col &&
               spans[end].First == spans[end - 1].Last + 1) {
            ++end;
        }
        const std::vector<Span> was =
            spansOf({spans[i].Col, spans[i].First, spans[i].Col, spans[end - 1].Last});
        std::size_t w = 0;
        for (; i < end; ++i) {
            const Span& span = spans[i];
            while (w < was.size() && was[w].Last < span.First) {
                ++w;
            }
            for (std::size_t k = w; k < was.size() && was[k].First <= span.Last; ++k) {
                Span before = was[k];
                before.First = std::max(before.First, span.First);
                before.Last = std::min(before.Last, span.Last);
                Span set = span;
                set.First = before.First;
                set.Last = before.Last;
                if (!(set == before)) {
                    changed.first.push_back(std::move(before));
                    changed.second.push_back(std::move(set));
                }
            }
        }
    }
    return changed;
}
