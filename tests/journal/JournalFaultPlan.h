// Faults at the journal's disk calls (journal::Io): a plan installs a table
// whose every call a faults::FaultCounter judges first.
#pragma once

#include <cstdint>
#include <vector>

#include "faults/FaultPlan.h"
#include "journal/JournalIo.h"

namespace journal_test {

using faults::Fault;
using faults::FaultAction;
using IoCall = faults::DiskCall;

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
    std::vector<IoCall> Log() const;
    bool Struck() const;

private:
    const journal::Io* m_replaced;
};

}  // namespace journal_test
