// The statistics of a list of numbers that SUM, AVERAGE, ... and SUBTOTAL
// share. Internal to the engine.
#pragma once

#include <vector>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// In SUBTOTAL's order: its function numbers 1 to 11 (COUNTA, 3, counts
// cells, not numbers, and is tallied by its caller).
enum class Statistic {
    Average = 1,
    Count,
    CountA,
    Max,
    Min,
    Product,
    StDev,
    StDevP,
    Sum,
    Var,
    VarP,
    Median,
};

// Numbers taken one at a time: the sum (each addition to 18 digits), the
// least, the greatest, the product and, when
// the statistic needs them, the numbers themselves.
class Tally {
public:
    explicit Tally(Statistic statistic);
    void Add(Extended number);
    // The statistic of the numbers added. Throws EZeroDivide for an average
    // or a variance of too few numbers, ENumberOutOfRange for the median of
    // none, EOverflow.
    Extended Result() const;

private:
    Statistic m_statistic;
    long m_count = 0;
    Extended m_sum = 0;
    Extended m_least = 0;
    Extended m_most = 0;
    Extended m_product = 0;
    bool m_keep;
    std::vector<Extended> m_numbers;
};

}  // namespace uniFonksiyon::detail
