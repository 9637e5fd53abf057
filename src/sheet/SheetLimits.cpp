#include "SheetLimits.h"

#include <algorithm>

int GrownLineCount(int count, int needed, int max) {
    if (needed < count) {
        return count;
    }
    // A margin, so that typing on past the end does not grow it line by line.
    constexpr int kStep = 100;
    const long long wanted = (static_cast<long long>(needed) + kStep) / kStep * kStep;
    return static_cast<int>(std::min<long long>(wanted, max));
}
