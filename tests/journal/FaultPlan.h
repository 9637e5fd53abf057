// Faults at the journal's disk calls (journal::Io), as a full disk, a used-up
// quota, a failing disk or a crash would bring them: a plan counts the calls
// and makes the chosen one fail, or kills the process there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "journal/JournalIo.h"

namespace journal_test {

enum class FaultAction {
    Fail,           // the call does nothing and fails with the fault's error
    FailAfterHalf,  // a write writes half its bytes; the call after it fails
    Kill,           // the process dies by SIGKILL instead of making the call
};

struct Fault {
    uint64_t at = 0;                      // the call that faults, from 1; 0: none does
    std::optional<journal::IoCall> only;  // count calls of this kind only
    int error = 0;                        // the errno of a failed call
    FaultAction action = FaultAction::Fail;
    bool lasting = false;  // every call after the fault fails too, as on a full disk
};

// Installs itself as the journal's Io while it lives; one plan at a time.
class FaultPlan {
public:
    explicit FaultPlan(const Fault& fault = {});
    ~FaultPlan();
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // The calls counted so far (of the fault's kind, when it names one).
    uint64_t Calls() const;
    // Every call made so far, in order.
    std::vector<journal::IoCall> Log() const;
    bool Struck() const;

private:
    const journal::Io* m_replaced;
};

}  // namespace journal_test
