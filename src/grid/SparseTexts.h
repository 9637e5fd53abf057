// A table of texts addressed by (column, row) that keeps only the non-empty
// ones, so an empty cell costs nothing however large the table is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TSparseTexts {
public:
    // The text at (col, row); empty for a cell never written or emptied.
    // Valid until that cell is written again.
    std::string_view Get(int col, int row) const;
    // Writing the empty text frees the cell's storage.
    void Set(int col, int row, std::string_view text);
    void Clear() { m_texts.clear(); }
    std::size_t FilledCount() const { return m_texts.size(); }

    // Calls visit(col, row, text) once for every non-empty cell, in no
    // particular order.
    template <class Visit>
    void ForEachFilled(Visit&& visit) const {
        for (const auto& [key, text] : m_texts) {
            visit(ColOf(key), RowOf(key), std::string_view(text));
        }
    }

private:
    static std::uint64_t KeyOf(int col, int row) {
        return (std::uint64_t{static_cast<std::uint32_t>(col)} << 32) |
               static_cast<std::uint32_t>(row);
    }
    static int ColOf(std::uint64_t key) { return static_cast<int>(key >> 32); }
    static int RowOf(std::uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

    // Node-based, so a text keeps its address while other cells change.
    std::unordered_map<std::uint64_t, std::string> m_texts;
};
