// Whatever bytes lie in the recovery folder, the journal reader answers with
// whole changes or its own error, and nothing else. What it reads, written
// again, reads back the same: the same header and the same changes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "journal/JournalReader.h"

namespace {

// A fault the reader must never show: abort so the fuzzer keeps the input.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Read {
    journal::JournalSummary summary;
    std::string changes;  // every change, flattened for comparison
};

Read ReadAll(std::string_view bytes) {
    Read read;
    read.summary = journal::ReadJournalBytes(bytes, "fuzz.gcj", [&](const journal::Change& change) {
        read.changes += std::to_string(change.timeMs) + ":";
        for (const auto& write : change.writes) {
            read.changes += std::to_string(write.col) + "," + std::to_string(write.row) + "=" +
                            std::to_string(write.text.size()) + ":";
            read.changes += write.text;
        }
        read.changes += ";";
    });
    return read;
}

// The same journal written by the encoder from what was read.
std::string Rewrite(std::string_view bytes, const journal::JournalHeader& header) {
    std::string out = journal::EncodeHeader(header);
    journal::ChangeEncoder encoder(header.columns, header.rows);
    journal::ReadJournalBytes(bytes, "fuzz.gcj", [&](const journal::Change& change) {
        encoder.Clear();
        for (const auto& write : change.writes) {
            encoder.Add(write.col, write.row, write.text);
        }
        out += encoder.Finish(change.timeMs);
    });
    return out;
}

// The input with every frame's checksum made right, so that the fuzzer's
// changes reach the fields behind the checksums.
std::string WithRightChecksums(std::string_view input) {
    std::string bytes(input);
    size_t at = journal::kMagic.size();
    while (at + journal::kFramePrefix <= bytes.size()) {
        uint32_t length = 0;
        for (int i = 3; i >= 0; --i) {
            length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        if (length > bytes.size() - at - journal::kFramePrefix) {
            break;
        }
        const std::string_view frame(bytes.data() + at, journal::kFramePrefix + length);
        const uint32_t crc =
            journal::Crc32(frame.substr(journal::kFramePrefix), journal::Crc32(frame.substr(0, 4)));
        for (int i = 0; i < 4; ++i) {
            bytes[at + 4 + i] = static_cast<char>(crc >> (8 * i));
        }
        at += frame.size();
    }
    return bytes;
}

void Check(std::string_view input) {
    const size_t size = input.size();
    Read first;
    try {
        first = ReadAll(input);
    } catch (const journal::JournalError& error) {
        Require(std::string_view(error.what()).starts_with("fuzz.gcj "));
        return;
    }
    const auto& summary = first.summary;
    Require(summary.wholeBytes <= size);
    Require(summary.LastChangeLost() == (summary.wholeBytes < size));

    // What lies up to the end of the last whole change is a whole journal.
    const Read prefix = ReadAll(input.substr(0, summary.wholeBytes));
    Require(prefix.summary.tail == journal::Tail::Whole);
    Require(prefix.changes == first.changes);

    const std::string rewritten = Rewrite(input, summary.header);
    const Read again = ReadAll(rewritten);
    Require(again.summary.header == summary.header);
    Require(again.summary.changes == summary.changes);
    Require(again.summary.tail == journal::Tail::Whole);
    Require(again.changes == first.changes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check(input);
    Check(WithRightChecksums(input));
    return 0;
}
