// The formula store: one stored text per grid cell, indexed [column][row]
// like the grid. Only non-empty entries take memory, so a 1500 by 1500
// store of empty entries costs nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "SparseTexts.h"

class TFormulaStore {
public:
    // One entry, read as a text and written by assignment.
    class TEntry {
    public:
        TEntry& operator=(std::string_view text) {
            m_texts.Set(m_col, m_row, text);
            return *this;
        }
        operator std::string() const { return std::string(View()); }
        std::string_view View() const { return m_texts.Get(m_col, m_row); }

    private:
        friend class TFormulaStore;
        TEntry(TSparseTexts& texts, int col, int row) : m_texts(texts), m_col(col), m_row(row) {}
        TSparseTexts& m_texts;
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
        TColumn(TSparseTexts& texts, int col, int rows)
            : m_texts(texts), m_col(col), m_rows(rows) {}
        TSparseTexts& m_texts;
        int m_col;
        int m_rows;
    };

    // Makes the store columns by rows entries, all empty.
    void Reset(int columns, int rows);
    // Throws std::out_of_range for a column outside the store.
    TColumn operator[](int col);
    int Length() const { return m_columns; }
    std::size_t FilledCount() const { return m_texts.FilledCount(); }
    // Calls visit(col, row, text) once for every non-empty entry.
    template <class Visit>
    void ForEachFilled(Visit&& visit) const {
        m_texts.ForEachFilled(std::forward<Visit>(visit));
    }

private:
    TSparseTexts m_texts;
    int m_columns = 0;
    int m_rows = 0;
};
