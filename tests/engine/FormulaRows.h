// Rows of formulas and what each shows, or the error each throws, worked
// out over one grid from a cell no row reads (AD30).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ErrorCases.h"
#include "engine/uniFonksiyon.h"

namespace gridcalc_test {

// A row fails when the text differs or the formula throws.
struct FormulaRow {
    const char* formula;
    const char* shown;
    const char* rule;
};

inline void ExpectShown(const uniFonksiyon::CellGrid& grid, const std::vector<FormulaRow>& rows,
                        char separator = '.') {
    for (const auto& row : rows) {
        try {
            EXPECT_EQ(uniFonksiyon::EvaluateFormula(row.formula, grid, separator, {30, 30}),
                      row.shown)
                << row.rule << ": " << row.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            ADD_FAILURE() << row.rule << ": " << row.formula << " threw " << error.what();
        }
    }
}

inline void ExpectErrors(const uniFonksiyon::CellGrid& grid, const std::vector<ErrorCase>& cases,
                         char separator = '.') {
    for (const auto& c : cases) {
        ExpectError(c, [&](const std::string& formula) {
            uniFonksiyon::EvaluateFormula(formula, grid, separator, {30, 30});
        });
    }
}

}  // namespace gridcalc_test
