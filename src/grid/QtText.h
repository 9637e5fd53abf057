// Texts cross between the engine and Qt here: the engine and the grid keep
// UTF-8 in std::string, Qt's widgets show QString.
#pragma once

#include <QAnyStringView>
#include <QLocale>
#include <QString>
#include <string_view>

// The QString of UTF-8 text, any length, embedded NULs kept; invalid bytes
// become U+FFFD.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether shown holds the characters of the UTF-8 text.
inline bool SameText(const QString& shown, std::string_view text) {
    return QAnyStringView::equal(shown, QUtf8StringView(text.data(), text.size()));
}

// The QString of text, sharing candidate's characters when it holds the same
// text: comparing costs far less than converting a long text afresh.
inline QString ToQString(std::string_view text, const QString& candidate) {
    return SameText(candidate, text) ? candidate : ToQString(text);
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

// text with each line break as a visible mark ("↵"), one character for
// one, so positions in it stay those of text: for showing a text on one line.
inline QString WithLineBreakMarks(QString text) {
    text.replace(u'\n', QChar(0x21B5));
    text.replace(u'\r', QChar(0x21B5));
    return text;
}
