// Rows whose expected values both peers worked out: tests/engine/peer/
// peer_rows.py reads a category's <category>.rows, has LibreOffice Calc and
// Gnumeric work out each formula over the same grid, and writes
// <category>.expected, which these checks read. A row follows Calc unless it
// names Gnumeric, or names the marker it shows where Calc shows an error of
// its own (Err:5xx) or another marker. Calc's own codes (Err:502, an
// invalid argument; Err:523, no convergence) read as Gnumeric's marker when
// Gnumeric knows the function; else Err:502 and Err:523 read as #NUM!, the
// marker Gnumeric gives for an argument out of range, and the others as
// #VALUE!. Where the peers' numbers differ, the row must name
// the peer it follows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SheetFixture.h"

namespace gridcalc_test {

struct PeerRow {
    std::string formula;
    std::string calc;
    std::string gnumeric;
    std::string follow;  // "", "calc", "gnumeric" or a marker
    std::string rule;
};

struct PeerTable {
    Sheet sheet;
    std::vector<PeerRow> rows;
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream stream(line);
    std::string part;
    while (std::getline(stream, part, '\t')) {
        parts.push_back(part);
    }
    if (!line.empty() && line.back() == '\t') {
        parts.emplace_back();
    }
    return parts;
}

inline void LoadPeerTable(const std::string& category, PeerTable& table) {
    const std::string path = std::string(GRIDCALC_PEER_DIR) + "/" + category + ".expected";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "no expected values at " << path << " (run peer_rows.py " << category
                      << ")";
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> parts = SplitTabs(line);
        if (parts[0] == "cell" && parts.size() >= 3) {
            table.sheet.Set(parts[1], parts[2]);
        } else if (parts[0] == "row" && parts.size() >= 6) {
            table.rows.push_back({parts[1], parts[2], parts[3], parts[4], parts[5]});
        } else {
            ADD_FAILURE() << path << ": unreadable line: " << line;
        }
    }
    ASSERT_FALSE(table.rows.empty()) << path;
}

// The number a text spells out entirely, or NaN.
inline double PeerNumber(const std::string& text) {
    if (text.empty()) {
        return std::nan("");
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return *end == '\0' ? number : std::nan("");
}

inline bool Near(double a, double b, double tolerance) {
    return a == b || std::fabs(a - b) <= tolerance * std::fmax(std::fabs(a), std::fabs(b));
}

// The value the row expects: the followed peer's.
inline bool IsMarker(const std::string& text) {
    return !text.empty() && (text[0] == '#' || text.rfind("Err:", 0) == 0);
}

inline std::string Expected(const PeerRow& row) {
    if (row.follow == "gnumeric") {
        return row.gnumeric;
    }
    if (!row.follow.empty() && row.follow[0] == '#') {
        EXPECT_TRUE(IsMarker(row.calc) || IsMarker(row.gnumeric))
            << row.formula << ": a marker is followed where neither peer shows one";
        return row.follow;
    }
    if (row.follow.empty() && row.calc.rfind("Err:", 0) == 0) {
        if (IsMarker(row.gnumeric) && row.gnumeric != "#NAME?") {
            return row.gnumeric;
        }
        return row.calc == "Err:502" || row.calc == "Err:523" ? "#NUM!" : "#VALUE!";
    }
    return row.calc;
}

// What the formula shows: its result's text, or its error's marker.
inline std::string Shown(const uniFonksiyon::CellGrid& grid, const std::string& formula) {
    try {
        return uniFonksiyon::EvaluateFormula(formula, grid, '.', {30, 30});
    } catch (const uniFonksiyon::FormulaError& error) {
        return error.Marker();
    }
}

// Each row shows the followed peer's value: a number within tolerance
// (relative), anything else exactly.
inline void ExpectPeerRows(const std::string& category, double tolerance = 1e-13) {
    PeerTable table;
    LoadPeerTable(category, table);
    for (const PeerRow& row : table.rows) {
        const double calc = PeerNumber(row.calc);
        const double gnumeric = PeerNumber(row.gnumeric);
        if (row.follow.empty() && !std::isnan(calc) && !std::isnan(gnumeric)) {
            EXPECT_TRUE(Near(calc, gnumeric, 1e-9))
                << row.formula << ": the peers differ (" << row.calc << ", " << row.gnumeric
                << "); the row must name the one it follows";
        }
        const std::string expected = Expected(row);
        const std::string shown = Shown(table.sheet, row.formula);
        const double number = PeerNumber(expected);
        if (std::isnan(number)) {
            EXPECT_EQ(shown, expected) << row.rule << ": " << row.formula;
        } else {
            EXPECT_TRUE(Near(PeerNumber(shown), number, tolerance))
                << row.rule << ": " << row.formula << " shows " << shown << ", the peer "
                << expected;
        }
    }
}

}  // namespace gridcalc_test
