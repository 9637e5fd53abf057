// The numerical methods' accuracy: the relative error of each function
// against Gnumeric's 20 significant digits over a sweep of arguments
// (tests/engine/peer/make_sweeps.py), the largest for each function printed
// and bounded. The distributions' inverses and the rates are found by
// iteration, so their bound is wider than the distributions'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "PeerRows.h"

namespace {

using gridcalc_test::PeerNumber;

struct Largest {
    double error = 0;
    std::string formula;
};

std::map<std::string, Largest> Errors(const std::string& sweep) {
    gridcalc_test::PeerTable table;
    gridcalc_test::LoadPeerTable(sweep, table);
    std::map<std::string, Largest> largest;
    for (const auto& row : table.rows) {
        const std::string name = row.formula.substr(1, row.formula.find('(') - 1);
        const long double peer = std::strtold(row.gnumeric.c_str(), nullptr);
        const std::string shown = gridcalc_test::Shown(table.sheet, row.formula);
        const double ours = PeerNumber(shown);
        EXPECT_FALSE(std::isnan(ours)) << row.formula << " shows " << shown;
        EXPECT_FALSE(std::isnan(PeerNumber(row.gnumeric))) << row.formula << ": no peer value";
        // A value below the smallest normal double is Gnumeric's alone.
        if (std::isnan(ours) || peer == 0 || std::fabs(peer) < 1e-300L) {
            continue;
        }
        const double error = static_cast<double>(std::fabs((ours - peer) / peer));
        Largest& worst = largest[name];
        if (error >= worst.error) {
            worst = {error, row.formula};
        }
    }
    return largest;
}

void ExpectWithin(const std::map<std::string, Largest>& largest, double distributions,
                  double iterated) {
    for (const auto& [name, worst] : largest) {
        const bool inverse = name.find("INV") != std::string::npos || name == "RATE" ||
                             name == "IRR" || name == "XIRR";
        std::printf("%-10s largest relative error %.2e at %s\n", name.c_str(), worst.error,
                    worst.formula.c_str());
        EXPECT_LE(worst.error, inverse ? iterated : distributions) << worst.formula;
    }
}

TEST(Accuracy, DistributionsAndInversesAgreeWithThePeer) {
    ExpectWithin(Errors("sweep_distributions"), 5e-14, 1e-13);
}

TEST(Accuracy, RatesAgreeWithThePeer) {
    ExpectWithin(Errors("sweep_rates"), 1e-13, 1e-13);
}

}  // namespace
