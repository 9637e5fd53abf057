// Writing journals: the file appears whole and private, changes outside the
// grid are refused, and a failed write leaves a journal that ends on a whole
// change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"
#include "journal/JournalWriter.h"

namespace {

using journal::JournalError;
using journal::JournalWriter;
using journal_test::ReadAll;
using journal_test::TempFolder;
using journal_test::WriteFile;

// The writer is made up, which does no harm here: these tests write and read journals and do not
// ask whether the writer runs.
journal::JournalHeader Header() {
    journal::JournalHeader header;
    header.columns = 1500;
    header.rows = 1500;
    header.writer = {123, 456, "boot"};
    header.startedMs = 1000;
    return header;
}

TEST(JournalWriter, CreatesAPrivateFileWithItsHeaderAndNoPart) {
    TempFolder folder;
    const std::string path = folder.File("1-a.gcj");
    JournalWriter writer(path, Header());
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits. A usual umask of 022 would turn 0666 into 0644, so the
    // mode has to be narrowed by the writer itself.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_EQ(journal::ReadJournal(path).header, Header());
}

TEST(JournalWriter, NeverReplacesAFileAlreadyThere) {
    TempFolder folder;
    const std::string path = folder.File("1-a.gcj");
    WriteFile(path, "keep");
    EXPECT_THROW(JournalWriter(path, Header()), JournalError);
    EXPECT_EQ(ReadAll(path), "keep");
}

TEST(JournalWriter, RefusesAGridWithNoCells) {
    TempFolder folder;
    auto header = Header();
    // Column 0 holds the headers, so a grid of one column has no cell to write to.
    header.columns = 1;
    EXPECT_THROW(JournalWriter(folder.File("1-a.gcj"), header), JournalError);
    EXPECT_FALSE(std::filesystem::exists(folder.File("1-a.gcj")));
}

struct OutsideCase {
    const char* rule;
    int col;
    int row;
};

class JournalWriterOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(JournalWriterOutside, IsRefusedAndLeavesNoPendingChange) {
    TempFolder folder;
    JournalWriter writer(folder.File("1-a.gcj"), Header());
    // The first write is valid and accepted before the second throws. It has to be dropped along
    // with it, or it would slip into the next change, and texts would hold two entries.
    EXPECT_THROW(writer.Append({{1, 1, "kept out"}, {GetParam().col, GetParam().row, "x"}}),
                 std::out_of_range);
    writer.Append({{2, 2, "in"}});
    std::vector<std::string> texts;
    journal::ReadJournal(writer.Path(), [&](const journal::Change& change) {
        for (const auto& write : change.writes) {
            texts.emplace_back(write.text);
        }
    });
    EXPECT_EQ(texts, std::vector<std::string>{"in"});
}

// With 1500 columns and rows the valid indexes run from 1 to 1499, so 0 and 1500 are the nearest
// values outside on either side.
INSTANTIATE_TEST_SUITE_P(Cells, JournalWriterOutside,
                         testing::Values(OutsideCase{"HeaderColumn", 0, 1},
                                         OutsideCase{"HeaderRow", 1, 0},
                                         OutsideCase{"PastTheLastColumn", 1500, 1},
                                         OutsideCase{"PastTheLastRow", 1, 1500},
                                         OutsideCase{"Negative", -1, 5}),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST(JournalWriter, AnEmptyChangeAppendsNothing) {
    TempFolder folder;
    JournalWriter writer(folder.File("1-a.gcj"), Header());
    const auto before = ReadAll(writer.Path());
    // Nothing was added, so no frame is written; a frame with a count of zero would make the file
    // longer.
    writer.Commit();
    EXPECT_EQ(ReadAll(writer.Path()), before);
    EXPECT_EQ(writer.Changes(), 0u);
}

class JournalWriterModes : public testing::TestWithParam<journal::FlushMode> {};

TEST_P(JournalWriterModes, EveryCommittedChangeReadsBackInOrder) {
    TempFolder folder;
    const std::string path = folder.File("1-a.gcj");
    {
        JournalWriter writer(path, Header(), GetParam());
        for (int i = 1; i <= 50; ++i) {
            writer.Append({{1, i, std::to_string(i)}, {2, i, "x"}}, i);
        }
        writer.WaitFlushed();
        EXPECT_EQ(writer.Changes(), 50u);
        // Not waited for, so closing the writer at the end of the block has to leave this change
        // in the file as well, in both modes.
        writer.Append({{3, 3, "last"}}, 51);
    }
    std::vector<int64_t> times;
    const auto summary = journal::ReadJournal(path, [&](const journal::Change& change) {
        times.push_back(change.timeMs);
        if (change.timeMs <= 50) {
            EXPECT_EQ(change.writes[0].text, std::to_string(change.timeMs));
        }
    });
    EXPECT_EQ(summary.changes, 51u);
    ASSERT_EQ(times.size(), 51u);
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(times[i], static_cast<int64_t>(i + 1));
    }
}

// The file size limit makes write fail as a full disk does, part-way
// through the frame.
TEST_P(JournalWriterModes, AFailedWriteIsCutBackAndStopsTheJournal) {
    TempFolder folder;
    JournalWriter writer(folder.File("1-a.gcj"), Header(), GetParam());
    writer.Append({{1, 1, "first"}});
    writer.WaitFlushed();
    // Taken once the first change is flushed, so this size is the boundary that the failed write
    // must be cut back to.
    const auto wholeSize = ReadAll(writer.Path()).size();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets write return an error that the writer
    // can handle.
    const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Leaves room for 100 bytes of a frame that needs more than 1000, so its start may reach the
    // file before the write fails. Lowering just the soft limit lets it be raised again without
    // privileges.
    limit.rlim_cur = wholeSize + 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Expected in background mode too, so a failed write has to reach the caller of Append and not
    // wait for a later flush.
    EXPECT_THROW(writer.Append({{1, 2, std::string(1000, 'x')}}), JournalError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedHandler);

    EXPECT_TRUE(writer.Failed());
    // The limit is lifted by now and this write would fit. It is refused because the writer
    // remembers its failure.
    EXPECT_THROW(writer.Append({{1, 3, "after"}}), JournalError);
    const auto summary = journal::ReadJournal(writer.Path());
    EXPECT_EQ(summary.changes, 1u);
    EXPECT_EQ(summary.tail, journal::Tail::Whole);
    // Bytes left over from the failed frame would show here, and as a cut tail above.
    EXPECT_EQ(ReadAll(writer.Path()).size(), wholeSize);
}

INSTANTIATE_TEST_SUITE_P(Flush, JournalWriterModes,
                         testing::Values(journal::FlushMode::OnCommit,
                                         journal::FlushMode::Background),
                         [](const auto& info) {
                             return info.param == journal::FlushMode::OnCommit ? "OnCommit"
                                                                               : "Background";
                         });

TEST(JournalWriter, RemoveTakesTheJournalAndItsCopy) {
    TempFolder folder;
    JournalWriter writer(folder.File("1-a.gcj"), Header());
    WriteFile(folder.File("1-a.base"), "copy");
    // The copy is found by name alone: it shares the journal's stem, and the header does not
    // mention it. The writer is of no use afterwards, as the refused Append shows.
    writer.Remove();
    EXPECT_FALSE(std::filesystem::exists(folder.File("1-a.gcj")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("1-a.base")));
    EXPECT_THROW(writer.Append({{1, 1, "x"}}), JournalError);
}

}  // namespace
