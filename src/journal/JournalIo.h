// The calls by which the journal changes the disk: creating a file, writing,
// flushing, renaming and cutting. Production uses the system's own; a test
// installs a table of its own to fail, or to stop the process, at any call.
#pragma once

#include <sys/types.h>

namespace journal {

enum class IoCall { Create, Write, Sync, Rename, Truncate };

struct Io {
    // open(path, flags, mode), where flags hold O_CREAT.
    int (*create)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    // fdatasync(fd) when dataOnly, else fsync(fd).
    int (*sync)(int fd, bool dataOnly);
    int (*rename)(const char* from, const char* to);
    int (*truncate)(int fd, off_t size);
};

// The system's own calls.
extern const Io kSystemIo;
// The table in use: kSystemIo unless a test installed another.
const Io& CurrentIo();
// Makes io the table in use, for every thread, and returns the one it
// replaces; io must live as long as it is in use.
const Io& InstallIo(const Io& io);

}  // namespace journal
