/*
 * Moves a sheet's layout along with inserted and deleted rows or columns, keeps its merged blocks
 * from overlapping, and turns the layout into one line of text and back. LayoutAfterLineChange
 * copies the layout and recomputes what hangs on line numbers: LineAfter maps single lines,
 * SideAfter the two ends of a block. The text is a list of items parted by semicolons, written by
 * LayoutCode and split again by LayoutFromCode through ForEachPart, so writer and reader must
 * agree on keys, separators and the order of numbers.
 */
#include "SheetLayout.h"

#include <algorithm>
#include <cstdio>

#include "CodeNumbers.h"

namespace {

using uniFonksiyon::CellBlock;

// The ends are inclusive: columns 1..3 and 3..5 meet, 1..3 and 4..5 do not. Blocks overlap when
// both their columns and their rows meet.
bool Overlap(const CellBlock& a, const CellBlock& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// Where line moves to after change; 0 when it is deleted or pushed past last.
int LineAfter(int line, int at, int count, int last) {
    if (line < at) {
        return line;
    }
    if (count < 0 && line < at - count) {
        return 0;
    }
    const int moved = line + count;
    return moved <= last ? moved : 0;
}

// Kept lines cannot collide: those before at stay below it, and the rest shift by one amount and
// land at at or later.
std::set<int> LinesAfter(const std::set<int>& lines, int at, int count, int last) {
    std::set<int> moved;
    for (const int line : lines) {
        if (const int to = LineAfter(line, at, count, last); to != 0) {
            moved.insert(to);
        }
    }
    return moved;
}

// The ends first..last of a merged block's side after change; false when
// nothing of it is left.
bool SideAfter(int& first, int& last, int at, int count, int lastLine) {
    // For an insertion each end moves on its own, which is what makes a block grow: two lines
    // inserted at 3 turn 2..4 into 2..6, while inserted at 2 they move it whole to 4..6.
    if (count > 0) {
        if (first >= at) {
            first += count;
        }
        if (last >= at) {
            last += count;
        }
        // Cut at the sheet's end. A first end pushed past lastLine is then greater than last, so
        // the block counts as gone.
        last = std::min(last, lastLine);
        return first <= last;
    }
    const int deletedEnd = at - count - 1;  // the last line deleted
    const auto moved = [&](int line, bool isFirst) {
        if (line < at) {
            return line;
        }
        if (line > deletedEnd) {
            return line + count;
        }
        // A deleted end: the block's first end moves to the line after the
        // deleted ones, which lands at at; its last to the one before.
        return isFirst ? at : at - 1;
    };
    first = moved(first, true);
    last = moved(last, false);
    return first <= last;
}

// Calls read for each of text's parts between separators; false as soon as
// one read is.
template <class Read>
bool ForEachPart(std::string_view text, char separator, Read&& read) {
    // Empty text has no parts and reads as success. A separator at the very end adds no empty
    // part, but two in a row do pass one to read.
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        if (!read(text.substr(0, end))) {
            return false;
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return true;
}

// The set is in ascending order, so equal sets give equal text.
std::string Joined(const std::set<int>& lines) {
    std::string text;
    for (const int line : lines) {
        text += (text.empty() ? "" : ",") + std::to_string(line);
    }
    return text;
}

// The filter after change: its block as a merged block's, its conditions
// with their columns; nullopt when its header row or every column is gone.
std::optional<TAutoFilter> FilterAfterLineChange(const TAutoFilter& filter,
                                                 const uniFonksiyon::LineChange& change,
                                                 int lastColumn, int lastRow) {
    TAutoFilter moved = filter;
    CellBlock& block = moved.Block;
    if (change.Columns) {
        if (!SideAfter(block.Left, block.Right, change.At, change.Count, lastColumn)) {
            return std::nullopt;
        }
        // The conditions are keyed by column, so they are built anew from the unchanged filter; a
        // condition whose column is gone goes with it.
        moved.Conditions.clear();
        for (const auto& [column, condition] : filter.Conditions) {
            if (const int to = LineAfter(column, change.At, change.Count, lastColumn); to != 0) {
                moved.Conditions.emplace(to, condition);
            }
        }
        return moved;
    }
    // The header row is tested by itself, and before SideAfter changes Top: SideAfter would let a
    // block outlive its deleted first row by moving its top to the next one.
    if (LineAfter(block.Top, change.At, change.Count, lastRow) == 0 ||
        !SideAfter(block.Top, block.Bottom, change.At, change.Count, lastRow)) {
        return std::nullopt;
    }
    return moved;
}

}  // namespace

std::optional<CellBlock> TSheetLayout::MergedAt(int col, int row) const {
    // Merge keeps the blocks apart, so the first block found is the one that holds the cell.
    for (const CellBlock& block : Merged) {
        if (block.Contains({col, row})) {
            return block;
        }
    }
    return std::nullopt;
}

void TSheetLayout::Merge(CellBlock block) {
    // The overlapped blocks go before the new one is added, which keeps the list free of overlaps.
    // This also runs for a block of one cell, which is how a merge is undone.
    std::erase_if(Merged, [&](const CellBlock& merged) { return Overlap(merged, block); });
    if (block.Left != block.Right || block.Top != block.Bottom) {
        Merged.push_back(block);
    }
}

TSheetLayout LayoutAfterLineChange(const TSheetLayout& layout,
                                   const uniFonksiyon::LineChange& change, int lastColumn,
                                   int lastRow) {
    // What is not recomputed below, such as the frozen counts and the grid lines, stays as copied
    // here.
    TSheetLayout moved = layout;
    if (change.Columns) {
        moved.HiddenColumns = LinesAfter(layout.HiddenColumns, change.At, change.Count, lastColumn);
    } else {
        moved.HiddenRows = LinesAfter(layout.HiddenRows, change.At, change.Count, lastRow);
        moved.FilteredRows = LinesAfter(layout.FilteredRows, change.At, change.Count, lastRow);
        moved.RowHeights.clear();
        for (const auto& [row, height] : layout.RowHeights) {
            if (const int to = LineAfter(row, change.At, change.Count, lastRow); to != 0) {
                moved.RowHeights[to] = height;
            }
        }
    }
    moved.Merged.clear();
    // Taken by value, since SideAfter writes the new ends into the block it is given.
    for (CellBlock block : layout.Merged) {
        const bool kept =
            change.Columns ? SideAfter(block.Left, block.Right, change.At, change.Count, lastColumn)
                           : SideAfter(block.Top, block.Bottom, change.At, change.Count, lastRow);
        // A block shrunk to one cell is dropped, as Merge would not have added it either.
        if (kept && (block.Left != block.Right || block.Top != block.Bottom)) {
            moved.Merged.push_back(block);
        }
    }
    if (layout.Filter) {
        moved.Filter = FilterAfterLineChange(*layout.Filter, change, lastColumn, lastRow);
        // Without a filter nothing could show its rows again, so they are taken out of the hidden
        // rows. Both sets already have their new numbers here, so they still match.
        if (!moved.Filter) {
            for (const int row : moved.FilteredRows) {
                moved.HiddenRows.erase(row);
            }
            moved.FilteredRows.clear();
        }
    }
    return moved;
}

// Items with default values are left out, so a default layout gives empty text, which
// LayoutFromCode reads back as a default layout.
std::string LayoutCode(const TSheetLayout& layout) {
    std::string code;
    const auto add = [&code](const std::string& item) { code += (code.empty() ? "" : ";") + item; };
    if (!layout.RowHeights.empty()) {
        std::string heights;
        for (const auto& [row, height] : layout.RowHeights) {
            // 17 significant digits are enough to read the same double back; the longest such
            // number, with sign and exponent, fits in 32 characters.
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", height);
            heights += (heights.empty() ? "" : ",") + std::to_string(row) + ":" + number;
        }
        add("heights=" + heights);
    }
    if (!layout.HiddenRows.empty()) {
        add("hidden-rows=" + Joined(layout.HiddenRows));
    }
    if (!layout.HiddenColumns.empty()) {
        add("hidden-columns=" + Joined(layout.HiddenColumns));
    }
    if (!layout.Merged.empty()) {
        std::string merged;
        for (const CellBlock& block : layout.Merged) {
            merged += (merged.empty() ? "" : ",") + std::to_string(block.Left) + ":" +
                      std::to_string(block.Top) + ":" + std::to_string(block.Right) + ":" +
                      std::to_string(block.Bottom);
        }
        add("merged=" + merged);
    }
    // Both counts are written when either is set, columns first, as the reader expects two numbers
    // in that order.
    if (layout.FrozenRows != 0 || layout.FrozenColumns != 0) {
        add("frozen=" + std::to_string(layout.FrozenColumns) + ":" +
            std::to_string(layout.FrozenRows));
    }
    if (!layout.GridLines) {
        add("no-grid");
    }
    // The reader splits the whole line at semicolons first, so the filter's code must not contain
    // one.
    if (layout.Filter) {
        add("filter=" + AutoFilterCode(*layout.Filter));
    }
    if (!layout.FilteredRows.empty()) {
        add("filtered-rows=" + Joined(layout.FilteredRows));
    }
    return code;
}

// Reads item by item into a fresh layout. One item that fails ends the reading, and the
// half-filled layout is dropped rather than returned.
std::optional<TSheetLayout> LayoutFromCode(std::string_view code) {
    TSheetLayout layout;
    const auto numbers = [](std::string_view text, std::vector<int>& into) {
        return ForEachPart(text, ':', [&](std::string_view part) {
            const std::optional<int> value = CodeNumber<int>(part);
            if (value) {
                into.push_back(*value);
            }
            return value.has_value();
        });
    };
    // Line numbers must be positive; a line named twice is kept once, as the target is a set.
    const auto lines = [](std::string_view text, std::set<int>& into) {
        return ForEachPart(text, ',', [&](std::string_view part) {
            const std::optional<int> line = CodeNumber<int>(part);
            if (line && *line > 0) {
                into.insert(*line);
            }
            return line && *line > 0;
        });
    };
    const bool read = ForEachPart(code, ';', [&](std::string_view item) {
        // The first equals sign ends the key, so a value may hold more of them.
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        if (key == "no-grid") {
            layout.GridLines = false;
            // This item is a bare key: with an equals sign after it, the line is refused.
            return equals == std::string_view::npos;
        }
        if (key == "hidden-rows") {
            return lines(value, layout.HiddenRows);
        }
        if (key == "filtered-rows") {
            return lines(value, layout.FilteredRows);
        }
        if (key == "filter") {
            layout.Filter = AutoFilterFromCode(value);
            return layout.Filter.has_value();
        }
        if (key == "hidden-columns") {
            return lines(value, layout.HiddenColumns);
        }
        if (key == "heights") {
            return ForEachPart(value, ',', [&](std::string_view part) {
                const std::size_t colon = part.find(':');
                const std::optional<int> row = CodeNumber<int>(part.substr(0, colon));
                const std::optional<double> height =
                    colon == std::string_view::npos ? std::nullopt
                                                    : CodeNumber<double>(part.substr(colon + 1));
                if (!row || !height || *row <= 0 || *height < 0) {
                    return false;
                }
                layout.RowHeights[*row] = *height;
                return true;
            });
        }
        if (key == "merged") {
            return ForEachPart(value, ',', [&](std::string_view part) {
                std::vector<int> ends;
                if (!numbers(part, ends) || ends.size() != 4) {
                    return false;
                }
                layout.Merged.push_back({ends[0], ends[1], ends[2], ends[3]});
                return true;
            });
        }
        if (key == "frozen") {
            std::vector<int> counts;
            if (!numbers(value, counts) || counts.size() != 2 || counts[0] < 0 || counts[1] < 0) {
                return false;
            }
            layout.FrozenColumns = counts[0];
            layout.FrozenRows = counts[1];
            return true;
        }
        // An unknown key fails the whole line, so a new item in LayoutCode needs its branch here
        // as well.
        return false;
    });
    if (!read) {
        return std::nullopt;
    }
    return layout;
}
