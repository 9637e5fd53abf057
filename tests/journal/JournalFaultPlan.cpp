/*
 * Puts a table of disk calls in place of the journal's own for as long as a FaultPlan lives. Each
 * entry asks the one shared counter for a verdict before it goes on to kSystemIo, and a failed
 * call never reaches the disk. The plan itself keeps only the table it replaced; what it reports
 * comes from the counter.
 */
#include "JournalFaultPlan.h"

#include <cerrno>

namespace journal_test {

namespace {

using faults::Verdict;
using journal::kSystemIo;

// Global, since the table holds plain functions.
faults::FaultCounter& Counter() {
    static faults::FaultCounter counter;
    return counter;
}

// Judges the call; on a failure sets errno and gives failed, else runs made.
template <typename Result, typename Made>
Result Call(IoCall kind, Result failed, Made made) {
    if (Counter().Judge(kind) == Verdict::Fail) {
        errno = Counter().Error();
        return failed;
    }
    return made();
}

// Write bypasses Call because a Half verdict changes the size it passes on, 9 bytes becoming 4,
// while Call can only fail a call or make it whole.
const journal::Io kFaultyIo{
    [](const char* path, int flags, mode_t mode) {
        return Call(IoCall::Create, -1, [&] { return kSystemIo.create(path, flags, mode); });
    },
    [](int fd, const void* bytes, size_t size) -> ssize_t {
        const Verdict verdict = Counter().Judge(IoCall::Write);
        if (verdict == Verdict::Fail) {
            errno = Counter().Error();
            return -1;
        }
        return kSystemIo.write(fd, bytes, verdict == Verdict::Half ? size / 2 : size);
    },
    [](int fd, bool dataOnly) {
        return Call(IoCall::Sync, -1, [&] { return kSystemIo.sync(fd, dataOnly); });
    },
    [](const char* from, const char* to) {
        return Call(IoCall::Rename, -1, [&] { return kSystemIo.rename(from, to); });
    },
    [](int fd, off_t size) {
        return Call(IoCall::Truncate, -1, [&] { return kSystemIo.truncate(fd, size); });
    },
};

}  // namespace

FaultPlan::FaultPlan(const Fault& fault) {
    // Armed before the table goes in, so that the first call through it is judged by this fault.
    Counter().Arm(fault);
    m_replaced = &journal::InstallIo(kFaultyIo);
}

FaultPlan::~FaultPlan() {
    journal::InstallIo(*m_replaced);
}

uint64_t FaultPlan::Calls() const {
    return Counter().Calls();
}

std::vector<IoCall> FaultPlan::Log() const {
    return Counter().Log();
}

bool FaultPlan::Struck() const {
    return Counter().Struck();
}

}  // namespace journal_test
