/*
 * Reads a call's argument into a list of numbers and computes moments over such lists. PlacesOf
 * does the reading and NumbersOf drops its empty places, so both keep one cell order. Variance
 * builds on SquaredDeviations, which builds on Mean, so an empty list ends in EZeroDivide in all
 * three.
 */
#include "NumberLists.h"

#include <string>

namespace uniFonksiyon::detail {

std::vector<std::optional<Extended>> PlacesOf(const Call& call, size_t index) {
    std::vector<std::optional<Extended>> places;
    if (!call[index].Is(Argument::Kind::Range)) {
        places.emplace_back(NumberArgument(call, index));
        return places;
    }
    const CellBlock& block = call[index].block;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        for (int column = block.Left; column <= block.Right; ++column) {
            Extended number = 0;
            if (CellNumber(call, block, column, row, number)) {
                places.emplace_back(number);
            } else {
                // A cell without a number still takes a place; skipping it would shift later cells
                // against a second list read in parallel.
                places.emplace_back();
            }
        }
    }
    return places;
}

std::vector<Extended> NumbersOf(const Call& call, size_t index) {
    std::vector<Extended> numbers;
    for (const auto& place : PlacesOf(call, index)) {
        if (place) {
            numbers.push_back(*place);
        }
    }
    return numbers;
}

Extended Mean(const std::vector<Extended>& numbers) {
    if (numbers.empty()) {
        throw EZeroDivide();
    }
    Extended sum = 0;
    for (const Extended number : numbers) {
        sum += number;
    }
    return sum / static_cast<Extended>(numbers.size());
}

Extended SquaredDeviations(const std::vector<Extended>& numbers) {
    const Extended mean = Mean(numbers);
    Extended total = 0;
    for (const Extended number : numbers) {
        total += (number - mean) * (number - mean);
    }
    return total;
}

// The variance of a sample (sample) or of a population.
Extended Variance(const std::vector<Extended>& numbers, bool sample) {
    // Keeps the divisor at 1 or more: 2, 4, 6 give 4 + 0 + 4 = 8, then 8 / 2 for a sample, 8 / 3
    // for a population.
    if (numbers.size() < (sample ? 2u : 1u)) {
        throw EZeroDivide();
    }
    return SquaredDeviations(numbers) / static_cast<Extended>(numbers.size() - (sample ? 1 : 0));
}

void RequireFewSteps(const Call& call, Extended steps) {
    // Negated so that a NaN, for which <= is false, throws too; exactly 1e7 passes.
    if (!(steps <= 1e7L)) {
        throw ENumberOutOfRange(std::string(call.name) + " would take too many steps");
    }
}

}  // namespace uniFonksiyon::detail
