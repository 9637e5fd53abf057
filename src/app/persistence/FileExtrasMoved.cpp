/*
 * Renumbers a file's extras when lines are inserted or deleted, and gives back on the reversing
 * move what a delete took out. MoveFileExtras does one change and returns the entries that left
 * and the formulas it rewrote, both under their old positions. TFileExtrasMover stores that result
 * by step address when the count is negative, and merges it back when the same step comes with a
 * positive one. TReplayedLineMoves has no undo steps to go by, so it pairs the changes itself and
 * passes the addresses of its own records.
 */
#include "FileExtrasMoved.h"

#include <optional>
#include <string>
#include <utility>

#include "office/KeptFormulaLines.h"

namespace {

// Where line goes (lines count from 1); nothing when it is deleted or
// pushed past last.
std::optional<int> LineAfter(int line, const uniFonksiyon::LineChange& change, int last) {
    if (line < change.At) {
        return line;
    }
    if (change.Count < 0 && line < change.At - change.Count) {
        return std::nullopt;
    }
    const int moved = line + change.Count;
    if (moved > last) {
        return std::nullopt;
    }
    return moved;
}

}  // namespace

TFileExtrasAside MoveFileExtras(TFileExtras& extras, const uniFonksiyon::LineChange& change,
                                int lastColumn, int lastRow) {
    TFileExtrasAside aside;
    // Built aside, as a cell renumbered within the same map could land on the key of one not yet
    // moved.
    std::map<std::pair<int, int>, TFileCell> cells;
    for (auto& [at, cell] : extras.Cells) {
        const auto [col, row] = at;
        const std::optional<int> line =
            change.Columns ? LineAfter(col, change, lastColumn) : LineAfter(row, change, lastRow);
        if (!line) {
            aside.Cells.emplace(at, std::move(cell));
            continue;
        }
        if (!cell.Kept.empty()) {
            std::string kept = office::KeptFormulaAfterLines(
                cell.Kept, cell.Dialect, change.Columns, change.At, change.Count);
            // Only a formula that changed is remembered, under the cell's position before the
            // move.
            if (kept != cell.Kept) {
                aside.KeptBefore.emplace(at, std::exchange(cell.Kept, std::move(kept)));
            }
        }
        cells.emplace(change.Columns ? std::pair{*line, row} : std::pair{col, *line},
                      std::move(cell));
    }
    extras.Cells = std::move(cells);
    if (change.Columns) {
        std::map<int, double> widths;
        for (const auto& [col, points] : extras.ColumnWidths) {
            if (const std::optional<int> line = LineAfter(col, change, lastColumn)) {
                widths.emplace(*line, points);
            } else {
                aside.ColumnWidths.emplace(col, points);
            }
        }
        extras.ColumnWidths = std::move(widths);
    }
    return aside;
}

void TFileExtrasMover::LinesMoved(TFileExtras& extras, const uniFonksiyon::LineChange& moved,
                                  const void* step, bool first, int lastColumn, int lastRow) {
    if (first) {
        m_aside.erase(step);  // a step undone and dropped may have had this address
    }
    TFileExtrasAside aside = MoveFileExtras(extras, moved, lastColumn, lastRow);
    if (moved.Count < 0) {
        m_aside[step] = std::move(aside);
        return;
    }
    const auto found = m_aside.find(step);
    // An insert just made has nothing set aside, so the move alone is enough.
    if (found == m_aside.end()) {
        return;
    }
    // The undo of a delete (or the redo of an insert) makes room exactly
    // where the entries were.
    extras.Cells.merge(found->second.Cells);
    extras.ColumnWidths.merge(found->second.ColumnWidths);
    // Every cell is back where it was before the delete.
    for (auto& [at, kept] : found->second.KeptBefore) {
        if (const auto cell = extras.Cells.find(at); cell != extras.Cells.end()) {
            cell->second.Kept = std::move(kept);
        }
    }
    m_aside.erase(found);
}

void TReplayedLineMoves::LinesMoved(TFileExtras& extras, const uniFonksiyon::LineChange& moved,
                                    int lastColumn, int lastRow) {
    // At 3, Count -2 followed by At 3, Count 2 is such a pair: the insert goes out under the
    // delete's address and so finds its entries.
    if (!m_open.empty()) {
        const uniFonksiyon::LineChange& latest = *m_open.back();
        if (latest.Columns == moved.Columns && latest.At == moved.At &&
            latest.Count == -moved.Count) {
            m_mover.LinesMoved(extras, moved, &latest, false, lastColumn, lastRow);
            m_open.pop_back();
            return;
        }
    }
    // A deque keeps its elements' addresses as it grows at the end, and no step is removed, so an
    // address is not used twice.
    m_steps.push_back(moved);
    m_open.push_back(&m_steps.back());
    m_mover.LinesMoved(extras, moved, m_open.back(), true, lastColumn, lastRow);
}
