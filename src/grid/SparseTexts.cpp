/*
 * Reads and writes address a cell by one packed key; Get only searches, so reading an absent cell
 * adds nothing.
 */
#include "SparseTexts.h"

std::string_view TSparseTexts::Get(int col, int row) const {
    const auto found = m_texts.find(KeyOf(col, row));
    return found == m_texts.end() ? std::string_view() : std::string_view(found->second);
}

void TSparseTexts::Set(int col, int row, std::string_view text) {
    if (text.empty()) {
        m_texts.erase(KeyOf(col, row));
        return;
    }
    m_texts[KeyOf(col, row)].assign(text);
}
