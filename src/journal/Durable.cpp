/*
 * Pushes bytes and folder entries through to the disk, using the replaceable write and sync calls
 * of CurrentIo(). Failures come back as false with errno set, so ErrnoMessage must be called
 * before anything else can change errno.
 */
#include "Durable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ErrorInWords.h"
#include "JournalIo.h"

namespace journal {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = CurrentIo().write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncData(int fd) {
    int result;
    do {
        result = CurrentIo().sync(fd, true);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which means the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int result;
    do {
        result = CurrentIo().sync(fd, false);
    } while (result != 0 && errno == EINTR);
    // close may change errno, so the value left by the sync is put back for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return result == 0;
}

std::string ErrnoMessage(const std::string& what) {
    const int error = errno;
    return what + ": " + ErrorInWords(error) + ".";
}

}  // namespace journal
