/*
 * Tells a listener how far a pass has come, called in the order Start, Done, End, and remembers an
 * answer to stop.
 */
#include "RecalcProgress.h"

bool TRecalcProgress::Start(std::size_t total) {
    m_inPass = m_tell && total > 0;
    m_stopped = false;
    m_done = 0;
    m_total = total;
    if (!m_inPass) {
        return true;
    }
    m_told = m_clock();
    m_stopped = !m_tell(0, total);
    return !m_stopped;
}

bool TRecalcProgress::Done(std::size_t done) {
    m_done = done;
    if (!m_inPass || m_stopped || done >= m_total) {
        return !m_stopped;
    }
    const auto now = m_clock();
    // After telling at 0 ms, a call at 39 ms stays silent and one at 40 ms tells again.
    if (now - m_told < kInterval) {
        return true;
    }
    m_told = now;
    m_stopped = !m_tell(done, m_total);
    return !m_stopped;
}

void TRecalcProgress::End() {
    if (m_inPass) {
        (void)m_tell(m_total, m_total);
    }
    m_inPass = false;
}
