// At start: the journals other processes left behind, and what each one's
// changes are to be replayed onto.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "JournalFiles.h"
#include "JournalProcess.h"
#include "JournalReader.h"

namespace journal {

struct LeftBehind {
    std::string path;
    JournalClaim claim;                     // keeps other processes off this journal while held
    std::optional<JournalSummary> summary;  // nullopt when the journal cannot be read
    std::string error;                      // why it cannot be read
};

// The journals in folder whose writer no longer runs, each claimed for this
// process, in name order; journals that live processes write or another
// process has claimed are left out. Leftovers (RemoveLeftovers) are removed
// first. A journal that cannot be read comes with its error and stays in
// place. A journal with no change and nothing lost is removed instead:
// there is nothing to recover. Never throws JournalError.
std::vector<LeftBehind> FindLeftBehind(const std::string& folder);

// What a journal's changes are replayed onto.
struct ReplayBase {
    enum class From {
        EmptySheet,  // the sheet had no file
        Copy,        // the journal's own copy of the file, at path
        File,        // the file itself, at path, unchanged since the journal began
        Nothing,     // none can be had: refuse, with refusal as the reason
    };
    From from = From::Nothing;
    std::string path;
    // The file was changed, or removed, since the journal began: say so.
    bool fileChanged = false;
    std::string refusal;
};

// The journal's own copy when it is whole; else the file when unchanged;
// else nothing, with a reason naming the file.
ReplayBase ChooseReplayBase(const std::string& journalPath, const JournalHeader& header);

}  // namespace journal
