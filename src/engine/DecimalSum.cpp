// The rounding of sums. Numbers read from decimal text carry binary noise
// below their last digit; a sum that cancels their leading digits would show
// it (12345.67 - 12345.66 = 0.00999999999999979). So every addition keeps 18
// significant digits of its larger operand, about what an extended value
// holds, and a sum that is exact stays as it is.
#include <cmath>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// Powers of ten up to 10^27, the largest an extended value holds exactly.
constexpr int kExactPowers = 28;

constexpr auto MakePowers() {
    struct Table {
        Extended power[kExactPowers];
    } table{};
    Extended power = 1;
    for (int i = 0; i < kExactPowers; ++i) {
        table.power[i] = power;
        power *= 10;
    }
    return table;
}
constexpr auto kPowers = MakePowers();

// The decimal order of a positive finite magnitude: 10^order <= magnitude,
// within one of the truth at a power of ten's edge, which only moves the
// rounding by one digit.
int DecimalOrder(Extended magnitude) {
    return static_cast<int>(std::floor(std::log10(magnitude)));
}

}  // namespace

Extended DecimalSum(Extended a, Extended b) {
    const Extended sum = a + b;
    if (std::isinf(sum)) {
        throw EOverflow();
    }
    const Extended larger = std::fmax(std::fabs(a), std::fabs(b));
    if (sum == 0 || larger == 0) {
        return sum;
    }
    // Round to a multiple of 10^-scale, the 18th significant digit of larger.
    const int scale = 17 - DecimalOrder(larger);
    if (scale >= 0 && scale < kExactPowers) {
        // The scaled sum is below 2 * 10^18, an integer an extended value
        // holds; one division by the exact power then gives the extended
        // value nearest to the rounded decimal.
        const Extended power = kPowers.power[scale];
        return std::round(sum * power) / power;
    }
    if (scale < 0 && -scale < kExactPowers) {
        const Extended power = kPowers.power[-scale];
        return std::round(sum / power) * power;
    }
    // Far from 1 the powers are inexact; a sum that small or that large
    // keeps its binary digits.
    return sum;
}

}  // namespace uniFonksiyon::detail
