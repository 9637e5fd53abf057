// The replay of a journal's changes onto the texts of its base, as recovery
// makes it at start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "journal/Recovery.h"
#include "sheet/CellFormats.h"
#include "sheet/TextBlock.h"

// Hands each whole change of the journal at path to apply, in order, as the
// texts it wrote, and each change of formats to applyFormats (a format whose
// code no longer reads is left out); gives every cell the changes wrote with
// its last text (empty texts too). Throws journal::JournalError when the
// journal cannot be read; then neither was called.
TCellTexts ReplayJournal(const std::string& path,
                         const std::function<void(const TCellTexts&)>& apply,
                         const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats);
