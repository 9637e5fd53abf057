// Faults at the C library's disk calls that QSaveFile and the rest of Qt
// make: this library defines open64, write, fdatasync, fsync, ftruncate,
// linkat, rename and renameat2 in front of the C library's (each passes on
// to the real one, found with dlsym(RTLD_NEXT)), so a test linked to it can
// fail the N-th call a save makes. Only calls on files in one folder count:
// a creating open whose path lies in it, then the calls on the descriptors
// it returned; a link or rename whose new name lies in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "faults/FaultPlan.h"

namespace faults {

// Judges the disk calls on files in folder while it lives; one at a time.
class SystemCallFaults {
public:
    SystemCallFaults(const std::string& folder, const Fault& fault = {});
    ~SystemCallFaults();
    SystemCallFaults(const SystemCallFaults&) = delete;
    SystemCallFaults& operator=(const SystemCallFaults&) = delete;

    uint64_t Calls() const;
    std::vector<DiskCall> Log() const;
    bool Struck() const;
};

}  // namespace faults
