/*
 * Both functions lean on the claim and the summary of a journal. FindLeftBehind takes a journal's
 * claim, reads the journal under it and then tests whether its writer still runs; a journal
 * dropped on the way gives up its entry, claim included. ChooseReplayBase needs only the path and
 * header of such a journal, and reports the lack of a usable base through refusal.
 */
#include "Recovery.h"

#include <filesystem>

namespace journal {

std::vector<LeftBehind> FindLeftBehind(const std::string& folder) {
    RemoveLeftovers(folder);
    std::vector<LeftBehind> found;
    for (const std::string& path : ListJournals(folder)) {
        std::optional<JournalClaim> claim;
        try {
            // Claimed before it is read, so that the reading and a later removal both happen while
            // this process holds the journal.
            claim = JournalClaim::Take(path);
        } catch (const JournalError&) {
            continue;  // removed since it was listed
        }
        if (!claim) {
            continue;
        }
        LeftBehind entry{path, std::move(*claim), std::nullopt, {}};
        try {
            entry.summary = ReadJournal(path);
        } catch (const JournalError& error) {
            entry.error = error.what();
        }
        // Where file locks are missing, the writer's identity decides; a
        // journal that cannot be read has only the pid in its name.
        const ProcessIdentity writer =
            entry.summary ? entry.summary->header.writer
                          : ProcessIdentity{
                                PidOfStem(std::filesystem::path(path).filename().string()), 0, {}};
        if (IsRunning(writer)) {
            continue;
        }
        // An unreadable journal has no summary, so it passes this test and is handed over with its
        // error.
        if (entry.summary && entry.summary->changes == 0 && !entry.summary->LastChangeLost()) {
            RemoveJournal(path);
            continue;
        }
        found.push_back(std::move(entry));
    }
    return found;
}

ReplayBase ChooseReplayBase(const std::string& journalPath, const JournalHeader& header) {
    ReplayBase base;
    if (!header.base) {
        base.from = ReplayBase::From::EmptySheet;
        return base;
    }
    const std::string name = std::filesystem::path(header.base->path).filename().string();
    // Worked out before a base is chosen, so the caller learns of a changed file even when the
    // copy serves.
    base.fileChanged = CompareBase(*header.base) != BaseState::Unchanged;
    if (header.baseCopy && CheckBaseCopy(journalPath, *header.baseCopy)) {
        base.from = ReplayBase::From::Copy;
        base.path = BaseCopyPath(journalPath, *header.baseCopy);
    } else if (!base.fileChanged) {
        base.from = ReplayBase::From::File;
        base.path = header.base->path;
    } else {
        base.from = ReplayBase::From::Nothing;
        base.refusal = name +
                       " has changed since the unsaved changes were made, and the journal's "
                       "copy of it is missing or damaged.";
    }
    return base;
}

}  // namespace journal
