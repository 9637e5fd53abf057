/*
 * Connects a test's SystemCallFaults object to the extern "C" functions through one process-wide
 * Watch, since callers of the C library can pass no object along. The constructor fills the Watch
 * and arms it; each function then asks whether its path or descriptor is watched, gets a verdict
 * from the shared counter, and fails, shortens or forwards the call. A watched open64 adds its
 * descriptor, which write, the syncs and ftruncate look up later, and close removes it.
 */
#include "SystemCallFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>

namespace faults {

namespace {

// What is watched: the folder, and the descriptors of files created in it.
struct Watch {
    // Atomic so that the functions below can skip the mutex and the lookups while nothing is
    // armed.
    std::atomic<bool> armed{false};
    std::mutex mutex;
    std::string folder;
    std::set<int> descriptors;
    FaultCounter counter;
};

// Never destroyed: descriptors are closed until the process ends.
Watch& TheWatch() {
    static Watch* const watch = new Watch;
    return *watch;
}

bool InFolder(const char* path) {
    Watch& watch = TheWatch();
    if (path == nullptr) {
        return false;
    }
    std::lock_guard lock(watch.mutex);
    const std::string_view name(path);
    // Compares text and resolves nothing. The next character must be a slash or the end: folder
    // /t/a takes in /t/a and /t/a/x, but not /t/ab.
    return name.size() >= watch.folder.size() &&
           name.substr(0, watch.folder.size()) == watch.folder &&
           (name.size() == watch.folder.size() || name[watch.folder.size()] == '/');
}

bool Watched(int fd) {
    Watch& watch = TheWatch();
    std::lock_guard lock(watch.mutex);
    return watch.descriptors.count(fd) > 0;
}

// The C library's own function name.
template <typename Function>
Function Real(const char* name) {
    // RTLD_NEXT searches the libraries after this one; a plain lookup could find the function
    // defined here and call itself without end.
    void* found = ::dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "system call faults: no %s after this library\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// The verdict on a watched call; Pass for any call while unarmed.
Verdict Judge(bool watched, DiskCall kind) {
    if (!watched) {
        return Verdict::Pass;
    }
    const Verdict verdict = TheWatch().counter.Judge(kind);
    if (verdict == Verdict::Fail) {
        // Sets errno here, so a function below only has to return -1 on Fail.
        errno = TheWatch().counter.Error();
    }
    return verdict;
}

bool Armed() {
    return TheWatch().armed.load(std::memory_order_acquire);
}

}  // namespace

SystemCallFaults::SystemCallFaults(const std::string& folder, const Fault& fault) {
    Watch& watch = TheWatch();
    {
        // The block releases this mutex before Arm takes the counter's own, so the two are not
        // held together.
        std::lock_guard lock(watch.mutex);
        watch.folder = folder;
        watch.descriptors.clear();
    }
    watch.counter.Arm(fault);
    // Stored last, with release: a thread that reads true through Armed also sees the new folder
    // and the armed counter.
    watch.armed.store(true, std::memory_order_release);
}

SystemCallFaults::~SystemCallFaults() {
    TheWatch().armed.store(false, std::memory_order_release);
}

uint64_t SystemCallFaults::Calls() const {
    return TheWatch().counter.Calls();
}

std::vector<DiskCall> SystemCallFaults::Log() const {
    return TheWatch().counter.Log();
}

bool SystemCallFaults::Struck() const {
    return TheWatch().counter.Struck();
}

}  // namespace faults

using faults::Armed;
using faults::DiskCall;
using faults::InFolder;
using faults::Judge;
using faults::Real;
using faults::Verdict;
using faults::Watched;

extern "C" {

// Qt opens every file through open64; a creating open (O_CREAT, or
// O_TMPFILE for an unnamed file in a folder) is a Create.
int open64(const char* path, int flags, ...) {
    static const auto real = Real<int (*)(const char*, int, ...)>("open64");
    mode_t mode = 0;
    // O_TMPFILE is several bits, one of them shared with O_DIRECTORY, so all must be set; testing
    // for any bit would take a plain folder open for a creating one.
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    if (creates) {
        va_list arguments;
        // A caller passes the mode only with a creating open; reading it otherwise would be
        // undefined.
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    const bool watched = creates && Armed() && InFolder(path);
    if (Judge(watched, DiskCall::Create) == Verdict::Fail) {
        return -1;
    }
    const int fd = real(path, flags, mode);
    if (watched && fd >= 0) {
        std::lock_guard lock(faults::TheWatch().mutex);
        faults::TheWatch().descriptors.insert(fd);
    }
    return fd;
}

int close(int fd) {
    static const auto real = Real<int (*)(int)>("close");
    if (Armed()) {
        std::lock_guard lock(faults::TheWatch().mutex);
        // Erased before the real close: once closed, the number can go to another thread's open64,
        // whose fresh entry a later erase would remove.
        faults::TheWatch().descriptors.erase(fd);
    }
    return real(fd);
}

ssize_t write(int fd, const void* bytes, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    switch (Judge(Armed() && Watched(fd), DiskCall::Write)) {
        case Verdict::Fail:
            return -1;
        case Verdict::Half:
            // Rounds down: 7 bytes become 3, and 1 becomes 0. The caller sees an ordinary short
            // write, and the next judged call fails.
            return real(fd, bytes, size / 2);
        case Verdict::Pass:
            break;
    }
    return real(fd, bytes, size);
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    return Judge(Armed() && Watched(fd), DiskCall::Sync) == Verdict::Fail ? -1 : real(fd);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    return Judge(Armed() && Watched(fd), DiskCall::Sync) == Verdict::Fail ? -1 : real(fd);
}

int ftruncate(int fd, off_t size) {
    static const auto real = Real<int (*)(int, off_t)>("ftruncate");
    return Judge(Armed() && Watched(fd), DiskCall::Truncate) == Verdict::Fail ? -1 : real(fd, size);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    // Only the text of the new name is matched; toFolder is not consulted, so a relative name does
    // not match an absolute folder.
    return Judge(Armed() && InFolder(to), DiskCall::Link) == Verdict::Fail
               ? -1
               : real(fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return Judge(Armed() && InFolder(to), DiskCall::Rename) == Verdict::Fail ? -1 : real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return Judge(Armed() && InFolder(to), DiskCall::Rename) == Verdict::Fail
               ? -1
               : real(fromFolder, from, toFolder, to, flags);
}

}  // extern "C"
