// What a driven window (recovery_driver, save_driver) tells its test: one
// line at a time on standard output, flushed at once so the test can wait
// for it.
#pragma once

#include <cstdio>
#include <string>

#include "grid/ErrorReporter.h"

inline void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Every error the window reports comes out as "error: message", every
// note as "note: message".
inline void ReportErrorsAsLines() {
    SetErrorReporter([](const std::string& message) { PrintLine("error: " + message); });
    SetNoteReporter([](const std::string& message) { PrintLine("note: " + message); });
}
