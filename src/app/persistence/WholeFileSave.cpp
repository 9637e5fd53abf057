#include "WholeFileSave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cerrno>

#include "journal/ErrorInWords.h"

TWholeFileSave::TWholeFileSave(const QString& path) : m_file(path) {}

bool TWholeFileSave::Open() {
    if (m_file.open(QIODevice::WriteOnly)) {
        return true;
    }
    const int openError = errno;
    // The new file is made in the file's folder; where the folder (or the
    // file) may not be written, Qt says so in words of its own that name
    // the full path ("Existing file ... is not writable"): the system's
    // answer says why.
    for (const QString& place : {QFileInfo(m_file.fileName()).absolutePath(), m_file.fileName()}) {
        const QByteArray path = QFile::encodeName(place);
        if (::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0) {
            m_error = errno == EROFS ? "the folder is read-only" : journal::ErrorInWords(errno);
            return false;
        }
    }
    return Failed(openError);
}

bool TWholeFileSave::Write(std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    // A write the disk cuts short comes back short with no error from Qt;
    // errno still holds the call's.
    return m_file.write(bytes.data(), size) == size || Failed(errno);
}

bool TWholeFileSave::Commit() {
    // QSaveFile's commit goes on when the flush to the disk fails; then the
    // new file may never reach the disk whole, and the save must fail.
    if (!m_file.flush()) {
        return Failed(errno);
    }
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        Failed(errno);
        m_file.cancelWriting();
        return false;
    }
    KeepOwners();
    return m_file.commit() || Failed(errno);
}

void TWholeFileSave::KeepOwners() {
    // The new file takes the place of the old one, which keeps its mode but
    // not its owner and group: they go over as far as the user may change
    // them (a user may give a file any group of their own).
    struct stat old {};
    if (::stat(QFile::encodeName(m_file.fileName()).constData(), &old) != 0) {
        return;
    }
    if (::fchown(m_file.handle(), old.st_uid, old.st_gid) != 0) {
        (void)::fchown(m_file.handle(), static_cast<uid_t>(-1), old.st_gid);
    }
}

void TWholeFileSave::Cancel() {
    m_file.cancelWriting();
}

bool TWholeFileSave::Failed(int systemError) {
    // Qt keeps the system's text, not its errno, and loses both on some
    // paths (a link that fails while it renames says "Unknown error"): the
    // text names the errno when it can, else errno just after the call.
    const QString said = m_file.errorString();
    for (const int error : {ENOSPC, EDQUOT, EIO, EROFS, EACCES, EPERM, EFBIG}) {
        if (said.endsWith(qt_error_string(error))) {
            m_error = journal::ErrorInWords(error);
            return false;
        }
    }
    const bool saidNothing = m_file.error() == QFileDevice::NoError || said.isEmpty() ||
                             said == qt_error_string(0) || said == QStringLiteral("Unknown error");
    m_error =
        saidNothing && systemError != 0 ? journal::ErrorInWords(systemError) : said.toStdString();
    return false;
}
