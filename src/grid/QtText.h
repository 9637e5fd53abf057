// Texts cross between the engine and Qt here: the engine and the grid keep
// UTF-8 in std::string, Qt's widgets show QString.
#pragma once

#include <QString>
#include <string_view>

// The QString of UTF-8 text, any length, embedded NULs kept; invalid bytes
// become U+FFFD.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
