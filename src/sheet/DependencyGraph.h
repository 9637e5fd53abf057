// Which formulas read which cells, kept as the stored texts change, so that
// the formulas a change reaches are found without looking at every formula.
// Plain C++, no Qt. Cells are named by CellKey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CellKey.h"
#include "SparseTexts.h"
#include "engine/uniFonksiyon.h"

// A block's corners as one key, for the table of ranges by block.
using TBlockKey = std::pair<TCellKey, TCellKey>;
struct TBlockKeyHash {
    std::size_t operator()(const TBlockKey& key) const {
        return std::hash<TCellKey>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
    }
};

// The formulas one change reaches, in the order to work them out.
struct TRecalcPlan {
    // Formula cells (CellKey): each after every formula it reads, except that
    // the cells of one cycle come together; the starting cells are included.
    std::vector<TCellKey> Order;
    // Each cycle of formulas reading each other, as the cells of one way
    // round it from its first cell in reading order back to that cell:
    // {E400, F400, E400} when E400 reads F400 and F400 reads E400.
    std::vector<std::vector<TCellKey>> Cycles;
};

class TDependencyGraph {
public:
    // A read of a range is its number with this bit set; a read of one cell
    // is the cell's key.
    static constexpr TCellKey kRangeBit = TCellKey{1} << 63;

    // Makes the formula at cell read blocks (as FormulaBlocks lists them) in
    // place of what it read before; volatile when it must be worked out
    // whatever changed. No blocks and not volatile removes the formula.
    void SetFormula(TCellKey cell, const std::vector<uniFonksiyon::CellBlock>& blocks,
                    bool isVolatile);
    void RemoveFormula(TCellKey cell) { SetFormula(cell, {}, false); }
    void Clear();

    // The formulas kept: those that read a cell or are volatile.
    std::size_t FormulaCount() const { return m_formulaCount; }
    bool IsVolatile(TCellKey cell) const { return m_volatile.count(cell) != 0; }
    const std::unordered_set<TCellKey>& VolatileFormulas() const { return m_volatile; }
    // Whether any formula reads cell, alone or in a range.
    bool IsRead(TCellKey cell) const;
    // The formulas that read cell directly, each once, in no order.
    std::vector<TCellKey> ReadersOf(TCellKey cell) const;

    // What the formula at cell reads: a cell's key, or a range's mark (a
    // number with the top bit set) for a block of several cells.
    std::vector<TCellKey> Reads(TCellKey cell) const;
    // Whether a read from Reads is a range's mark.
    static bool IsRange(TCellKey read) { return (read & kRangeBit) != 0; }
    // The block of a range's mark.
    const uniFonksiyon::CellBlock& RangeBlock(TCellKey read) const {
        return m_ranges[read & ~kRangeBit].Block;
    }
    // The marks of the ranges that hold cell, as Reads gives them.
    std::vector<TCellKey> RangesHolding(TCellKey cell) const;
    // Ranges of the same columns from the same top row are one family (see
    // TFamily): a range's family, and the families with a range holding
    // cell. A range of a family holds every cell of its columns from the
    // top down to its bottom.
    TCellKey FamilyOf(TCellKey read) const { return m_ranges[read & ~kRangeBit].Family; }
    void ForEachFamilyHolding(TCellKey cell,
                              const std::function<void(TCellKey family)>& visit) const;

    // The starting cells and every formula that reads one of them, directly
    // or through other formulas, in the order to work them out.
    TRecalcPlan Plan(const std::vector<TCellKey>& starts) const;

private:
    // A block of more than one cell, read by the formulas listed.
    struct TRange {
        uniFonksiyon::CellBlock Block;
        std::vector<TCellKey> Readers;
        TCellKey Family = 0;
    };
    // The ranges of the same columns from the same top row, each holding the
    // ones ending above it: the running totals D$2:D2, D$2:D3... of a
    // column. A cell reaches the shortest that holds it, and each range the
    // next longer, so a cell is not an edge to every total below it.
    struct TFamily {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int ListedBottom = -1;  // the buckets list the family down to this row
        std::vector<std::pair<int, TCellKey>> Members;  // (Bottom, range), by Bottom
    };
    // Rows per bucket of the index of ranges by row.
    static constexpr int kBucketShift = 6;
    // A range at most this many columns wide is listed by column too.
    static constexpr int kNarrowColumns = 16;

    // Adds cell to the readers of block, which it does not read yet; returns
    // the read.
    TCellKey AddRead(TCellKey cell, uniFonksiyon::CellBlock block);
    void DropRead(TCellKey cell, TCellKey read);
    void JoinFamily(TCellKey number);
    void LeaveFamily(TCellKey number);
    // Calls list(bucket) for each bucket that lists a family over block.
    template <class List>
    void ForEachBucketOf(const uniFonksiyon::CellBlock& block, List&& list);
    // Calls visit(family, first) for each family whose ranges may hold cell,
    // first its first member that does; first is Members.end() when none.
    template <class Visit>
    void ForEachFamilyAt(TCellKey cell, Visit&& visit) const;
    // Calls visit(node) for each node that reads node directly, for the
    // plan's walk: a formula reading cell node, the shortest range of each
    // family holding it, a range's formulas and its family's next range.
    template <class Visit>
    void ForEachSuccessor(TCellKey node, Visit&& visit) const;
    // The same with every range holding a cell, and no range to range.
    template <class Visit>
    void ForEachDirectSuccessor(TCellKey node, Visit&& visit) const;

    // What each formula reads, as a list of 8-byte reads packed into a text.
    TSparseTexts m_reads;
    // The formulas that read each cell directly, packed the same way.
    TSparseTexts m_cellReaders;
    std::vector<TRange> m_ranges;  // by number; a free one has no readers
    std::vector<TCellKey> m_freeRanges;
    std::unordered_map<TBlockKey, TCellKey, TBlockKeyHash> m_rangeByBlock;
    std::vector<TFamily> m_families;  // by number; a free one has no members
    std::vector<TCellKey> m_freeFamilies;
    std::unordered_map<std::uint64_t, TCellKey> m_familyByTop;
    // For each column and bucket of 64 rows, the families of narrow ranges
    // that reach into it, [column][bucket]; for each bucket of 64 rows, the
    // families of wide ranges that reach into it. A cell's ranges are then found among those near
    // it, not among every range of its rows across the sheet.
    std::vector<std::vector<std::vector<TCellKey>>> m_columnBuckets;
    std::vector<std::vector<TCellKey>> m_rowBuckets;
    std::unordered_set<TCellKey> m_volatile;
    std::size_t m_formulaCount = 0;
};
