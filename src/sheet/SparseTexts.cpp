/*
 * Stores the texts of a sheet's cells by column, leaving empty cells out. Each column keeps its
 * filled rows in ascending order in Rows, with the slot for each at the same index in Slots; a
 * slot holds a short text itself or points into the column's Arena. Get and Set both locate a cell
 * through Find, which relies on that order, and m_filled counts the filled cells of all columns.
 * Views handed out point into slots or arenas, so a later change to the table can end them.
 */
#include "SparseTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// A slot is eight bytes. A short text fills the first seven at most, and the last byte holds the
// flag and its length, so three bytes of text give 0x83. A longer text has its arena offset in
// bytes 0 to 3 and its size in bytes 4 to 7, lowest byte first.
constexpr std::size_t kInlineBytes = 7;
constexpr unsigned char kInlineFlag = 0x80;
// A column's arena is compacted once its garbage passes both this and the
// bytes in use, so rewriting a cell costs amortised constant time.
constexpr std::size_t kGarbageFloor = 4096;

std::uint32_t Load32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void Store32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Makes room for one more element, growing by half rather than doubling
// (as Store does for the arenas): the columns are most of a sheet's memory.
template <class T>
void RoomForOne(std::vector<T>& items) {
    // From empty, the capacities run 8, 12, 18, 27.
    if (items.size() == items.capacity()) {
        items.reserve(std::max<std::size_t>(8, items.capacity() + items.capacity() / 2));
    }
}

// Byte 7 is also the top byte of a long text's size, so the flag tells the two forms apart as long
// as sizes stay below 2 GiB, which Set ensures.
bool Inline(const unsigned char* slot) {
    return (slot[7] & kInlineFlag) != 0;
}

std::size_t SizeOf(const unsigned char* slot) {
    return Inline(slot) ? std::size_t{slot[7] & 0x7fu} : Load32(slot + 4);
}

}  // namespace

// The view points into the slot itself for a short text, so moving Slots ends it just as moving
// Arena ends that of a long one.
std::string_view TSparseTexts::TColumn::Text(std::size_t i) const {
    const unsigned char* slot = Slots[i].Bytes;
    if (Inline(slot)) {
        return {reinterpret_cast<const char*>(slot), SizeOf(slot)};
    }
    return {Arena.data() + Load32(slot), SizeOf(slot)};
}

// Returns the row's index or, when it is absent, the index where it would be inserted; callers
// must therefore check both the bound and the row found there. With rows 1, 2 and 5, row 5 is
// guessed at index 4, misses, and is found by the search at 2; row 9 gives 3, the end.
std::size_t TSparseTexts::TColumn::Find(std::uint32_t row) const {
    // Most columns are filled from their first row down without gaps.
    if (!Rows.empty() && row >= Rows.front()) {
        const std::size_t guess = row - Rows.front();
        if (guess < Rows.size() && Rows[guess] == row) {
            return guess;
        }
        if (row > Rows.back()) {
            return Rows.size();
        }
    }
    return static_cast<std::size_t>(std::lower_bound(Rows.begin(), Rows.end(), row) - Rows.begin());
}

// Both stores are checked because short texts lie in the slots. std::less gives pointers into
// unrelated arrays a defined order, which the plain operator does not promise.
bool TSparseTexts::TColumn::Owns(std::string_view text) const {
    const auto inside = [&](const void* begin, std::size_t bytes) {
        const std::less<const void*> before;
        return !before(text.data(), begin) &&
               before(text.data(), static_cast<const char*>(begin) + bytes);
    };
    return inside(Arena.data(), Arena.size()) || inside(Slots.data(), Slots.size() * sizeof(TSlot));
}

// Gives up a slot's arena bytes but leaves the slot itself, so the caller must overwrite or erase
// it afterwards.
void TSparseTexts::TColumn::Release(const TSlot& slot) {
    if (Inline(slot.Bytes)) {
        return;
    }
    // The arena's last text gives its place back at once.
    if (Load32(slot.Bytes) + SizeOf(slot.Bytes) == Arena.size()) {
        Arena.resize(Load32(slot.Bytes));
    } else {
        Garbage += SizeOf(slot.Bytes);
    }
}

// On true the old text is already cut off, and Store must follow at once; it cannot fail then, as
// the limit has been checked and the room reserved. A new text short enough for the slot is
// refused here, and Release frees the old bytes instead.
bool TSparseTexts::TColumn::TakeBackTail(const TSlot& old, std::size_t incoming) {
    if (Inline(old.Bytes) || incoming <= kInlineBytes) {
        return false;
    }
    const std::size_t offset = Load32(old.Bytes);
    // Past the offset limit the answer is false too, so that Store throws while the old text still
    // stands.
    if (offset + SizeOf(old.Bytes) != Arena.size() ||
        offset + incoming > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    // Room first: a failure to get it leaves the column as it was.
    if (offset + incoming > Arena.capacity()) {
        Arena.reserve(std::max(offset + incoming, Arena.capacity() + Arena.capacity() / 2));
    }
    Arena.resize(offset);
    return true;
}

// Fills the slot it is given and at most appends to the arena. Set passes a local slot, so if this
// throws, the cell keeps its old text.
void TSparseTexts::TColumn::Store(TSlot& slot, std::string_view text) {
    if (text.size() <= kInlineBytes) {
        std::memcpy(slot.Bytes, text.data(), text.size());
        slot.Bytes[7] = static_cast<unsigned char>(kInlineFlag | text.size());
        return;
    }
    if (Arena.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a column's texts pass 4 GiB");
    }
    if (Arena.size() + text.size() > Arena.capacity()) {
        Arena.reserve(
            std::max(Arena.size() + text.size(), Arena.capacity() + Arena.capacity() / 2));
    }
    Store32(slot.Bytes, static_cast<std::uint32_t>(Arena.size()));
    Store32(slot.Bytes + 4, static_cast<std::uint32_t>(text.size()));
    Arena.insert(Arena.end(), text.begin(), text.end());
}

void TSparseTexts::TColumn::CompactWhenWasteful() {
    // With 10,000 bytes in the arena, 5,000 of garbage are still kept and 5,001 lead to a copy of
    // the 4,999 in use.
    if (Garbage <= kGarbageFloor || Garbage <= Arena.size() - Garbage) {
        return;
    }
    std::vector<char> compact;
    // Garbage must be exact: with all the room reserved here, no insert below can fail after some
    // offsets have already been rewritten.
    compact.reserve(Arena.size() - Garbage);
    for (TSlot& slot : Slots) {
        if (!Inline(slot.Bytes)) {
            const std::uint32_t offset = Load32(slot.Bytes);
            // Replaces the offset and leaves the size bytes alone, so SizeOf still reads the right
            // length below.
            Store32(slot.Bytes, static_cast<std::uint32_t>(compact.size()));
            const auto from = Arena.begin() + offset;
            compact.insert(compact.end(), from,
                           from + static_cast<std::ptrdiff_t>(SizeOf(slot.Bytes)));
        }
    }
    Arena = std::move(compact);
    Garbage = 0;
}

std::string_view TSparseTexts::Get(int col, int row) const {
    // Cells outside the table read as empty, the same as cells never written.
    if (col < 0 || row < 0 || static_cast<std::size_t>(col) >= m_columns.size()) {
        return {};
    }
    const TColumn& column = m_columns[static_cast<std::size_t>(col)];
    const auto key = static_cast<std::uint32_t>(row);
    // Find's first guess, here so the common read makes no call.
    if (!column.Rows.empty() && key >= column.Rows.front()) {
        const std::size_t guess = key - column.Rows.front();
        if (guess < column.Rows.size() && column.Rows[guess] == key) {
            return column.Text(guess);
        }
    }
    const std::size_t i = column.Find(key);
    if (i == column.Rows.size() || column.Rows[i] != key) {
        return {};
    }
    return column.Text(i);
}

void TSparseTexts::Set(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) {
        throw std::out_of_range("cell outside the table");
    }
    // A larger size would set the top bit of the slot's last byte and be read as a short text.
    if (text.size() > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("a cell's text of 2 GiB or more");
    }
    const auto at = static_cast<std::size_t>(col);
    if (at >= m_columns.size()) {
        // Emptying a cell in a column that does not exist must not create the column.
        if (text.empty()) {
            return;
        }
        m_columns.resize(at + 1);
    }
    TColumn& column = m_columns[at];
    // A text read from this column moves when the column grows: copy it first.
    if (column.Owns(text)) {
        const std::string copy(text);
        // The copy lies outside the column, so this goes one call deep.
        Set(col, row, copy);
        return;
    }
    const auto key = static_cast<std::uint32_t>(row);
    const std::size_t i = column.Find(key);
    const bool found = i < column.Rows.size() && column.Rows[i] == key;
    if (text.empty()) {
        if (!found) {
            return;
        }
        // Release needs the slot to find the arena bytes, so it comes before the erase. Rows and
        // Slots then lose the same index, which keeps them in step.
        column.Release(column.Slots[i]);
        column.Rows.erase(column.Rows.begin() + static_cast<std::ptrdiff_t>(i));
        column.Slots.erase(column.Slots.begin() + static_cast<std::ptrdiff_t>(i));
        --m_filled;
        if (column.Rows.empty()) {
            // A fresh column also drops the memory the old one had reserved, along with its
            // garbage count.
            column = TColumn();
        } else {
            column.CompactWhenWasteful();
        }
        return;
    }
    TSlot slot;
    // A cell being edited rewrites the column's last long text again and
    // again: each new text takes the old one's place instead of growing the
    // arena by a copy.
    if (found && column.TakeBackTail(column.Slots[i], text.size())) {
        column.Store(slot, text);
        column.Slots[i] = slot;
        return;
    }
    // The new text is stored before the old one is released, so a failure to store it leaves the
    // cell as it was.
    column.Store(slot, text);
    if (found) {
        column.Release(column.Slots[i]);
        column.Slots[i] = slot;
        column.CompactWhenWasteful();
        return;
    }
    // With room made first, the inserts cannot throw and leave the two apart.
    RoomForOne(column.Rows);
    RoomForOne(column.Slots);
    // Find gave the insertion place, so inserting there keeps the rows in ascending order.
    column.Rows.insert(column.Rows.begin() + static_cast<std::ptrdiff_t>(i), key);
    column.Slots.insert(column.Slots.begin() + static_cast<std::ptrdiff_t>(i), slot);
    ++m_filled;
}

void TSparseTexts::Reserve(int col, std::size_t rows, std::size_t textSize) {
    if (col < 0) {
        throw std::out_of_range("cell outside the table");
    }
    const auto at = static_cast<std::size_t>(col);
    if (at >= m_columns.size()) {
        m_columns.resize(at + 1);
    }
    TColumn& column = m_columns[at];
    column.Rows.reserve(column.Rows.size() + rows);
    column.Slots.reserve(column.Slots.size() + rows);
    // Short texts live in their slots and need no arena. For longer ones 1,000 rows of 20 bytes
    // reserve 20,000 bytes more, capped at what a 32-bit offset can reach.
    if (textSize > kInlineBytes) {
        column.Arena.reserve(
            column.Arena.size() +
            std::min<std::size_t>(rows * textSize, std::numeric_limits<std::uint32_t>::max()));
    }
}

void TSparseTexts::ShrinkToFit() {
    // A copy of a column to give back a few of its places costs more time
    // than the places are worth.
    const auto shrink = [](auto& items) {
        // With 1,600 items, up to 108 spare places are left alone.
        if (items.capacity() - items.size() > 8 + items.size() / 16) {
            items.shrink_to_fit();
        }
    };
    for (TColumn& column : m_columns) {
        shrink(column.Rows);
        shrink(column.Slots);
        shrink(column.Arena);
    }
}

bool TSparseTexts::SharesACellWith(const TSparseTexts& other) const {
    const std::size_t columns = std::min(m_columns.size(), other.m_columns.size());
    for (std::size_t col = 0; col < columns; ++col) {
        const TColumn* fewer = &m_columns[col];
        const TColumn* more = &other.m_columns[col];
        // Walks the column with fewer rows and searches the other, so a few cells against a long
        // column cost a few searches.
        if (fewer->Rows.size() > more->Rows.size()) {
            std::swap(fewer, more);
        }
        for (const std::uint32_t row : fewer->Rows) {
            const std::size_t i = more->Find(row);
            if (i < more->Rows.size() && more->Rows[i] == row) {
                return true;
            }
        }
    }
    return false;
}

// The two tables should share no cell, or one of its two texts is overwritten; TSheetTexts::Take
// checks that with SharesACellWith beforehand.
void TSparseTexts::Take(TSparseTexts& other) {
    if (other.m_columns.size() > m_columns.size()) {
        m_columns.resize(other.m_columns.size());
    }
    for (std::size_t col = 0; col < other.m_columns.size(); ++col) {
        TColumn& here = m_columns[col];
        TColumn& there = other.m_columns[col];
        if (there.Rows.empty()) {
            continue;
        }
        if (here.Rows.empty()) {
            m_filled += there.Rows.size();
            here = std::move(there);
            there = TColumn();
            continue;
        }
        if (here.Rows.size() < there.Rows.size()) {
            // The larger column stays whole; the fewer texts go in one by one.
            std::swap(here, there);
            // Counts the column swapped in and takes off the one swapped out, whose texts Set
            // counts again below. With 2 texts here and 10 there, that is +10, -2 and then +2.
            m_filled += here.Rows.size();
            m_filled -= there.Rows.size();
        }
        for (std::size_t i = 0; i < there.Rows.size(); ++i) {
            Set(static_cast<int>(col), static_cast<int>(there.Rows[i]), there.Text(i));
        }
        there = TColumn();
    }
    other.Clear();
}

// Changes row numbers alone; slots and arenas stay put. Rows from `from` on move by one amount and
// keep their order, provided the rows passed over are empty: rows 2, 5, 6 moved from 5 by -2
// become 2, 3, 4, but a row 4 already there would break the order Find needs.
void TSparseTexts::ShiftRows(int firstCol, int from, int by) {
    if (from < 0 || from + by < 0) {
        throw std::out_of_range("rows moved outside the table");
    }
    const auto start = static_cast<std::uint32_t>(from);
    for (std::size_t col = static_cast<std::size_t>(std::max(firstCol, 0)); col < m_columns.size();
         ++col) {
        std::vector<std::uint32_t>& rows = m_columns[col].Rows;
        for (auto row = std::lower_bound(rows.begin(), rows.end(), start); row != rows.end();
             ++row) {
            *row = static_cast<std::uint32_t>(static_cast<int>(*row) + by);
        }
    }
}

void TSparseTexts::ShiftColumns(int from, int by) {
    if (from < 0 || from + by < 0) {
        throw std::out_of_range("columns moved outside the table");
    }
    const auto start = static_cast<std::size_t>(from);
    // There is no column to move, and the iterator below would lie past the end.
    if (start >= m_columns.size()) {
        return;
    }
    const auto first = m_columns.begin() + from;
    if (by < 0) {
        // The columns passed over are empty: they go.
        m_columns.erase(first + by, first);
    } else {
        m_columns.insert(first, static_cast<std::size_t>(by), TColumn());
    }
}

int TSparseTexts::LastCellColumn() const {
    // The test compares before it decrements, so the columns run from the last down to 1, and
    // column 0, the headers, is left out.
    for (std::size_t col = m_columns.size(); col-- > 1;) {
        const std::vector<std::uint32_t>& rows = m_columns[col].Rows;
        // The rows ascend, so the last one decides: a column filled in its header row 0 alone does
        // not count.
        if (!rows.empty() && rows.back() > 0) {
            return static_cast<int>(col);
        }
    }
    return 0;
}

int TSparseTexts::LastCellRow() const {
    std::uint32_t last = 0;
    for (std::size_t col = 1; col < m_columns.size(); ++col) {
        const std::vector<std::uint32_t>& rows = m_columns[col].Rows;
        if (!rows.empty()) {
            // A column with nothing but its header adds 0, so the result stays 0 when no cell
            // below the headers is filled.
            last = std::max(last, rows.back());
        }
    }
    return static_cast<int>(last);
}
