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
