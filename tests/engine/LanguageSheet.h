// The grid the rows of the language's tests are worked out on. The same grid
// was built once in Gnumeric 1.12.55 (ssconvert) and LibreOffice Calc 7.4
// (soffice --headless --convert-to csv) to take the expected values from;
// each test says which peer its rows follow where the two differ.
//
//   A1..A7  3, 4, apple, (empty), -2.5, 3+4, 10
//   H1..J5  Fruit Qty Price / apples 10 0.5 / pears 4 0.75 / figs 0 2 /
//           kiwis 7 1.25
//   L1..M5  a sorted grade table: 0 F, 10 D, 20 C, 50 B, 100 A
//   N1..N6  "  hello   world  ", Straße, ığüşöç, İstanbul, ÉCOLE élève,
//           a-b c's
//   B30 5, B31 6, AD28 7: on the row and the column of AD30, where the
//           rows are worked out, for a range's cell on the formula's line
//   P1..P2  #DIV/0! (=1/0), 4
#pragma once

#include "SheetFixture.h"

namespace gridcalc_test {

class LanguageSheet : public Sheet {
public:
    LanguageSheet() {
        const char* column[] = {"3", "4", "apple", "", "-2.5", "3+4", "10"};
        for (int row = 1; row <= 7; ++row) {
            Set(1, row, column[row - 1]);
        }
        const char* table[5][3] = {{"Fruit", "Qty", "Price"},
                                   {"apples", "10", "0.5"},
                                   {"pears", "4", "0.75"},
                                   {"figs", "0", "2"},
                                   {"kiwis", "7", "1.25"}};
        const char* grades[5][2] = {
            {"0", "F"}, {"10", "D"}, {"20", "C"}, {"50", "B"}, {"100", "A"}};
        for (int row = 1; row <= 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                Set(8 + column, row, table[row - 1][column]);
            }
            Set(12, row, grades[row - 1][0]);
            Set(13, row, grades[row - 1][1]);
        }
        const char* texts[] = {"  hello   world  ", "Straße",      "ığüşöç",
                               "İstanbul",          "ÉCOLE élève", "a-b c's"};
        for (int row = 1; row <= 6; ++row) {
            Set(14, row, texts[row - 1]);
        }
        Set(2, 30, "5");
        Set(2, 31, "6");
        Set(30, 28, "7");
        Set(16, 1, "#DIV/0!");
        SetFormula("P1", "=1/0");
        Set(16, 2, "4");
    }
};

}  // namespace gridcalc_test
