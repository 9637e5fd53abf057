// Rows of expected errors: the text, the error class, the message. A row
// fails when nothing is thrown, when another class is thrown, or when the
// message differs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/uniFonksiyon.h"

namespace gridcalc_test {

using ErrorClass = bool (*)(const uniFonksiyon::FormulaError&);

template <class Error>
bool Is(const uniFonksiyon::FormulaError& error) {
    return dynamic_cast<const Error*>(&error) != nullptr;
}

struct ErrorCase {
    std::string text;
    ErrorClass errorClass;
    std::string message;
    const char* rule;
};

inline void ExpectError(const ErrorCase& c, const std::function<void(const std::string&)>& run) {
    try {
        run(c.text);
        ADD_FAILURE() << c.rule << ": no error for " << c.text;
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_TRUE(c.errorClass(error)) << c.rule << ": another class, " << error.what();
        EXPECT_EQ(error.what(), c.message) << c.rule << ": " << c.text;
    }
}

}  // namespace gridcalc_test
