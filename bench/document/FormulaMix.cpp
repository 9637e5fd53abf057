/*
 * Generates the cell texts of a benchmark sheet and hands them one by one to the caller's put as
 * column, row and text, keeping nothing itself. Generate writes titles, a lookup table and eight
 * data columns, then a wide block of formulas that read them and each other. GenerateFloor writes
 * the cheap counterpart, one short formula repeated over the same starting column. Every value is
 * computed from its row number, so equal arguments give equal sheets.
 */
#include "FormulaMix.h"

namespace formula_mix {

namespace {

constexpr int kFirstFormula = 13;  // M
constexpr int kGroups = 7;
// The formulas spell this size out as 499 and $L$500, so the three must change together.
constexpr int kLookupRows = 499;

const char* const kCategories[] = {"tools", "paint", "garden", "lamps", "doors", "tiles", "pipes"};
const char* const kRegions[] = {"north", "south", "east", "west", "centre"};

}  // namespace

// Letters come out last first, and the col - 1 is there because no letter stands for zero: 28
// gives B, then 1 gives A, making "AB".
std::string Label(int col) {
    std::string label;
    for (; col > 0; col = (col - 1) / 26) {
        label.insert(label.begin(), static_cast<char>('A' + (col - 1) % 26));
    }
    return label;
}

void Generate(int dataRows, const std::function<void(int, int, const std::string&)>& put) {
    const int last = dataRows + 1;
    const std::string lastRow = std::to_string(last);
    const char* const titles[] = {"key",   "qty",      "cost", "amount",
                                  "value", "category", "date", "region"};
    for (int col = 1; col <= 8; ++col) {
        put(col, 1, titles[col - 1]);
    }
    put(11, 1, "code");
    put(12, 1, "price");
    for (int key = 1; key <= kLookupRows; ++key) {
        put(11, key + 1, std::to_string(key));
        put(12, key + 1, std::to_string(5 + key * 37 % 400) + "." + std::to_string(key % 100));
    }
    for (int row = 2; row <= last; ++row) {
        const int r = row - 2;
        // The remainder plus one stays within 1 to 499, so each exact lookup finds its key.
        put(1, row, std::to_string(1 + r * 7919 % kLookupRows));
        put(2, row, std::to_string(1 + r % 50));
        put(3, row, std::to_string(r * 37 % 1000 / 10) + "." + std::to_string(r % 10));
        put(4, row, std::to_string(r * 13 % 997) + ".25");
        put(5, row, std::to_string(r * 29 % 300));
        put(6, row, kCategories[r % 7]);
        put(7, row, std::to_string(44927 + r * 11 % 1500));
        put(8, row, kRegions[r * 3 % 5]);
    }
    // Each group's sums: its criteria range and sum column (7 distinct pairs).
    const char* const criteria[kGroups] = {"F", "F", "F", "F", "H", "H", "H"};
    const char* const sums[kGroups] = {"B", "C", "D", "E", "B", "C", "D"};
    for (int row = 2; row <= last; ++row) {
        const std::string n = std::to_string(row);
        int col = kFirstFormula;
        for (int group = 0; group < kGroups; ++group) {
            const std::string lookup = Label(col);
            const std::string product = Label(col + 1);
            // Later groups shift the key and wrap it back into the table: in group 1, key 498
            // becomes 1 and key 499 becomes 2.
            const std::string key =
                group == 0 ? "$A" + n : "MOD($A" + n + "+" + std::to_string(group) + ";499)+1";
            put(col++, row, "=VLOOKUP(" + key + ";$K$2:$L$500;2;0)");
            put(col++, row, "=" + lookup + n + "*$B" + n);
            // A running total from row 2 down to this row, so the ranges lengthen down the sheet.
            put(col++, row, "=SUM(" + product + "$2:" + product + n + ")");
            put(col++, row, "=IF(" + product + n + ">100;\"big\";\"small\")");
            put(col++, row, "=ROUND(AVERAGE($B" + n + ":$E" + n + ";" + product + n + ");2)");
            const std::string c = criteria[group];
            const std::string s = sums[group];
            put(col++, row,
                "=SUMIF($" + c + "$2:$" + c + "$" + lastRow + ";$" + c + n + ";$" + s + "$2:$" + s +
                    "$" + lastRow + ")");
            put(col++, row, "=TEXT($D" + n + ";\"#,##0.00\")");
            put(col++, row, "=YEAR($G" + n + ")");
            put(col++, row, "=MONTH($G" + n + ")");
        }
        // Seven groups of nine columns end at BW, so these four fill BX to CA.
        put(col++, row, "=$B" + n + "*$C" + n);
        put(col++, row, "=$C" + n + "*$D" + n);
        put(col++, row, "=$D" + n + "*$E" + n);
        put(col++, row, "=$B" + n + "*$E" + n);
    }
}

void GenerateFloor(int dataRows, int columns, bool oneCell,
                   const std::function<void(int, int, const std::string&)>& put) {
    const int last = dataRows + 1;
    put(1, 1, "1");
    for (int row = 2; row <= last; ++row) {
        // With oneCell every formula depends on A1; otherwise each depends on its own row's A.
        const std::string formula = oneCell ? "=$A$1+1" : "=$A" + std::to_string(row) + "+1";
        put(1, row, std::to_string(row));
        for (int col = kFirstFormula; col < kFirstFormula + columns; ++col) {
            put(col, row, formula);
        }
    }
}

}  // namespace formula_mix
