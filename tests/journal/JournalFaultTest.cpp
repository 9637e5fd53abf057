// Every disk call of a journal session may fail or be the last. For each
// call in turn the session is run again with that call failing (a full disk,
// a used-up quota, a failing disk) or with the process killed there; then
// the writer must have said why in words, and recovery must give back
// exactly the changes committed before the fault: none later, none cut.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JournalFaultPlan.h"
#include "TempFolder.h"
#include "journal/ErrorInWords.h"
#include "journal/JournalWriter.h"
#include "journal/Recovery.h"

namespace {

using journal::FlushMode;
using journal_test::IoCall;
using journal_test::Fault;
using journal_test::FaultAction;
using journal_test::FaultPlan;
using journal_test::ReadAll;
using journal_test::TempFolder;

namespace fs = std::filesystem;

struct Write {
    int col;
    int row;
    std::string text;
};
using SessionChange = std::vector<Write>;

// The session's changes: a value, a formula beside a text, a long text that
// takes a write of its own, a paste of a block, a Delete and its undo.
const std::vector<SessionChange>& Changes() {
    static const std::vector<SessionChange> changes = [] {
        std::vector<SessionChange> all;
        all.push_back({{1, 1, "12"}});
        all.push_back({{1, 2, "=A1*2"}, {2, 1, "hello"}});
        std::string longText;
        while (longText.size() < 300'000) {
            longText += "a long text, " + std::to_string(longText.size()) + "; ";
        }
        all.push_back({{3, 3, longText}});
        SessionChange paste;
        for (int row = 5; row < 25; ++row) {
            for (int col = 1; col < 16; ++col) {
                paste.push_back({col, row, std::to_string(col * 1000 + row)});
            }
        }
        all.push_back(paste);
        all.push_back({{1, 1, ""}, {2, 1, ""}});
        all.push_back({{1, 1, "12"}, {2, 1, "hello"}});
        return all;
    }();
    return changes;
}

// The file the sheet came from: over a megabyte, so that its copy takes
// more than one write.
std::string BaseBytes() {
    std::string bytes;
    for (int row = 0; bytes.size() < (3u << 19); ++row) {
        bytes += std::to_string(row) + ",x" + std::to_string(row * 7) + ",\"a, b\"\n";
    }
    return bytes;
}

struct Outcome {
    bool started = false;  // StartJournal returned
    size_t committed = 0;  // changes whose Commit returned
    uint64_t calls = 0;    // every call the session made
    std::string error;     // the first JournalError's text; empty when none
    // The calls made before each step: the start, then each change.
    std::vector<uint64_t> callsBefore;
};

// Starts a journal on base, then commits each change and waits for it to be
// flushed, as the window does; stops at the first JournalError. The journal
// stays in place.
Outcome RunSession(const std::string& folder, const std::string& base, FlushMode mode,
                   const FaultPlan& plan) {
    Outcome outcome;
    try {
        outcome.callsBefore.push_back(plan.Calls());
        auto writer = journal::StartJournal(folder, 1500, 1500, journal::StatBase(base), mode);
        outcome.started = true;
        for (const SessionChange& change : Changes()) {
            outcome.callsBefore.push_back(plan.Calls());
            for (const Write& write : change) {
                writer->Add(write.col, write.row, write.text);
            }
            writer->Commit(static_cast<int64_t>(outcome.committed + 1));
            ++outcome.committed;
            writer->WaitFlushed();
        }
    } catch (const journal::JournalError& error) {
        outcome.error = error.what();
    }
    outcome.calls = plan.Calls();
    return outcome;
}

// The journals found hold exactly the session's first `changes` changes, on
// a whole copy of the base. A fault that also stops the writer cutting back
// (cutBackMayFail) may leave the change it struck as well, whole, or cut.
void ExpectRecovered(const std::vector<std::string>& journals, const std::string& folder,
                     size_t changes, bool cutBackMayFail) {
    if (changes == 0 && !cutBackMayFail) {
        // A journal with a header and no change is allowed until recovery
        // removes it; anything more is not.
        for (const std::string& path : journals) {
            EXPECT_EQ(journal::ReadJournal(path).changes, 0u) << path;
        }
        return;
    }
    if (journals.empty() && cutBackMayFail && changes == 0) {
        return;
    }
    ASSERT_EQ(journals.size(), 1u) << "one journal in " << folder;
    size_t index = 0;
    const auto summary = journal::ReadJournal(journals[0], [&](const journal::Change& change) {
        ASSERT_LT(index, Changes().size());
        const SessionChange& expected = Changes()[index];
        EXPECT_EQ(change.timeMs, static_cast<int64_t>(index + 1));
        ASSERT_EQ(change.writes.size(), expected.size()) << "change " << index + 1;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(change.writes[i].col, expected[i].col);
            EXPECT_EQ(change.writes[i].row, expected[i].row);
            EXPECT_EQ(change.writes[i].text, expected[i].text) << "change " << index + 1;
        }
        ++index;
    });
    if (cutBackMayFail) {
        EXPECT_TRUE(summary.changes == changes || summary.changes == changes + 1)
            << summary.changes << " changes, " << changes << " committed";
    } else {
        EXPECT_EQ(summary.changes, changes);
        EXPECT_EQ(summary.tail, journal::Tail::Whole);
    }
    const auto base = journal::ChooseReplayBase(journals[0], summary.header);
    EXPECT_EQ(base.from, journal::ReplayBase::From::Copy);
    EXPECT_FALSE(base.fileChanged);
    EXPECT_EQ(ReadAll(base.path), BaseBytes()) << "the journal's copy of the file";
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class JournalFaults : public testing::TestWithParam<FlushMode> {
protected:
    void SetUp() override {
        m_base = m_files.File("budget.csv");
        journal_test::WriteFile(m_base, BaseBytes());
    }
    std::string Recovery(const std::string& name) const { return m_files.File("recovery-" + name); }
    // The session run with no fault: how many calls it makes, and when.
    Outcome CleanRun(std::vector<IoCall>* log = nullptr) {
        FaultPlan plan;
        const Outcome outcome = RunSession(Recovery("clean"), m_base, GetParam(), plan);
        if (log != nullptr) {
            *log = plan.Log();
        }
        return outcome;
    }

    TempFolder m_files;
    std::string m_base;
};

struct FaultCase {
    const char* rule;
    int error;
    FaultAction action;
    bool lasting;
    std::optional<IoCall> only;
};

const FaultCase kFaultCases[] = {
    {"the disk is full once", ENOSPC, FaultAction::Fail, false, {}},
    {"the quota is used up", EDQUOT, FaultAction::Fail, false, {}},
    {"the disk fails once", EIO, FaultAction::Fail, false, {}},
    {"the disk fails from then on", EIO, FaultAction::Fail, true, {}},
    // A write that fills the disk writes what fits first; then the half
    // change is cut off, or, where the disk stays broken, cannot be.
    {"a write is cut short", ENOSPC, FaultAction::FailAfterHalf, false, IoCall::Write},
    {"the disk fills mid-write", ENOSPC, FaultAction::FailAfterHalf, true, IoCall::Write},
};

TEST_P(JournalFaults, EveryFailedCallIsReportedAndLosesNothingCommittedBefore) {
    std::vector<IoCall> log;
    const Outcome clean = CleanRun(&log);
    ASSERT_EQ(clean.error, "");
    ASSERT_EQ(clean.committed, Changes().size());
    std::map<IoCall, uint64_t> kinds;
    for (IoCall call : log) {
        ++kinds[call];
    }
    std::printf(
        "a session makes %zu calls: %llu creations, %llu writes, %llu flushes, %llu "
        "renames\n",
        log.size(), static_cast<unsigned long long>(kinds[IoCall::Create]),
        static_cast<unsigned long long>(kinds[IoCall::Write]),
        static_cast<unsigned long long>(kinds[IoCall::Sync]),
        static_cast<unsigned long long>(kinds[IoCall::Rename]));

    int runs = 0;
    for (const FaultCase& row : kFaultCases) {
        const uint64_t count = row.only ? kinds[*row.only] : log.size();
        for (uint64_t at = 1; at <= count; ++at) {
            SCOPED_TRACE(std::string(row.rule) + ", call " + std::to_string(at));
            const std::string folder = Recovery(std::to_string(++runs));
            Outcome outcome;
            {
                FaultPlan plan({at, row.only, row.error, row.action, row.lasting});
                outcome = RunSession(folder, m_base, GetParam(), plan);
                ASSERT_TRUE(plan.Struck());
            }
            EXPECT_NE(outcome.error.find(journal::ErrorInWords(row.error)), std::string::npos)
                << outcome.error;
            // Whichever file failed, the journal, its copy of the sheet's
            // file or the folder, the message names it by its full path.
            EXPECT_EQ(outcome.error.rfind(folder, 0), 0u) << outcome.error;
            const auto journals = journal::ListJournals(folder);
            ExpectRecovered(journals, folder, outcome.committed, row.lasting);
            if (!outcome.started) {
                EXPECT_EQ(FilesIn(folder), std::vector<std::string>{})
                    << "a journal that failed to start leaves nothing behind";
            }
        }
    }
    std::printf("%d failed calls\n", runs);
}

// The process dies at each call in turn; the next start recovers every
// change whose frame was written before that call.
TEST_P(JournalFaults, AKillAtEveryCallLeavesEveryChangeWrittenBefore) {
    const Outcome clean = CleanRun();
    ASSERT_EQ(clean.error, "");
    const uint64_t count = clean.calls;
    for (uint64_t at = 1; at <= count + 1; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        const std::string folder = Recovery("killed-" + std::to_string(at));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultPlan plan({at, {}, 0, FaultAction::Kill, false});
            RunSession(folder, m_base, GetParam(), plan);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (at <= count) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << "the session makes " << count << " calls";
        }
        // A change is on the disk once its write is made: the first call
        // of its step.
        size_t written = 0;
        for (size_t step = 1; step < clean.callsBefore.size(); ++step) {
            written += clean.callsBefore[step] + 1 < at ? 1 : 0;
        }
        const auto found = journal::FindLeftBehind(folder);
        std::vector<std::string> journals;
        for (const auto& left : found) {
            journals.push_back(left.path);
        }
        ExpectRecovered(journals, folder, written, false);
        if (written == 0) {
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{})
                << "recovery removes what a start cut short";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Flush, JournalFaults,
                         testing::Values(FlushMode::OnCommit, FlushMode::Background),
                         [](const auto& info) {
                             return info.param == FlushMode::OnCommit ? "OnCommit" : "Background";
                         });

}  // namespace
