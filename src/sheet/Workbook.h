// A workbook: its sheets in order, each under a name and an id of its own
// that stays through renames and moves, which sheets are hidden and which
// is shown. The engine reads it as a CellBook, so a formula on one sheet
// reads any other by name. Undo is not its business: the document keeps
// what a change took (a removed sheet is handed back whole).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Sheet.h"
#include "engine/uniFonksiyon.h"

using TSheetId = std::uint32_t;

class TWorkbook : public uniFonksiyon::CellBook {
public:
    // The longest name a sheet may have, in characters.
    static constexpr int kLongestName = 31;

    // One empty sheet of colCount by rowCount cells, named Sheet1; every
    // sheet made later has the same size.
    TWorkbook(int colCount, int rowCount);

    int SheetCount() const override { return static_cast<int>(m_entries.size()); }
    const uniFonksiyon::CellGrid& Sheet(int index) const override { return *At(index).sheet; }
    std::string_view SheetName(int index) const override { return At(index).name; }

    TSheet& SheetAt(int index) { return *At(index).sheet; }
    const TSheet& SheetAt(int index) const { return *At(index).sheet; }
    TSheetId IdAt(int index) const { return At(index).id; }
    // The index of the sheet with id; -1 when none has it.
    int IndexOf(TSheetId id) const;
    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }

    // Why name cannot be the name of a sheet, in a person's words, or empty
    // when it can: not empty, at most kLongestName characters, none of
    // [ ] : * ? / \, and no other sheet's name in any case. The sheet at
    // except (its own rename) is not counted.
    std::string NameRefusal(std::string_view name, int except = -1) const;
    // SheetN with the first N no sheet bears.
    std::string FreeName() const;

    // Each throws std::invalid_argument with NameRefusal's words for a name
    // refused, and std::out_of_range for an index outside the sheets (an
    // insert may stand at SheetCount()).

    // A new empty sheet at index; its id.
    TSheetId Insert(int index, const std::string& name);
    // A copy of the sheet at index (its texts, errors aside, and formats)
    // placed after it under name; its id.
    TSheetId Duplicate(int index, const std::string& name);
    // Takes the sheet at index out and hands it over with its id and name;
    // the last sheet, or the last shown, is never taken (std::logic_error).
    struct TRemoved {
        TSheetId id = 0;
        std::string name;
        bool hidden = false;
        std::unique_ptr<TSheet> sheet;
    };
    TRemoved Remove(int index);
    // Puts a removed sheet back at index, under its id.
    void Restore(int index, TRemoved removed);
    void Rename(int index, const std::string& name);
    // The sheet at from goes to index to, the others closing up.
    void Move(int from, int to);

    // A hidden sheet is not shown until it is shown again; at least one
    // sheet stays visible (std::logic_error).
    bool Hidden(int index) const { return At(index).hidden; }
    void SetHidden(int index, bool hidden);
    // The sheet shown; it follows its sheet through inserts, removes and
    // moves, and a removed active sheet gives way to its neighbour.
    int Active() const { return m_active; }
    void SetActive(int index);

private:
    struct TEntry {
        TSheetId id = 0;
        std::string name;
        bool hidden = false;
        std::unique_ptr<TSheet> sheet;
    };
    const TEntry& At(int index) const;
    TEntry& At(int index);
    void Place(int index, TEntry entry);
    void RequireName(std::string_view name, int except) const;
    int VisibleCount() const;

    int m_colCount;
    int m_rowCount;
    std::vector<TEntry> m_entries;
    TSheetId m_nextId = 1;
    int m_active = 0;
};
