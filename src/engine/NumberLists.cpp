#include "NumberLists.h"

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
            if (CellNumber(call, column, row, number)) {
                places.emplace_back(number);
            } else {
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

}  // namespace uniFonksiyon::detail
