// The statistics of samples, row by row against the peers
// (tests/engine/peer/samples.rows).
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(SampleStatistics, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("samples");
}

}  // namespace
