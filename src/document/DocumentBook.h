// What the document's formulas read: the workbook's sheets in order, the
// shown one's cells in the document's own sheet (the workbook's place for it
// is empty meanwhile), then the sheets of a file that are kept but not
// opened (read only), each under its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/DefinedNames.h"
#include "sheet/Workbook.h"

// Another sheet a formula may read, owned by whoever hands it over.
struct TOtherSheet {
    std::string Name;
    const uniFonksiyon::CellGrid* Grid = nullptr;
};

class TDocumentBook : public uniFonksiyon::CellBook {
public:
    TDocumentBook(const TWorkbook& workbook, const uniFonksiyon::CellGrid& shown)
        : m_workbook(workbook), m_shown(shown) {}

    int SheetCount() const override {
        return m_workbook.SheetCount() + static_cast<int>(m_others.size());
    }
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        if (index == Own()) {
            return m_shown;
        }
        return index < m_workbook.SheetCount()
                   ? m_workbook.Sheet(index)
                   : *m_others[static_cast<size_t>(index - m_workbook.SheetCount())].Grid;
    }
    std::string_view SheetName(int index) const override {
        return index < m_workbook.SheetCount()
                   ? m_workbook.SheetName(index)
                   : std::string_view(
                         m_others[static_cast<size_t>(index - m_workbook.SheetCount())].Name);
    }
    // The sheet shown, whose formulas are worked out.
    int Own() const { return m_workbook.Active(); }

    bool HasDefinedNames() const override { return m_names != nullptr && !m_names->Empty(); }
    const std::string* DefinedName(std::string_view name, int sheet) const override {
        const TDefinedName* found = m_names->Find(name, SheetName(sheet));
        return found != nullptr ? &found->Definition : nullptr;
    }

    // The names the formulas read, kept by the document.
    void SetNames(const TDefinedNames* names) { m_names = names; }
    void SetOthers(std::vector<TOtherSheet> others) { m_others = std::move(others); }

private:
    const TWorkbook& m_workbook;
    const uniFonksiyon::CellGrid& m_shown;
    std::vector<TOtherSheet> m_others;
    const TDefinedNames* m_names = nullptr;
};

// A book read with its shown sheet through another view of that sheet (a
// recalculation pass's polled view, which may stop it between reads).
class TOwnSheetThrough : public uniFonksiyon::CellBook {
public:
    TOwnSheetThrough(const TDocumentBook& book, const uniFonksiyon::CellGrid& own)
        : m_book(book), m_own(own) {}

    int SheetCount() const override { return m_book.SheetCount(); }
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return index == m_book.Own() ? m_own : m_book.Sheet(index);
    }
    std::string_view SheetName(int index) const override { return m_book.SheetName(index); }
    int FindSheet(std::string_view name) const override { return m_book.FindSheet(name); }
    bool HasDefinedNames() const override { return m_book.HasDefinedNames(); }
    const std::string* DefinedName(std::string_view name, int sheet) const override {
        return m_book.DefinedName(name, sheet);
    }

private:
    const TDocumentBook& m_book;
    const uniFonksiyon::CellGrid& m_own;
};
