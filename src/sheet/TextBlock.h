// Many short texts kept in one buffer instead of one allocation each: a block
// of 1,499 by 1,499 cells then costs its characters and 4 bytes a cell (8 for
// scattered cells, which also keep their place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CellKey.h"

// Texts one after another, each ending where the next begins.
class TTextArena {
public:
    // Throws std::length_error past 4 GiB of characters.
    void Push(std::string_view text);
    // The text pushed as number i, from 0; valid while the arena is unchanged.
    std::string_view At(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_chars).substr(begin, m_ends[i] - begin);
    }
    std::size_t Size() const { return m_ends.size(); }
    void Reserve(std::size_t texts, std::size_t chars) {
        m_ends.reserve(texts);
        m_chars.reserve(chars);
    }

private:
    std::string m_chars;
    std::vector<std::uint32_t> m_ends;
};

// A rectangle of texts, row by row: what a copy takes and a paste puts.
class TTextBlock {
public:
    TTextBlock() = default;
    TTextBlock(int width, int height) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Appends the next text in reading order (row by row, left to right).
    void Push(std::string_view text) { m_texts.Push(text); }
    // The text at (col, row) of the block, both from 0; empty for a text
    // not pushed, so a short row reads as ending in empty cells.
    std::string_view At(int col, int row) const {
        const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(col);
        return i < m_texts.Size() ? m_texts.At(i) : std::string_view();
    }
    void Reserve(std::size_t chars) {
        m_texts.Reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                        chars);
    }

private:
    int m_width = 0;
    int m_height = 0;
    TTextArena m_texts;
};

// Texts at scattered cells, in the order added: what a file holds.
class TCellTexts {
public:
    // Positions fit 16 bits each.
    void Add(int col, int row, std::string_view text) {
        m_cells.push_back(CellKey(col, row));
        m_texts.Push(text);
    }
    std::size_t Size() const { return m_cells.size(); }
    int Col(std::size_t i) const { return KeyColumn(m_cells[i]); }
    int Row(std::size_t i) const { return KeyRow(m_cells[i]); }
    std::string_view Text(std::size_t i) const { return m_texts.At(i); }

private:
    std::vector<TCellKey> m_cells;  // CellKey
    TTextArena m_texts;
};
