// At start: only journals whose writer is gone are offered, each to one
// process; and their changes go onto the journal's copy of the file, the
// file itself, or nothing, with a reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EndedProcess.h"
#include "TempFolder.h"
#include "journal/JournalWriter.h"
#include "journal/Recovery.h"

namespace {

using journal::ReplayBase;
using journal_test::EndedPid;
using journal_test::TempFolder;
using journal_test::WriteFile;

namespace fs = std::filesystem;

// Leaves out the base file and its copy, so a test that needs them adds them itself. The grid is
// valid, as JournalWriter refuses one without cells.
journal::JournalHeader HeaderBy(journal::ProcessIdentity writer) {
    journal::JournalHeader header;
    header.columns = header.rows = 1500;
    header.writer = std::move(writer);
    return header;
}

TEST(JournalRecovery, OffersOnlyJournalsWhoseWriterIsGone) {
    TempFolder folder;
    const journal::ProcessIdentity ended{EndedPid(), 0, {}};
    // The names all start with the ended pid, even those of the journals whose header names this
    // live process. For the files ending in -e and -f, which hold no readable header, the name is
    // the one trace of who made them.
    const std::string endedPid = std::to_string(ended.pid);

    // Written by a process that has ended: left behind.
    journal::JournalWriter(folder.File(endedPid + "-a.gcj"), HeaderBy(ended))
        .Append({{1, 1, "typed"}});
    // Written by this process, still open: in use.
    journal::JournalWriter live(folder.File(endedPid + "-b.gcj"),
                                HeaderBy(journal::CurrentProcess()));
    // Closed, but naming a writer that still runs (no lock to tell).
    journal::JournalWriter(folder.File(endedPid + "-c.gcj"), HeaderBy(journal::CurrentProcess()));
    // Left behind, but another process is recovering it already.
    journal::JournalWriter(folder.File(endedPid + "-d.gcj"), HeaderBy(ended));
    // Stays in scope to the end of the test and so plays the other process. The writer above was a
    // temporary, closed at the end of its statement, so nothing else holds this journal.
    auto claimed = journal::JournalClaim::Take(folder.File(endedPid + "-d.gcj"));
    ASSERT_TRUE(claimed.has_value());
    // Not a journal, from an ended process: offered with its error.
    WriteFile(folder.File(endedPid + "-e.gcj"), "A,B\n");
    // A header that was never finished.
    WriteFile(folder.File(endedPid + "-f.gcj.part"), "x");
    // Left behind with nothing in it: removed, copy and all.
    journal::JournalWriter(folder.File(endedPid + "-g.gcj"), HeaderBy(ended));
    WriteFile(folder.File(endedPid + "-g.base"), "1,2\n");

    const auto found = journal::FindLeftBehind(folder.Path());
    // Two of the seven remain, in order of name: -a with its summary and -e with an error. The
    // open -b, the live writer's -c and the claimed -d are passed over; -f and -g are deleted.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, folder.File(endedPid + "-a.gcj"));
    ASSERT_TRUE(found[0].summary.has_value());
    EXPECT_EQ(found[0].summary->changes, 1u);
    EXPECT_EQ(found[1].path, folder.File(endedPid + "-e.gcj"));
    EXPECT_FALSE(found[1].summary.has_value());
    EXPECT_EQ(found[1].error, endedPid + "-e.gcj is not a gridcalc journal.");
    EXPECT_TRUE(fs::exists(found[1].path)) << "a damaged journal stays in place";
    EXPECT_FALSE(fs::exists(folder.File(endedPid + "-f.gcj.part")));
    EXPECT_FALSE(fs::exists(folder.File(endedPid + "-g.gcj")));
    EXPECT_FALSE(fs::exists(folder.File(endedPid + "-g.base")));

    // The entries in found are still alive and hold their claims. If they were destroyed first, -a
    // and -e would be offered again.
    EXPECT_TRUE(journal::FindLeftBehind(folder.Path()).empty())
        << "a second process finds them claimed";
}

TEST(JournalStart, MakesTheFolderCopiesTheBaseAndNamesThisProcess) {
    TempFolder folder;
    const std::string file = folder.File("budget.csv");
    WriteFile(file, "1,2\n=A1*2\n");
    // Neither data nor recovery exists yet, so StartJournal has to create both levels.
    const std::string recovery = folder.File("data/recovery");

    auto writer = journal::StartJournal(recovery, 1500, 1500, journal::StatBase(file));
    writer->Append({{1, 1, "7"}});
    const auto summary = journal::ReadJournal(writer->Path());
    EXPECT_EQ(fs::path(writer->Path()).parent_path(), fs::path(recovery));
    // Read, write and search for the owner and nothing for others, since the folder holds copies
    // of the user's sheets.
    EXPECT_EQ(fs::status(recovery).permissions(), fs::perms::owner_all);
    EXPECT_EQ(summary.header.writer, journal::CurrentProcess());
    EXPECT_EQ(summary.header.base, journal::StatBase(file));
    ASSERT_TRUE(summary.header.baseCopy.has_value());
    EXPECT_TRUE(journal::CheckBaseCopy(writer->Path(), *summary.header.baseCopy));

    // From here the file no longer matches the base in the header, while the copy beside the
    // journal still does. The copy has to win, with fileChanged set so that a caller can tell the
    // user.
    WriteFile(file, "changed since\n");
    const auto base = journal::ChooseReplayBase(writer->Path(), summary.header);
    EXPECT_EQ(base.from, ReplayBase::From::Copy);
    EXPECT_TRUE(base.fileChanged);
    EXPECT_EQ(journal_test::ReadAll(base.path), "1,2\n=A1*2\n");
}

TEST(JournalStart, KeepsNoCopyOfAFileChangedSinceItWasOpened) {
    TempFolder folder;
    const std::string file = folder.File("budget.csv");
    WriteFile(file, "1,2\n");
    const auto opened = journal::StatBase(file);
    // Six bytes in place of four, so the size gives the change away even if both writes get the
    // same modification time.
    WriteFile(file, "3,4,5\n");

    auto writer = journal::StartJournal(folder.Path(), 1500, 1500, opened);
    const auto header = journal::ReadJournal(writer->Path()).header;
    EXPECT_EQ(header.base, opened);
    EXPECT_FALSE(header.baseCopy.has_value());
    // With no copy, and a file that differs from the recorded base, nothing is left that the
    // changes were made on.
    EXPECT_EQ(journal::ChooseReplayBase(writer->Path(), header).from, ReplayBase::From::Nothing);

    auto unsaved = journal::StartJournal(folder.Path(), 1500, 1500, std::nullopt);
    EXPECT_FALSE(journal::ReadJournal(unsaved->Path()).header.base.has_value());
    // Both journals come from one process and lie in one folder, so the pid alone cannot name
    // them. A repeated name would fail, because JournalWriter does not replace a file.
    EXPECT_NE(unsaved->Path(), writer->Path());
}

// The flags and the enum say what is set up, and in which order: base recorded, copy made, copy
// damaged, file changed or removed. A row with withCopy needs hasFile too, because the copy is
// made from the recorded base.
struct BaseCase {
    const char* rule;
    bool hasFile;
    bool withCopy;
    enum { Untouched, Changed, Removed } file;
    bool copyDamaged;
    ReplayBase::From from;
    bool fileChanged;
};

class JournalReplayBase : public testing::TestWithParam<BaseCase> {};

TEST_P(JournalReplayBase, PrefersTheCopyThenTheUnchangedFile) {
    const BaseCase& c = GetParam();
    TempFolder folder;
    const std::string journalPath = folder.File("1-a.gcj");
    const std::string file = folder.File("budget.csv");
    WriteFile(file, "1,2\n");
    auto header = HeaderBy({1, 0, {}});
    if (c.hasFile) {
        header.base = journal::StatBase(file);
    }
    if (c.withCopy) {
        header.baseCopy = journal::CopyBase(*header.base, folder.File("1-a.base"));
        ASSERT_TRUE(header.baseCopy.has_value());
    }
    if (c.copyDamaged) {
        // As long as the original, four bytes, so a size check passes and just the checksum in the
        // header tells the two apart.
        WriteFile(folder.File("1-a.base"), "1,3\n");
    }
    if (c.file == BaseCase::Changed) {
        WriteFile(file, "1,2,3\n");
    } else if (c.file == BaseCase::Removed) {
        fs::remove(file);
    }

    const ReplayBase base = journal::ChooseReplayBase(journalPath, header);
    EXPECT_EQ(base.from, c.from);
    EXPECT_EQ(base.fileChanged, c.fileChanged);
    // Where the base comes from decides what else has to hold: a path to the copy or to the file,
    // a refusal that names the file without its folder, or no path at all.
    switch (c.from) {
        case ReplayBase::From::Copy:
            EXPECT_EQ(base.path, folder.File("1-a.base"));
            break;
        case ReplayBase::From::File:
            EXPECT_EQ(base.path, file);
            break;
        case ReplayBase::From::Nothing:
            EXPECT_EQ(base.refusal,
                      "budget.csv has changed since the unsaved changes were made, and the "
                      "journal's copy of it is missing or damaged.");
            break;
        case ReplayBase::From::EmptySheet:
            EXPECT_TRUE(base.path.empty());
            break;
    }
}

using From = ReplayBase::From;
// The copy wins even over an untouched file. Without a usable copy the file serves if it is
// unchanged; otherwise replay is refused. A removed file counts as changed.
INSTANTIATE_TEST_SUITE_P(Bases, JournalReplayBase,
                         testing::Values(BaseCase{"NoFile", false, false, BaseCase::Untouched,
                                                  false, From::EmptySheet, false},
                                         BaseCase{"CopyOfAnUntouchedFile", true, true,
                                                  BaseCase::Untouched, false, From::Copy, false},
                                         BaseCase{"CopyOfAChangedFile", true, true,
                                                  BaseCase::Changed, false, From::Copy, true},
                                         BaseCase{"CopyOfARemovedFile", true, true,
                                                  BaseCase::Removed, false, From::Copy, true},
                                         BaseCase{"UntouchedFileWithoutCopy", true, false,
                                                  BaseCase::Untouched, false, From::File, false},
                                         BaseCase{"UntouchedFileWithADamagedCopy", true, true,
                                                  BaseCase::Untouched, true, From::File, false},
                                         BaseCase{"ChangedFileWithoutCopy", true, false,
                                                  BaseCase::Changed, false, From::Nothing, true},
                                         BaseCase{"RemovedFileWithADamagedCopy", true, true,
                                                  BaseCase::Removed, true, From::Nothing, true}),
                         [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
