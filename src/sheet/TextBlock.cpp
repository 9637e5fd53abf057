/*
 * Appends each text to one shared buffer and records its end, refusing beforehand totals that 32
 * bits cannot hold.
 */
#include "TextBlock.h"

#include <limits>
#include <stdexcept>

void TTextArena::Push(std::string_view text) {
    if (m_chars.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("The texts are too large to hold (over 4 GiB)");
    }
    m_chars.append(text);
    m_ends.push_back(static_cast<std::uint32_t>(m_chars.size()));
}
