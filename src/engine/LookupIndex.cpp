/*
 * Finds where a number first stands in a one-column or one-row line of cells, through a hash map
 * from numbers to places. IndexedPlace takes the line's revisions and looks for a stored index
 * with the same ones; when none is found, Build reads the cells and the new index replaces the
 * stale one. The stored indexes are thread_local, so threads share none and no lock is needed.
 */
#include "LookupIndex.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "RangeResults.h"

namespace uniFonksiyon::detail {

namespace {

constexpr std::size_t kMostLines = 1024;

struct Index {
    std::vector<std::uint64_t> revisions;
    std::unordered_map<Extended, int> firstPlace;  // of each number
    int firstError = -1;                           // the first cell showing an error
};

// The five bounds go in as raw bytes of fixed width, so different lines cannot run together into
// the same key.
std::string KeyOf(const CellBlock& line, char separator) {
    std::string key(1, separator);
    for (const int side : {line.Sheet, line.Left, line.Top, line.Right, line.Bottom}) {
        key.append(reinterpret_cast<const char*>(&side), sizeof side);
    }
    return key;
}

Index Build(const Call& call, const CellBlock& line, std::vector<std::uint64_t> revisions) {
    Index index;
    index.revisions = std::move(revisions);
    const bool down = line.Left == line.Right;
    const int length = down ? line.Bottom - line.Top + 1 : line.Right - line.Left + 1;
    for (int i = 0; i < length; ++i) {
        Value cell;
        try {
            cell = down ? CellAt(call, line, line.Left, line.Top + i)
                        : CellAt(call, line, line.Left + i, line.Top);
        } catch (const FormulaError&) {
            if (index.firstError < 0) {
                index.firstError = i;
            }
            continue;
        }
        if (cell.Is(Value::Kind::Number)) {
            // try_emplace leaves an earlier entry alone: in 5, 7, 5 the number 5 stays at place 0.
            index.firstPlace.try_emplace(cell.number, i);
        }
    }
    return index;
}

}  // namespace

std::optional<int> IndexedPlace(const Call& call, Extended number, const CellBlock& line) {
    std::optional<std::vector<std::uint64_t>> revisions = BlockRevisions({line}, call.book.Book());
    if (!revisions) {
        return std::nullopt;
    }
    thread_local std::unordered_map<std::string, Index> indexes;
    std::string key = KeyOf(line, call.separator);
    auto found = indexes.find(key);
    if (found == indexes.end() || found->second.revisions != *revisions) {
        // A stale index is overwritten under its own key, so a full map is emptied only for a line
        // it lacks.
        if (indexes.size() >= kMostLines && found == indexes.end()) {
            indexes.clear();
        }
        Index index = Build(call, line, std::move(*revisions));
        found = indexes.insert_or_assign(std::move(key), std::move(index)).first;
    }
    const Index& index = found->second;
    const auto place = index.firstPlace.find(number);
    // With an error at place 1 and the match at 3, a scan would meet the error first.
    if (place == index.firstPlace.end() ||
        (index.firstError >= 0 && index.firstError < place->second)) {
        return std::nullopt;
    }
    return place->second;
}

}  // namespace uniFonksiyon::detail
