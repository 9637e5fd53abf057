#include "WholeFileSave.h"

#include <unistd.h>

#include <QtGlobal>
#include <cerrno>

#include "journal/ErrorInWords.h"

TWholeFileSave::TWholeFileSave(const QString& path) : m_file(path) {}

bool TWholeFileSave::Open() {
    return m_file.open(QIODevice::WriteOnly) || Failed(errno);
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
    return m_file.commit() || Failed(errno);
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
