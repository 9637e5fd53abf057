// A revision for each band of 64 rows of each column of a table of texts: a
// number that changes whenever a text of the band does, so that what was
// worked out from a column's rows can be kept until then
// (CellGrid::CellsRevision). No number is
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

    // The greatest revision of the bands of column col that rows top to
    // bottom reach: it changes with any of their texts, as every number
    // drawn is greater than those drawn before it. A band whose last write
    // fell outside the rows counts with its revision from before that
    // write, which named the same texts of those rows: a running total over
    // rows 2 to 900 then keeps its number while row 901 is worked out.
    std::uint64_t Of(int col, int top, int bottom) const;
    // A text of (col, row) changed.
    void Wrote(int col, int row);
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

    static constexpr int kBandShift = 6;
    struct TBand {
        std::uint64_t revision = 0;  // 0 where the band was never written
        std::uint64_t before = 0;    // the revision before the last write
        int lastRow = -1;            // the row of the last write
    };
    // [column][band]
    std::vector<std::vector<TBand>> m_columns;
    std::uint64_t m_all = 0;   // since when every column counts as written
    std::uint64_t m_next = 0;  // the last number drawn
};
