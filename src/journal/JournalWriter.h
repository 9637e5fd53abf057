// Writing a journal: a header when the sheet first changes after an open or
// a save, then one change per user action, each on the disk before the call
// returns or, flushed in the background, a few milliseconds after.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JournalFormat.h"

namespace journal {

// Milliseconds since the Unix epoch, now.
int64_t NowMs();

class Flusher;

enum class FlushMode {
    OnCommit,    // Commit returns once the change is on the disk
    Background,  // Commit returns once the change is written; a thread of the
                 // writer flushes it at once, within two flushes' time
};

class JournalWriter {
public:
    // Creates the journal at path with header and flushes it to disk; the
    // file appears under path only once its header is whole, and stays
    // locked (JournalClaim) while this writer lives. Throws JournalError when
    // path exists, header's grid is smaller than 2 by 2, or the file cannot
    // be written.
    JournalWriter(std::string path, const JournalHeader& header,
                  FlushMode mode = FlushMode::OnCommit);
    // Flushes what is written, closes the journal and leaves it in place.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Adds a cell's new stored text to the pending change. Throws
    // std::out_of_range for a cell outside the grid or on its header row or
    // column.
    void Add(int col, int row, std::string_view text);
    // Adds a format write to the pending change, which then is one of
    // formats (ChangeEncoder::AddFormat).
    void AddFormat(int col, int first, int last, std::string_view code);
    // Makes the pending change one of lines, before any write is added
    // (ChangeEncoder::MoveLines).
    void MoveLines(const LineMove& move) { m_pending.MoveLines(move); }
    // Appends the pending change, made at timeMs, with one write and one
    // fdatasync (in the background with FlushMode::Background); a change
    // with no writes and no move appends nothing. Throws JournalError when it cannot be
    // written, or an earlier background flush failed; then the journal is cut
    // back to its last whole change and the writer is failed: every later
    // Commit throws too, so the journal never holds a change after a missing
    // one.
    void Commit(int64_t timeMs = NowMs());
    // Blocks until every committed change is on the disk. Throws JournalError,
    // and fails the writer, when a background flush failed.
    void WaitFlushed();
    // Add for each write, then Commit; a write outside the grid throws
    // std::out_of_range and leaves no pending change.
    void Append(const std::vector<CellWrite>& writes, int64_t timeMs = NowMs());

    const std::string& Path() const { return m_path; }
    uint64_t Changes() const { return m_changes; }
    bool Failed() const { return m_failed; }
    // Closes the journal and removes it with its base copy (RemoveJournal).
    void Remove();

private:
    void Close();
    [[noreturn]] void Fail(int error);

    std::string m_path;
    int m_fd = -1;
    uint64_t m_size = 0;  // the length of the whole changes written
    uint64_t m_changes = 0;
    bool m_failed = false;
    ChangeEncoder m_pending;
    std::unique_ptr<Flusher> m_flusher;  // only with FlushMode::Background
};

// Starts this process's journal for a sheet of columns by rows (header row
// and column included) in folder, made when missing (mode 0700): a new stem, a copy of
// base beside the journal when base is given and still as recorded (none
// when it has changed), and the header naming this process, now. Throws
// JournalError when the folder, the copy or the journal cannot be written.
std::unique_ptr<JournalWriter> StartJournal(const std::string& folder, int columns, int rows,
                                            const std::optional<BaseFile>& base,
                                            FlushMode mode = FlushMode::OnCommit);

}  // namespace journal
