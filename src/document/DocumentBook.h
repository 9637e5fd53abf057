// What the document's formulas read: its own sheet first, then the sheets of
// its file that it keeps but does not show (read only), each under its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"

// Another sheet a formula may read, owned by whoever hands it over.
struct TOtherSheet {
    std::string Name;
    const uniFonksiyon::CellGrid* Grid = nullptr;
};

class TDocumentBook : public uniFonksiyon::CellBook {
public:
    explicit TDocumentBook(const uniFonksiyon::CellGrid& own) : m_own(own) {}

    int SheetCount() const override { return 1 + static_cast<int>(m_others.size()); }
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return index == 0 ? m_own : *m_others[static_cast<size_t>(index - 1)].Grid;
    }
    std::string_view SheetName(int index) const override {
        return index == 0 ? std::string_view(m_name)
                          : std::string_view(m_others[static_cast<size_t>(index - 1)].Name);
    }

    // The own sheet's name; empty: Sheet1.
    void SetName(std::string name) { m_name = name.empty() ? "Sheet1" : std::move(name); }
    void SetOthers(std::vector<TOtherSheet> others) { m_others = std::move(others); }

private:
    const uniFonksiyon::CellGrid& m_own;
    std::string m_name = "Sheet1";
    std::vector<TOtherSheet> m_others;
};

// A book read with its first sheet through another view of that sheet (a
// recalculation pass's polled view, which may stop it between reads).
class TOwnSheetThrough : public uniFonksiyon::CellBook {
public:
    TOwnSheetThrough(const uniFonksiyon::CellBook& book, const uniFonksiyon::CellGrid& own)
        : m_book(book), m_own(own) {}

    int SheetCount() const override { return m_book.SheetCount(); }
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return index == 0 ? m_own : m_book.Sheet(index);
    }
    std::string_view SheetName(int index) const override { return m_book.SheetName(index); }
    int FindSheet(std::string_view name) const override { return m_book.FindSheet(name); }

private:
    const uniFonksiyon::CellBook& m_book;
    const uniFonksiyon::CellGrid& m_own;
};
