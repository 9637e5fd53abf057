// The replay of a journal's changes onto the texts of its base, as recovery
// makes it at start.
#pragma once

#include <functional>
#include <string>

#include "journal/Recovery.h"
#include "sheet/TextBlock.h"

// Hands each whole change of the journal at path to apply, in order, as the
// texts it wrote; gives every cell the changes wrote with its last text
// (empty texts too). Throws journal::JournalError when the journal cannot be
// read; then apply was not called.
TCellTexts ReplayJournal(const std::string& path,
                         const std::function<void(const TCellTexts&)>& apply);
