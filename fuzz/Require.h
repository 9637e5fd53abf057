// A fuzz target's check: a condition that does not hold stops the run, so
// the fuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
