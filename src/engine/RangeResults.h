// Results of functions over ranges, kept between evaluations so that the
// formulas reading the same ranges the same way share one pass over their
// cells: 10,486 SUMIFs of a sheet with 7 pairs of ranges and 5 or 7
// criteria each make 43 passes, not 10,486. Internal to the engine.
//
// What invalidates an entry: a change of what the grid's Cells gives in any
// column of its ranges, told by each sheet's CellGrid::CellsRevision; a grid
// that tells no revisions (0) has nothing kept. An entry is found by the function, its
// blocks, its criterion and the decimal separator, and holds the revision of
// each column it read; a failed evaluation keeps nothing, nor do blocks of
// more than 64 columns. Entries live per thread and are dropped all at once
// when there are too many.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FormulaValue.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// The revisions of the columns of blocks, each over its block's rows on the
// book's sheet it names, in order; none when a grid tells none or the blocks
// span more than 64 columns (whose results are not kept).
std::optional<std::vector<std::uint64_t>> BlockRevisions(const std::vector<CellBlock>& blocks,
                                                         const CellBook& book);

class RangeResults {
public:
    // The key of a result over blocks, read with criterion and separator.
    static std::string Key(std::string_view function, const std::vector<CellBlock>& blocks,
                           const Value& criterion, char separator);
    // The result kept for key, when every column of blocks has the revision
    // it had then.
    static std::optional<Value> Find(const std::string& key, const std::vector<CellBlock>& blocks,
                                     const CellBook& book);
    // Keeps result for key, with the revisions of blocks' columns now; keeps
    // nothing when the grid tells no revision.
    static void Keep(std::string key, const std::vector<CellBlock>& blocks, const CellBook& book,
                     Value result);
};

}  // namespace uniFonksiyon::detail
