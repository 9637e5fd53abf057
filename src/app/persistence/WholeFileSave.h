// Writes a file whole or not at all: through QSaveFile, beside the file and
// renamed over it at the end, flushed to the disk first, with the old file's
// mode and, as far as the user may, its owner and group; a failure says why
// in a person's words ("the disk is full").
#pragma once

#include <QSaveFile>
#include <QString>
#include <string>
#include <string_view>

class TWholeFileSave {
public:
    explicit TWholeFileSave(const QString& path);

    // Each false with Error() set. Open starts the new file beside path.
    bool Open();
    // Writes bytes after those written so far.
    bool Write(std::string_view bytes);
    // Flushes the new file to the disk and puts it in the old one's place;
    // the old file stays as it was when any step fails.
    bool Commit();
    // Drops the new file; the old one stays.
    void Cancel();
    // Why the last step failed; empty when none did (a save the user
    // cancelled has no error).
    const std::string& Error() const { return m_error; }

private:
    bool Failed(int systemError);
    void KeepOwners();

    QSaveFile m_file;
    std::string m_error;
};
