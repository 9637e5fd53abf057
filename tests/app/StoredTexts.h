// The sheet's stored texts as a map, for tests that compare a sheet with
// what it should hold.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/window/Unit1.h"

// Each non-empty cell's stored text, outside the headers, by (column, row).
using TStoredTexts = std::map<std::pair<int, int>, std::string>;

inline TStoredTexts StoredTexts() {
    TStoredTexts texts;
    Formulas.ForEachFilled([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && !text.empty()) {
            texts[{col, row}] = text;
        }
    });
    return texts;
}
