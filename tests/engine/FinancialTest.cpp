// The financial functions, row by row against the peers
// (tests/engine/peer/financial.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(FinancialFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("financial");
}

}  // namespace
