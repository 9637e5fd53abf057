// The index of the grid's headers, by which references are resolved without
// scanning the header row and column. Internal to the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// One line of headers (the header row or the header column) as a table from
// header text to the first index bearing it. It is filled as far as searches
// have read, so a reference near the start costs no more than before.
//
// Headers as a new sheet labels them (the columns A, B... Z, AA..., the rows
// 1, 2...) are found without the table: a plain label names its index, and
// the line keeps how far from index 1 on its headers are all plain and its
// corner (index 0) is none. Like the table, that holds until the grid's
// header revision changes (HeaderLookup).
class HeaderLine {
public:
    // Labels counted as the columns' letters or as the rows' numbers.
    enum class Plain { Letters, Numbers };
    explicit HeaderLine(Plain plain) : m_plain(plain) {}

    // The first index, counted from 0, whose header equals text; 0 when none
    // of the count headers does. headerText(index) reads a header.
    int Find(std::string_view text, int count,
             const std::function<std::string_view(int)>& headerText);

private:
    // The index text names as a plain label of this line, 0 when it is
    // none: only the one spelling of each index counts (no leading zero, no
    // small letter), so that no two texts name the same index.
    int PlainIndex(std::string_view text) const;

    Plain m_plain;
    int m_plainTo = 0;         // the headers from 1 to before this index are plain
    bool m_plainEnds = false;  // a header that is not plain ends them
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_first;
    int m_read = 0;
};

struct HeaderIndex {
    HeaderLine columns{HeaderLine::Plain::Letters};
    HeaderLine rows{HeaderLine::Plain::Numbers};
};

// The headers of one grid for one evaluation. A grid that tells its header
// revision shares its index between evaluations until the revision changes
// (per thread, for the few grids read last); any other grid is indexed
// afresh for each lookup object.
class HeaderLookup {
public:
    explicit HeaderLookup(const CellGrid& grid);
    HeaderLookup(const HeaderLookup&) = delete;
    HeaderLookup& operator=(const HeaderLookup&) = delete;

    // The column whose header equals label exactly; 0 when none does.
    int Column(std::string_view label);
    // The row whose header equals number exactly; 0 when none does.
    int Row(std::string_view number);
    const CellGrid& Grid() const { return m_grid; }

private:
    const CellGrid& m_grid;
    std::shared_ptr<HeaderIndex> m_index;
};

// The cell a reference names (an operator character or "=", then a column
// label and a row number), by the rules of FindColumn and FindRow; a part
// that names nothing is 0.
CellRef ResolveReference(std::string_view reference, HeaderLookup& headers);

// The cell the word after a formula's operator names (blanks around it and
// "$" anchors aside), by the rules of FindColumn and FindRow.
CellRef ResolveWord(std::string_view word, HeaderLookup& headers);

// The block a range's two ends name: two cells, or two columns' labels
// (A:C, a whole column from the first row to the last), or two row numbers
// ($2:3, whole rows); the corners put in order. A part that names nothing is
// 0, as ResolveWord gives it.
CellBlock ResolveRange(std::string_view first, std::string_view second, HeaderLookup& headers);

// A cell's name as its headers spell it, such as "C10".
std::string CellName(const CellGrid& grid, CellRef cell);

}  // namespace uniFonksiyon::detail
