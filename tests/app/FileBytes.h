// A file's bytes, read and written whole, for tests that compare files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes; "(unreadable)" when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces the file's bytes; false when they could not all be written.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
