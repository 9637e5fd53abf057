// The pid of a process that has ended and been reaped: no process has it
// now, as after gridcalc was killed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace journal_test {

inline int EndedPid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

}  // namespace journal_test
