/*
 * Turns a journal's bytes back into its header and changes, handing each change to the visitor as
 * soon as it is decoded. Both entry points wrap their input in a Source and run the same loop,
 * which checks the magic, then the header frame, then change frames until the end or the first bad
 * one. Nothing after a bad frame is read, since the next frame is found only through the lengths
 * before it. One payload buffer serves all frames, so a change's views last only until the next
 * frame is read.
 */
#include "JournalReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace journal {

namespace {

// Where the bytes come from: a file, read a frame at a time, or memory.
class Source {
public:
    virtual ~Source() = default;
    // The bytes not yet read.
    virtual uint64_t Left() const = 0;
    // Reads count bytes (count <= Left()) into out.
    virtual void Read(std::string& out, size_t count) = 0;
};

// Holds a view, not a copy: the caller's bytes must outlive the reading.
class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    uint64_t Left() const override { return m_bytes.size(); }
    void Read(std::string& out, size_t count) override {
        out.assign(m_bytes.substr(0, count));
        // remove_prefix needs count <= Left(), which the callers check before they read.
        m_bytes.remove_prefix(count);
    }

private:
    std::string_view m_bytes;
};

class FileSource : public Source {
public:
    FileSource(const std::string& path, std::string name) : m_name(std::move(name)) {
        // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the file type check
        // below then turns it away.
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
            Fail();
        }
        if (!S_ISREG(status.st_mode)) {
            // A constructor that throws gets no destructor call, so the descriptor is closed by
            // hand here and in Fail.
            Close();
            throw JournalError(m_name + " cannot be read: it is not a file.");
        }
        // The size is taken once, so bytes appended after the open are not read.
        m_left = static_cast<uint64_t>(status.st_size);
    }
    ~FileSource() override { Close(); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    uint64_t Left() const override { return m_left; }
    void Read(std::string& out, size_t count) override {
        out.resize(count);
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(m_fd, out.data() + done, count - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                Fail();
            }
            if (got == 0) {
                // The file shrank while being read: what is missing is cut.
                out.resize(done);
                // With nothing left, the short string tells ReadFrame that the frame is cut.
                m_left = 0;
                return;
            }
            done += static_cast<size_t>(got);
        }
        m_left -= count;
    }

private:
    void Close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    [[noreturn]] void Fail() {
        // Saved first, because close may change errno.
        const int error = errno;
        Close();
        throw JournalError(m_name + " cannot be read: " + std::strerror(error) + ".");
    }

    std::string m_name;
    int m_fd = -1;
    uint64_t m_left = 0;
};

enum class FrameRead { Whole, End, Cut, Damaged };

// Goes from the highest byte down: 2C 01 00 00 gives 1, then 0x100 | 0x2C = 300.
uint32_t LittleU32(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// frame = length:u32 crc:u32 payload. Leaves the payload in payload.
FrameRead ReadFrame(Source& source, std::string& prefix, std::string& payload) {
    if (source.Left() == 0) {
        return FrameRead::End;
    }
    if (source.Left() < kFramePrefix) {
        return FrameRead::Cut;
    }
    source.Read(prefix, kFramePrefix);
    const uint32_t length = LittleU32(prefix);
    // Comparing with what is left before reading keeps a corrupt length from making the buffer
    // grow up to 4 GiB. Such a length therefore counts as Cut, not Damaged.
    if (prefix.size() < kFramePrefix || length > source.Left()) {
        return FrameRead::Cut;
    }
    source.Read(payload, length);
    if (payload.size() < length) {
        return FrameRead::Cut;
    }
    // The checksum runs over the length bytes first, then the payload, so a changed length that
    // still fits the file is noticed too.
    const uint32_t crc = Crc32(payload, Crc32(std::string_view(prefix).substr(0, 4)));
    return crc == LittleU32(std::string_view(prefix).substr(4)) ? FrameRead::Whole
                                                                : FrameRead::Damaged;
}

JournalSummary Read(Source& source, const std::string& name, const ChangeVisitor& visit) {
    std::string prefix;
    std::string payload;
    if (source.Left() < kMagic.size()) {
        throw JournalError(name + " is not a gridcalc journal.");
    }
    source.Read(payload, kMagic.size());
    if (payload != kMagic) {
        throw JournalError(name + " is not a gridcalc journal.");
    }

    JournalSummary summary;
    const std::string damagedHeader = name + " is damaged: its header cannot be read.";
    if (ReadFrame(source, prefix, payload) != FrameRead::Whole) {
        throw JournalError(damagedHeader);
    }
    // Looked at before the header is decoded, so that another version's layout is reported as such
    // and not as damage. A payload too short for a version gives 0 and is left to DecodeHeader.
    const uint32_t version = payload.size() >= 4 ? LittleU32(payload) : 0;
    if (version != kVersion && version != 0) {
        throw JournalError(name + " was written by another version of gridcalc (journal version " +
                           std::to_string(version) + ").");
    }
    auto header = DecodeHeader(payload);
    if (!header) {
        throw JournalError(damagedHeader);
    }
    summary.header = std::move(*header);
    summary.lastChangeMs = summary.header.startedMs;
    // A header payload of 100 bytes gives 8 + 8 + 100 = 116; a change with a payload of 20 then
    // adds 28, giving 144.
    summary.wholeBytes = kMagic.size() + kFramePrefix + payload.size();

    for (;;) {
        const FrameRead frame = ReadFrame(source, prefix, payload);
        if (frame == FrameRead::End) {
            break;
        }
        std::optional<Change> change;
        if (frame == FrameRead::Whole) {
            change = DecodeChange(payload, summary.header.columns, summary.header.rows);
        }
        // Also reached by a frame with a good checksum whose fields do not decode; it counts as
        // Damaged.
        if (!change) {
            summary.tail = frame == FrameRead::Cut ? Tail::Cut : Tail::Damaged;
            // Damage before any change was visited is an error; after that, the changes already
            // read are kept and only the tail reports it.
            if (summary.tail == Tail::Damaged && summary.changes == 0) {
                throw JournalError(name + " is damaged: its first change cannot be read.");
            }
            break;
        }
        if (visit) {
            visit(*change);
        }
        ++summary.changes;
        summary.lastChangeMs = change->timeMs;
        summary.wholeBytes += kFramePrefix + payload.size();
    }
    return summary;
}

}  // namespace

JournalSummary ReadJournal(const std::string& path, const ChangeVisitor& visit) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Its destructor closes the file on every way out, also when visit throws.
    FileSource source(path, name);
    return Read(source, name, visit);
}

JournalSummary ReadJournalBytes(std::string_view bytes, std::string_view name,
                                const ChangeVisitor& visit) {
    MemorySource source(bytes);
    return Read(source, std::string(name), visit);
}

}  // namespace journal
