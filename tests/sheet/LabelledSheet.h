// A sheet of lines by lines, headers included, whose headers read as the
// window's (A, B, ... and 1, 2, ...), so references find their cells.
#pragma once

#include <string>

#include "sheet/Sheet.h"

inline TSheet LabelledSheet(int lines) {
    TSheet sheet(lines, lines);
    std::string label = "A";
    for (int i = 1; i < lines; ++i) {
        sheet.SetStoredAndShown(i, 0, label);
        sheet.SetStoredAndShown(0, i, std::to_string(i));
        label = uniFonksiyon::NextColumnLabel(label);
    }
    return sheet;
}
