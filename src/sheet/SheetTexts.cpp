#include "SheetTexts.h"

#include <stdexcept>
#include <string>

namespace {

constexpr char kApartMark = '|';

}  // namespace

std::string_view TSheetTexts::Shown(int col, int row) const {
    const std::string_view apart = m_shownApart.Get(col, row);
    return apart.empty() ? m_stored.Get(col, row) : Apart(apart);
}

void TSheetTexts::SetApart(int col, int row, std::string_view shown) {
    std::string entry;
    entry.reserve(shown.size() + 1);
    entry += kApartMark;
    entry += shown;
    m_shownApart.Set(col, row, entry);
}

void TSheetTexts::SetStored(int col, int row, std::string_view text) {
    const std::string_view stored = m_stored.Get(col, row);
    // The same text again changes nothing: a long one is not copied for it.
    if (stored == text) {
        return;
    }
    const std::string_view apart = m_shownApart.Get(col, row);
    if (apart.empty()) {
        // The shown text was the stored one; it stays, now kept apart. text
        // may lie in the table about to change, so it is copied first.
        const std::string keep(text);
        SetApart(col, row, stored);
        m_stored.Set(col, row, keep);
        return;
    }
    // Compared before the write, which may move the texts text points into.
    const bool sameAsShown = Apart(apart) == text;
    m_stored.Set(col, row, text);
    if (sameAsShown) {
        m_shownApart.Set(col, row, std::string_view());
    }
}

void TSheetTexts::SetShown(int col, int row, std::string_view text) {
    const bool wasShown = !Shown(col, row).empty();
    if (m_stored.Get(col, row) == text) {
        m_shownApart.Set(col, row, std::string_view());
    } else {
        SetApart(col, row, text);
    }
    m_revisions.Wrote(col, row);
    m_shownCount += static_cast<std::size_t>(!text.empty()) - static_cast<std::size_t>(wasShown);
}

void TSheetTexts::SetStoredAndShown(int col, int row, std::string_view text) {
    const bool wasShown = !Shown(col, row).empty();
    // The stored text first: text may lie among the shown texts apart.
    m_stored.Set(col, row, text);
    m_shownApart.Set(col, row, std::string_view());
    m_revisions.Wrote(col, row);
    m_shownCount += static_cast<std::size_t>(!text.empty()) - static_cast<std::size_t>(wasShown);
}

void TSheetTexts::Clear() {
    m_stored.Clear();
    m_shownApart.Clear();
    m_shownCount = 0;
    m_revisions.WroteAll();
}

void TSheetTexts::Take(TSheetTexts& other) {
    const TSparseTexts* const here[] = {&m_stored, &m_shownApart};
    const TSparseTexts* const there[] = {&other.m_stored, &other.m_shownApart};
    for (const TSparseTexts* a : here) {
        for (const TSparseTexts* b : there) {
            if (a->SharesACellWith(*b)) {
                throw std::invalid_argument("texts taken onto cells that hold texts");
            }
        }
    }
    m_stored.Take(other.m_stored);
    m_shownApart.Take(other.m_shownApart);
    m_shownCount += other.m_shownCount;
    other.m_shownCount = 0;
    m_revisions.WroteAll();
    other.m_revisions.WroteAll();
}

void TSheetTexts::Swap(TSheetTexts& other) noexcept {
    std::swap(m_stored, other.m_stored);
    std::swap(m_shownApart, other.m_shownApart);
    std::swap(m_shownCount, other.m_shownCount);
    m_revisions.Renew();
    other.m_revisions.Renew();
}
