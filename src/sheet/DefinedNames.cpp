/*
 * Keeps defined names in a sorted table searched by bisection, and carries them through changes to
 * the workbook. Every entry comes in through Define, which refuses bad or clashing names and keeps
 * the order the searches rely on. Line changes, sheet renames and sheet deletions each build a new
 * table from the old one, leaving the old untouched. The text code is read back through Define
 * too, so a loaded table obeys the same rules as an edited one.
 */
#include "DefinedNames.h"

#include <algorithm>
#include <utility>

#include "FieldCode.h"

namespace {

// Folds only a to z; other bytes, those of accented letters included, compare as they are.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// a before b in the table's order: by name in any case, then by scope.
int Compare(std::string_view aName, std::string_view aSheet, std::string_view bName,
            std::string_view bSheet) {
    const size_t common = std::min(aName.size(), bName.size());
    for (size_t i = 0; i < common; ++i) {
        const char a = Upper(aName[i]);
        const char b = Upper(bName[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    // The common part is equal here, so the shorter name goes first: "Rate" before "RATE2".
    if (aName.size() != bName.size()) {
        return aName.size() < bName.size() ? -1 : 1;
    }
    // Asked before the byte order below, so spellings of a sheet's name that count as the same
    // make one scope, not two.
    if (uniFonksiyon::SameSheetName(aSheet, bSheet)) {
        return 0;
    }
    // The empty scope, the whole workbook, sorts ahead of every sheet.
    if (aSheet.empty() || bSheet.empty()) {
        return aSheet.empty() ? -1 : 1;
    }
    return aSheet < bSheet ? -1 : 1;
}

std::string ScopeWords(std::string_view sheet) {
    return sheet.empty() ? std::string("the workbook") : "the sheet '" + std::string(sheet) + "'";
}

}  // namespace

// The pointer leads into the table itself, so it holds only until the next Define or Remove.
const TDefinedName* TDefinedNames::FindIn(std::string_view name, std::string_view sheet) const {
    const auto at = std::lower_bound(m_names.begin(), m_names.end(), name,
                                     [&](const TDefinedName& each, std::string_view sought) {
                                         return Compare(each.Name, each.Sheet, sought, sheet) < 0;
                                     });
    // The search gives the first entry not before the one sought, which may be another name or the
    // end, hence the second comparison.
    if (at != m_names.end() && Compare(at->Name, at->Sheet, name, sheet) == 0) {
        return &*at;
    }
    return nullptr;
}

// A name of the sheet hides the workbook's name of the same spelling; with an empty sheet only the
// workbook's names are looked at.
const TDefinedName* TDefinedNames::Find(std::string_view name, std::string_view sheet) const {
    if (!sheet.empty()) {
        if (const TDefinedName* own = FindIn(name, sheet)) {
            return own;
        }
    }
    return FindIn(name, {});
}

std::string TDefinedNames::Refusal(const TDefinedName& named,
                                   std::optional<TDefinedName> replacing) const {
    std::string refusal = uniFonksiyon::DefinedNameRefusal(named.Name);
    if (!refusal.empty()) {
        return refusal;
    }
    if (named.Definition.find_first_not_of(' ') == std::string::npos) {
        return "'" + named.Name + "' must stand for a cell, a range or a value";
    }
    const TDefinedName* same = FindIn(named.Name, named.Sheet);
    // The entry about to be replaced is no clash, so "rate" can become "Rate" or take a new
    // definition. Any other entry of that name and scope still is.
    const bool replaced = same != nullptr && replacing &&
                          Compare(same->Name, same->Sheet, replacing->Name, replacing->Sheet) == 0;
    if (same != nullptr && !replaced) {
        return "'" + same->Name + "' is a name of " + ScopeWords(named.Sheet) +
               " already (names are the same in any case)";
    }
    return {};
}

std::string TDefinedNames::Define(TDefinedName named, std::optional<TDefinedName> replacing) {
    std::string refusal = Refusal(named, replacing);
    if (!refusal.empty()) {
        return refusal;
    }
    // The old entry goes only once nothing refuses the new one, so a refusal leaves the table as
    // it was. It goes before the place is searched, since erasing shifts the entries after it.
    if (replacing) {
        Remove(replacing->Name, replacing->Sheet);
    }
    const auto at = std::lower_bound(m_names.begin(), m_names.end(), named,
                                     [](const TDefinedName& a, const TDefinedName& b) {
                                         return Compare(a.Name, a.Sheet, b.Name, b.Sheet) < 0;
                                     });
    m_names.insert(at, std::move(named));
    return {};
}

bool TDefinedNames::Remove(std::string_view name, std::string_view sheet) {
    const TDefinedName* found = FindIn(name, sheet);
    if (found == nullptr) {
        return false;
    }
    m_names.erase(m_names.begin() + (found - m_names.data()));
    return true;
}

// Three outcomes: Defined stays false for an unknown name; otherwise either Block is set, or
// Refusal says why the name can't serve as cells of this sheet.
TNamedCells NamedCells(const TDefinedNames& names, std::string_view name,
                       const uniFonksiyon::CellBook& book, int sheet) {
    TNamedCells named;
    const TDefinedName* found = names.Find(name, book.SheetName(sheet));
    if (found == nullptr) {
        return named;
    }
    named.Defined = true;
    // Definitions are kept without the leading "=" that the formula functions are given here.
    const std::string formula = "=" + found->Definition;
    const std::vector<uniFonksiyon::CellBlock> blocks =
        uniFonksiyon::FormulaBlocks(formula, book, sheet);
    // Being a reference is not enough: it must come to exactly one block, so a definition yielding
    // two is refused as well.
    if (!uniFonksiyon::IsReferenceFormula(formula, book, sheet) || blocks.size() != 1) {
        named.Refusal = "'" + found->Name + "' stands for " + found->Definition + ", not for cells";
    } else if (blocks.front().Sheet != sheet) {
        named.Refusal = "'" + found->Name + "' names cells on the sheet " +
                        std::string(book.SheetName(blocks.front().Sheet)) + ": " +
                        found->Definition;
    } else {
        named.Block = blocks.front();
    }
    return named;
}

namespace {

// The names with each definition rewritten; a name whose scope keep refuses
// is dropped. The order stays: no name changes.
template <class Rewrite, class Keep>
TDefinedNames Rewritten(const TDefinedNames& names, Rewrite rewrite, Keep keep) {
    // Filled through Define rather than copied, so a name whose scope was renamed still lands in
    // its sorted place.
    TDefinedNames result;
    for (const TDefinedName& name : names.All()) {
        std::optional<TDefinedName> moved = keep(name);
        if (moved) {
            moved->Definition = rewrite(moved->Definition);
            (void)result.Define(std::move(*moved));
        }
    }
    return result;
}

std::optional<TDefinedName> Kept(const TDefinedName& name) {
    return name;
}

}  // namespace

TDefinedNames NamesAfterLineChange(const TDefinedNames& names,
                                   const uniFonksiyon::LineChange& change,
                                   const uniFonksiyon::CellBook& book, int ownSheet) {
    return Rewritten(
        names,
        [&](const std::string& definition) {
            // The "=" is put on for the rewrite and taken off by substr(1), so the stored form
            // stays the same. Scopes don't change here.
            return uniFonksiyon::FormulaMovedByLineChange("=" + definition, change, book, ownSheet)
                .Text.substr(1);
        },
        Kept);
}

TDefinedNames NamesAfterSheetRenamed(const TDefinedNames& names, std::string_view from,
                                     std::string_view to) {
    return Rewritten(
        names,
        [&](const std::string& definition) {
            return uniFonksiyon::FormulaWithSheetRenamed("=" + definition, from, to).substr(1);
        },
        [&](const TDefinedName& name) -> std::optional<TDefinedName> {
            TDefinedName renamed = name;
            // Names of the workbook have no scope to rename, so theirs stays empty; their
            // definitions are rewritten all the same.
            if (uniFonksiyon::SameSheetName(name.Sheet, from) && !name.Sheet.empty()) {
                renamed.Sheet = std::string(to);
            }
            return renamed;
        });
}

TDefinedNames NamesAfterSheetDeleted(const TDefinedNames& names, std::string_view sheet) {
    return Rewritten(
        names,
        [&](const std::string& definition) {
            return uniFonksiyon::FormulaWithSheetDeleted("=" + definition, sheet).substr(1);
        },
        [&](const TDefinedName& name) -> std::optional<TDefinedName> {
            // Names belonging to the deleted sheet go with it. The others stay, even those that
            // refer to it, with their definitions rewritten.
            if (!name.Sheet.empty() && uniFonksiyon::SameSheetName(name.Sheet, sheet)) {
                return std::nullopt;
            }
            return name;
        });
}

// code = count { name definition sheet }
std::string NamesCode(const TDefinedNames& names) {
    // NamesFromCode takes the fields in this very order, so a change here needs the same change
    // there.
    std::string code;
    PutField(code, std::to_string(names.All().size()));
    for (const TDefinedName& name : names.All()) {
        PutField(code, name.Name);
        PutField(code, name.Definition);
        PutField(code, name.Sheet);
    }
    return code;
}

std::optional<TDefinedNames> NamesFromCode(std::string_view code) {
    constexpr int kMost = 1000000;
    int count = 0;
    if (!TakeNumber(code, count, 0, kMost)) {
        return std::nullopt;
    }
    TDefinedNames names;
    for (int i = 0; i < count; ++i) {
        TDefinedName name;
        // The fields are taken left to right before Define sees the name. One missing field,
        // refused name or duplicate rejects the whole code, so no partly read table gets out.
        if (!TakeField(code, name.Name) || !TakeField(code, name.Definition) ||
            !TakeField(code, name.Sheet) || !names.Define(std::move(name)).empty()) {
            return std::nullopt;
        }
    }
    // Text left after the last counted name rejects the code too: a count of 1 followed by two
    // names gives nothing.
    if (!code.empty()) {
        return std::nullopt;
    }
    return names;
}
