// The replay of a journal's changes onto the texts of its base, as recovery
// makes it at start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "journal/Recovery.h"
#include "sheet/CellFormats.h"
#include "sheet/TextBlock.h"

// What a journal's changes did to the cells: moved lines, then wrote texts.
struct TReplayedChange {
    std::optional<uniFonksiyon::LineChange> Lines;  // none for a change of texts
    TCellTexts Texts;
};

// Hands each whole change of the journal at path to apply, in order, and
// each change of formats to applyFormats (a format whose code no longer
// reads is left out); gives every cell the changes wrote with its last text
// (empty texts too), or nothing when a change moved lines (the cells written
// then no longer say what differs from the base). Throws
// journal::JournalError when the journal cannot be read; then neither was
// called.
std::optional<TCellTexts> ReplayJournal(
    const std::string& path, const std::function<void(const TReplayedChange&)>& apply,
    const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats);
