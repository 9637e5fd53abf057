// Texts cross between the engine and Qt here: the engine and the grid keep
// UTF-8 in std::string, Qt's widgets show QString.
#pragma once

#include <QLocale>
#include <QString>
#include <string_view>

// The QString of UTF-8 text, any length, embedded NULs kept; invalid bytes
// become U+FFFD.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The decimal separator of locale as one char: "." where the locale's is
// more than one ASCII character, since texts are UTF-8 and the engine reads
// the separator as one char.
inline char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}
