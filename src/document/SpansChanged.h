// Of spans (each column's rows taking one value: a format, a style), the
// parts whose value differs from what the sheet holds, as they were and as
// they will be: what an undo step of them keeps.
#pragma once

#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

template <class Span, class SpansOf>
std::pair<std::vector<Span>, std::vector<Span>> SpansChanged(const std::vector<Span>& spans,
                                                             SpansOf spansOf) {
    std::pair<std::vector<Span>, std::vector<Span>> changed;
    for (const Span& span : spans) {
        for (const Span& was : spansOf({span.Col, span.First, span.Col, span.Last})) {
            Span set = span;
            set.First = was.First;
            set.Last = was.Last;
            if (!(set == was)) {
                changed.first.push_back(was);
                changed.second.push_back(std::move(set));
            }
        }
    }
    return changed;
}
