// The byte layout itself: journals written by one build are read by the
// next, so the bytes of a small journal are fixed here, checksums included
// (checked against Python's zlib.crc32).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "journal/JournalFormat.h"
#include "journal/JournalReader.h"

namespace {

// clang-format off
const std::string kSmallJournal(
    "\x89GCJ\r\n\x1a\n"                          // magic
    "\x24\x00\x00\x00" "\x4c\x29\x7c\x88"        // header frame: length 36, crc
    "\x01\x00\x00\x00"                           // version 1
    "\x0a\x00\x00\x00" "\x0a\x00\x00\x00"        // 10 columns, 10 rows
    "\x07\x00\x00\x00"                           // pid 7
    "\x08\x00\x00\x00\x00\x00\x00\x00"           // process start 8
    "\x01" "b"                                   // boot id "b"
    "\x09\x00\x00\x00\x00\x00\x00\x00"           // started at 9 ms
    "\x00"                                       // no base
    "\x00"                                       // no copy
    "\x11\x00\x00\x00" "\x50\x8f\xd6\x42"        // change frame: length 17, crc
    "\x0a\x00\x00\x00\x00\x00\x00\x00"           // at 10 ms
    "\x01\x00\x00\x00"                           // one write
    "\x02\x03\x02" "hi",                         // B3 = "hi"
    77);
// clang-format on

journal::JournalHeader SmallHeader() {
    journal::JournalHeader header;
    header.columns = 10;
    header.rows = 10;
    header.writer = {7, 8, "b"};
    header.startedMs = 9;
    return header;
}

TEST(JournalFormat, WritesTheLayoutByteForByte) {
    journal::ChangeEncoder change(10, 10);
    change.Add(2, 3, "hi");
    EXPECT_EQ(journal::EncodeHeader(SmallHeader()) + std::string(change.Finish(10)), kSmallJournal);
}

TEST(JournalFormat, ReadsTheLayoutBack) {
    std::vector<journal::CellWrite> writes;
    const auto summary =
        journal::ReadJournalBytes(kSmallJournal, "small.gcj", [&](const journal::Change& change) {
            EXPECT_EQ(change.timeMs, 10);
            writes = change.writes;
        });
    EXPECT_EQ(summary.header, SmallHeader());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].col, 2);
    EXPECT_EQ(writes[0].row, 3);
}

// A change of formats, after a journal's changes of texts: a count that no
// change of texts can have marks it, so journals from before formats read
// as they did.
// clang-format off
const std::string kFormatChange(
    "\x18\x00\x00\x00" "\xfa\xaa\xb5\xee"        // change frame: length 24, crc
    "\x0a\x00\x00\x00\x00\x00\x00\x00"           // at 10 ms
    "\xff\xff\xff\xff"                           // the mark of formats
    "\x01\x00\x00\x00"                           // one format write
    "\x02\x01\x05" "\x04" "Text",                 // B1:B5 take "Text"
    32);
// clang-format on

TEST(JournalFormat, ChangesOfFormatsFollowTheirLayout) {
    journal::ChangeEncoder change(10, 10);
    change.AddFormat(2, 1, 5, "Text");
    EXPECT_EQ(std::string(change.Finish(10)), kFormatChange);
    EXPECT_THROW(change.Add(1, 1, "x"), std::logic_error) << "texts and formats never mix";
    change.Clear();
    change.Add(1, 1, "x");
    EXPECT_THROW(change.AddFormat(1, 1, 1, "Text"), std::logic_error);
    EXPECT_THROW(journal::ChangeEncoder(10, 10).AddFormat(1, 1, 10, "Text"), std::out_of_range)
        << "row 10 is past the grid";

    std::size_t texts = 0;
    std::size_t formats = 0;
    const auto summary = journal::ReadJournalBytes(
        kSmallJournal + kFormatChange, "formats.gcj", [&](const journal::Change& read) {
            texts += read.writes.size();
            for (const journal::FormatWrite& write : read.formats) {
                EXPECT_EQ(write, (journal::FormatWrite{2, 1, 5, "Text"}));
                ++formats;
            }
        });
    EXPECT_EQ(summary.changes, 2u);
    EXPECT_EQ(summary.tail, journal::Tail::Whole);
    EXPECT_EQ(texts, 1u);
    EXPECT_EQ(formats, 1u);

    // First row 6 after last row 5, under a right checksum.
    std::string backwards = kFormatChange;
    backwards[25] = '\x06';
    const uint32_t crc =
        journal::Crc32(backwards.substr(8), journal::Crc32(backwards.substr(0, 4)));
    for (int i = 0; i < 4; ++i) {
        backwards[4 + i] = static_cast<char>(crc >> (8 * i));
    }
    EXPECT_EQ(journal::ReadJournalBytes(kSmallJournal + backwards, "bad.gcj").tail,
              journal::Tail::Damaged);
}

// A change of lines: a count that no change of texts can have marks it, then
// the move (its kind, where, how many) and the writes made after it.
// clang-format off
const std::string kLineChange(
    "\x18\x00\x00\x00" "\xf8\x65\xe8\xc3"        // change frame: length 24, crc
    "\x0a\x00\x00\x00\x00\x00\x00\x00"           // at 10 ms
    "\xfe\xff\xff\xff"                           // the mark of lines
    "\x01" "\x03" "\x02"                          // rows deleted: from 3, two of them
    "\x01\x00\x00\x00"                           // one write after the move
    "\x02\x03\x02" "hi",                          // B3 = "hi"
    32);
// clang-format on

TEST(JournalFormat, ChangesOfLinesFollowTheirLayout) {
    journal::ChangeEncoder change(10, 10);
    change.MoveLines({false, 3, -2});
    change.Add(2, 3, "hi");
    EXPECT_EQ(std::string(change.Finish(10)), kLineChange);
    change.Clear();
    change.Add(1, 1, "x");
    EXPECT_THROW(change.MoveLines({false, 3, 1}), std::logic_error) << "the move comes first";
    EXPECT_THROW(journal::ChangeEncoder(10, 10).MoveLines({true, 8, -3}), std::out_of_range)
        << "columns 8 to 10 reach past the grid";

    std::optional<journal::LineMove> lines;
    std::size_t writes = 0;
    const auto summary = journal::ReadJournalBytes(kSmallJournal + kLineChange, "lines.gcj",
                                                   [&](const journal::Change& read) {
                                                       if (read.lines) {
                                                           lines = read.lines;
                                                           writes = read.writes.size();
                                                       }
                                                   });
    EXPECT_EQ(summary.changes, 2u);
    EXPECT_EQ(summary.tail, journal::Tail::Whole);
    EXPECT_EQ(lines, (journal::LineMove{false, 3, -2}));
    EXPECT_EQ(writes, 1u);
}

// A varint takes seven bits a byte; lengths of 127, 128 and 16384 bytes cross
// its byte boundaries.
TEST(JournalFormat, TextsAcrossVarintBoundariesReadBack) {
    journal::ChangeEncoder change(10, 10);
    const std::vector<size_t> lengths = {0, 1, 127, 128, 16383, 16384, 1 << 21};
    for (size_t i = 0; i < lengths.size(); ++i) {
        change.Add(1 + static_cast<int>(i), 9, std::string(lengths[i], 'a' + static_cast<char>(i)));
    }
    const std::string bytes = journal::EncodeHeader(SmallHeader()) + std::string(change.Finish(1));
    std::vector<size_t> read;
    journal::ReadJournalBytes(bytes, "a.gcj", [&](const journal::Change& c) {
        for (const auto& write : c.writes) {
            read.push_back(write.text.size());
            EXPECT_EQ(write.text.find_first_not_of(write.text.empty() ? 'a' : write.text[0]),
                      std::string_view::npos);
        }
    });
    EXPECT_EQ(read, lengths);
}

}  // namespace
