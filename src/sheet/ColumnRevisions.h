// A revision for each column of a table of texts: a number that changes
// whenever a text of the column does, so that what was worked out from the
// column can be kept until then (CellGrid::ColumnRevision). No number is
// given twice in the process: each table draws its numbers from blocks of
// its own, and a copy, a move or an exchange of texts draws a fresh block,
// so a number names one state of one column of one table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TColumnRevisions {
public:
    TColumnRevisions() { Renew(); }
    // Another table's numbers are never taken: the texts came from elsewhere.
    TColumnRevisions(const TColumnRevisions&) : TColumnRevisions() {}
    TColumnRevisions(TColumnRevisions&& other) noexcept : TColumnRevisions() { other.Renew(); }
    TColumnRevisions& operator=(const TColumnRevisions&) {
        Renew();
        return *this;
    }
    TColumnRevisions& operator=(TColumnRevisions&& other) noexcept {
        Renew();
        other.Renew();
        return *this;
    }

    std::uint64_t Of(int col) const {
        const auto at = static_cast<std::size_t>(col);
        return at < m_columns.size() && m_columns[at] > m_all ? m_columns[at] : m_all;
    }
    // A text of column col changed.
    void Wrote(int col) {
        const auto at = static_cast<std::size_t>(col);
        if (at >= m_columns.size()) {
            m_columns.resize(at + 1, 0);
        }
        m_columns[at] = Next();
    }
    // Any text may have changed.
    void WroteAll() { m_all = Next(); }
    // Every column's number drawn from a fresh block.
    void Renew() noexcept;

private:
    std::uint64_t Next() {
        if ((m_next & kBlockMask) == kBlockMask) {
            Renew();
        }
        return ++m_next;
    }
    static constexpr std::uint64_t kBlockMask = (std::uint64_t{1} << 32) - 1;

    std::vector<std::uint64_t> m_columns;  // 0 where a column was never written
    std::uint64_t m_all = 0;               // since when every column counts as written
    std::uint64_t m_next = 0;              // the last number drawn
};
