// The distributions and their inverses, row by row against the peers
// (tests/engine/peer/distributions.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(Distributions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("distributions");
}

}  // namespace
