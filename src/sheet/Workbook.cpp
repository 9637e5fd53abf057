/*
 * Keeps the ordered list of sheets behind a workbook, with one index marking the active sheet.
 * New, copied and restored sheets pass the name check first and then enter the list through one
 * shared insertion step, which also shifts the active index. Removal hands the whole entry back to
 * the caller, who can later restore it under the same id. Positions change as sheets come and go,
 * so an id is what identifies a sheet over time. Checks come before the list changes, so a refused
 * call leaves the sheets as they were.
 */
#include "Workbook.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::string_view kRefusedCharacters = "[]:*?/\\";

// The characters of a UTF-8 text: its bytes but those that continue one.
int CharacterCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, which the mask reduces to 0x80. "é" is the two
    // bytes C3 A9 and counts as 1.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// The list is empty here, so the sheet gets id 1 and the active index stays 0.
TWorkbook::TWorkbook(int colCount, int rowCount) : m_colCount(colCount), m_rowCount(rowCount) {
    Insert(0, "Sheet1");
}

const TWorkbook::TEntry& TWorkbook::At(int index) const {
    if (index < 0 || index >= SheetCount()) {
        throw std::out_of_range("no sheet at index " + std::to_string(index));
    }
    return m_entries[static_cast<size_t>(index)];
}

TWorkbook::TEntry& TWorkbook::At(int index) {
    return const_cast<TEntry&>(std::as_const(*this).At(index));
}

int TWorkbook::IndexOf(TSheetId id) const {
    for (int index = 0; index < SheetCount(); ++index) {
        if (m_entries[static_cast<size_t>(index)].id == id) {
            return index;
        }
    }
    return -1;
}

// The first rule broken gives the message, so a name both too long and holding a slash is refused
// for its length.
std::string TWorkbook::NameRefusal(std::string_view name, int except) const {
    if (name.empty()) {
        return "A sheet needs a name";
    }
    if (CharacterCount(name) > kLongestName) {
        return "A sheet's name has at most " + std::to_string(kLongestName) + " characters";
    }
    if (name.find_first_of(kRefusedCharacters) != std::string_view::npos) {
        return "A sheet's name may not hold any of [ ] : * ? / \\";
    }
    for (int index = 0; index < SheetCount(); ++index) {
        if (index != except && uniFonksiyon::SameSheetName(SheetName(index), name)) {
            return "A sheet is already named " + std::string(SheetName(index));
        }
    }
    return {};
}

void TWorkbook::RequireName(std::string_view name, int except) const {
    if (std::string refusal = NameRefusal(name, except); !refusal.empty()) {
        throw std::invalid_argument(refusal);
    }
}

// Gaps are filled: with Sheet1 and Sheet3 present, the result is Sheet2.
std::string TWorkbook::FreeName() const {
    for (int n = 1;; ++n) {
        std::string name = "Sheet" + std::to_string(n);
        if (FindSheet(name) < 0) {
            return name;
        }
    }
}

void TWorkbook::Place(int index, TEntry entry) {
    if (index < 0 || index > SheetCount()) {
        throw std::out_of_range("no place for a sheet at index " + std::to_string(index));
    }
    m_entries.insert(m_entries.begin() + index, std::move(entry));
    // A sheet put at or before the active one pushes it right: with 1 active, an insert at 1 makes
    // it 2. The very first sheet pushes nothing, so 0 must stay.
    if (SheetCount() > 1 && index <= m_active) {
        ++m_active;
    }
}

TSheetId TWorkbook::Insert(int index, const std::string& name) {
    RequireName(name, -1);
    // The id is used up even if Place then refuses the index, so ids may have gaps.
    const TSheetId id = m_nextId++;
    auto sheet = std::make_unique<TSheet>(m_colCount, m_rowCount);
    sheet->LabelHeaders();
    Place(index, {id, name, false, std::move(sheet)});
    return id;
}

TSheetId TWorkbook::Duplicate(int index, const std::string& name) {
    RequireName(name, -1);
    const TSheet& source = SheetAt(index);
    auto copy = std::make_unique<TSheet>(source.ColCount(), source.RowCount());
    copy->LabelHeaders();
    source.Texts().ForEachStored(
        [&copy](int col, int row, std::string_view text) { copy->SetStored(col, row, text); });
    source.Texts().ForEachShown(
        [&copy](int col, int row, std::string_view text) { copy->SetShown(col, row, text); });
    // SwapFormats exchanges contents with its argument, so it gets a local copy and the source
    // keeps its formats.
    TCellFormats formats = source.Formats();
    copy->SwapFormats(formats);
    const TSheetId id = m_nextId++;
    Place(index + 1, {id, name, false, std::move(copy)});
    return id;
}

TWorkbook::TRemoved TWorkbook::Remove(int index) {
    TEntry& entry = At(index);
    if (SheetCount() == 1) {
        throw std::logic_error("A workbook keeps at least one sheet");
    }
    if (!entry.hidden && VisibleCount() == 1) {
        throw std::logic_error("A workbook keeps at least one sheet shown");
    }
    // The entry is emptied before the erase, after which the reference to it is no longer valid.
    TRemoved removed{entry.id, std::move(entry.name), entry.hidden, std::move(entry.sheet)};
    m_entries.erase(m_entries.begin() + index);
    // The count is already the reduced one. Of three sheets with the last active, removing it
    // leaves 2 == 2, and the index steps back to 1.
    if (index < m_active || m_active == SheetCount()) {
        --m_active;
    }
    return removed;
}

void TWorkbook::Restore(int index, TRemoved removed) {
    RequireName(removed.name, -1);
    if (IndexOf(removed.id) >= 0 || removed.sheet == nullptr) {
        throw std::invalid_argument("The sheet to restore is in the workbook already");
    }
    Place(index, {removed.id, std::move(removed.name), removed.hidden, std::move(removed.sheet)});
    // Keeps later ids clear of the restored one: id 7 coming back while the next is 2 makes the
    // next 8.
    m_nextId = std::max(m_nextId, removed.id + 1);
}

void TWorkbook::Rename(int index, const std::string& name) {
    At(index);
    // Passing the sheet's own index lets a rename change just the case of its name.
    RequireName(name, index);
    At(index).name = name;
}

void TWorkbook::Move(int from, int to) {
    At(from);
    At(to);
    // The active sheet is remembered by id, since its index may shift in the move.
    const TSheetId active = IdAt(m_active);
    TEntry entry = std::move(m_entries[static_cast<size_t>(from)]);
    m_entries.erase(m_entries.begin() + from);
    // The target counts positions after the erase: moving 0 to 2 in A, B, C gives B, C, A.
    m_entries.insert(m_entries.begin() + to, std::move(entry));
    m_active = IndexOf(active);
}

void TWorkbook::SetHidden(int index, bool hidden) {
    if (hidden && !At(index).hidden && VisibleCount() == 1) {
        throw std::logic_error("A workbook keeps at least one sheet shown");
    }
    At(index).hidden = hidden;
}

int TWorkbook::VisibleCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const TEntry& entry) { return !entry.hidden; }));
}

void TWorkbook::SetActive(int index) {
    At(index);
    m_active = index;
}
