// Faults at disk calls, as a full disk, a used-up quota, a failing disk or a
// crash would bring them: a counter numbers the calls a test watches and
// makes the chosen one fail, or kills the process there. The journal's tests
// feed it the journal's own calls; SystemCallFaults feeds it the C library's.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace faults {

enum class DiskCall { Create, Write, Sync, Link, Rename, Truncate };

enum class FaultAction {
    Fail,           // the call does nothing and fails with the fault's error
    FailAfterHalf,  // a write writes half its bytes; the call after it fails
    Kill,           // the process dies by SIGKILL instead of making the call
};

struct Fault {
    uint64_t at = 0;               // the call that faults, from 1; 0: none does
    std::optional<DiskCall> only;  // count calls of this kind only
    int error = 0;                 // the errno of a failed call
    FaultAction action = FaultAction::Fail;
    bool lasting = false;  // every call after the fault fails too, as on a full disk
};

enum class Verdict {
    Pass,  // make the call
    Fail,  // fail it with the fault's error
    Half,  // write half the bytes
};

// Numbers the calls and judges each; thread-safe, since a journal's
// flushing thread makes calls too.
class FaultCounter {
public:
    // Starts counting afresh for fault.
    void Arm(const Fault& fault);
    // The verdict on the next call, of kind; kills the process for a Kill.
    Verdict Judge(DiskCall kind);
    // The errno a failed call sets.
    int Error() const;
    // The calls counted so far (of the fault's kind, when it names one).
    uint64_t Calls() const;
    // Every call judged so far, in order.
    std::vector<DiskCall> Log() const;
    bool Struck() const;

private:
    mutable std::mutex m_mutex;
    Fault m_fault;
    uint64_t m_calls = 0;
    std::vector<DiskCall> m_log;
    bool m_struck = false;
    bool m_failNext = false;  // after a half write
};

// "write", "sync"...: for messages that name the call that faulted.
const char* CallName(DiskCall kind);

}  // namespace faults
