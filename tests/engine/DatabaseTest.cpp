// The database functions, row by row against the peers
// (tests/engine/peer/database.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(DatabaseFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("database");
}

}  // namespace
