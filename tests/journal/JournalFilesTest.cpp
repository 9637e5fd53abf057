// The recovery folder's files: names, listing, clean-up, and the base file
// with the journal's own copy of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EndedProcess.h"
#include "TempFolder.h"
#include "journal/JournalFiles.h"

namespace {

using journal::BaseState;
using journal_test::ReadAll;
using journal_test::TempFolder;
using journal_test::WriteFile;

namespace fs = std::filesystem;

// Two stems asked for with the same pid must still differ, so the pid alone does not make the
// name. Here a stem is 21 characters long: the five of "4321-" and 16 more.
TEST(JournalNames, AStemStartsWithThePidAndIsNeverRepeated) {
    const std::string first = journal::NewStem(4321);
    const std::string second = journal::NewStem(4321);
    EXPECT_EQ(journal::PidOfStem(first), 4321);
    EXPECT_EQ(first.size(), std::string("4321-").size() + 16);
    EXPECT_NE(first, second);
}

// The rule becomes part of the test's name, so it must be unique and hold only letters and digits.
// A pid of 0 stands for a name that gives none.
struct PidCase {
    const char* rule;
    const char* name;
    int pid;
};

class JournalPidOfStem : public testing::TestWithParam<PidCase> {};

TEST_P(JournalPidOfStem, ReadsOnlyAPidFollowedByADash) {
    EXPECT_EQ(journal::PidOfStem(GetParam().name), GetParam().pid);
}

// BeyondAnInt has eleven digits, past the 2147483647 that a 32-bit int can hold, and must read as
// 0, not as a wrapped number.
INSTANTIATE_TEST_SUITE_P(
    Names, JournalPidOfStem,
    testing::Values(PidCase{"Journal", "123-00ff.gcj", 123}, PidCase{"Copy", "7-ab.base", 7},
                    PidCase{"NoDash", "123.gcj", 0}, PidCase{"NoDigits", "abc-1.gcj", 0},
                    PidCase{"Negative", "-5-1.gcj", 0}, PidCase{"Zero", "0-1.gcj", 0},
                    PidCase{"BeyondAnInt", "99999999999-1.gcj", 0}, PidCase{"Empty", "", 0}),
    [](const auto& info) { return std::string(info.param.rule); });

// The order is that of the characters, not of the pids: "10-a" comes before "9-b" because '1'
// sorts before '9'. A directory is left out even with a journal's ending, and a missing folder
// gives an empty list instead of an error.
TEST(JournalFolder, ListsOnlyJournalsInNameOrder) {
    TempFolder folder;
    for (const char* name : {"9-b.gcj", "10-a.gcj", "9-b.base", "9-c.gcj.part", "notes.txt"}) {
        WriteFile(folder.File(name), "x");
    }
    fs::create_directory(folder.File("5-dir.gcj"));
    EXPECT_EQ(journal::ListJournals(folder.Path()),
              (std::vector<std::string>{folder.File("10-a.gcj"), folder.File("9-b.gcj")}));
    EXPECT_TRUE(journal::ListJournals(folder.File("missing")).empty());
}

// The pid in a name decides first: files of this running process stay, since it may still be
// writing them. Of an ended process, an unfinished journal goes, and a copy goes only when no
// journal has the same stem. A name without a pid is left alone.
TEST(JournalFolder, RemovesOnlyLeftoversOfEndedProcesses) {
    TempFolder folder;
    const std::string ended = std::to_string(journal_test::EndedPid());
    const std::string self = std::to_string(::getpid());
    const struct {
        std::string name;
        bool kept;
    } files[] = {
        {ended + "-a.gcj.part", false},  // a header never finished
        {ended + "-b.base", false},      // a copy whose journal was never made
        {ended + "-c.base", true},       // a copy beside its journal
        {ended + "-c.gcj", true},       {self + "-d.gcj.part", true},  // still being written
        {self + "-e.base", true},       {"notes.txt", true},
    };
    // All files are in place before the single clean-up, so the copy "-c.base" is judged with its
    // journal already beside it.
    for (const auto& file : files) {
        WriteFile(folder.File(file.name), "x");
    }
    journal::RemoveLeftovers(folder.Path());
    for (const auto& file : files) {
        EXPECT_EQ(fs::exists(folder.File(file.name)), file.kept) << file.name;
    }
}

TEST(JournalFolder, RemoveJournalTakesItsCopyAndToleratesMissingFiles) {
    TempFolder folder;
    WriteFile(folder.File("1-a.gcj"), "j");
    WriteFile(folder.File("1-a.base"), "c");
    WriteFile(folder.File("1-b.base"), "other");
    journal::RemoveJournal(folder.File("1-a.gcj"));
    // The second call finds both files gone and must return quietly.
    journal::RemoveJournal(folder.File("1-a.gcj"));
    EXPECT_FALSE(fs::exists(folder.File("1-a.gcj")));
    EXPECT_FALSE(fs::exists(folder.File("1-a.base")));
    EXPECT_TRUE(fs::exists(folder.File("1-b.base")));
}

// Sets access and modification time to a whole second, with no nanoseconds, so that a test can
// expect an exact modifiedNs.
void SetModified(const std::string& path, int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct BaseCase {
    const char* rule;
    // Runs between StatBase and CompareBase, to do to the file what the case is about. It is a
    // plain function pointer, so the lambdas given for it can capture nothing.
    void (*after)(const std::string& path);
    BaseState state;
};

class JournalBase : public testing::TestWithParam<BaseCase> {};

TEST_P(JournalBase, ComparesSizeAndModificationTime) {
    TempFolder folder;
    const std::string path = folder.File("budget.csv");
    WriteFile(path, "1,2\n");
    SetModified(path, 1'700'000'000);
    const auto base = journal::StatBase(path);
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(base->size, 4u);
    EXPECT_EQ(base->modifiedNs, 1'700'000'000'000'000'000);
    GetParam().after(path);
    EXPECT_EQ(journal::CompareBase(*base), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JournalBase,
    testing::Values(
        BaseCase{"Untouched", [](const std::string&) {}, BaseState::Unchanged},
        BaseCase{"RewrittenSameTime",
                 [](const std::string& p) {
                     // The file grows from 4 bytes to 6 and its time is set back to the recorded
                     // one, so only the size can give the change away. TouchedSameSize is the
                     // reverse: the same 4 bytes, one second later.
                     WriteFile(p, "1,2,3\n");
                     SetModified(p, 1'700'000'000);
                 },
                 BaseState::Changed},
        BaseCase{"TouchedSameSize", [](const std::string& p) { SetModified(p, 1'700'000'001); },
                 BaseState::Changed},
        BaseCase{"Deleted", [](const std::string& p) { fs::remove(p); }, BaseState::Missing}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(JournalBaseCopy, CopiesTheBaseAsRecordedAndChecksIt) {
    TempFolder folder;
    const std::string path = folder.File("budget.csv");
    std::string bytes;
    // Makes 1,988,890 bytes, 1,688,890 digits and 300,000 commas, so the copy is checked on far
    // more than a few short lines.
    for (int i = 0; i < 300'000; ++i) {
        bytes += std::to_string(i) + ",";
    }
    WriteFile(path, bytes);
    const auto base = journal::StatBase(path);
    ASSERT_TRUE(base.has_value());

    // No journal is ever written at this path: it only tells which folder the copy's bare file
    // name belongs to.
    const std::string journalPath = folder.File("1-a.gcj");
    const auto copy = journal::CopyBase(*base, folder.File("1-a.base"));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->fileName, "1-a.base");
    EXPECT_EQ(copy->size, bytes.size());
    EXPECT_EQ(copy->crc, journal::Crc32(bytes));
    EXPECT_EQ(journal::BaseCopyPath(journalPath, *copy), folder.File("1-a.base"));
    EXPECT_EQ(ReadAll(folder.File("1-a.base")), bytes);
    EXPECT_TRUE(journal::CheckBaseCopy(journalPath, *copy));

    // Without its first byte the copy is one byte shorter than recorded, and its contents no
    // longer match the recorded checksum.
    WriteFile(folder.File("1-a.base"), bytes.substr(1));
    EXPECT_FALSE(journal::CheckBaseCopy(journalPath, *copy)) << "a damaged copy";
    auto outside = *copy;
    outside.fileName = "../1-a.base";
    EXPECT_FALSE(journal::CheckBaseCopy(journalPath, outside)) << "a name leading out";
}

// The file grows from 4 bytes to 6 after it was recorded, so a copy would not hold what the record
// describes. CopyBase must then give nothing and leave no file behind; a base that has since been
// deleted also gives an empty result, not an exception.
TEST(JournalBaseCopy, RefusesABaseThatChangedSinceItWasRecorded) {
    TempFolder folder;
    const std::string path = folder.File("budget.csv");
    WriteFile(path, "1,2\n");
    const auto base = journal::StatBase(path);
    ASSERT_TRUE(base.has_value());
    WriteFile(path, "3,4,5\n");
    EXPECT_FALSE(journal::CopyBase(*base, folder.File("1-a.base")).has_value());
    EXPECT_FALSE(fs::exists(folder.File("1-a.base")));
    fs::remove(path);
    EXPECT_FALSE(journal::CopyBase(*base, folder.File("1-a.base")).has_value());
}

}  // namespace
