// The date and time functions, row by row against the peers
// (tests/engine/peer/datetime.rows; where the peers differ a row names the
// one it follows). Gnumeric reads DATEDIF's units in lower case only and
// lacks the .INTL forms, so those rows follow Calc.
#include <gtest/gtest.h>

#include "PeerRows.h"

namespace {

TEST(DateTimeFunctions, ShowWhatThePeersShow) {
    gridcalc_test::ExpectPeerRows("datetime");
}

}  // namespace
