/*
 * Hands out range-checked column and row views onto texts it does not own; while no texts are
 * bound the column count is 0, so every column index throws before the null pointer is used.
 */
#include "FormulaStore.h"

#include <stdexcept>

TFormulaStore::TEntry TFormulaStore::TColumn::operator[](int row) const {
    if (row < 0 || row >= m_rows) {
        throw std::out_of_range("row outside the formula store");
    }
    return TEntry(m_texts, m_col, row);
}

void TFormulaStore::Reset(TSheetTexts& texts, int columns, int rows) {
    m_texts = &texts;
    m_columns = columns;
    m_rows = rows;
}

void TFormulaStore::Unbind(const TSheetTexts& texts) {
    // A store since Reset onto other texts keeps them.
    if (m_texts == &texts) {
        m_texts = nullptr;
        m_columns = 0;
        m_rows = 0;
    }
}

TFormulaStore::TColumn TFormulaStore::operator[](int col) {
    if (col < 0 || col >= m_columns) {
        throw std::out_of_range("column outside the formula store");
    }
    return TColumn(*m_texts, col, m_rows);
}
