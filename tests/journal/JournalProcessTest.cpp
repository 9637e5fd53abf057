// Whose journal is whose: a journal's writer counts as running only while
// that very process lives, and a live writer's journal cannot be claimed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "EndedProcess.h"
#include "TempFolder.h"
#include "journal/JournalProcess.h"
#include "journal/JournalReader.h"
#include "journal/JournalWriter.h"

namespace {

using journal::IsRunning;
using journal::JournalClaim;
using journal::ProcessIdentity;
using journal_test::EndedPid;
using journal_test::TempFolder;

// The identity is a function and not a value, so a process is looked up, or started and ended,
// while the test runs and not while the static table is built.
struct LivenessCase {
    const char* rule;
    ProcessIdentity (*identity)();
    bool running;
};

const LivenessCase kLiveness[] = {
    {"ThisProcess", [] { return journal::CurrentProcess(); }, true},
    {"ThisProcessWithUnknownStart",
     [] {
         auto self = journal::CurrentProcess();
         // Start 0 stands for unknown: the pid and boot id still match, and the row expects that
         // to be enough.
         self.startTicks = 0;
         return self;
     },
     true},
    {"PidReusedByALaterProcess",
     [] {
         auto self = journal::CurrentProcess();
         // The pid is alive, but its start is one tick off, as when a number is handed out again.
         // A pid match alone must not count.
         self.startTicks -= 1;
         return self;
     },
     false},
    {"BeforeTheLastBoot",
     [] {
         auto self = journal::CurrentProcess();
         self.bootId = "another-boot";
         return self;
     },
     false},
    {"AnEndedProcess",
     [] {
         return ProcessIdentity{EndedPid(), 0, {}};
     },
     false},
    {"PidZero",
     [] {
         // In kill(), pid 0 means the caller's own process group and -1 means all processes it may
         // signal. A plain signal probe could succeed for both, so neither may pass as a running
         // writer.
         return ProcessIdentity{0, 0, {}};
     },
     false},
    {"NegativePid",
     [] {
         return ProcessIdentity{-1, 0, {}};
     },
     false},
    {"InitWithItsStart",
     [] {
         // An ordinary user may not signal pid 1, and kill() fails with EPERM; the row expects
         // such a process to count as running all the same.
         return ProcessIdentity{1, journal::ProcessStartTicks(1), {}};
     },
     true},
};

class JournalLiveness : public testing::TestWithParam<LivenessCase> {};

TEST_P(JournalLiveness, TellsAWriterThatStillRuns) {
    EXPECT_EQ(IsRunning(GetParam().identity()), GetParam().running);
}

INSTANTIATE_TEST_SUITE_P(Processes, JournalLiveness, testing::ValuesIn(kLiveness),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST(JournalProcess, KnowsItsOwnStartAndBoot) {
    const auto self = journal::CurrentProcess();
    EXPECT_EQ(self.pid, static_cast<int>(::getpid()));
    // Zero would read as an unknown start, and a journal with it could not tell this process from
    // a later one with the same pid.
    EXPECT_NE(self.startTicks, 0u);
    EXPECT_FALSE(self.bootId.empty());
}

TEST(JournalClaim, HeldByTheWriterThenFreeOnceItCloses) {
    TempFolder folder;
    const std::string path = folder.File("1-a.gcj");
    journal::JournalHeader header;
    header.columns = header.rows = 10;
    {
        journal::JournalWriter writer(path, header);
        // The same path with the same header is refused here and granted after the block, so what
        // holds it is the open writer.
        EXPECT_FALSE(JournalClaim::Take(path).has_value());
    }
    auto claim = JournalClaim::Take(path);
    ASSERT_TRUE(claim.has_value());
    EXPECT_FALSE(JournalClaim::Take(path).has_value()) << "two recoveries of one journal";
    claim.reset();
    EXPECT_TRUE(JournalClaim::Take(path).has_value());
}

TEST(JournalClaim, AMissingJournalIsAnError) {
    TempFolder folder;
    EXPECT_THROW(JournalClaim::Take(folder.File("none.gcj")), journal::JournalError);
}

// Another process writes a journal: while it runs its journal is neither
// free nor left behind; killed, it is both.
TEST(JournalClaim, AnotherProcessKeepsItsJournalUntilItIsKilled) {
    TempFolder folder;
    const std::string path = folder.File("child.gcj");
    // The child sends one byte after its Append, so the parent does not look at the journal before
    // the header and the change are in it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        journal::JournalHeader header;
        header.columns = header.rows = 10;
        header.writer = journal::CurrentProcess();
        journal::JournalWriter writer(path, header);
        writer.Append({{1, 1, "typed"}});
        const char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);

    const auto header = journal::ReadJournal(path).header;
    EXPECT_EQ(header.writer.pid, static_cast<int>(child));
    EXPECT_TRUE(IsRunning(header.writer));
    EXPECT_FALSE(JournalClaim::Take(path).has_value());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by waitpid; before that, a killed process keeps its pid as a
    // zombie. SIGKILL ran no destructor either, so the claim below comes free without the writer
    // closing its journal.
    EXPECT_FALSE(IsRunning(header.writer));
    EXPECT_TRUE(JournalClaim::Take(path).has_value());
    EXPECT_EQ(journal::ReadJournal(path).changes, 1u);
}

}  // namespace
