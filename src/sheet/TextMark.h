// A text as a cell stores it. A stored text that begins with "=" is a
// formula, and one the engine reads as a number is a number, so a file's
// text cell holding such a text ("=SUM(A1:A2)" written as documentation,
// "00123" kept as a text), or an error's marker ("#N/A" as a text), is
// stored behind a leading apostrophe, the mark a
// typed "'=1+1" gets; a text that itself begins with an apostrophe gets one
// more, so taking one mark off always gives the text back.
#pragma once

#include <string>
#include <string_view>

// The stored text that holds exactly text, a text cell's content.
std::string StoredOfText(std::string_view text, char decimalSeparator);

// The text a stored plain value holds, for a file that keeps texts as texts:
// the stored text without its one leading apostrophe.
std::string_view TextOfStored(std::string_view stored);
