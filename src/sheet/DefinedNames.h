// The names a workbook defines: each a name for a cell, a range or a value
// (its definition, as a formula writes it without "="), for the whole
// workbook or for one sheet alone. Names compare without regard to the case
// of their ASCII letters; within one scope a name is defined once. The
// definitions follow inserted and deleted lines and renamed sheets by the
// rules a formula's references follow.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"

struct TDefinedName {
    std::string Name;        // as it was spelled: "VatRate"
    std::string Definition;  // "Sheet1!$B$2:$B$20", "0.2"
    std::string Sheet;       // the sheet it is defined for alone; empty: the workbook
    bool operator==(const TDefinedName&) const = default;
};

class TDefinedNames {
public:
    // In the order of their names, then the workbook's before a sheet's.
    const std::vector<TDefinedName>& All() const { return m_names; }
    bool Empty() const { return m_names.empty(); }
    // The name defined for sheet alone, else for the workbook; nullptr for
    // none.
    const TDefinedName* Find(std::string_view name, std::string_view sheet) const;
    // The name defined in exactly this scope (empty: the workbook's).
    const TDefinedName* FindIn(std::string_view name, std::string_view sheet) const;

    // Why named cannot be defined, in a person's words, or empty when it can:
    // its name by the engine's rules (uniFonksiyon::DefinedNameRefusal), not
    // defined already in its scope (but for replacing, a name of that scope
    // it takes the place of), and a definition that is not empty.
    std::string Refusal(const TDefinedName& named,
                        std::optional<TDefinedName> replacing = std::nullopt) const;
    // Defines named, in place of replacing when given; returns Refusal's
    // words and changes nothing when refused.
    std::string Define(TDefinedName named, std::optional<TDefinedName> replacing = std::nullopt);
    // Takes the name out of its scope; false when it was not defined.
    bool Remove(std::string_view name, std::string_view sheet);

    bool operator==(const TDefinedNames&) const = default;

private:
    std::vector<TDefinedName> m_names;
};

// What a name typed into the name box selects: the block it stands for, or
// why it stands for none a person can select on sheet.
struct TNamedCells {
    bool Defined = false;  // false: no such name
    uniFonksiyon::CellBlock Block{0, 0, 0, 0};
    std::string Refusal;  // when defined but selecting nothing
};
TNamedCells NamedCells(const TDefinedNames& names, std::string_view name,
                       const uniFonksiyon::CellBook& book, int sheet);

// The names after change on book (a definition without a sheet part reads
// sheet ownSheet of book): each definition as FormulaAfterLineChange
// rewrites a formula, a range grown over inserted lines, shrunk by deleted
// ones and #REF! when wholly deleted.
TDefinedNames NamesAfterLineChange(const TDefinedNames& names,
                                   const uniFonksiyon::LineChange& change,
                                   const uniFonksiyon::CellBook& book, int ownSheet = 0);
// A sheet renamed: the definitions' sheet parts and the names defined for it
// follow.
TDefinedNames NamesAfterSheetRenamed(const TDefinedNames& names, std::string_view from,
                                     std::string_view to);
// A sheet deleted: its own names go, and references to it become #REF!.
TDefinedNames NamesAfterSheetDeleted(const TDefinedNames& names, std::string_view sheet);

// The names as one text for the journal; NamesFromCode reads it back,
// nothing for a text it did not write.
std::string NamesCode(const TDefinedNames& names);
std::optional<TDefinedNames> NamesFromCode(std::string_view code);
