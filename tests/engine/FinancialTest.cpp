// The financial functions, row by row against the peers
// (tests/engine/peer/financial.rows).
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "PeerRows.h"

namespace {

using gridcalc_test::Is;
using uniFonksiyon::ENumberOutOfRange;

TEST(FinancialFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("financial");
}

// The functions that walk period by period or term by term stop at ten
// million steps instead of holding the formula for hours (the peers take
// minutes over these; no peer row stands for them).
TEST(FinancialFunctions, LongWalksAreRefused) {
    const gridcalc_test::Sheet sheet;
    gridcalc_test::ExpectErrors(
        sheet, {
                   {"=DB(10000;1000;1E12;1E12)", Is<ENumberOutOfRange>,
                    "DB would take too many steps", "a life of a trillion years"},
                   {"=CUMIPMT(0.01;1E12;1000;1;1E12;0)", Is<ENumberOutOfRange>,
                    "CUMIPMT would take too many steps", "a trillion periods"},
                   {"=VDB(10000;1000;1E12;0;1E12)", Is<ENumberOutOfRange>,
                    "VDB would take too many steps", "the whole of a trillion years"},
                   {"=HYPGEOM.DIST(1E12;1E12;1E12;2E12;TRUE)", Is<ENumberOutOfRange>,
                    "HYPGEOM.DIST would take too many steps", "a trillion terms"},
               });
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("=DB(10000;1000;5000;5000)", sheet), "0")
        << "five thousand years walk";
}

}  // namespace
