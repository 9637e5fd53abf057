#include "JournalWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Durable.h"
#include "Flusher.h"
#include "JournalFiles.h"
#include "JournalIo.h"
#include "JournalProcess.h"

namespace journal {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

JournalWriter::JournalWriter(std::string path, const JournalHeader& header, FlushMode mode)
    : m_path(std::move(path)), m_pending(header.columns, header.rows) {
    if (header.columns < 2 || header.rows < 2) {
        throw JournalError("A journal needs a grid of at least 2 by 2 cells.");
    }
    const std::string bytes = EncodeHeader(header);
    std::error_code ignored;
    if (std::filesystem::exists(m_path, ignored)) {
        throw JournalError(m_path + " exists already.");
    }
    // 1. The header goes to <path>.part, so that no reader ever sees a
    //    journal without a whole header.
    const std::string part = m_path + std::string(kPartSuffix);
    m_fd =
        CurrentIo().create(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        throw JournalError(ErrnoMessage(m_path + " cannot be created"));
    }
    // 2. The lock tells other processes the journal is in use, and is gone
    //    with this process.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // 3. Header on the disk, then the name, then the folder entry.
    const bool named = WriteAll(m_fd, bytes) && SyncData(m_fd) &&
                       CurrentIo().rename(part.c_str(), m_path.c_str()) == 0;
    if (!named || !SyncFolderOf(m_path)) {
        const std::string message = ErrnoMessage(m_path + " cannot be written");
        Close();
        // Under either name: a journal that failed to start is no one's.
        std::remove((named ? m_path : part).c_str());
        throw JournalError(message);
    }
    m_size = bytes.size();
    if (mode == FlushMode::Background) {
        m_flusher = std::make_unique<Flusher>(m_fd);
    }
}

JournalWriter::~JournalWriter() {
    m_flusher.reset();
    Close();
}

void JournalWriter::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void JournalWriter::Add(int col, int row, std::string_view text) {
    m_pending.Add(col, row, text);
}

void JournalWriter::AddFormat(int col, int first, int last, std::string_view code) {
    m_pending.AddFormat(col, first, last, code);
}

void JournalWriter::Commit(int64_t timeMs) {
    if (m_failed || m_fd < 0) {
        m_pending.Clear();
        throw JournalError(m_path + " no longer records changes.");
    }
    if (m_flusher && m_flusher->Error() != 0) {
        m_pending.Clear();
        Fail(m_flusher->Error());
    }
    if (m_pending.Count() == 0) {
        return;
    }
    std::string_view frame;
    try {
        frame = m_pending.Finish(timeMs);
    } catch (const JournalError&) {
        m_pending.Clear();
        m_failed = true;
        throw;
    }
    const bool written = WriteAll(m_fd, frame) && (m_flusher || SyncData(m_fd));
    const int error = errno;
    const size_t frameSize = frame.size();
    m_pending.Clear();
    if (!written) {
        Fail(error);
    }
    m_size += frameSize;
    ++m_changes;
    if (m_flusher) {
        m_flusher->Request();
    }
}

void JournalWriter::WaitFlushed() {
    if (m_flusher) {
        if (const int error = m_flusher->Wait(); error != 0) {
            Fail(error);
        }
    }
}

void JournalWriter::Fail(int error) {
    m_failed = true;
    // A part of a frame may be on the disk (disk full): cut it off so the
    // journal ends on a whole change.
    if (CurrentIo().truncate(m_fd, static_cast<off_t>(m_size)) == 0) {
        SyncData(m_fd);
    }
    errno = error;
    throw JournalError(ErrnoMessage(m_path + " cannot be written"));
}

void JournalWriter::Append(const std::vector<CellWrite>& writes, int64_t timeMs) {
    try {
        for (const CellWrite& write : writes) {
            Add(write.col, write.row, write.text);
        }
    } catch (const std::out_of_range&) {
        m_pending.Clear();
        throw;
    }
    Commit(timeMs);
}

void JournalWriter::Remove() {
    m_flusher.reset();
    // Gone before the lock goes, so no other process can claim it between.
    RemoveJournal(m_path);
    Close();
    m_failed = true;
}

std::unique_ptr<JournalWriter> StartJournal(const std::string& folder, int columns, int rows,
                                            const std::optional<BaseFile>& base, FlushMode mode) {
    std::error_code error;
    // The texts are the user's own: a folder made here is theirs alone.
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    if (error) {
        throw JournalError(folder + " cannot be made: " + error.message() + ".");
    }
    JournalHeader header;
    header.columns = columns;
    header.rows = rows;
    header.writer = CurrentProcess();
    header.startedMs = NowMs();
    header.base = base;
    const std::filesystem::path stem = std::filesystem::path(folder) / NewStem(header.writer.pid);
    if (base) {
        header.baseCopy = CopyBase(*base, stem.string() + std::string(kCopySuffix));
    }
    try {
        return std::make_unique<JournalWriter>(stem.string() + std::string(kJournalSuffix), header,
                                               mode);
    } catch (const JournalError&) {
        std::filesystem::remove(stem.string() + std::string(kCopySuffix), error);
        throw;
    }
}

}  // namespace journal
