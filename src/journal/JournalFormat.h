// The journal's byte layout, shared by its writer and its reader. A journal
// keeps the committed changes of one sheet's stored texts since it was last
// opened or saved, so that they can be replayed after the program dies.
//
// All integers are little-endian.
//
//   journal  = magic header-frame *change-frame
//   magic    = %x89 "GCJ" %x0D %x0A %x1A %x0A          ; 8 bytes
//   frame    = length:u32 crc:u32 payload               ; length counts the payload
//                                                       ; crc: CRC-32 of the 4 length
//                                                       ; bytes, then the payload
//   header   = version:u32 columns:u32 rows:u32
//              pid:u32 process-start:u64 boot-id:text started-ms:i64
//              base copy
//   base     = %x00 / %x01 path:text size:u64 modified-ns:i64
//   copy     = name:text [size:u64 crc:u32]             ; size and crc when name is not empty
//   change   = time-ms:i64 count:u32 count*write
//            / time-ms:i64 %xFFFFFFFF count:u32 count*format
//            / time-ms:i64 %xFFFFFFFE lines count:u32 count*write
//   lines    = kind:u8 at:varint number:varint          ; kind: %x00 rows inserted, %x01 rows
//                                                       ; deleted, %x02 columns inserted,
//                                                       ; %x03 columns deleted; number lines
//                                                       ; from line at, inside the grid
//   write    = col:varint row:varint text               ; 1 <= col < columns, 1 <= row < rows
//   format   = col:varint first:varint last:varint code:text
//                                                       ; rows first..last of col take the
//                                                       ; format whose one-line code is code
//   text     = length:varint length*byte
//   varint   = LEB128, at most 5 bytes, below 2^32
//
// One change is one user action: an edit, a paste, a Delete, an undo; a
// change of formats is one of its own (a journal from before formats has
// none). A change of lines moves the cells as they are, formulas as written,
// then writes its texts (a formula whose references changed, a deleted cell
// put back by an undo). A payload holds exactly its fields, nothing after
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

inline constexpr std::string_view kMagic{"\x89GCJ\r\n\x1a\n", 8};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kFramePrefix = 8;  // length and crc
inline constexpr uint64_t kMaxPayload = UINT32_MAX;
// The count that marks a change of formats.
inline constexpr uint32_t kFormatsMark = UINT32_MAX;
// The count that marks a change of lines.
inline constexpr uint32_t kLinesMark = UINT32_MAX - 1;

// Every failure of the journal module; what() is a message a user can read.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file a sheet came from, as it was when opened or last saved.
struct BaseFile {
    std::string path;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // since the Unix epoch
    bool operator==(const BaseFile&) const = default;
};

// The journal's own copy of the base file: a file beside the journal.
struct BaseCopy {
    std::string fileName;  // no folder: it lies in the journal's folder
    uint64_t size = 0;
    uint32_t crc = 0;  // CRC-32 of its bytes
    bool operator==(const BaseCopy&) const = default;
};

// A process told apart from a later one that reuses its pid.
struct ProcessIdentity {
    int pid = 0;
    uint64_t startTicks = 0;  // field 22 of /proc/<pid>/stat; 0 when unknown
    std::string bootId;       // /proc/sys/kernel/random/boot_id; empty when unknown
    bool operator==(const ProcessIdentity&) const = default;
};

struct JournalHeader {
    int columns = 0;  // the grid's size, header column and row included
    int rows = 0;
    ProcessIdentity writer;
    int64_t startedMs = 0;  // since the Unix epoch
    std::optional<BaseFile> base;
    std::optional<BaseCopy> baseCopy;
    bool operator==(const JournalHeader&) const = default;
};

// One cell's new stored text; text is a view into the record it came from.
struct CellWrite {
    int col = 0;
    int row = 0;
    std::string_view text;
    bool operator==(const CellWrite&) const = default;
};

// Rows first..last of column col take the format of code; code is a view
// into the record it came from.
struct FormatWrite {
    int col = 0;
    int first = 0;
    int last = 0;
    std::string_view code;
    bool operator==(const FormatWrite&) const = default;
};

// Lines inserted (count > 0) before line at, or deleted (count < 0) from it
// on, counted from 1.
struct LineMove {
    bool columns = false;
    int at = 1;
    int count = 0;
    bool operator==(const LineMove&) const = default;
};

// A change writes texts or formats, never both; a change of lines moves
// them before its writes.
struct Change {
    int64_t timeMs = 0;  // since the Unix epoch
    std::optional<LineMove> lines;
    std::vector<CellWrite> writes;
    std::vector<FormatWrite> formats;
};

// CRC-32 (zlib's) of bytes, continuing from crc.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// The magic and the header frame. Throws JournalError when a text is longer
// than a frame holds.
std::string EncodeHeader(const JournalHeader& header);
// The header from a header frame's payload; nullopt when it does not follow
// the layout or its grid is empty.
std::optional<JournalHeader> DecodeHeader(std::string_view payload);
// The change from a change frame's payload; nullopt when it does not follow
// the layout or a write lies outside columns by rows (or on the header row or
// column). The writes' texts are views into payload.
std::optional<Change> DecodeChange(std::string_view payload, int columns, int rows);

// Builds one change frame in a buffer that is reused from change to change,
// so a change of millions of cells costs one allocation at most.
class ChangeEncoder {
public:
    // columns and rows: the grid's size, header column and row included.
    ChangeEncoder(int columns, int rows);
    // Adds a write to the change. Throws std::out_of_range for a cell outside
    // the grid or on its header row or column.
    void Add(int col, int row, std::string_view text);
    // Adds a format write, which makes the change one of formats. Throws
    // std::out_of_range as Add does, and std::logic_error into a change
    // that has texts.
    void AddFormat(int col, int first, int last, std::string_view code);
    // Makes the change one of lines, its writes after the move. Throws
    // std::out_of_range for lines outside the grid (or the header line, or
    // no lines), std::logic_error after an Add or AddFormat.
    void MoveLines(const LineMove& move);
    // The writes added, and the move of lines as one.
    uint32_t Count() const { return m_count + (m_countAt > 0 ? 1 : 0); }
    // The whole frame of the change made at timeMs; valid until the next Add
    // or Clear. Throws JournalError when the change is larger than a frame.
    std::string_view Finish(int64_t timeMs);
    // Starts an empty change.
    void Clear();

private:
    void Check(int col, int row) const;

    int m_columns;
    int m_rows;
    uint32_t m_count = 0;
    bool m_formats = false;
    size_t m_countAt = 0;  // where a change of lines keeps its count; 0 for none
    std::string m_buffer;
};

}  // namespace journal
