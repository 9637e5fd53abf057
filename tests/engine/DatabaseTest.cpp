// The database functions, row by row against the peers
// (tests/engine/peer/database.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(DatabaseFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("database");
}

// The README's examples of the functions by category agree with the peers
// over the guide's cells (tests/engine/peer/guide.rows).
TEST(FunctionsByCategory, GuideExamplesShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("guide");
}

}  // namespace
