/*
 * Turns a name's sheet index, as the file gives it, into the sheet's name, as the document keeps
 * it, and back again. A name tied to no sheet has a negative index on the file's side and an empty
 * sheet name on the document's.
 */
#include "OfficeNames.h"

TDefinedNames NamesFromFile(const std::vector<office::TFileName>& names,
                            const std::vector<std::string>& sheets) {
    TDefinedNames table;
    for (const office::TFileName& name : names) {
        if (name.Sheet >= static_cast<int>(sheets.size())) {
            continue;
        }
        const std::string sheet =
            name.Sheet < 0 ? std::string() : sheets[static_cast<std::size_t>(name.Sheet)];
        (void)table.Define({name.Name, name.Definition, sheet});
    }
    return table;
}

std::vector<office::TFileName> NamesForFile(const TDefinedNames& names,
                                            const std::vector<office::TNamedSheet>& sheets) {
    std::vector<office::TFileName> written;
    for (const TDefinedName& name : names.All()) {
        // Left at -1, a name of an absent sheet would pass for one tied to none, so the test after
        // the loop drops it.
        int sheet = -1;
        for (std::size_t i = 0; i < sheets.size() && !name.Sheet.empty(); ++i) {
            if (uniFonksiyon::SameSheetName(sheets[i].Name, name.Sheet)) {
                sheet = static_cast<int>(i);
            }
        }
        if (name.Sheet.empty() || sheet >= 0) {
            written.push_back({name.Name, name.Definition, sheet});
        }
    }
    return written;
}
