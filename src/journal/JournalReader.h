// Reading a journal back: its header, then its whole changes in order, up to
// the first change that was cut off or damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "JournalFormat.h"

namespace journal {

// What follows the last whole change.
enum class Tail {
    Whole,    // nothing: every change was read
    Cut,      // a change that ends past the end of the file (killed mid-write)
    Damaged,  // a change whose checksum or fields are wrong
};

struct JournalSummary {
    JournalHeader header;
    uint64_t changes = 0;      // whole changes read
    int64_t lastChangeMs = 0;  // time of the last whole change; the start time when none
    Tail tail = Tail::Whole;
    uint64_t wholeBytes = 0;  // the journal's length up to the end of its last whole change
    // True when the last change the journal holds could not be read.
    bool LastChangeLost() const { return tail != Tail::Whole; }
};

// Called once for each whole change, in the order they were made; the
// change's texts are valid during the call only.
using ChangeVisitor = std::function<void(const Change&)>;

// Reads the journal at path, handing each whole change to visit (when given).
// A journal cut within its first change reads as none, with the tail Cut.
// Throws JournalError, naming the file, when it cannot be read, is not a
// journal, was written by another version, or its header or first change is
// damaged; then visit has not been called. Exceptions visit throws pass through.
JournalSummary ReadJournal(const std::string& path, const ChangeVisitor& visit = {});
// The same for a journal held in memory; name is the file's name for messages.
JournalSummary ReadJournalBytes(std::string_view bytes, std::string_view name,
                                const ChangeVisitor& visit = {});

}  // namespace journal
