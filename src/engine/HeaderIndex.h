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
class HeaderLine {
public:
    // The first index, counted from 0, whose header equals text; 0 when none
    // of the count headers does. headerText(index) reads a header.
    int Find(std::string_view text, int count,
             const std::function<std::string_view(int)>& headerText);

private:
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
    HeaderLine columns;
    HeaderLine rows;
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
