/*
 * Stands between the journal and the disk: while a FaultPlan lives, each call in the installed
 * table first asks Judge for a verdict, then goes on to kSystemIo, is cut to half, or fails with
 * the fault's errno. The constructor resets the shared state before it swaps the table in, and the
 * destructor puts the former table back. Calls, Log and Struck read that same state under its
 * lock.
 */
#include "FaultPlan.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace journal_test {

namespace {

using journal::IoCall;
using journal::kSystemIo;

enum class Verdict { Pass, Fail, Half };

// The plan's state: global, since the table holds plain functions, and
// guarded, since the writer's flushing thread calls them too.
struct PlanState {
    std::mutex mutex;
    Fault fault;
    uint64_t calls = 0;
    std::vector<IoCall> log;
    bool struck = false;
    bool failNext = false;  // after a half write
};

PlanState& State() {
    static PlanState state;
    return state;
}

// With at = 2 and only = Write, the calls Create, Write, Sync, Write are all logged; the first
// three pass, the fourth faults, and the count stands at 2.
Verdict Judge(IoCall kind) {
    PlanState& state = State();
    std::lock_guard lock(state.mutex);
    state.log.push_back(kind);
    // Comes before the kind filter and the count: the call after a half write fails whatever its
    // kind, and a call failed here is logged but not counted.
    if (state.failNext || (state.struck && state.fault.lasting)) {
        state.failNext = false;
        return Verdict::Fail;
    }
    if (state.fault.only && *state.fault.only != kind) {
        return Verdict::Pass;
    }
    // The count is raised before it is compared, so the first call is 1 and at = 0 matches none.
    if (++state.calls != state.fault.at) {
        return Verdict::Pass;
    }
    state.struck = true;
    switch (state.fault.action) {
        case FaultAction::Kill:
            ::kill(::getpid(), SIGKILL);
            // Keeps this thread from going on to the disk call before the signal ends the process.
            for (;;) {
                ::pause();
            }
        case FaultAction::FailAfterHalf:
            if (kind == IoCall::Write) {
                state.failNext = true;
                return Verdict::Half;
            }
            return Verdict::Fail;
        case FaultAction::Fail:
            break;
    }
    return Verdict::Fail;
}

// Judges the call; on a failure sets errno and gives failed, else runs made.
template <typename Result, typename Made>
Result Call(IoCall kind, Result failed, Made made) {
    if (Judge(kind) == Verdict::Fail) {
        errno = State().fault.error;
        return failed;
    }
    return made();
}

// Write judges for itself because it alone can get Half: of 9 bytes it passes on 4. The others use
// Call, which makes the call on anything but Fail.
const journal::Io kFaultyIo{
    [](const char* path, int flags, mode_t mode) {
        return Call(IoCall::Create, -1, [&] { return kSystemIo.create(path, flags, mode); });
    },
    [](int fd, const void* bytes, size_t size) -> ssize_t {
        const Verdict verdict = Judge(IoCall::Write);
        if (verdict == Verdict::Fail) {
            errno = State().fault.error;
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
    PlanState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.fault = fault;
        state.calls = 0;
        state.log.clear();
        state.struck = false;
        state.failNext = false;
    }
    m_replaced = &journal::InstallIo(kFaultyIo);
}

FaultPlan::~FaultPlan() {
    journal::InstallIo(*m_replaced);
}

uint64_t FaultPlan::Calls() const {
    std::lock_guard lock(State().mutex);
    return State().calls;
}

std::vector<journal::IoCall> FaultPlan::Log() const {
    std::lock_guard lock(State().mutex);
    return State().log;
}

bool FaultPlan::Struck() const {
    std::lock_guard lock(State().mutex);
    return State().struck;
}

}  // namespace journal_test
