// Flushing a file to disk on a thread of its own, so that the caller pays
// for a write alone. Requests that arrive while a flush runs are served by
// the next one, so a request waits at most for two flushes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace journal {

class Flusher {
public:
    // Starts the thread that flushes fd; fd must stay open while this lives.
    explicit Flusher(int fd);
    // Flushes what was requested, then stops the thread.
    ~Flusher();
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    // Something was written to fd: flush it soon.
    void Request();
    // Blocks until every request made so far is flushed; returns the errno
    // of the first flush that failed, 0 when none did.
    int Wait();
    // The errno of the first flush that failed, 0 when none did so far.
    int Error();

private:
    void Run();

    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_requested;
    std::condition_variable m_flushed;
    uint64_t m_requests = 0;
    uint64_t m_done = 0;
    int m_error = 0;
    bool m_stop = false;
    std::thread m_thread;  // last: starts once the fields above exist
};

}  // namespace journal
