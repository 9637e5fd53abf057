#include "BandedWrites.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Rows held back at most.
constexpr int kBandRows = 16;
// Texts held back at most, so a band of long texts stays small too.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;

}  // namespace

void TBandedWrites::SetStoredAndShown(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) {
        throw std::out_of_range("cell outside the table");
    }
    // A column's first cell stands for the rest the extent says it holds:
    // room for all of them at once. Only short texts (numbers) are taken
    // for typical, so a file's word costs little when it is wrong.
    const auto at = static_cast<std::size_t>(col);
    if (at < m_reserved.size() && !m_reserved[at] && row <= m_rows) {
        m_reserved[at] = true;
        constexpr std::size_t kTypicalAtMost = 16;
        m_texts.Reserve(col, static_cast<std::size_t>(m_rows - row + 1),
                        text.size() <= kTypicalAtMost ? text.size() : 0);
    }
    if (row >= m_bandEnd || m_waitingTexts.size() + text.size() > kBandBytes) {
        Flush();
        m_bandEnd = row + kBandRows;
    }
    if (text.size() > kBandBytes) {
        m_texts.SetStoredAndShown(col, row, text);
        return;
    }
    m_waiting.push_back({col, row, static_cast<std::uint32_t>(m_waitingTexts.size()),
                         static_cast<std::uint32_t>(text.size())});
    m_waitingTexts.append(text);
}

void TBandedWrites::Extent(int columns, int rows) {
    Flush();
    m_rows = rows;
    m_reserved.assign(static_cast<std::size_t>(std::max(columns, 0)) + 1, false);
}

void TBandedWrites::Flush() {
    if (m_waiting.empty()) {
        return;
    }
    // Counted into place by column, keeping the order of each column's
    // writes: two writes of one cell stay in the file's order. A sort would
    // cost more than the writes it speeds up.
    std::size_t columns = 0;
    for (const TWaiting& cell : m_waiting) {
        columns = std::max(columns, static_cast<std::size_t>(cell.Col) + 1);
    }
    m_starts.assign(columns + 1, 0);
    for (const TWaiting& cell : m_waiting) {
        ++m_starts[static_cast<std::size_t>(cell.Col) + 1];
    }
    for (std::size_t col = 1; col <= columns; ++col) {
        m_starts[col] += m_starts[col - 1];
    }
    m_byColumn.resize(m_waiting.size());
    for (const TWaiting& cell : m_waiting) {
        m_byColumn[m_starts[static_cast<std::size_t>(cell.Col)]++] = cell;
    }
    const std::string_view texts(m_waitingTexts);
    for (const TWaiting& cell : m_byColumn) {
        m_texts.SetStoredAndShown(cell.Col, cell.Row, texts.substr(cell.At, cell.Size));
    }
    m_waiting.clear();
    m_waitingTexts.clear();
}
