#include "RunningSums.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace uniFonksiyon::detail {

namespace {

constexpr int kBandShift = 6;
constexpr int kBandLast = (1 << kBandShift) - 1;
// The most bands kept in all, about 8 MiB of tallies.
constexpr std::size_t kMostBands = std::size_t{1} << 16;

struct Kept {
    std::uint64_t revision = 0;  // of the rows from the top to the band's last
    Tally tally;
};

struct RangeTop {
    int sheet;
    int column;
    int top;
    char separator;
    Statistic statistic;
    bool operator==(const RangeTop&) const = default;
};

struct RangeTopHash {
    std::size_t operator()(const RangeTop& key) const {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(key.sheet) << 56 ^
                                          static_cast<std::uint64_t>(key.column) << 40 ^
                                          static_cast<std::uint64_t>(key.top) << 8 ^
                                          static_cast<std::uint64_t>(key.statistic) << 1 ^
                                          static_cast<unsigned char>(key.separator));
    }
};

// The tally of the last range worked out from a column and top, to its
// bottom: the next total down goes on from it.
struct Last {
    int bottom = -1;
    std::uint64_t revision = 0;  // of the rows from the top to the bottom
    Tally tally{Statistic::Sum};
};

// A column and top's kept tallies: each band's, by band, and the last one.
struct Tallies {
    std::vector<std::optional<Kept>> bands;
    Last last;
};

// By the range's column and top, its tallies; and how many bands they hold
// in all.
struct Store {
    std::unordered_map<RangeTop, Tallies, RangeTopHash> ranges;
    std::size_t bands = 0;
};

Store& Kepts() {
    thread_local Store store;
    return store;
}

}  // namespace

bool HasRunningTally(const Call& call, Statistic statistic, const CellBlock& block) {
    return (statistic == Statistic::Sum || statistic == Statistic::Average) &&
           block.Left == block.Right &&
           call.GridOf(block).CellsRevision(block.Left, block.Top, block.Bottom) != 0;
}

Tally RunningTally(const Call& call, Statistic statistic, const CellBlock& block) {
    Store& store = Kepts();
    const RangeTop key{block.Sheet, block.Left, block.Top, call.separator, statistic};
    const CellGrid& grid = call.GridOf(block);
    if (store.bands + static_cast<std::size_t>(block.Bottom >> kBandShift) + 1 > kMostBands) {
        store.ranges.clear();
        store.bands = 0;
    }
    Tallies& tallies = store.ranges[key];
    std::vector<std::optional<Kept>>& bands = tallies.bands;
    const int column = block.Left;
    Tally tally(statistic);
    int row = block.Top;
    // The nearest band end at or above the bottom whose tally still holds.
    for (int band = std::min(static_cast<int>(bands.size()), (block.Bottom + 1) >> kBandShift);
         band-- > 0;) {
        const int last = (band << kBandShift) + kBandLast;
        if (last < block.Top) {
            break;
        }
        const std::optional<Kept>& kept = bands[static_cast<std::size_t>(band)];
        if (kept && kept->revision == grid.CellsRevision(column, block.Top, last)) {
            tally = kept->tally;
            row = last + 1;
            break;
        }
    }
    Last& last = tallies.last;
    if (last.bottom >= row && last.bottom <= block.Bottom &&
        last.revision == grid.CellsRevision(column, block.Top, last.bottom)) {
        tally = last.tally;
        row = last.bottom + 1;
    }
    for (; row <= block.Bottom; ++row) {
        Extended number = 0;
        if (CellNumber(call, block, column, row, number)) {
            tally.Add(number);
        }
        if ((row & kBandLast) == kBandLast) {
            const auto band = static_cast<std::size_t>(row >> kBandShift);
            if (bands.size() <= band) {
                store.bands += band + 1 - bands.size();
                bands.resize(band + 1);
            }
            bands[band] = Kept{grid.CellsRevision(column, block.Top, row), tally};
        }
    }
    last = Last{block.Bottom, grid.CellsRevision(column, block.Top, block.Bottom), tally};
    return tally;
}

}  // namespace uniFonksiyon::detail
