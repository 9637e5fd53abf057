/*
 * Encodes and decodes the journal's header and changes as binary frames. A frame is a prefix
 * holding the payload length and a CRC, then the payload; the header's frame also has a magic
 * string before it. Writers put zeros where a value is not yet known and patch them once the
 * payload is complete. Readers take a payload without its prefix, pull fields through Cursor and
 * return nullopt on any damage. Encoders and decoders must keep the same field order, as nothing
 * in the bytes names a field.
 */
#include "JournalFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace journal {

namespace {

// The most a pending change's buffer keeps between changes: enough for a
// paste of many cells, not a copy of a huge text.
constexpr size_t kKeptCapacity = 1 << 20;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutU64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Overwrites bytes in place, so out must already hold four of them from at on.
void SetU32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void SetU64(std::string& out, size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// varint = LEB128: seven bits a byte, lowest first, the top bit set on every
// byte but the last.
void PutVarint(std::string& out, uint32_t value) {
    // 300 gives AC 02: its low seven bits 0x2C with the top bit set, then 300 >> 7 = 2.
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void PutText(std::string& out, std::string_view text) {
    if (text.size() > kMaxPayload) {
        throw JournalError("A text of " + std::to_string(text.size()) +
                           " bytes is too long for the journal.");
    }
    PutVarint(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads fields off the front of a payload; any read past its end, or a
// malformed varint, leaves ok false and reads zeros from then on.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool AtEnd() const { return m_ok && m_bytes.empty(); }
    size_t Left() const { return m_bytes.size(); }

    // Reads width bytes, lowest first; width must be at most 8 to fit the result.
    uint64_t Fixed(int width) {
        if (!Need(static_cast<size_t>(width))) {
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            value |= uint64_t{static_cast<unsigned char>(m_bytes[i])} << (8 * i);
        }
        m_bytes.remove_prefix(static_cast<size_t>(width));
        return value;
    }

    uint32_t Varint() {
        uint64_t value = 0;
        // Five bytes carry 35 bits, so the sum is kept in 64 and tested against UINT32_MAX. FF FF
        // FF FF 0F is the largest value accepted; FF FF FF FF 1F is refused, as is a fifth byte
        // with its top bit set.
        for (int i = 0; i < 5; ++i) {
            if (!Need(1)) {
                return 0;
            }
            const auto byte = static_cast<unsigned char>(m_bytes.front());
            m_bytes.remove_prefix(1);
            value |= uint64_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80) == 0) {
                if (value > UINT32_MAX) {
                    break;
                }
                return static_cast<uint32_t>(value);
            }
        }
        m_ok = false;
        return 0;
    }

    // The result points into the payload and is valid only while those bytes live. If the length
    // could not be read, Need(0) still fails because m_ok is already false.
    std::string_view Text() {
        const uint32_t length = Varint();
        if (!Need(length)) {
            return {};
        }
        const std::string_view text = m_bytes.substr(0, length);
        m_bytes.remove_prefix(length);
        return text;
    }

private:
    // Failure is permanent and drops the remaining bytes, so a caller may read several fields in a
    // row and test ok() once before using them.
    bool Need(size_t count) {
        if (!m_ok || m_bytes.size() < count) {
            m_ok = false;
            m_bytes = {};
        }
        return m_ok;
    }

    std::string_view m_bytes;
    bool m_ok = true;
};

// Guards the casts to int, which could otherwise turn a large stored value negative.
bool InIntRange(uint64_t value) {
    return value <= static_cast<uint64_t>(INT32_MAX);
}

// at is where the frame's prefix starts: after the magic string for a header, 0 for a change.
void CloseFrame(std::string& frame, size_t at) {
    const uint64_t length = frame.size() - at - kFramePrefix;
    if (length > kMaxPayload) {
        throw JournalError("A change of " + std::to_string(length) +
                           " bytes is too large for the journal.");
    }
    // The length goes in before the CRC is taken, because the CRC covers it.
    SetU32(frame, at, static_cast<uint32_t>(length));
    const std::string_view covered(frame.data() + at, frame.size() - at);
    // The inner call covers the four length bytes and the outer one continues over the payload,
    // leaving out the CRC field itself.
    SetU32(frame, at + 4, Crc32(covered.substr(kFramePrefix), Crc32(covered.substr(0, 4))));
}

}  // namespace

// crc is the result so far, so data can be summed in pieces: Crc32(b, Crc32(a)) equals the CRC of
// a followed by b. Empty bytes return crc unchanged.
uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    uLong value = crc;
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    // zlib takes at most a uInt of bytes a call.
    while (left > 0) {
        const auto chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        value = crc32(value, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<uint32_t>(value);
}

namespace {

// count writes, the rest of the payload; false when they do not follow the
// layout or a write lies outside columns by rows.
bool ReadWrites(Cursor& in, uint64_t count, int columns, int rows, std::vector<CellWrite>& writes) {
    // Each write takes at least three bytes, so a count beyond that is
    // damage, not a reason to reserve gigabytes.
    if (!in.ok() || count > in.Left() / 3) {
        return false;
    }
    writes.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t col = in.Varint();
        const uint32_t row = in.Varint();
        const std::string_view text = in.Text();
        // Cells count from 1 and the upper bounds are exclusive: with columns = 27, columns 1 to
        // 26 are valid.
        if (!in.ok() || col < 1 || row < 1 || col >= static_cast<uint32_t>(columns) ||
            row >= static_cast<uint32_t>(rows)) {
            return false;
        }
        writes.push_back({static_cast<int>(col), static_cast<int>(row), text});
    }
    // Bytes left over after the last write mean the count and the payload disagree, so they are
    // refused too.
    return in.AtEnd();
}

}  // namespace

std::string EncodeHeader(const JournalHeader& header) {
    std::string out(kMagic);
    const size_t frame = out.size();
    // Zeros that hold the place of the prefix until CloseFrame fills it in.
    out.append(kFramePrefix, '\0');
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(header.columns));
    PutU32(out, static_cast<uint32_t>(header.rows));
    PutU32(out, static_cast<uint32_t>(header.writer.pid));
    PutU64(out, header.writer.startTicks);
    PutText(out, header.writer.bootId);
    PutU64(out, static_cast<uint64_t>(header.startedMs));
    out += static_cast<char>(header.base ? 1 : 0);
    if (header.base) {
        PutText(out, header.base->path);
        PutU64(out, header.base->size);
        PutU64(out, static_cast<uint64_t>(header.base->modifiedNs));
    }
    // A missing copy has no flag byte of its own: an empty name stands for it, and the size and
    // CRC follow only a name that is not empty. DecodeHeader relies on the same rule.
    PutText(out, header.baseCopy ? header.baseCopy->fileName : std::string_view{});
    if (header.baseCopy && !header.baseCopy->fileName.empty()) {
        PutU64(out, header.baseCopy->size);
        PutU32(out, header.baseCopy->crc);
    }
    CloseFrame(out, frame);
    return out;
}

std::optional<JournalHeader> DecodeHeader(std::string_view payload) {
    Cursor in(payload);
    JournalHeader header;
    // The version comes first, so a payload of another version is turned down before its fields
    // are read by this layout.
    if (in.Fixed(4) != kVersion) {
        return std::nullopt;
    }
    const uint64_t columns = in.Fixed(4);
    const uint64_t rows = in.Fixed(4);
    const uint64_t pid = in.Fixed(4);
    // Index 0 is not a cell, so 2 is the smallest size that has one. Zeros from a payload cut
    // short here fail this test as well.
    if (!InIntRange(columns) || !InIntRange(rows) || !InIntRange(pid) || columns < 2 || rows < 2) {
        return std::nullopt;
    }
    header.columns = static_cast<int>(columns);
    header.rows = static_cast<int>(rows);
    header.writer.pid = static_cast<int>(pid);
    header.writer.startTicks = in.Fixed(8);
    header.writer.bootId = in.Text();
    header.startedMs = static_cast<int64_t>(in.Fixed(8));
    const uint64_t hasBase = in.Fixed(1);
    if (hasBase > 1) {
        return std::nullopt;
    }
    if (hasBase == 1) {
        BaseFile base;
        base.path = in.Text();
        base.size = in.Fixed(8);
        base.modifiedNs = static_cast<int64_t>(in.Fixed(8));
        header.base = std::move(base);
    }
    const std::string_view copyName = in.Text();
    if (!copyName.empty()) {
        BaseCopy copy;
        copy.fileName = copyName;
        copy.size = in.Fixed(8);
        copy.crc = static_cast<uint32_t>(in.Fixed(4));
        header.baseCopy = std::move(copy);
    }
    // Settles all the reads above at once: it fails if any ran past the end, and also if bytes
    // remain.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return header;
}

// The four bytes after the time are either a plain count of cell writes or a mark. A mark for
// formats is followed by their own count; a mark for lines by the move and then a count of writes.
std::optional<Change> DecodeChange(std::string_view payload, int columns, int rows) {
    Cursor in(payload);
    Change change;
    change.timeMs = static_cast<int64_t>(in.Fixed(8));
    uint64_t count = in.Fixed(4);
    if (count == kFormatsMark) {
        count = in.Fixed(4);
        // Each format write takes at least four bytes.
        if (!in.ok() || count > in.Left() / 4) {
            return std::nullopt;
        }
        change.formats.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            const uint32_t col = in.Varint();
            const uint32_t first = in.Varint();
            const uint32_t last = in.Varint();
            const std::string_view code = in.Text();
            if (!in.ok() || col < 1 || first < 1 || last < first ||
                col >= static_cast<uint32_t>(columns) || last >= static_cast<uint32_t>(rows)) {
                return std::nullopt;
            }
            change.formats.push_back(
                {static_cast<int>(col), static_cast<int>(first), static_cast<int>(last), code});
        }
        return in.AtEnd() ? std::optional<Change>(std::move(change)) : std::nullopt;
    }
    if (count == kLinesMark) {
        // The kind is 2 for columns plus 1 for a deletion, so kind 3 with at 5 and number 2
        // becomes a column move at 5 with count -2.
        const uint64_t kind = in.Fixed(1);
        const uint32_t at = in.Varint();
        const uint32_t number = in.Varint();
        const bool byColumns = kind >= 2;
        const uint32_t lines = static_cast<uint32_t>(byColumns ? columns : rows);
        const bool deleted = kind % 2 == 1;
        // With 10 lines the valid ones are 1 to 9, so a deletion at 8 may take at most 10 - 8 = 2.
        // Testing at >= lines first keeps that unsigned subtraction from wrapping.
        if (!in.ok() || kind > 3 || at < 1 || at >= lines || number < 1 || number >= lines ||
            (deleted && number > lines - at)) {
            return std::nullopt;
        }
        change.lines = LineMove{byColumns, static_cast<int>(at),
                                deleted ? -static_cast<int>(number) : static_cast<int>(number)};
        count = in.Fixed(4);
    }
    if (!ReadWrites(in, count, columns, rows, change.writes)) {
        return std::nullopt;
    }
    return change;
}

ChangeEncoder::ChangeEncoder(int columns, int rows) : m_columns(columns), m_rows(rows) {
    Clear();
}

void ChangeEncoder::Add(int col, int row, std::string_view text) {
    if (m_formats) {
        throw std::logic_error("A change of formats takes no texts");
    }
    Check(col, row);
    PutVarint(m_buffer, static_cast<uint32_t>(col));
    PutVarint(m_buffer, static_cast<uint32_t>(row));
    PutText(m_buffer, text);
    ++m_count;
}

// The same bounds as in ReadWrites, so a cell accepted here is not refused for its place when read
// back with the same grid.
void ChangeEncoder::Check(int col, int row) const {
    if (col < 1 || row < 1 || col >= m_columns || row >= m_rows) {
        throw std::out_of_range("Cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                ") is outside the journal's grid");
    }
}

void ChangeEncoder::MoveLines(const LineMove& move) {
    // A change holds at most one move, and it comes before any write; a nonzero m_countAt shows
    // that one is already there.
    if (m_count > 0 || m_formats || m_countAt > 0) {
        throw std::logic_error("A change of lines moves them before its writes");
    }
    const int lines = move.columns ? m_columns : m_rows;
    const int number = move.count < 0 ? -move.count : move.count;
    if (move.at < 1 || move.at >= lines || number < 1 || number >= lines ||
        (move.count < 0 && number > lines - move.at)) {
        throw std::out_of_range("Lines moved outside the journal's grid");
    }
    m_buffer += static_cast<char>((move.columns ? 2 : 0) + (move.count < 0 ? 1 : 0));
    PutVarint(m_buffer, static_cast<uint32_t>(move.at));
    PutVarint(m_buffer, static_cast<uint32_t>(number));
    // Remembers where the count of writes goes, as the varints before it vary in length. It can
    // double as a flag because the fixed fields keep it above 0.
    m_countAt = m_buffer.size();
    m_buffer.append(4, '\0');
}

void ChangeEncoder::AddFormat(int col, int first, int last, std::string_view code) {
    // A change holds formats alone, so earlier texts or a line move rule them out.
    if ((m_count > 0 && !m_formats) || m_countAt > 0) {
        throw std::logic_error("A change of texts takes no formats");
    }
    Check(col, first);
    Check(col, last);
    if (!m_formats) {
        // The count follows the mark.
        m_buffer.append(4, '\0');
        m_formats = true;
    }
    PutVarint(m_buffer, static_cast<uint32_t>(col));
    PutVarint(m_buffer, static_cast<uint32_t>(first));
    PutVarint(m_buffer, static_cast<uint32_t>(last));
    PutText(m_buffer, code);
    ++m_count;
}

// Patches the time, the count or mark, and any second count into their places, then closes the
// frame. The view returned points into m_buffer, so use it before calling Clear or adding more;
// Clear must come before the next change.
std::string_view ChangeEncoder::Finish(int64_t timeMs) {
    SetU64(m_buffer, kFramePrefix, static_cast<uint64_t>(timeMs));
    SetU32(m_buffer, kFramePrefix + 8,
           m_formats ? kFormatsMark : (m_countAt > 0 ? kLinesMark : m_count));
    if (m_formats) {
        SetU32(m_buffer, kFramePrefix + 12, m_count);
    }
    if (m_countAt > 0) {
        SetU32(m_buffer, m_countAt, m_count);
    }
    CloseFrame(m_buffer, 0);
    return m_buffer;
}

void ChangeEncoder::Clear() {
    // A change of a huge text leaves no buffer of its size behind: kept, it
    // would cost its memory for as long as the sheet is open.
    if (m_buffer.capacity() > kKeptCapacity) {
        // Swapping with an empty string gives the memory back, which assign alone would not do.
        std::string().swap(m_buffer);
    }
    // Lays out the prefix, the 8-byte time and the 4-byte count as zeros; Finish writes to these
    // fixed offsets.
    m_buffer.assign(kFramePrefix + 8 + 4, '\0');
    m_count = 0;
    m_formats = false;
    m_countAt = 0;
}

}  // namespace journal
