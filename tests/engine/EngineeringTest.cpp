// The engineering functions, row by row against the peers
// (tests/engine/peer/engineering.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(EngineeringFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("engineering");
}

}  // namespace
