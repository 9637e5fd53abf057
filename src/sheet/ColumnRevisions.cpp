#include "ColumnRevisions.h"

#include <atomic>

void TColumnRevisions::Renew() noexcept {
    static std::atomic<std::uint64_t> blocks{0};
    m_next = (blocks.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
    m_all = m_next;
}
