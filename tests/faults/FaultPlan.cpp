/*
 * Numbers disk calls and hands down one verdict for each, with all state behind one mutex. Arm
 * stores the fault and clears the count, the log and both flags; Judge then moves that state on by
 * one call. The remaining methods read it, so a test can ask afterwards what was called and
 * whether the fault struck.
 */
#include "FaultPlan.h"

#include <signal.h>
#include <unistd.h>

namespace faults {

void FaultCounter::Arm(const Fault& fault) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    m_calls = 0;
    m_log.clear();
    m_struck = false;
    m_failNext = false;
}

Verdict FaultCounter::Judge(DiskCall kind) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(kind);
    // Comes before the kind filter, so the failure after a half write, or under a lasting fault,
    // hits a call of any kind and leaves m_calls alone.
    if (m_failNext || (m_struck && m_fault.lasting)) {
        m_failNext = false;
        return Verdict::Fail;
    }
    if (m_fault.only && *m_fault.only != kind) {
        return Verdict::Pass;
    }
    // The count starts at 1, so at = 0 matches no call.
    if (++m_calls != m_fault.at) {
        return Verdict::Pass;
    }
    m_struck = true;
    switch (m_fault.action) {
        case FaultAction::Kill:
            ::kill(::getpid(), SIGKILL);
            // Keeps the thread from returning a verdict before the signal ends the process.
            for (;;) {
                ::pause();
            }
        case FaultAction::FailAfterHalf:
            if (kind == DiskCall::Write) {
                m_failNext = true;
                return Verdict::Half;
            }
            return Verdict::Fail;
        case FaultAction::Fail:
            break;
    }
    return Verdict::Fail;
}

int FaultCounter::Error() const {
    std::lock_guard lock(m_mutex);
    return m_fault.error;
}

uint64_t FaultCounter::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<DiskCall> FaultCounter::Log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

bool FaultCounter::Struck() const {
    std::lock_guard lock(m_mutex);
    return m_struck;
}

const char* CallName(DiskCall kind) {
    switch (kind) {
        case DiskCall::Create:
            return "create";
        case DiskCall::Write:
            return "write";
        case DiskCall::Sync:
            return "sync";
        case DiskCall::Link:
            return "link";
        case DiskCall::Rename:
            return "rename";
        case DiskCall::Truncate:
            return "truncate";
    }
    return "call";
}

}  // namespace faults
