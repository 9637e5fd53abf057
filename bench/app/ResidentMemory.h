// The process's resident memory, for benchmarks that report what a step grew.
#pragma once

#include <fstream>

// Resident memory in MiB, from /proc/self/statm (Linux; 4 KiB pages).
inline double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}
