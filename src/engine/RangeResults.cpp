/*
 * Remembers results worked out over blocks of cells, so that the same call over unchanged cells
 * can be answered without working it out again. Key turns a call into bytes, Find looks these up,
 * and Keep stores a result under them. An entry counts only while the revisions BlockRevisions
 * reads from the book equal those stored with it. Entries are held per thread, so a result kept on
 * one thread is not found on another.
 */
#include "RangeResults.h"

#include <cstring>
#include <unordered_map>

namespace uniFonksiyon::detail {

namespace {

constexpr std::size_t kMostEntries = 4096;
// Blocks of more columns keep nothing: an entry holds a revision a column.
constexpr std::size_t kMostColumns = 64;
// Bytes of an extended value that hold it (the rest is padding).
constexpr std::size_t kExtendedBytes = 10;

struct Entry {
    std::vector<std::uint64_t> revisions;  // of each column of the blocks, in order
    Value result;
};

std::unordered_map<std::string, Entry>& Entries() {
    thread_local std::unordered_map<std::string, Entry> entries;
    return entries;
}

}  // namespace

std::optional<std::vector<std::uint64_t>> BlockRevisions(const std::vector<CellBlock>& blocks,
                                                         const CellBook& book) {
    std::vector<std::uint64_t> revisions;
    std::size_t columns = 0;
    for (const CellBlock& block : blocks) {
        // Both edges count: Left 2 and Right 4 make 3 columns.
        columns += static_cast<std::size_t>(block.Right - block.Left + 1);
    }
    if (columns > kMostColumns) {
        return std::nullopt;
    }
    for (const CellBlock& block : blocks) {
        const CellGrid& grid = book.Sheet(block.Sheet);
        for (int column = block.Left; column <= block.Right; ++column) {
            const std::uint64_t revision = grid.CellsRevision(column, block.Top, block.Bottom);
            // A revision of 0 cannot vouch for the cells, so one such column rules out the whole
            // list.
            if (revision == 0) {
                return std::nullopt;
            }
            revisions.push_back(revision);
        }
    }
    return revisions;
}

std::string RangeResults::Key(std::string_view function, const std::vector<CellBlock>& blocks,
                              const Value& criterion, char separator) {
    std::string key(function);
    key += '\0';
    key += separator;
    for (const CellBlock& block : blocks) {
        for (const int side : {block.Sheet, block.Left, block.Top, block.Right, block.Bottom}) {
            key.append(reinterpret_cast<const char*>(&side), sizeof side);
        }
    }
    key += static_cast<char>(criterion.kind);
    char number[kExtendedBytes];
    // Copying the padding too could give equal numbers different keys.
    std::memcpy(number, &criterion.number, sizeof number);
    key.append(number, sizeof number);
    key += criterion.text;
    return key;
}

std::optional<Value> RangeResults::Find(const std::string& key,
                                        const std::vector<CellBlock>& blocks,
                                        const CellBook& book) {
    const auto found = Entries().find(key);
    if (found == Entries().end()) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint64_t>> now = BlockRevisions(blocks, book);
    // A stale entry stays in place until Keep overwrites it or empties the table.
    if (!now || *now != found->second.revisions) {
        return std::nullopt;
    }
    return found->second.result;
}

void RangeResults::Keep(std::string key, const std::vector<CellBlock>& blocks, const CellBook& book,
                        Value result) {
    // Revisions are read here, after the result was worked out, so the cells must not change in
    // between.
    std::optional<std::vector<std::uint64_t>> revisions = BlockRevisions(blocks, book);
    if (!revisions) {
        return;
    }
    auto& entries = Entries();
    // Only a new key can grow the table, so replacing an entry at the limit clears nothing.
    if (entries.size() >= kMostEntries && entries.count(key) == 0) {
        entries.clear();
    }
    entries[std::move(key)] = Entry{std::move(*revisions), std::move(result)};
}

}  // namespace uniFonksiyon::detail
