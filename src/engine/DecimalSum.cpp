// The rounding of sums. Numbers read from decimal text carry binary noise
// below their last digit; a sum that cancels their leading digits would show
// it (12345.67 - 12345.66 = 0.00999999999999979). So every addition keeps 18
// significant digits of its larger operand, about what an extended value
// holds, and a sum that is exact stays as it is.
#include <algorithm>
#include <cmath>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// Powers of ten up to 10^27, the largest an extended value holds exactly.
constexpr int kExactPowers = 28;
// The orders of magnitude whose sums are rounded: with them the scale stays
// within the exact powers. Far from 1 a sum keeps its binary digits.
constexpr int kLowestOrder = 17 - (kExactPowers - 1);
constexpr int kHighestOrder = 17 + (kExactPowers - 1);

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
    for (int order = kLowestOrder; order <= kHighestOrder + 1; ++order) {
        powers.bound[order - kLowestOrder] =
            order < 0 ? 1 / powers.exact[-order]
            : order < kExactPowers
                ? powers.exact[order]
                : powers.exact[kExactPowers - 1] * powers.exact[order - (kExactPowers - 1)];
    }
    return powers;
}
constexpr Powers kPowers = MakePowers();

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
    // holds; one operation with the exact power then gives the extended
    // value nearest to the rounded decimal.
    const int scale = 17 - DecimalOrder(larger);
    if (scale >= 0) {
        const Extended power = kPowers.exact[scale];
        return RoundWhole(sum * power) / power;
    }
    const Extended power = kPowers.exact[-scale];
    return RoundWhole(sum / power) * power;
}

}  // namespace uniFonksiyon::detail
