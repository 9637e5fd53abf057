/*
 * Manages the files of the recovery folder and compares or copies the base file a sheet came from.
 * A base is identified by what fstat reports on an open descriptor, and a copy by its size and
 * CRC, both gathered while its blocks stream through. CopyBase records these values and
 * CheckBaseCopy later computes them again from the file on disk. Folder scans and removals ignore
 * errors, while a copy that cannot be written throws.
 */
#include "JournalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>

#include "Durable.h"
#include "JournalIo.h"
#include "JournalProcess.h"

namespace journal {

namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Refuses anything but a regular file. The time is in nanoseconds: 1 s and 500,000,000 ns become
// 1,500,000,000.
std::optional<BaseFile> StatFd(int fd, const std::string& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return BaseFile{path, static_cast<uint64_t>(status.st_size),
                    int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Owns one descriptor and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same number twice; a negative value from a failed open is
// held but not closed.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads fd to its end in blocks, handing each to take; false on a read error.
template <typename Take>
bool ReadBlocks(int fd, Take take) {
    // One buffer of 1 MiB serves all reads, so the view given to take is valid only during that
    // call.
    std::string block(1 << 20, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!take(std::string_view(block.data(), static_cast<size_t>(got)))) {
            return false;
        }
    }
}

// Calls visit(entry) for each entry of folder; stops quietly at an error.
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        visit(*it);
    }
}

}  // namespace

std::string NewStem(int pid) {
    std::random_device device;
    // Two 32-bit draws fill the 64 bits; the buffer below holds their 16 digits and the ending
    // NUL.
    const uint64_t bits = (uint64_t{device()} << 32) | device();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return std::to_string(pid) + "-" + hex;
}

int PidOfStem(std::string_view fileName) {
    int pid = 0;
    const auto [end, error] =
        std::from_chars(fileName.data(), fileName.data() + fileName.size(), pid);
    if (error != std::errc() || end == fileName.data() || *end != '-' || pid <= 0) {
        return 0;
    }
    return pid;
}

std::vector<std::string> ListJournals(const std::string& folder) {
    std::vector<std::string> journals;
    ForEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::error_code error;
        const std::string name = entry.path().filename().string();
        // A name such as 12-ab.gcj.part does not end in the journal suffix, so a journal whose
        // header is still being written is not listed.
        if (EndsWith(name, kJournalSuffix) && entry.is_regular_file(error)) {
            journals.push_back(entry.path().string());
        }
    });
    std::sort(journals.begin(), journals.end());
    return journals;
}

void RemoveLeftovers(const std::string& folder) {
    ForEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::error_code error;
        const std::string name = entry.path().filename().string();
        std::string_view stem = name;
        if (EndsWith(stem, kPartSuffix)) {
            stem.remove_suffix(kPartSuffix.size());
        } else if (EndsWith(stem, kCopySuffix)) {
            stem.remove_suffix(kCopySuffix.size());
        } else {
            return;
        }
        const fs::path journal =
            fs::path(folder) / (std::string(stem) + std::string(kJournalSuffix));
        if (fs::exists(journal, error) || IsRunning({PidOfStem(stem), 0, {}})) {
            return;
        }
        fs::remove(entry.path(), error);
    });
}

void RemoveJournal(const std::string& journalPath) {
    std::error_code error;
    fs::path copy(journalPath);
    // Swaps the last extension: 12-ab.gcj becomes 12-ab.base.
    copy.replace_extension(kCopySuffix);
    fs::remove(journalPath, error);
    fs::remove(copy, error);
}

std::optional<BaseFile> StatBase(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; StatFd then turns such a
    // file down.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    return StatFd(fd.get(), path);
}

BaseState CompareBase(const BaseFile& base) {
    const auto now = StatBase(base.path);
    if (!now) {
        return BaseState::Missing;
    }
    return *now == base ? BaseState::Unchanged : BaseState::Changed;
}

std::optional<BaseCopy> CopyBase(const BaseFile& base, const std::string& copyPath) {
    Fd from(::open(base.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The check and the reads use the same descriptor, so replacing the file at that path in
    // between cannot mix two files. A nullopt from StatFd also counts as different.
    if (from.get() < 0 || StatFd(from.get(), base.path) != base) {
        return std::nullopt;
    }
    // Created only after the base has passed its check, so an early nullopt leaves nothing behind.
    // Mode 0600 gives a new copy to its owner alone.
    Fd to(CurrentIo().create(copyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (to.get() < 0) {
        throw JournalError(ErrnoMessage(copyPath + " cannot be written"));
    }
    BaseCopy copy{fs::path(copyPath).filename().string(), 0, 0};
    bool writeFailed = false;
    // A false result means either a failed read or a failed write; writeFailed tells them apart,
    // since only a failed write throws.
    const bool whole = ReadBlocks(from.get(), [&](std::string_view block) {
        copy.crc = Crc32(block, copy.crc);
        copy.size += block.size();
        writeFailed = !WriteAll(to.get(), block);
        return !writeFailed;
    });
    if (writeFailed || (whole && !SyncData(to.get()))) {
        // The message is built before the removal, which could overwrite errno.
        const std::string message = ErrnoMessage(copyPath + " cannot be written");
        std::error_code error;
        fs::remove(copyPath, error);
        throw JournalError(message);
    }
    // The second StatFd catches a base modified while it was being read, when the copy could hold
    // a mix of old and new bytes.
    if (!whole || copy.size != base.size || StatFd(from.get(), base.path) != base) {
        std::error_code error;
        fs::remove(copyPath, error);
        return std::nullopt;
    }
    return copy;
}

std::string BaseCopyPath(const std::string& journalPath, const BaseCopy& copy) {
    return (fs::path(journalPath).parent_path() / copy.fileName).string();
}

bool CheckBaseCopy(const std::string& journalPath, const BaseCopy& copy) {
    // A name from a file read back must not lead out of the folder.
    if (copy.fileName.empty() || copy.fileName.find('/') != std::string::npos ||
        copy.fileName == "." || copy.fileName == "..") {
        return false;
    }
    Fd fd(::open(BaseCopyPath(journalPath, copy).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    uint64_t size = 0;
    uint32_t crc = 0;
    // The callback always returns true, so false here can only mean a read error.
    const bool read = ReadBlocks(fd.get(), [&](std::string_view block) {
        crc = Crc32(block, crc);
        size += block.size();
        return true;
    });
    return read && size == copy.size && crc == copy.crc;
}

}  // namespace journal
