/*
 * Stamps writes and answers whether a column's rows may have changed: a write marks one band of
 * rows, and a query takes the greatest stamp among the bands reached, starting from the table-wide
 * one.
 */
#include "ColumnRevisions.h"

#include <algorithm>
#include <atomic>

void TColumnRevisions::Renew() noexcept {
    // Shared by all tables. Blocks count from 1, so drawn numbers exceed 2^32 and never equal the
    // 0 of an unwritten band.
    static std::atomic<std::uint64_t> blocks{0};
    m_next = (blocks.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
    m_all = m_next;
}

std::uint64_t TColumnRevisions::Of(int col, int top, int bottom) const {
    std::uint64_t revision = m_all;
    const auto at = static_cast<std::size_t>(col);
    if (at >= m_columns.size() || top > bottom) {
        return revision;
    }
    const std::vector<TBand>& bands = m_columns[at];
    const auto last = std::min(static_cast<std::size_t>(bottom >> kBandShift) + 1, bands.size());
    for (auto band = static_cast<std::size_t>(std::max(top, 0) >> kBandShift); band < last;
         ++band) {
        const TBand& b = bands[band];
        const bool lastWriteOutside = b.lastRow < top || b.lastRow > bottom;
        revision = std::max(revision, lastWriteOutside ? b.before : b.revision);
    }
    return revision;
}

void TColumnRevisions::Wrote(int col, int row) {
    const auto at = static_cast<std::size_t>(col);
    if (at >= m_columns.size()) {
        m_columns.resize(at + 1);
    }
    const auto band = static_cast<std::size_t>(row >> kBandShift);
    std::vector<TBand>& bands = m_columns[at];
    if (band >= bands.size()) {
        bands.resize(band + 1);
    }
    TBand& b = bands[band];
    // Two writes in a row outside the queried rows still change their number, as only one earlier
    // revision is kept.
    b.before = b.revision;
    b.revision = Next();
    b.lastRow = row;
}
