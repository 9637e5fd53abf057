// How the graph is kept, and how a change's formulas are ordered.
//
// Nodes are cells and ranges. A formula's reads are kept as a list of 8-byte
// reads: a single cell as its CellKey, a block of several cells as the number
// of a range node with the top bit set. A range read by many formulas is one
// node however many read it: =SUM(A1:A1499) in 1,499 cells is one range with
// 1,499 readers, not 2.2 million cell-to-formula edges.
//
// The other way round, which formulas a cell reaches:
// - cells read singly: a table from the cell to its readers' keys;
// - ranges: an index of buckets of 64 rows, listing the ranges that reach
//   into each: a range up to 16 columns wide in the buckets of each of its
//   columns, a wider one in buckets across all columns. A cell's ranges are
//   those of its two buckets that hold it; a range of the full column is
//   listed in 24 buckets of a 1,500-row sheet. Bucketed by rows alone, a cell
//   of column B would look through the running totals of column P of its
//   rows, and a sheet of them grew in time faster than its formulas.
//   Ranges of the same columns from the same top row make a family, listed
//   in the buckets once: a cell reaches the shortest of each family that
//   holds it, found by a binary search, and each range the next longer one.
//   The running totals =SUM(D$2:D2) to =SUM(D$2:D1500) are then 1,499 edges
//   along the family, not the 1.1 million from each cell to every total
//   that holds it.
// Both lists are packed into TSparseTexts, so a formula reading one cell
// costs 16 bytes a side, and no allocation of its own.
//
// Plan walks from the starting cells to the formulas that read them, then to
// those that read these, and so on; a range is a node on the way, so the walk
// goes through it once, not once per cell it holds. The walk is Tarjan's
// strongly connected components over these "is read by" edges, with an
// explicit stack (a chain of 150,000 formulas would overflow the call stack):
// a component is finished after every component it reaches, so the reverse
// of the finishing order puts each formula after those it reads. A component
// of more than one node is a cycle (a formula reading its own cell directly
// is left to the engine, which reports it).
#include "DependencyGraph.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "CellKey.h"

namespace {

bool ByBottom(const std::pair<int, TCellKey>& member, int bottom) {
    return member.first < bottom;
}

// Each part below 2^21: columns and rows of the largest sheet fit.
std::uint64_t TopKey(int left, int top, int right) {
    return static_cast<std::uint64_t>(left) << 42 | static_cast<std::uint64_t>(top) << 21 |
           static_cast<std::uint64_t>(right);
}

TBlockKey BlockKey(const uniFonksiyon::CellBlock& block) {
    return {CellKey(block.Left, block.Top), CellKey(block.Right, block.Bottom)};
}

std::size_t CountOf(std::string_view packed) {
    return packed.size() / sizeof(TCellKey);
}

TCellKey At(std::string_view packed, std::size_t i) {
    TCellKey value = 0;
    std::memcpy(&value, packed.data() + i * sizeof value, sizeof value);
    return value;
}

std::string_view Packed(const std::vector<TCellKey>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(TCellKey)};
}

std::vector<TCellKey> Unpacked(std::string_view packed) {
    std::vector<TCellKey> values(CountOf(packed));
    // An empty text may have no characters at all to copy from.
    if (!values.empty()) {
        std::memcpy(values.data(), packed.data(), values.size() * sizeof(TCellKey));
    }
    return values;
}

void Erase(std::vector<TCellKey>& values, TCellKey value) {
    const auto at = std::find(values.begin(), values.end(), value);
    if (at != values.end()) {
        *at = values.back();
        values.pop_back();
    }
}

bool InReadingOrder(TCellKey a, TCellKey b) {
    return KeyRow(a) != KeyRow(b) ? KeyRow(a) < KeyRow(b) : KeyColumn(a) < KeyColumn(b);
}

}  // namespace

void TDependencyGraph::SetFormula(TCellKey cell, const std::vector<uniFonksiyon::CellBlock>& blocks,
                                  bool isVolatile) {
    const int col = KeyColumn(cell);
    const int row = KeyRow(cell);
    const std::vector<TCellKey> before = Unpacked(m_reads.Get(col, row));
    const bool wasKept = !before.empty() || IsVolatile(cell);
    // A plain value written where none was kept: the common case of a paste.
    if (!wasKept && blocks.empty() && !isVolatile) {
        return;
    }
    for (const TCellKey read : before) {
        DropRead(cell, read);
    }
    // A block named twice is one read; with the old reads gone, no list
    // holds cell, so none is searched before cell joins it.
    std::vector<uniFonksiyon::CellBlock> distinct(blocks);
    std::sort(distinct.begin(), distinct.end(),
              [](const auto& a, const auto& b) { return BlockKey(a) < BlockKey(b); });
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<TCellKey> reads;
    reads.reserve(distinct.size());
    for (const uniFonksiyon::CellBlock& block : distinct) {
        reads.push_back(AddRead(cell, block));
    }
    m_reads.Set(col, row, Packed(reads));
    if (isVolatile) {
        m_volatile.insert(cell);
    } else {
        m_volatile.erase(cell);
    }
    const bool isKept = !reads.empty() || isVolatile;
    m_formulaCount += static_cast<std::size_t>(isKept) - static_cast<std::size_t>(wasKept);
}

TCellKey TDependencyGraph::AddRead(TCellKey cell, uniFonksiyon::CellBlock block) {
    if (block.Left == block.Right && block.Top == block.Bottom) {
        std::string readers(m_cellReaders.Get(block.Left, block.Top));
        readers.append(reinterpret_cast<const char*>(&cell), sizeof cell);
        m_cellReaders.Set(block.Left, block.Top, readers);
        return CellKey(block.Left, block.Top);
    }
    const auto [found, added] = m_rangeByBlock.try_emplace(BlockKey(block), 0);
    if (added) {
        if (m_freeRanges.empty()) {
            found->second = static_cast<TCellKey>(m_ranges.size());
            m_ranges.push_back({block, {}});
        } else {
            found->second = m_freeRanges.back();
            m_freeRanges.pop_back();
            m_ranges[found->second].Block = block;
        }
        JoinFamily(found->second);
    }
    m_ranges[found->second].Readers.push_back(cell);
    return found->second | kRangeBit;
}

void TDependencyGraph::DropRead(TCellKey cell, TCellKey read) {
    if ((read & kRangeBit) == 0) {
        std::vector<TCellKey> readers = Unpacked(m_cellReaders.Get(KeyColumn(read), KeyRow(read)));
        Erase(readers, cell);
        m_cellReaders.Set(KeyColumn(read), KeyRow(read), Packed(readers));
        return;
    }
    const TCellKey number = read & ~kRangeBit;
    TRange& range = m_ranges[number];
    Erase(range.Readers, cell);
    if (!range.Readers.empty()) {
        return;
    }
    // The last reader gone, the range leaves the index and its number is free.
    range.Readers.shrink_to_fit();
    m_rangeByBlock.erase(BlockKey(range.Block));
    LeaveFamily(number);
    m_freeRanges.push_back(number);
}

void TDependencyGraph::JoinFamily(TCellKey number) {
    TRange& range = m_ranges[number];
    const uniFonksiyon::CellBlock& block = range.Block;
    const auto [found, added] =
        m_familyByTop.try_emplace(TopKey(block.Left, block.Top, block.Right), 0);
    if (added) {
        if (m_freeFamilies.empty()) {
            found->second = static_cast<TCellKey>(m_families.size());
            m_families.emplace_back();
        } else {
            found->second = m_freeFamilies.back();
            m_freeFamilies.pop_back();
        }
        m_families[found->second] = TFamily{block.Left, block.Top, block.Right, -1, {}};
    }
    const TCellKey familyNumber = found->second;
    range.Family = familyNumber;
    TFamily& family = m_families[familyNumber];
    family.Members.insert(
        std::lower_bound(family.Members.begin(), family.Members.end(), block.Bottom, ByBottom),
        {block.Bottom, number});
    if (block.Bottom <= family.ListedBottom) {
        return;
    }
    // Listed in the buckets it did not reach yet.
    const int from = family.ListedBottom < family.Top
                         ? family.Top
                         : ((family.ListedBottom >> kBucketShift) + 1) << kBucketShift;
    family.ListedBottom = block.Bottom;
    if (from <= block.Bottom) {
        ForEachBucketOf({block.Left, from, block.Right, block.Bottom},
                        [&](std::vector<TCellKey>& bucket) { bucket.push_back(familyNumber); });
    }
}

void TDependencyGraph::LeaveFamily(TCellKey number) {
    const TRange& range = m_ranges[number];
    const TCellKey familyNumber = range.Family;
    TFamily& family = m_families[familyNumber];
    const auto at = std::lower_bound(family.Members.begin(), family.Members.end(),
                                     range.Block.Bottom, ByBottom);
    if (at != family.Members.end() && at->second == number) {
        family.Members.erase(at);
    }
    if (!family.Members.empty()) {
        return;
    }
    ForEachBucketOf({family.Left, family.Top, family.Right, family.ListedBottom},
                    [&](std::vector<TCellKey>& bucket) { Erase(bucket, familyNumber); });
    m_familyByTop.erase(TopKey(family.Left, family.Top, family.Right));
    family = TFamily{};
    m_freeFamilies.push_back(familyNumber);
}

template <class List>
void TDependencyGraph::ForEachBucketOf(const uniFonksiyon::CellBlock& block, List&& list) {
    const auto first = static_cast<std::size_t>(block.Top >> kBucketShift);
    const auto last = static_cast<std::size_t>(block.Bottom >> kBucketShift);
    const auto fill = [&](std::vector<std::vector<TCellKey>>& buckets) {
        if (buckets.size() <= last) {
            buckets.resize(last + 1);
        }
        for (std::size_t bucket = first; bucket <= last; ++bucket) {
            list(buckets[bucket]);
        }
    };
    if (block.Right - block.Left >= kNarrowColumns) {
        fill(m_rowBuckets);
        return;
    }
    if (m_columnBuckets.size() <= static_cast<std::size_t>(block.Right)) {
        m_columnBuckets.resize(static_cast<std::size_t>(block.Right) + 1);
    }
    for (int col = block.Left; col <= block.Right; ++col) {
        fill(m_columnBuckets[static_cast<std::size_t>(col)]);
    }
}

void TDependencyGraph::Clear() {
    m_reads.Clear();
    m_cellReaders.Clear();
    m_ranges.clear();
    m_freeRanges.clear();
    m_rangeByBlock.clear();
    m_families.clear();
    m_freeFamilies.clear();
    m_familyByTop.clear();
    m_columnBuckets.clear();
    m_rowBuckets.clear();
    m_volatile.clear();
    m_formulaCount = 0;
}

template <class Visit>
void TDependencyGraph::ForEachFamilyAt(TCellKey cell, Visit&& visit) const {
    const auto bucket = static_cast<std::size_t>(KeyRow(cell) >> kBucketShift);
    const int col = KeyColumn(cell);
    const int row = KeyRow(cell);
    const auto visitListed = [&](const std::vector<std::vector<TCellKey>>& buckets) {
        if (bucket >= buckets.size()) {
            return;
        }
        for (const TCellKey number : buckets[bucket]) {
            const TFamily& family = m_families[number];
            if (col < family.Left || col > family.Right || row < family.Top) {
                continue;
            }
            visit(family,
                  std::lower_bound(family.Members.begin(), family.Members.end(), row, ByBottom));
        }
    };
    if (static_cast<std::size_t>(col) < m_columnBuckets.size()) {
        visitListed(m_columnBuckets[static_cast<std::size_t>(col)]);
    }
    visitListed(m_rowBuckets);
}

template <class Visit>
void TDependencyGraph::ForEachSuccessor(TCellKey node, Visit&& visit) const {
    if ((node & kRangeBit) != 0) {
        const TRange& range = m_ranges[node & ~kRangeBit];
        for (const TCellKey reader : range.Readers) {
            visit(reader);
        }
        const TFamily& family = m_families[range.Family];
        const auto next = std::lower_bound(family.Members.begin(), family.Members.end(),
                                           range.Block.Bottom + 1, ByBottom);
        if (next != family.Members.end()) {
            visit(next->second | kRangeBit);
        }
        return;
    }
    const std::string_view readers = m_cellReaders.Get(KeyColumn(node), KeyRow(node));
    for (std::size_t i = 0; i < CountOf(readers); ++i) {
        visit(At(readers, i));
    }
    ForEachFamilyAt(node, [&](const TFamily& family, auto first) {
        if (first != family.Members.end()) {
            visit(first->second | kRangeBit);
        }
    });
}

template <class Visit>
void TDependencyGraph::ForEachDirectSuccessor(TCellKey node, Visit&& visit) const {
    if ((node & kRangeBit) != 0) {
        for (const TCellKey reader : m_ranges[node & ~kRangeBit].Readers) {
            visit(reader);
        }
        return;
    }
    const std::string_view readers = m_cellReaders.Get(KeyColumn(node), KeyRow(node));
    for (std::size_t i = 0; i < CountOf(readers); ++i) {
        visit(At(readers, i));
    }
    ForEachFamilyAt(node, [&](const TFamily& family, auto first) {
        for (auto member = first; member != family.Members.end(); ++member) {
            visit(member->second | kRangeBit);
        }
    });
}

bool TDependencyGraph::IsRead(TCellKey cell) const {
    bool read = false;
    ForEachSuccessor(cell, [&](TCellKey) { read = true; });
    return read;
}

std::vector<TCellKey> TDependencyGraph::ReadersOf(TCellKey cell) const {
    std::vector<TCellKey> readers;
    ForEachDirectSuccessor(cell, [&](TCellKey node) {
        if ((node & kRangeBit) == 0) {
            readers.push_back(node);
            return;
        }
        for (const TCellKey reader : m_ranges[node & ~kRangeBit].Readers) {
            readers.push_back(reader);
        }
    });
    std::sort(readers.begin(), readers.end());
    readers.erase(std::unique(readers.begin(), readers.end()), readers.end());
    return readers;
}

std::vector<TCellKey> TDependencyGraph::Reads(TCellKey cell) const {
    return Unpacked(m_reads.Get(KeyColumn(cell), KeyRow(cell)));
}

std::vector<TCellKey> TDependencyGraph::RangesHolding(TCellKey cell) const {
    std::vector<TCellKey> ranges;
    ForEachDirectSuccessor(cell, [&](TCellKey node) {
        if ((node & kRangeBit) != 0) {
            ranges.push_back(node);
        }
    });
    return ranges;
}

void TDependencyGraph::ForEachFamilyHolding(
    TCellKey cell, const std::function<void(TCellKey family)>& visit) const {
    ForEachFamilyAt(cell, [&](const TFamily& family, auto first) {
        if (first != family.Members.end()) {
            visit(m_ranges[first->second].Family);
        }
    });
}

TRecalcPlan TDependencyGraph::Plan(const std::vector<TCellKey>& starts) const {
    constexpr TCellKey kNone = std::numeric_limits<TCellKey>::max();
    // Each node met gets a number in the order met; the tables go by it.
    std::unordered_map<TCellKey, TCellKey> numberOf;
    std::vector<TCellKey> nodes;
    std::vector<TCellKey> low;
    std::vector<bool> onStack;
    std::vector<TCellKey> stack;
    // A frame: a node's number and where its successors still to follow
    // begin in pending, which holds those of every frame, the top's last.
    struct TFrame {
        TCellKey number;
        std::size_t from;
    };
    std::vector<TFrame> frames;
    std::vector<TCellKey> pending;
    std::vector<TCellKey> finished;
    std::vector<std::vector<TCellKey>> components;
    std::vector<TCellKey> component;

    const auto enter = [&](TCellKey node) {
        const auto number = static_cast<TCellKey>(nodes.size());
        numberOf.emplace(node, number);
        nodes.push_back(node);
        low.push_back(number);
        onStack.push_back(true);
        stack.push_back(number);
        frames.push_back({number, pending.size()});
        ForEachSuccessor(node, [&](TCellKey next) { pending.push_back(next); });
    };

    // Roots go last in reading order first, so unrelated formulas end up in
    // reading order once the finishing order is reversed.
    std::vector<TCellKey> roots(starts);
    std::sort(roots.begin(), roots.end(), InReadingOrder);
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if (numberOf.count(*root) != 0) {
            continue;
        }
        enter(*root);
        while (!frames.empty()) {
            const TFrame& frame = frames.back();
            if (pending.size() > frame.from) {
                const TCellKey next = pending.back();
                pending.pop_back();
                const auto found = numberOf.find(next);
                if (found == numberOf.end()) {
                    enter(next);
                } else if (onStack[found->second]) {
                    low[frame.number] = std::min(low[frame.number], found->second);
                }
                continue;
            }
            const TCellKey done = frame.number;
            frames.pop_back();
            if (!frames.empty()) {
                low[frames.back().number] = std::min(low[frames.back().number], low[done]);
            }
            if (low[done] != done) {
                continue;
            }
            // done heads a component: it is the nodes above it on the stack.
            component.clear();
            TCellKey member = kNone;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[member] = false;
                component.push_back(member);
            } while (member != done);
            for (const TCellKey number : component) {
                if ((nodes[number] & kRangeBit) == 0) {
                    finished.push_back(nodes[number]);
                }
            }
            if (component.size() > 1) {
                components.push_back(component);
            }
        }
    }

    TRecalcPlan plan;
    plan.Order.assign(finished.rbegin(), finished.rend());
    // Each cycle is named by the shortest way round from its first cell, found
    // breadth first over the "is read by" edges inside the component, then
    // read backwards so that each cell reads the next.
    for (const std::vector<TCellKey>& component : components) {
        std::unordered_set<TCellKey> inside;
        TCellKey first = kNone;
        for (const TCellKey number : component) {
            inside.insert(nodes[number]);
            if ((nodes[number] & kRangeBit) == 0 &&
                (first == kNone || InReadingOrder(nodes[number], first))) {
                first = nodes[number];
            }
        }
        if (first == kNone) {
            continue;
        }
        std::unordered_map<TCellKey, TCellKey> cameFrom;
        std::vector<TCellKey> queue{first};
        bool round = false;
        for (std::size_t i = 0; i < queue.size() && !round; ++i) {
            const TCellKey node = queue[i];
            ForEachDirectSuccessor(node, [&](TCellKey next) {
                if (round || inside.count(next) == 0) {
                    return;
                }
                if (next == first) {
                    cameFrom[first] = node;
                    round = true;
                } else if (cameFrom.emplace(next, node).second) {
                    queue.push_back(next);
                }
            });
        }
        std::vector<TCellKey> cycle{first};
        for (TCellKey node = cameFrom[first]; node != first; node = cameFrom[node]) {
            if ((node & kRangeBit) == 0) {
                cycle.push_back(node);
            }
        }
        cycle.push_back(first);
        plan.Cycles.push_back(std::move(cycle));
    }
    return plan;
}
