// Which separator a file uses, read and written.
#include <algorithm>
#include <cctype>

#include "Csv.h"
#include "Encodings.h"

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
    if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        // The first record lies in the first 64 KiB of a usual file; an
        // odd byte or a cut surrogate at the end of that piece only ends it.
        const std::string_view head = bytes.substr(2, std::size_t{1} << 16);
        const std::string text = Utf16ToUtf8(head, bytes.starts_with(kUtf16BeMark)).Text;
        return ReadSeparatorFor(fileName, text);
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
