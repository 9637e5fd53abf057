// Matching a searched text: ASCII texts are compared as bytes, any other
// through Unicode's case folding, and both must agree with the rules.
#include <gtest/gtest.h>

#include <string>

#include "document/FindText.h"

namespace {

struct MatchCase {
    const char* text;
    const char* what;
    TFindOptions options;
    bool matches;
    const char* rule;
};

TEST(FindText, TextsMatchByTheOptions) {
    const TFindOptions part;
    const TFindOptions whole{false, true, false};
    const TFindOptions cased{false, false, true};
    const MatchCase cases[] = {
        {"Apple pie", "apple", part, true, "part, any case"},
        {"Apple pie", "APPLE PIE", part, true, "the whole text as a part"},
        {"Apple pie", "apple", cased, false, "case matters"},
        {"Apple pie", "Apple", cased, true, "case matches"},
        {"Apple pie", "apple", whole, false, "whole cell, more in the cell"},
        {"APPLE", "apple", whole, true, "whole cell, any case"},
        {"apple", "apples", part, false, "longer than the text"},
        {"apple", "", part, false, "the empty text matches nothing"},
        {"", "a", part, false, "an empty cell matches nothing"},
        {"Äpfel and APPLE", "apple", part, true, "an ASCII search in a text beyond ASCII"},
        {"ÄPFEL", "äpfel", whole, true, "letters beyond ASCII, any case"},
        {"ÄPFEL", "äpfel", cased, false, "letters beyond ASCII, case matters"},
        {"a[b]*c", "[B]*", part, true, "no character is special"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(TextMatches(c.text, QString::fromUtf8(c.what), c.options), c.matches);
    }
}

}  // namespace
