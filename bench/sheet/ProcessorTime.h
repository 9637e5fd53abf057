// Processor time of one step, and the median of several runs' times.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

inline double ProcessorMs(const std::function<void()>& step) {
    const std::clock_t start = std::clock();
    step();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
