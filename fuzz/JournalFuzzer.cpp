// Whatever bytes lie in the recovery folder, the journal reader answers with
// whole changes or its own error, and nothing else. What it reads, written
// again, reads back the same: the same header and the same changes. Read
// from a file, as recovery reads it, the bytes give the same; a file cut
// short while it is read (by the writer cutting back a change) gives the
// changes before the cut.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"
#include "journal/JournalReader.h"

namespace {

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

// A folder of this process's own, made once: in memory where the system
// has a place for it, since a disk's file system may flush a file written
// over at every close, a thousand times slower than the read itself.
const std::string& FolderPath() {
    static const std::string folder = [] {
        for (const char* parent : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(parent) + "/gridcalc-journal-fuzz-XXXXXX";
            if (::mkdtemp(name.data()) != nullptr) {
                static std::string made;
                made = name;
                std::atexit([] {
                    std::error_code ignored;
                    std::filesystem::remove_all(made, ignored);
                });
                return name;
            }
        }
        Require(false);
        return std::string();
    }();
    return folder;
}

// What reading the journal's file gives: its summary and changes, or its
// error's text; cutAt, when less than the file's size, the size the file is
// cut to once the first change has been read.
struct FileRead {
    Read read;
    std::string error;
};

FileRead ReadFile(std::string_view bytes, size_t cutAt) {
    const std::string path = FolderPath() + "/fuzz.gcj";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Require(out.good());
    }
    FileRead file;
    bool cut = false;
    try {
        file.read.summary = journal::ReadJournal(path, [&](const journal::Change& change) {
            if (!cut && cutAt < bytes.size()) {
                cut = true;
                Require(::truncate(path.c_str(), static_cast<off_t>(cutAt)) == 0);
            }
            file.read.changes += std::to_string(change.timeMs) + ":";
            for (const auto& write : change.writes) {
                file.read.changes += std::to_string(write.col) + "," + std::to_string(write.row) +
                                     "=" + std::to_string(write.text.size()) + ":";
                file.read.changes += write.text;
            }
            file.read.changes += ";";
        });
    } catch (const journal::JournalError& error) {
        file.error = error.what();
    }
    return file;
}

// The paths recovery meets that are no journal's file: a folder, a name
// that went away.
void CheckNoFile() {
    static const bool checked = [] {
        for (const std::string& path : {FolderPath(), FolderPath() + "/gone.gcj"}) {
            const std::string name = path.substr(path.rfind('/') + 1);
            try {
                (void)journal::ReadJournal(path);
                Require(false);
            } catch (const journal::JournalError& error) {
                Require(std::string_view(error.what()).starts_with(name + " cannot be read: "));
            }
        }
        return true;
    }();
    Require(checked);
}

void Check(std::string_view input) {
    const size_t size = input.size();
    CheckNoFile();
    // The last byte picks where the file is cut as it is read.
    const size_t cutAt = size == 0 ? 0 : static_cast<unsigned char>(input.back()) * size / 256;
    const FileRead file = ReadFile(input, size);
    const FileRead cutFile = ReadFile(input, cutAt);
    Read first;
    try {
        first = ReadAll(input);
    } catch (const journal::JournalError& error) {
        Require(std::string_view(error.what()).starts_with("fuzz.gcj "));
        Require(file.error == error.what());
        Require(cutFile.error == error.what());
        return;
    }
    Require(file.error.empty() && cutFile.error.empty());
    Require(file.read.changes == first.changes);
    Require(file.read.summary.header == first.summary.header);
    Require(file.read.summary.changes == first.summary.changes);
    Require(file.read.summary.tail == first.summary.tail);
    Require(file.read.summary.wholeBytes == first.summary.wholeBytes);
    // Cut after its first change, the file gives the changes whole before
    // the cut, those the first among them; fewer than all, it says the last
    // was lost.
    if (first.summary.changes > 0 && cutAt < size) {
        Require(first.changes.starts_with(cutFile.read.changes));
        Require(cutFile.read.summary.changes >= 1);
        Require(cutFile.read.summary.changes == first.summary.changes ||
                cutFile.read.summary.LastChangeLost());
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
