#include "JournalIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace journal {

namespace {

int SystemCreate(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int SystemSync(int fd, bool dataOnly) {
    return dataOnly ? ::fdatasync(fd) : ::fsync(fd);
}

// Read on every call, from the writer's flushing thread as well: an atomic
// load costs nothing beside the system call it leads to.
std::atomic<const Io*> g_io{&kSystemIo};

}  // namespace

const Io kSystemIo{SystemCreate, ::write, SystemSync, std::rename, ::ftruncate};

const Io& CurrentIo() {
    return *g_io.load(std::memory_order_acquire);
}

const Io& InstallIo(const Io& io) {
    return *g_io.exchange(&io, std::memory_order_acq_rel);
}

}  // namespace journal
