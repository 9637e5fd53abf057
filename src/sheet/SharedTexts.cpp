#include "SharedTexts.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

// The long texts some list holds, by hash. A text goes when its last holder
// does; its entry is swept once the entries have doubled since the last
// sweep, so sweeping costs a constant share of each call.
struct TPool {
    std::mutex lock;
    std::unordered_multimap<std::size_t, std::weak_ptr<const std::string>> texts;
    std::size_t sizeAfterSweep = 0;
};

TPool& Pool() {
    static TPool pool;
    return pool;
}

}  // namespace

std::shared_ptr<const std::string> ShareText(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    TPool& pool = Pool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.texts.size() >= 2 * pool.sizeAfterSweep + 16) {
        std::erase_if(pool.texts, [](const auto& entry) { return entry.second.expired(); });
        pool.sizeAfterSweep = pool.texts.size();
    }
    const auto [first, last] = pool.texts.equal_range(hash);
    for (auto entry = first; entry != last; ++entry) {
        std::shared_ptr<const std::string> held = entry->second.lock();
        if (held && *held == text) {
            return held;
        }
    }
    auto made = std::make_shared<const std::string>(text);
    pool.texts.emplace(hash, made);
    return made;
}

void TSharedTextList::Push(std::string_view text) {
    if (text.size() < kLongText) {
        m_short.Push(text);
        return;
    }
    m_long.emplace_back(m_short.Size(), ShareText(text));
    m_short.Push({});
}

std::string_view TSharedTextList::At(std::size_t i) const {
    const std::string_view text = m_short.At(i);
    if (!text.empty() || m_long.empty()) {
        return text;
    }
    const auto found =
        std::lower_bound(m_long.begin(), m_long.end(), i,
                         [](const auto& entry, std::size_t n) { return entry.first < n; });
    return found != m_long.end() && found->first == i ? std::string_view(*found->second) : text;
}
