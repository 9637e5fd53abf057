#include "Sheet.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "CellKey.h"

TSheet::TSheet(int colCount, int rowCount)
    : m_colCount(std::max(colCount, 2)), m_rowCount(std::max(rowCount, 2)) {}

void TSheet::Check(int col, int row) const {
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) {
        throw std::out_of_range("cell outside the sheet");
    }
}

void TSheet::Changed(int col, int row) {
    if (col == 0 || row == 0) {
        m_headerRevision = uniFonksiyon::NewHeaderRevision();
    }
    if (m_updateDepth > 0) {
        m_changedInUpdate = true;
    }
    if (m_listener != nullptr) {
        m_listener->CellChanged(col, row);
    }
}

void TSheet::SetShown(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetShown(col, row, text);
    Changed(col, row);
}

void TSheet::SetStored(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetStored(col, row, text);
}

void TSheet::SetStoredAndShown(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetStoredAndShown(col, row, text);
    Changed(col, row);
}

void TSheet::EndUpdate() {
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        if (m_listener != nullptr) {
            m_listener->SheetChanged();
        }
    }
}

TSheetTexts TSheet::HeadersOnly() const {
    TSheetTexts sheet;
    const auto copy = [&](int col, int row) {
        sheet.SetStoredAndShown(col, row, m_texts.Stored(col, row));
        sheet.SetShown(col, row, m_texts.Shown(col, row));
    };
    // The header row first, then the row numbers: each column is then
    // filled at its end, as a file's records fill it after.
    for (int col = 0; col < m_colCount; ++col) {
        copy(col, 0);
    }
    for (int row = 1; row < m_rowCount; ++row) {
        copy(0, row);
    }
    return sheet;
}

void TSheet::SwapTexts(TSheetTexts& texts) {
    m_texts.Swap(texts);
    m_errors.clear();
    m_formats.Clear();
    m_headerRevision = uniFonksiyon::NewHeaderRevision();
    AllChanged();
}

void TSheet::AllChanged() {
    if (m_updateDepth > 0) {
        m_changedInUpdate = true;
    } else if (m_listener != nullptr) {
        m_listener->SheetChanged();
    }
}

void TSheet::SetFormat(uniFonksiyon::CellBlock block, const TCellFormat& format) {
    m_formats.Set(block, format);
    AllChanged();
}

void TSheet::SwapFormats(TCellFormats& formats) {
    std::swap(m_formats, formats);
    AllChanged();
}

std::string TSheet::ErrorOf(int col, int row) const {
    const auto found = m_errors.find(CellKey(col, row));
    return found == m_errors.end() ? std::string() : found->second;
}

void TSheet::SetError(int col, int row, std::string message) {
    m_errors[CellKey(col, row)] = std::move(message);
}

void TSheet::ForgetError(int col, int row) {
    m_errors.erase(CellKey(col, row));
}

std::string_view TSheet::CellFormula(int col, int row) const {
    const std::string_view stored = m_texts.Stored(col, row);
    return !stored.empty() && stored.front() == '=' ? stored : std::string_view();
}
