// The rounding of sums. Numbers read from decimal text carry binary noise
// below their last digit; a sum that cancels their leading digits would show
// it (12345.67 - 12345.66 = 0.00999999999999979). So every addition keeps 18
// significant digits of its larger operand, about what an extended value
// holds, and a sum that is exact stays as it is.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// Powers of ten up to 10^27, the largest an extended value holds exactly.
constexpr int kExactPowers = 28;
constexpr int kLargestExact = kExactPowers - 1;
// The orders of magnitude whose sums are rounded: the scale then takes at
// most two exact powers. Farther from 1 a sum keeps its binary digits.
constexpr int kLowestOrder = 17 - 2 * kLargestExact;
constexpr int kHighestOrder = 17 + 2 * kLargestExact;

struct Powers {
    Extended exact[kExactPowers];                      // 10^0 .. 10^27
    Extended bound[kHighestOrder - kLowestOrder + 2];  // 10^kLowestOrder ..
};

constexpr Powers MakePowers() {
    Powers powers{};
    Extended power = 1;
    for (int i = 0; i < kExactPowers; ++i) {
        powers.exact[i] = power;
        power *= 10;
    }
    // The bounds between orders need not be exact: a magnitude within a bit
    // of a power of ten may take either order.
    Extended bound = 1;
    for (int order = 0; order > kLowestOrder; --order) {
        bound /= 10;
    }
    for (int order = kLowestOrder; order <= kHighestOrder + 1; ++order) {
        powers.bound[order - kLowestOrder] = bound;
        bound *= 10;
    }
    return powers;
}
constexpr Powers kPowers = MakePowers();

// value times 10^exponent for |exponent| up to 54: one correctly rounded
// operation up to 27, two beyond.
Extended TimesPowerOfTen(Extended value, int exponent) {
    const int first = std::min(std::abs(exponent), kLargestExact);
    const int second = std::abs(exponent) - first;
    if (exponent >= 0) {
        value *= kPowers.exact[first];
        return second > 0 ? value * kPowers.exact[second] : value;
    }
    value /= kPowers.exact[first];
    return second > 0 ? value / kPowers.exact[second] : value;
}

// The decimal order of a magnitude from 10^kLowestOrder to below
// 10^(kHighestOrder + 1): 10^order <= magnitude < 10^(order + 1), found from
// its binary exponent and one or two comparisons.
int DecimalOrder(Extended magnitude) {
    int binary = 0;
    std::frexp(magnitude, &binary);  // 2^(binary - 1) <= magnitude < 2^binary
    int order = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
    order = std::max(order, kLowestOrder);
    while (order > kLowestOrder && magnitude < kPowers.bound[order - kLowestOrder]) {
        --order;
    }
    while (order < kHighestOrder + 1 && magnitude >= kPowers.bound[order + 1 - kLowestOrder]) {
        ++order;
    }
    return order;
}

// value rounded to a whole number, halves away from zero.
Extended RoundWhole(Extended value) {
    // Below 2^62 an addition of a half is exact and the cast truncates.
    if (std::fabs(value) < 0x1p62L) {
        return static_cast<Extended>(static_cast<long long>(value + (value < 0 ? -0.5L : 0.5L)));
    }
    return std::round(value);
}

}  // namespace

Extended DecimalSum(Extended a, Extended b) {
    const Extended sum = a + b;
    if (std::isinf(sum)) {
        throw EOverflow();
    }
    const Extended larger = std::fmax(std::fabs(a), std::fabs(b));
    if (sum == 0 || !(larger >= kPowers.bound[0]) ||
        larger >= kPowers.bound[kHighestOrder + 1 - kLowestOrder]) {
        return sum;
    }
    // Round to a multiple of 10^-scale, the 18th significant digit of larger.
    // The scaled sum is below 2 * 10^18, a whole number an extended value
    // holds; scaling it back with exact powers then gives the extended value
    // nearest to the rounded decimal (within a bit, beyond 10^27).
    const int scale = 17 - DecimalOrder(larger);
    return TimesPowerOfTen(RoundWhole(TimesPowerOfTen(sum, scale)), -scale);
}

}  // namespace uniFonksiyon::detail
