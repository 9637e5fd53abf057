// The day counts of interest and of YEARFRAC: the 30/360 days between two
// day numbers and the fraction of a year between them by a basis (0 US
// 30/360, 1 actual/actual, 2 actual/360, 3 actual/365, 4 European 30/360).
// Internal to the engine.
#pragma once

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

struct Call;

long Days360(long start, long end, bool european);
// Throws ENumberOutOfRange for a basis outside 0..4.
Extended YearFraction(long start, long end, long basis);
// The basis argument at index (0 when not given), checked.
long BasisArgument(const Call& call, size_t index);

}  // namespace uniFonksiyon::detail
