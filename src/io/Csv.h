// Reading and writing sheets as CSV (RFC 4180), with no Qt.
//
// Cells are addressed (col, row), both from 0: the first field of the first
// record is (0, 0). Texts are UTF-8, handed over as they stand (a formula is
// a text like any other). A file is read as UTF-8, or as UTF-16 after its
// byte order mark, or, when it is not valid UTF-8 and has no UTF-8 byte order
// mark, as Windows-1252 (the 8-bit Western encoding spreadsheets export by
// default); it is always written as UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace csv {

// Told work done of a fixed total every so often (not per byte); returning
// false cancels. ReadCsv checks its input in a first pass and hands over
// its fields in a second, each half the total: in the second, the first
// done - total / 2 bytes of the input are read for good (as text after a
// byte order mark: the input's own first bytes as many).
using TProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The separator for reading fileName whose bytes are bytes: a tab for a .tsv
// or .tab name (any case); otherwise ';' when the first record holds
// semicolons and no comma outside quotes; otherwise ','.
char ReadSeparatorFor(std::string_view fileName, std::string_view bytes);
// The separator for reading a file whose bytes are UTF-16 after their byte
// order mark is found the same way in their decoded text.
// The separator for writing fileName: a tab for a .tsv or .tab name, else ','.
char WriteSeparatorFor(std::string_view fileName);

struct TReadOptions {
    char Separator = ',';  // ASCII, and neither NUL, a quote, CR nor LF
    int MaxRows = 1499;
    int MaxColumns = 1499;
    std::string FileName;  // the name error messages give, as the user knows it
    TProgress Progress;    // may be empty
    // A pasted text rather than a file: a quote that never closes is a
    // character like any other, no byte is refused, and every field counts
    // toward the size, an empty one too (it empties its cell).
    bool Lenient = false;
};

enum class TReadStatus { Read, Failed, Cancelled };

// The encoding a file was read in.
enum class TEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

// Its name as people know it: "UTF-8", "Western (Windows-1252)",
// "UTF-16 (little-endian)", "UTF-16 (big-endian)". An open that read a file
// in another encoding than UTF-8 says so, for instance "read as Western
// (Windows-1252); saved as UTF-8".
std::string_view EncodingName(TEncoding encoding);

struct TReadResult {
    TReadStatus Status = TReadStatus::Read;
    std::string Error;  // one sentence naming the file, and the line where it applies
    int Rows = 0;       // up to the last record holding a non-empty field
    int Columns = 0;    // up to the last non-empty field of the widest record
    TEncoding Encoding = TEncoding::Utf8;  // how the bytes were read
};

// Called for each non-empty field with its text unquoted; the text is valid
// only during the call.
using TVisitField = std::function<void(int col, int row, std::string_view text)>;

// A CSV checked whole, as ReadCsv's first pass checks it: the text to read
// (the bytes, or their transcoding into UTF-8) and the sheet it holds.
class TCheckedCsv {
public:
    TReadResult Result;  // Read, with the rows, columns and encoding; or why not
    std::string_view Text() const { return m_transcoded ? m_text : m_bytes; }
    std::size_t Start() const { return m_start; }  // past a byte order mark

private:
    friend TCheckedCsv CheckCsv(std::string_view bytes, const TReadOptions& options);
    std::string_view m_bytes;
    std::string m_text;
    bool m_transcoded = false;
    std::size_t m_start = 0;
};

// ReadCsv's first pass alone, with its progress: bytes must outlive the result.
// Throws std::invalid_argument for a bad separator.
TCheckedCsv CheckCsv(std::string_view bytes, const TReadOptions& options);
// ReadCsv's second pass over a CSV checked and Read, with its progress:
// calls visit for each non-empty field of the columns [firstCol, endCol) in
// order. Read, or Cancelled. Passes over one checked CSV may run on several
// threads at once, each with its own options and visit.
TReadStatus VisitCsv(const TCheckedCsv& checked, const TReadOptions& options,
                     const TVisitField& visit, int firstCol = 0,
                     int endCol = std::numeric_limits<int>::max());

// Reads bytes as CSV: a leading byte order mark is skipped, CRLF, LF and CR
// each end a record or a line, records may differ in length. Bytes that are
// not UTF-8 are read as Windows-1252 unless a UTF-8 byte order mark leads;
// bytes after a UTF-16 byte order mark are read as UTF-16; the result tells
// which. The whole input is checked first: a failure (not UTF-8 after a UTF-8
// byte order mark, not UTF-16 after a UTF-16 one, a NUL, a quote never closed,
// more rows or columns than the limits) calls visit for no field at all. A
// cancel may come after some fields were visited, so a caller keeps them only
// when the status is Read. Throws std::invalid_argument for a bad separator.
TReadResult ReadCsv(std::string_view bytes, const TReadOptions& options, const TVisitField& visit);

// The text of cell (col, row); empty for an empty cell. Valid until the next call.
using TCellText = std::function<std::string_view(int col, int row)>;

// Receives the written bytes in order, a chunk at a time; returning false
// stops the writing.
using TWriteChunk = std::function<bool(std::string_view bytes)>;

// Writes the CSV bytes of the cells in [0, columns) x [0, rows) to write: a
// record per row up to the last row holding a text, a field per cell up to
// the row's last non-empty cell, each record ending in CRLF; a field holding
// the separator, a quote, CR or LF is quoted with its quotes doubled, as is
// one opening the file with a byte order mark. Nothing when no cell holds a
// text. False when write refused a chunk or progress
// cancelled; what was written before then stands.
bool WriteCsv(int columns, int rows, const TCellText& cell, char separator,
              const TWriteChunk& write, const TProgress& progress = {});
// The same bytes as one string; nullopt when progress cancelled.
std::optional<std::string> WriteCsv(int columns, int rows, const TCellText& cell, char separator,
                                    const TProgress& progress = {});

}  // namespace csv
