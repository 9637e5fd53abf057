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
#include <vector>

namespace journal {

namespace {

std::string BootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

// The fields of /proc/<pid>/stat from field 3 on; none when it cannot be read.
std::vector<std::string> StatFields(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return {};
    }
    // stat = pid " (" comm ") " state ... ; comm may hold blanks and
    // parentheses, so the fields are counted from the last ")".
    const size_t commEnd = line.rfind(')');
    if (commEnd == std::string::npos) {
        return {};
    }
    std::istringstream stream(line.substr(commEnd + 1));
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) {
        fields.push_back(field);
    }
    return fields;
}

}  // namespace

uint64_t ProcessStartTicks(int pid) {
    const std::vector<std::string> fields = StatFields(pid);
    if (fields.size() < 20) {
        return 0;
    }
    try {
        return std::stoull(fields[22 - 3]);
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
    // A zombie (Z, or X while it goes) has died; only its parent has not
    // reaped it yet.
    if (const std::vector<std::string> fields = StatFields(process.pid);
        !fields.empty() && (fields[0] == "Z" || fields[0] == "X")) {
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
