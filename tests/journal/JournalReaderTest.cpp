// Reading journals back: whole changes in order, a cut or damaged last change
// found and reported, and files that are no journal refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TempFolder.h"
#include "journal/JournalReader.h"
#include "journal/JournalWriter.h"

namespace {

using journal::CellWrite;
using journal::JournalError;
using journal::JournalHeader;
using journal::Tail;
using journal_test::ReadAll;
using journal_test::TempFolder;
using journal_test::WriteFile;

// Holds its own copy of the text, so a change kept by ReadBack can be compared once reading is
// over. The defaulted equality lets whole vectors of changes go into one EXPECT_EQ.
struct OwnedWrite {
    int col;
    int row;
    std::string text;
    bool operator==(const OwnedWrite&) const = default;
};
struct OwnedChange {
    int64_t timeMs;
    std::vector<OwnedWrite> writes;
    bool operator==(const OwnedChange&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OwnedChange. A failed comparison then shows {1800000000100: (1,1)="12"} rather than raw bytes.
// Texts go out unescaped, newlines and zero bytes included.
void PrintTo(const OwnedChange& change, std::ostream* out) {
    *out << "{" << change.timeMs << ":";
    for (const auto& write : change.writes) {
        *out << " (" << write.col << "," << write.row << ")=\"" << write.text << "\"";
    }
    *out << "}";
}

// The same fixed values on each call, so headers compare equal and encoded headers have the same
// length wherever a test computes an offset. Both the base and its copy are set, so the optional
// parts of the header take part in the round trip.
JournalHeader Header() {
    JournalHeader header;
    // Cells run from 1 to 1499, since row and column 0 are the sheet's headers. The encoder in
    // ChangeFrame is given the same bounds; change them together.
    header.columns = 1500;
    header.rows = 1500;
    header.writer = {4242, 987654321, "0b1d2c3e-aaaa-bbbb-cccc-0123456789ab"};
    header.startedMs = 1'800'000'000'000;
    header.base = journal::BaseFile{"/home/user/budget.csv", 1234, 1'799'999'999'123'456'789};
    header.baseCopy = journal::BaseCopy{"4242-00ff.base", 1234, 0xDEADBEEF};
    return header;
}

// An edit, a paste over it whose texts break naive encoders, then an undo
// that empties the first cell again.
const std::vector<OwnedChange> kChanges = {
    {1'800'000'000'100, {{1, 1, "12"}}},
    {1'800'000'000'200,
     {{1, 1, "=B2*2"},
      {2, 2, std::string("a,\"b\"\nc\0d", 9)},
      {1499, 1499, "Gr\xC3\xBC\xC3\x9F"},
      {3, 7, std::string(300, 'x')}}},
    {1'800'000'000'300, {{1, 1, ""}}},
};

// Frames a payload by hand: four bytes of length, four of checksum, then the payload. Unlike
// ChangeEncoder it takes any bytes, so a malformed payload can be given a right checksum and reach
// the checks behind it.
std::string Frame(const std::string& payload) {
    std::string frame(8, '\0');
    const auto length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, whatever the machine's own order: a length of 300 (0x12C) becomes 2C
        // 01 00 00.
        frame[i] = static_cast<char>(length >> (8 * i));
    }
    // The checksum runs over the length bytes first and goes on over the payload, the inner result
    // seeding the outer call. It leaves out its own four bytes, which are still zero here.
    const uint32_t crc =
        journal::Crc32(payload, journal::Crc32(std::string_view(frame).substr(0, 4)));
    for (int i = 0; i < 4; ++i) {
        frame[4 + i] = static_cast<char>(crc >> (8 * i));
    }
    return frame + payload;
}

// Takes a new encoder for each change and returns a string of its own, because the encoder is gone
// when the function returns.
std::string ChangeFrame(const OwnedChange& change) {
    journal::ChangeEncoder encoder(1500, 1500);
    for (const auto& write : change.writes) {
        encoder.Add(write.col, write.row, write.text);
    }
    return std::string(encoder.Finish(change.timeMs));
}

// Frames simply follow one another, so the journal of the first n changes is a byte-for-byte
// prefix of a longer one. The tests rely on this for offsets: Journal({}).size() is where the
// first change starts.
std::string Journal(const std::vector<OwnedChange>& changes) {
    std::string bytes = journal::EncodeHeader(Header());
    for (const auto& change : changes) {
        bytes += ChangeFrame(change);
    }
    return bytes;
}

// Reads bytes as a journal file and keeps every change handed over.
std::pair<journal::JournalSummary, std::vector<OwnedChange>> ReadBack(const std::string& path) {
    std::vector<OwnedChange> seen;
    const auto summary = journal::ReadJournal(path, [&](const journal::Change& change) {
        OwnedChange owned{change.timeMs, {}};
        for (const CellWrite& write : change.writes) {
            // The text is copied while the visit lasts, so nothing kept here depends on the
            // reader's memory afterwards.
            owned.writes.push_back({write.col, write.row, std::string(write.text)});
        }
        seen.push_back(std::move(owned));
    });
    return {summary, seen};
}

TEST(JournalRead, GivesTheHeaderAndEveryChangeInOrder) {
    TempFolder folder;
    const std::string bytes = Journal(kChanges);
    WriteFile(folder.File("a.gcj"), bytes);

    const auto [summary, seen] = ReadBack(folder.File("a.gcj"));
    EXPECT_EQ(summary.header, Header());
    EXPECT_EQ(seen, kChanges);
    EXPECT_EQ(summary.changes, 3u);
    EXPECT_EQ(summary.lastChangeMs, 1'800'000'000'300);
    EXPECT_EQ(summary.tail, Tail::Whole);
    EXPECT_FALSE(summary.LastChangeLost());
    EXPECT_EQ(summary.wholeBytes, bytes.size());
}

TEST(JournalRead, WithNoChangesLastChangeIsTheStart) {
    TempFolder folder;
    WriteFile(folder.File("a.gcj"), Journal({}));
    const auto [summary, seen] = ReadBack(folder.File("a.gcj"));
    EXPECT_EQ(summary.changes, 0u);
    // With no change to take a time from, the summary falls back to the start time in the header.
    EXPECT_EQ(summary.lastChangeMs, Header().startedMs);
    EXPECT_EQ(summary.tail, Tail::Whole);
}

// A kill while the last change is written leaves any prefix of it.
TEST(JournalRead, CutAnywhereInTheLastChangeGivesTheChangesBefore) {
    TempFolder folder;
    const std::string bytes = Journal(kChanges);
    const size_t lastStart = Journal({kChanges[0], kChanges[1]}).size();
    const std::vector<OwnedChange> before = {kChanges[0], kChanges[1]};
    // Starts one byte into the last change and stops one byte short of its end. That frame has 23
    // bytes (8 of length and checksum, 8 of time, 4 of count, 3 for the emptied cell), so the cuts
    // leave 1 to 22 of them, within the frame's head as well as its payload.
    for (size_t cut = lastStart + 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(bytes.size()));
        WriteFile(folder.File("cut.gcj"), bytes.substr(0, cut));
        const auto [summary, seen] = ReadBack(folder.File("cut.gcj"));
        EXPECT_EQ(seen, before);
        EXPECT_EQ(summary.changes, 2u);
        EXPECT_EQ(summary.tail, Tail::Cut);
        // The whole bytes end where the last readable change ends, not where the file does.
        EXPECT_EQ(summary.wholeBytes, lastStart);
        EXPECT_EQ(summary.lastChangeMs, kChanges[1].timeMs);
    }
    WriteFile(folder.File("cut.gcj"), bytes.substr(0, lastStart));
    const auto [summary, seen] = ReadBack(folder.File("cut.gcj"));
    EXPECT_EQ(seen, before);
    EXPECT_EQ(summary.tail, Tail::Whole) << "a cut between changes loses nothing";
}

// A power cut may leave garbage where the last change was being written.
TEST(JournalRead, AnyWrongByteInTheLastChangeLosesItAlone) {
    const std::string bytes = Journal(kChanges);
    const size_t lastStart = Journal({kChanges[0], kChanges[1]}).size();
    for (size_t at = lastStart; at < bytes.size(); ++at) {
        // Flips the lowest bit, the highest bit and then all eight, in the length and checksum as
        // well as in the payload.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(flip));
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            int visits = 0;
            const auto summary = journal::ReadJournalBytes(
                damaged, "a.gcj", [&](const journal::Change&) { ++visits; });
            EXPECT_EQ(summary.changes, 2u);
            EXPECT_EQ(visits, 2);
            // Asks only whether the change was lost, not which tail it was. A wrong length can
            // look like a cut: 15 xor 0x80 claims 143 bytes where 15 follow, while a wrong payload
            // byte fails the checksum.
            EXPECT_TRUE(summary.LastChangeLost());
        }
    }
}

// A first change that is merely cut short leaves a readable journal with no changes. One that is
// complete but wrong is refused with an error, as RefusedCases lists.
TEST(JournalRead, AChangeCutWithinTheFirstChangeReadsAsNoneLost) {
    const std::string bytes = Journal({kChanges[0]});
    const size_t headerEnd = Journal({}).size();
    for (size_t cut = headerEnd + 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const auto summary = journal::ReadJournalBytes(bytes.substr(0, cut), "a.gcj");
        EXPECT_EQ(summary.changes, 0u);
        EXPECT_EQ(summary.tail, Tail::Cut);
    }
}

TEST(JournalRead, ChangesAfterADamagedOneAreNotReplayed) {
    std::string bytes = Journal(kChanges);
    const size_t secondStart = Journal({kChanges[0]}).size();
    // Eight bytes of length and checksum come first, so offset 12 is the fifth byte of the time.
    // The length stays right and the third change is intact, yet reading must stop here with one
    // change.
    bytes[secondStart + 12] ^= 0x10;  // inside the second change's payload
    const auto summary = journal::ReadJournalBytes(bytes, "a.gcj");
    EXPECT_EQ(summary.changes, 1u);
    EXPECT_EQ(summary.tail, Tail::Damaged);
}

// The rule becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message is compared whole, file name included.
struct RefusedCase {
    const char* rule;
    std::string bytes;
    const char* message;
};

std::string HeaderWithVersion(uint32_t version) {
    std::string header = journal::EncodeHeader(Header());
    // Skips the 8 bytes of magic and the 8 of length and checksum, which leaves the version as the
    // payload's first four bytes. Framing the payload again keeps the checksum right, so the
    // version alone is the reason to refuse.
    std::string payload = header.substr(16);
    for (int i = 0; i < 4; ++i) {
        payload[i] = static_cast<char>(version >> (8 * i));
    }
    return header.substr(0, 8) + Frame(payload);
}

std::string FirstChange(const std::string& payload) {
    return journal::EncodeHeader(Header()) + Frame(payload);
}

// change = time-ms:i64 count:u32 count*(col:varint row:varint text)
std::string ChangePayload(uint32_t count, const std::string& writes) {
    // The time is eight bytes of 1, as no case looks at it. The count is written as given and not
    // checked against the writes, so a case can claim two writes and hold one.
    std::string payload(8, '\x01');
    for (int i = 0; i < 4; ++i) {
        payload += static_cast<char>(count >> (8 * i));
    }
    return payload + writes;
}

std::vector<RefusedCase> RefusedCases() {
    const std::string header = journal::EncodeHeader(Header());
    std::string badHeaderCrc = header;
    // Byte 20 is the first after the version, so the version still reads as known and only the
    // checksum gives the damage away.
    badHeaderCrc[20] ^= 0x01;
    std::string firstChangeBadCrc = Journal({kChanges[0]});
    firstChangeBadCrc.back() ^= 0x01;
    // The extra byte is counted in the length and covered by the checksum, so only a check that
    // the header uses up its payload can find it.
    std::string headerPlusByte = header.substr(0, 8) + Frame(header.substr(16) + "x");
    // Literals with zero bytes need their length spelled out, or the string would end at the first
    // zero. Row 1500 is DC 0B: 0x5C is 92, and 11 times 128 is 1408. The varint of six bytes would
    // decode to a valid column 1, so it is its length that must be refused.
    return {
        {"EmptyFile", "", "a.gcj is not a gridcalc journal."},
        {"ACsvFile", "A,B\n1,2\n", "a.gcj is not a gridcalc journal."},
        {"ShorterThanTheMagic", header.substr(0, 5), "a.gcj is not a gridcalc journal."},
        {"MagicOfATextModeCopy", "\x89GCJ\n\x1a\n" + header.substr(8),
         "a.gcj is not a gridcalc journal."},
        {"MagicAlone", header.substr(0, 8), "a.gcj is damaged: its header cannot be read."},
        {"HeaderCutShort", header.substr(0, header.size() - 1),
         "a.gcj is damaged: its header cannot be read."},
        {"HeaderChecksumWrong", badHeaderCrc, "a.gcj is damaged: its header cannot be read."},
        {"HeaderWithAByteTooMany", headerPlusByte, "a.gcj is damaged: its header cannot be read."},
        {"HeaderOfAnotherVersion", HeaderWithVersion(2),
         "a.gcj was written by another version of gridcalc (journal version 2)."},
        {"FirstChangeChecksumWrong", firstChangeBadCrc,
         "a.gcj is damaged: its first change cannot be read."},
        {"FirstChangeOnTheHeaderColumn",
         FirstChange(ChangePayload(1, std::string("\x00\x01\x00", 3))),
         "a.gcj is damaged: its first change cannot be read."},
        {"FirstChangeBeyondTheLastRow",
         FirstChange(ChangePayload(1, std::string("\x01\xDC\x0B\x00", 4))),  // row 1500
         "a.gcj is damaged: its first change cannot be read."},
        {"FirstChangeCountsMoreWritesThanItHolds",
         FirstChange(ChangePayload(2, std::string("\x01\x01\x00", 3))),
         "a.gcj is damaged: its first change cannot be read."},
        {"FirstChangeWithBytesAfterItsWrites",
         FirstChange(ChangePayload(1, std::string("\x01\x01\x00\x00", 4))),
         "a.gcj is damaged: its first change cannot be read."},
        {"FirstChangeWithAVarintOfSixBytes",
         FirstChange(ChangePayload(1, std::string("\x81\x80\x80\x80\x80\x00\x01\x00", 8))),
         "a.gcj is damaged: its first change cannot be read."},
    };
}

class JournalRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(JournalRefused, WithAMessageAndNoChangeHandedOver) {
    TempFolder folder;
    WriteFile(folder.File("a.gcj"), GetParam().bytes);
    int visits = 0;
    try {
        journal::ReadJournal(folder.File("a.gcj"), [&](const journal::Change&) { ++visits; });
        // Reached only if nothing was thrown; without it, a file read without complaint would
        // pass.
        ADD_FAILURE() << "read without an error";
    } catch (const JournalError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(visits, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, JournalRefused, testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST(JournalRead, AMissingFileOrAFolderIsAnError) {
    TempFolder folder;
    EXPECT_THROW(journal::ReadJournal(folder.File("none.gcj")), JournalError);
    EXPECT_THROW(journal::ReadJournal(folder.Path()), JournalError);
}

// A paste over the whole grid: one change of 1499 by 1499 cells.
TEST(JournalRead, TheWholeGridInOneChange) {
    TempFolder folder;
    const std::string path = folder.File("big.gcj");
    {
        // The inner block destroys the writer before the file is read back.
        journal::JournalWriter writer(path, Header());
        for (int col = 1; col < 1500; ++col) {
            for (int row = 1; row < 1500; ++row) {
                // Rows stay below 10000, so each cell has its own text: column 7, row 9 holds
                // 70009. A swapped or shifted cell therefore shows up.
                writer.Add(col, row, std::to_string(col * 10000 + row));
            }
        }
        writer.Commit(5);
        writer.Append({{7, 9, "after"}}, 6);
    }
    int64_t cells = 0;
    int wrong = 0;
    std::vector<int64_t> times;
    const auto summary = journal::ReadJournal(path, [&](const journal::Change& change) {
        times.push_back(change.timeMs);
        for (const CellWrite& write : change.writes) {
            ++cells;
            // Mismatches are counted rather than asserted one by one, as there are over two
            // million cells. The time check leaves out the second change, which puts "after" in a
            // cell already written.
            if (change.timeMs == 5 && write.text != std::to_string(write.col * 10000 + write.row)) {
                ++wrong;
            }
        }
    });
    EXPECT_EQ(summary.changes, 2u);
    EXPECT_EQ(cells, 1499 * 1499 + 1);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(times, (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(summary.wholeBytes, ReadAll(path).size());
}

// A journal of the largest sheet holds cells anywhere on it, the far corner
// too, and refuses one past it; one of a 1,500-line sheet, as journals were
// written before sheets grew, reads as before (the tests above).
TEST(JournalRead, CellsAtTheLargestSheetsEdgesComeBack) {
    TempFolder folder;
    const std::string path = folder.File("largest.gcj");
    JournalHeader header = Header();
    // The counts include the header line, so the last column is 16384 and the last row 1048576.
    header.columns = 16'385;
    header.rows = 1'048'577;
    // Row 65537 would wrap to 1 if it were kept in 16 bits. The column works out as 4464.
    const std::vector<OwnedChange> changes = {
        {10, {{16'384, 1'048'576, "corner"}, {1, 1'048'576, "last row"}, {16'384, 1, "XFD1"}}},
        {11, {{70'000 % 16'384, 65'537, "past 16 bits"}}},
    };
    std::string bytes = journal::EncodeHeader(header);
    for (const OwnedChange& change : changes) {
        // ChangeFrame is fixed at 1500 by 1500 and would refuse these cells, so the encoder is
        // built from this header's bounds.
        journal::ChangeEncoder encoder(header.columns, header.rows);
        for (const auto& write : change.writes) {
            encoder.Add(write.col, write.row, write.text);
        }
        bytes += std::string(encoder.Finish(change.timeMs));
    }
    WriteFile(path, bytes);
    const auto [summary, seen] = ReadBack(path);
    EXPECT_EQ(summary.header, header);
    EXPECT_EQ(seen, changes);
    // Add itself throws, so a cell past the edge is caught before a frame is finished.
    EXPECT_THROW(journal::ChangeEncoder(header.columns, header.rows).Add(16'385, 1, "x"),
                 std::out_of_range);
    EXPECT_THROW(journal::ChangeEncoder(header.columns, header.rows).Add(1, 1'048'577, "x"),
                 std::out_of_range);
}

}  // namespace
