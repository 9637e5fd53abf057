// Telling whether the process that wrote a journal still runs, so that a
// journal is recovered only when its writer is gone and by one process only.
#pragma once

#include <optional>
#include <string>

#include "JournalFormat.h"

namespace journal {

// The calling process: its pid, start time and the machine's boot id.
ProcessIdentity CurrentProcess();
// The start time of process pid in clock ticks since boot (field 22 of
// /proc/<pid>/stat); 0 when it cannot be read.
uint64_t ProcessStartTicks(int pid);
// Whether process still runs: false when the machine has booted since, when
// no process has its pid or only a zombie (dead, not yet reaped) has it, or
// when the process with its pid started at
// another time (the pid was reused). A pid of 0 or below never runs. Where
// /proc cannot tell, a live pid counts as running.
bool IsRunning(const ProcessIdentity& process);

// An exclusive lock on a journal file, held while the journal is written
// (the writer takes one) or recovered; the system drops it when its holder
// dies, however it dies.
class JournalClaim {
public:
    // The lock on the journal at path; nullopt when another process holds
    // it. Throws JournalError when the file cannot be opened.
    static std::optional<JournalClaim> Take(const std::string& path);
    ~JournalClaim();
    JournalClaim(JournalClaim&& other) noexcept;
    JournalClaim& operator=(JournalClaim&& other) noexcept;
    JournalClaim(const JournalClaim&) = delete;
    JournalClaim& operator=(const JournalClaim&) = delete;

private:
    explicit JournalClaim(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace journal
