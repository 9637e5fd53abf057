/*
 * Runs SyncData on a background thread, driven by two counters under one mutex: requests made and
 * requests done. One flush covers all requests counted before it starts, and the first error is
 * kept for good.
 */
#include "Flusher.h"

#include <cerrno>

#include "Durable.h"

namespace journal {

Flusher::Flusher(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}

Flusher::~Flusher() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_requested.notify_one();
    m_thread.join();
}

void Flusher::Request() {
    {
        std::lock_guard lock(m_mutex);
        ++m_requests;
    }
    m_requested.notify_one();
}

int Flusher::Wait() {
    std::unique_lock lock(m_mutex);
    // Fixed at the time of the call, so later requests do not prolong this wait.
    const uint64_t target = m_requests;
    m_flushed.wait(lock, [&] { return m_done >= target; });
    return m_error;
}

int Flusher::Error() {
    std::lock_guard lock(m_mutex);
    return m_error;
}

void Flusher::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_requested.wait(lock, [&] { return m_stop || m_done < m_requests; });
        // A stop with requests pending falls through to flush them first, then returns on the next
        // pass.
        if (m_done == m_requests) {
            return;  // stopped with nothing left to flush
        }
        // 1. Everything written before this point is covered by this flush.
        const uint64_t target = m_requests;
        lock.unlock();
        const bool flushed = SyncData(m_fd);
        const int error = errno;
        lock.lock();
        // 2. Only then are those requests done.
        if (!flushed && m_error == 0) {
            m_error = error;
        }
        m_done = target;
        m_flushed.notify_all();
    }
}

}  // namespace journal
