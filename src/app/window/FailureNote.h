// The status line's word on the formulas that the latest change could not
// work out, instead of a box that would take the keys typed next: "C1:
// Floating point division by zero", or the count and the first. It stands
// while the current cell has no message of its own, until the next change
// or a move by a later key or click than the one that made it, and no longer
// than its one failing cell still fails.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class TFailureNote {
public:
    // The note of a failed edit of cell (col, row), named name, made by the
    // grid's input number input.
    void Cell(int col, int row, const std::string& name, const std::string& message,
              std::uint64_t input);
    // The note of a change of many cells; summary names the first.
    void Summary(std::string summary, std::uint64_t input);
    void Clear();
    // The current cell moves by the grid's input number input.
    void Moving(std::uint64_t input);
    // What the status line shows while the current cell says nothing;
    // failsNow tells whether a cell still fails.
    std::string Text(const std::function<bool(int col, int row)>& failsNow) const;

private:
    std::string m_text;
    std::optional<std::pair<int, int>> m_cell;
    std::uint64_t m_input = 0;
};
