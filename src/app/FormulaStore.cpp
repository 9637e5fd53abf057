/*
 * Checks a [column][row] access in two steps: the store checks the column, then the TColumn it
 * returns checks the row. In a 3 by 2 store [2][1] is the last entry.
 */
#include "FormulaStore.h"

#include <stdexcept>

TFormulaStore::TEntry TFormulaStore::TColumn::operator[](int row) const {
    if (row < 0 || row >= m_rows) {
        throw std::out_of_range("row outside the formula store");
    }
    return TEntry(m_texts, m_col, row);
}

void TFormulaStore::Reset(int columns, int rows) {
    m_texts.Clear();
    m_columns = columns;
    m_rows = rows;
}

TFormulaStore::TColumn TFormulaStore::operator[](int col) {
    if (col < 0 || col >= m_columns) {
        throw std::out_of_range("column outside the formula store");
    }
    return TColumn(m_texts, col, m_rows);
}
