// Each cell's two texts: the stored text (what was typed, a formula as
// written) and the shown text (what the grid draws, a formula's result).
//
// A plain value shows as it stands, so for most cells the two are the same
// text; it is kept once, and a shown text is kept apart only where it
// differs from the stored one. A sheet of numbers then costs one table, not
// two.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ColumnRevisions.h"
#include "SparseTexts.h"

class TSheetTexts {
public:
    // Both empty for a cell never written. Valid until the texts next change.
    std::string_view Stored(int col, int row) const { return m_stored.Get(col, row); }
    std::string_view Shown(int col, int row) const;

    // Each changes one of the cell's texts and leaves the other as it was.
    // Throws as TSparseTexts::Set does.
    void SetStored(int col, int row, std::string_view text);
    void SetShown(int col, int row, std::string_view text);
    // Makes text both the stored and the shown text: a text shown as it stands.
    void SetStoredAndShown(int col, int row, std::string_view text);

    // Move both texts as TSparseTexts::ShiftRows and ShiftColumns do; the
    // cells moved onto or passed over must be empty.
    void ShiftRows(int firstCol, int from, int by) {
        m_stored.ShiftRows(firstCol, from, by);
        m_shownApart.ShiftRows(firstCol, from, by);
        m_revisions.WroteAll();
    }
    void ShiftColumns(int from, int by) {
        m_stored.ShiftColumns(from, by);
        m_shownApart.ShiftColumns(from, by);
        m_revisions.WroteAll();
    }

    // As TSparseTexts::Reserve and ShrinkToFit do, for the stored texts
    // (which are the shown ones of a sheet just read).
    void Reserve(int col, std::size_t rows, std::size_t textSize) {
        m_stored.Reserve(col, rows, textSize);
    }
    void ShrinkToFit() {
        m_stored.ShrinkToFit();
        m_shownApart.ShrinkToFit();
    }

    void Clear();
    void Swap(TSheetTexts& other) noexcept;
    // Takes both texts of every cell of other, leaving it empty, as
    // TSparseTexts::Take does. Throws std::invalid_argument, changing
    // nothing, when a cell holds a text both here and in other.
    void Take(TSheetTexts& other);

    // A number that changes whenever a shown text of column col from row
    // top to bottom does (ColumnRevisions.h): what was worked out from
    // those shown texts holds while it stays.
    std::uint64_t ShownRevision(int col, int top, int bottom) const {
        return m_revisions.Of(col, top, bottom);
    }

    std::size_t StoredCount() const { return m_stored.FilledCount(); }
    // The highest column and row holding either text, headers aside; 0
    // when none does.
    int LastCellColumn() const {
        return std::max(m_stored.LastCellColumn(), m_shownApart.LastCellColumn());
    }
    int LastCellRow() const { return std::max(m_stored.LastCellRow(), m_shownApart.LastCellRow()); }
    std::size_t ShownCount() const { return m_shownCount; }
    // Calls visit(col, row, text) once for every non-empty stored text, or
    // shown text, in no particular order. visit must not change the texts.
    template <class Visit>
    void ForEachStored(Visit&& visit) const {
        m_stored.ForEachFilled(std::forward<Visit>(visit));
    }
    template <class Visit>
    void ForEachShown(Visit&& visit) const;

private:
    // A shown text apart follows one marker byte, so that a shown text that
    // is empty beside a stored one (a cell emptied in the editor while its
    // formula waits) is kept too.
    static std::string_view Apart(std::string_view entry) { return entry.substr(1); }
    void SetApart(int col, int row, std::string_view shown);

    TSparseTexts m_stored;
    TSparseTexts m_shownApart;  // only where the shown text differs
    std::size_t m_shownCount = 0;
    TColumnRevisions m_revisions;  // of the shown texts
};

template <class Visit>
void TSheetTexts::ForEachShown(Visit&& visit) const {
    m_stored.ForEachFilled([&](int col, int row, std::string_view stored) {
        const std::string_view apart = m_shownApart.Get(col, row);
        const std::string_view shown = apart.empty() ? stored : Apart(apart);
        if (!shown.empty()) {
            visit(col, row, shown);
        }
    });
    m_shownApart.ForEachFilled([&](int col, int row, std::string_view apart) {
        if (m_stored.Get(col, row).empty() && !Apart(apart).empty()) {
            visit(col, row, Apart(apart));
        }
    });
}
