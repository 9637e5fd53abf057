// The texts of undo steps, with a long text kept once however many steps
// hold it: a huge cell edited twice leaves the first edit's after and the
// second's before, the same text, in one copy.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextBlock.h"

// A copy of text shared with every live holder of an equal long text, found
// by its hash and compared whole. Safe to call from any thread.
std::shared_ptr<const std::string> ShareText(std::string_view text);

// Texts one after another, as TTextArena keeps them, but those of
// kLongText bytes or more go through ShareText instead of the arena.
class TSharedTextList {
public:
    static constexpr std::size_t kLongText = 64 * 1024;

    // Throws std::length_error past 4 GiB of short texts.
    void Push(std::string_view text);
    // The text pushed as number i, from 0; valid while the list lives.
    std::string_view At(std::size_t i) const;

private:
    TTextArena m_short;  // a long text's place holds an empty text
    // The long texts by their number, in the order pushed.
    std::vector<std::pair<std::size_t, std::shared_ptr<const std::string>>> m_long;
};
