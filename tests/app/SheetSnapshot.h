// What a window's sheet holds, to compare whole sheets in the window tests.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "StringGrid.h"
#include "Unit1.h"

// Every cell outside the headers that shows or stores a text:
// (column, row) -> (shown, stored).
using Sheet = std::map<std::pair<int, int>, std::pair<std::string, std::string>>;

inline Sheet Snapshot(const TForm1& form) {
    Sheet sheet;
    form.ExcelGrid->ForEachFilled([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0) {
            sheet[{col, row}].first = text;
        }
    });
    Formulas.ForEachFilled([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0) {
            sheet[{col, row}].second = text;
        }
    });
    return sheet;
}

// The sheet in one line, for a failure's message.
inline QString Describe(const Sheet& sheet) {
    QStringList cells;
    for (const auto& [at, texts] : sheet) {
        cells << QString("(%1,%2) shows '%3' stores '%4'")
                     .arg(at.first)
                     .arg(at.second)
                     .arg(QString::fromStdString(texts.first),
                          QString::fromStdString(texts.second));
    }
    return cells.join("; ");
}
