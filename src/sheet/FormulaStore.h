// The formula store: one stored text per grid cell, indexed [column][row]
// like the grid. The texts live beside the grid's shown texts, in the grid's
// table, so a plain value that shows as it stands is kept once. Only
// non-empty entries take memory, so a 1500 by 1500 store of empty entries
// costs nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "HeaderLabels.h"
#include "SheetTexts.h"
#include "engine/uniFonksiyon.h"

// Whether a stored text is a formula: it begins with '=', or is an array
// formula ("{=" formula "}"). Any other text is a plain value, shown as it
// stands.
inline bool BeginsWithEquals(std::string_view text) {
    return (!text.empty() && text.front() == '=') || uniFonksiyon::IsArrayFormula(text);
}

class TFormulaStore {
public:
    // One entry, read as a text and written by assignment.
    class TEntry {
    public:
        TEntry& operator=(std::string_view text) {
            m_texts.SetStored(m_col, m_row, text);
            return *this;
        }
        operator std::string() const { return std::string(View()); }
        // A header cell with no text of its own reads as its label, as the
        // window's labelled sheet shows it.
        std::string_view View() const {
            const std::string_view stored = m_texts.Stored(m_col, m_row);
            return stored.empty() && (m_col == 0 || m_row == 0) ? StandardLabel(m_col, m_row)
                                                                : stored;
        }

    private:
        friend class TFormulaStore;
        TEntry(TSheetTexts& texts, int col, int row) : m_texts(texts), m_col(col), m_row(row) {}
        TSheetTexts& m_texts;
        int m_col;
        int m_row;
    };

    class TColumn {
    public:
        // Throws std::out_of_range for a row outside the store.
        TEntry operator[](int row) const;
        int Length() const { return m_rows; }

    private:
        friend class TFormulaStore;
        TColumn(TSheetTexts& texts, int col, int rows) : m_texts(texts), m_col(col), m_rows(rows) {}
        TSheetTexts& m_texts;
        int m_col;
        int m_rows;
    };

    // Makes the store columns by rows entries kept in texts (a grid's),
    // which must outlive it or be let go by Unbind. Entries already in
    // texts stay.
    void Reset(TSheetTexts& texts, int columns, int rows);
    // Leaves the store with no entries if it keeps them in texts.
    void Unbind(const TSheetTexts& texts);
    // Throws std::out_of_range for a column outside the store.
    TColumn operator[](int col);
    int Length() const { return m_columns; }
    std::size_t FilledCount() const { return m_texts ? m_texts->StoredCount() : 0; }
    // Calls visit(col, row, text) once for every non-empty entry.
    template <class Visit>
    void ForEachFilled(Visit&& visit) const {
        if (m_texts) {
            m_texts->ForEachStored(std::forward<Visit>(visit));
        }
    }

private:
    TSheetTexts* m_texts = nullptr;
    int m_columns = 0;
    int m_rows = 0;
};
