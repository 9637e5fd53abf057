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

// SUMIFS(sum range; range; criterion; ...): the statistic of the sum range's
// numbers whose cells in every range match their criterion. The ranges must
// be the sum range's size.
Value ConditionsSummary(const Call& call, Statistic statistic);
template <Statistic statistic>
Value SummarizeIfs(const Call& call) {
    return ConditionsSummary(call, statistic);
}

// AGGREGATE(function; options; range...): functions 1 to 12 (SUBTOTAL's and
// MEDIAN); options 2, 3, 6 and 7 pass errors by, options 0 to 3 the cells
// of nested SUBTOTAL and AGGREGATE calls.
Value Aggregate(const Call& call);

Value Count(const Call& call);
Value CountIf(const Call& call);
Value CountA(const Call& call);
Value CountBlank(const Call& call);
Value Subtotal(const Call& call);

}  // namespace uniFonksiyon::detail
