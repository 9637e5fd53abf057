// The handlers the maths and statistical functions share: statistics of the
// arguments' numbers, conditional ones and counts. Internal to the engine.
#pragma once

#include "Functions.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

// The statistic of every number among the arguments (see ForEachNumber).
Value Summary(const Call& call, Statistic statistic);
template <Statistic statistic>
Value Summarize(const Call& call) {
    return Summary(call, statistic);
}

// SUMIF(range; criterion; sum range) and AVERAGEIF: the statistic of the
// sum range's numbers whose cell in range matches.
Value ConditionalSummary(const Call& call, Statistic statistic);
template <Statistic statistic>
Value SummarizeIf(const Call& call) {
    return ConditionalSummary(call, statistic);
}

Value Count(const Call& call);
Value CountIf(const Call& call);
Value CountA(const Call& call);
Value CountBlank(const Call& call);
Value Subtotal(const Call& call);

}  // namespace uniFonksiyon::detail
