// What each error marker means when a formula reads a cell that shows it.
#include "EngineErrors.h"

#include <string_view>

namespace uniFonksiyon {

// Compares a cell's text, whole and case-sensitive, with a fixed table of error markers; the
// result points to a string literal, so it stays valid and nobody frees it.
const char* MarkerMeaning(std::string_view text) {
    struct Meaning {
        std::string_view marker;
        const char* meaning;
    };
    static constexpr Meaning kMeanings[] = {
        {"#DIV/0!", "Floating point division by zero"},
        {"#NUM!", "Invalid floating point operation or overflow"},
        {"#REF!", "Invalid cell reference"},
        {"#VALUE!", "Not a number, or a formula that cannot be read"},
        {"#NAME?", "Unknown function or name"},
        {"#N/A", "Value not available"},
    };
    // The empty check comes first because front() on an empty view is undefined.
    if (text.empty() || text.front() != '#') {
        return nullptr;
    }
    for (const auto& entry : kMeanings) {
        if (entry.marker == text) {
            return entry.meaning;
        }
    }
    return nullptr;
}

}  // namespace uniFonksiyon
