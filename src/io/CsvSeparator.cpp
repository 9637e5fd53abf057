// Which separator a file uses, read and written.
#include <algorithm>
#include <cctype>

#include "Csv.h"

namespace csv {
namespace {

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool TabSeparated(std::string_view fileName) {
    return EndsWithNoCase(fileName, ".tsv") || EndsWithNoCase(fileName, ".tab");
}

}  // namespace

char ReadSeparatorFor(std::string_view fileName, std::string_view bytes) {
    if (TabSeparated(fileName)) {
        return '\t';
    }
    // The first record ends at the first line break outside quotes; a
    // doubled quote flips twice, so it leaves the state as it was.
    bool quoted = false;
    bool semicolon = false;
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            break;
        } else if (!quoted && c == ',') {
            return ',';
        } else if (!quoted && c == ';') {
            semicolon = true;
        }
    }
    return semicolon ? ';' : ',';
}

char WriteSeparatorFor(std::string_view fileName) {
    return TabSeparated(fileName) ? '\t' : ',';
}

}  // namespace csv
