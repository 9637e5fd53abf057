#include "JournalProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace journal {

namespace {

std::string BootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

}  // namespace

uint64_t ProcessStartTicks(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return 0;
    }
    // stat = pid " (" comm ") " state ... ; comm may hold blanks and
    // parentheses, so the fields are counted from the last ")". The one
    // after it is field 3; the start time is field 22.
    const size_t commEnd = line.rfind(')');
    if (commEnd == std::string::npos) {
        return 0;
    }
    std::istringstream fields(line.substr(commEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) {
            return 0;
        }
    }
    try {
        return std::stoull(field);
    } catch (const std::exception&) {
        return 0;
    }
}

ProcessIdentity CurrentProcess() {
    const int pid = static_cast<int>(::getpid());
    return {pid, ProcessStartTicks(pid), BootId()};
}

bool IsRunning(const ProcessIdentity& process) {
    if (process.pid <= 0) {
        return false;
    }
    const std::string bootId = BootId();
    if (!process.bootId.empty() && !bootId.empty() && process.bootId != bootId) {
        return false;
    }
    // EPERM: a process with that pid exists but belongs to someone else.
    if (::kill(process.pid, 0) != 0 && errno == ESRCH) {
        return false;
    }
    if (process.startTicks != 0) {
        const uint64_t startTicks = ProcessStartTicks(process.pid);
        if (startTicks != 0 && startTicks != process.startTicks) {
            return false;
        }
    }
    return true;
}

std::optional<JournalClaim> JournalClaim::Take(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw JournalError(path + " cannot be opened: " + std::strerror(error) + ".");
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    // Where the file system has no locks, the writer's pid check must do.
    if (locked != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return std::nullopt;
    }
    return JournalClaim(fd);
}

JournalClaim::~JournalClaim() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

JournalClaim::JournalClaim(JournalClaim&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

JournalClaim& JournalClaim::operator=(JournalClaim&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

}  // namespace journal
