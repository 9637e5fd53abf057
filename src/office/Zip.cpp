/*
 * Reads zip containers and builds new ones in memory through libzip. Both TZipReader constructors
 * make a libzip source and pass it to Open, which leaves an open archive or throws; Stream does
 * the unpacking, and Read is Stream into a string. A large entry is inflated on a second thread
 * that hands its pieces over through a bounded queue, while consume runs on the caller's thread in
 * either case. TZipWriter's Add calls just collect entries; Finish does the libzip work and
 * empties the writer once it succeeds.
 */
#include "Zip.h"

#include <zip.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "FileError.h"

namespace office {
namespace {

// Entries smaller than this are inflated on the calling thread.
constexpr zip_uint64_t kStreamFrom = zip_uint64_t{4} << 20;
constexpr std::size_t kPiece = std::size_t{1} << 20;
// Bounds the memory of a streamed entry: three pieces queued, one being filled and one being
// consumed make at most five, or 5 MiB.
constexpr std::size_t kPiecesAhead = 3;

// The phrases continue a sentence about the file, hence no capital and no full stop. The result is
// a copy, so it outlives the error.
std::string Describe(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOZIP:
            return "it is not a zip container";
        case ZIP_ER_INCONS:
            return "its zip container is inconsistent";
        case ZIP_ER_CRC:
            return "a part fails its checksum";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
            return "a part is encrypted";
        case ZIP_ER_COMPNOTSUPP:
            return "a part is compressed in a way gridcalc cannot read";
        default:
            return std::string("its zip container cannot be read (") + zip_error_strerror(error) +
                   ")";
    }
}

}  // namespace

// Keeps libzip's types out of Zip.h, which is also why Open takes void pointers.
struct TZipReader::TArchive {
    zip_t* Zip = nullptr;
};

TZipReader::TZipReader(std::string_view bytes, std::string fileName)
    : m_archive(std::make_unique<TArchive>()), m_fileName(std::move(fileName)) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes, and it does not copy them either: they must stay
    // in place and unchanged as long as the reader lives.
    Open(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), &error);
}

TZipReader::TZipReader(const TOnDisk& file, std::string fileName)
    : m_archive(std::make_unique<TArchive>()), m_fileName(std::move(fileName)) {
    zip_error_t error;
    zip_error_init(&error);
    Open(zip_source_file_create(file.Path.c_str(), 0, 0, &error), &error);
}

// Takes the source (nullptr when it could not be made) and the error
// that says why, and finishes the error either way.
void TZipReader::Open(void* made, void* why) {
    auto* source = static_cast<zip_source_t*>(made);
    auto* error = static_cast<zip_error_t*>(why);
    if (source != nullptr) {
        // On success the archive owns the source; on failure it is still ours, hence the free
        // below.
        m_archive->Zip = zip_open_from_source(source, ZIP_RDONLY, error);
        if (m_archive->Zip == nullptr) {
            zip_source_free(source);
        }
    }
    if (m_archive->Zip == nullptr) {
        // The text must be taken before the error is finished, and the error finished before the
        // throw leaves the function.
        const std::string what = Describe(error);
        zip_error_fini(error);
        ThrowDamaged(m_fileName, what);
    }
    zip_error_fini(error);
}

TZipReader::~TZipReader() {
    zip_discard(m_archive->Zip);
}

bool TZipReader::Has(std::string_view entry) const {
    return zip_name_locate(m_archive->Zip, std::string(entry).c_str(), 0) >= 0;
}

unsigned long long TZipReader::Size(std::string_view entry) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing entry and one with no stated size both give 0, so 0 does not prove that an entry
    // is empty.
    if (zip_stat(m_archive->Zip, std::string(entry).c_str(), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return 0;
    }
    return stat.size;
}

std::string TZipReader::Read(std::string_view entry) const {
    std::string bytes;
    Stream(entry, [&bytes](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void TZipReader::Stream(std::string_view entry,
                        const std::function<void(std::string_view)>& consume) const {
    zip_t* const zip = m_archive->Zip;
    const zip_int64_t index = zip_name_locate(zip, std::string(entry).c_str(), 0);
    if (index < 0) {
        ThrowDamaged(m_fileName, "its part " + std::string(entry) + " is missing");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat);
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        ThrowDamaged(m_fileName, Describe(zip_get_error(zip)));
    }
    // Closes the file on every way out, an exception from consume included. The inflating thread
    // further down is joined before this scope ends, so the file is not closed under a running
    // zip_fread.
    struct TClose {
        zip_file_t* File;
        ~TClose() { zip_fclose(File); }
    } closer{file};
    const auto fail = [&] {
        ThrowDamaged(m_fileName, "its part " + std::string(entry) +
                                     " cannot be unpacked: " + Describe(zip_file_get_error(file)));
    };

    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size < kStreamFrom) {
        // A small part (most are) needs no piece larger than itself.
        const bool sized = (stat.valid & ZIP_STAT_SIZE) != 0;
        // One byte over the stated size lets one read take the whole entry and keeps the buffer of
        // an empty one from having length 0. An entry of 300 bytes gets a buffer of 301; the first
        // read can return 300, and the next returns 0, which ends the loop.
        std::string piece(sized ? std::min<std::size_t>(kPiece, stat.size + 1) : kPiece, '\0');
        for (;;) {
            const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
            if (got < 0) {
                fail();
            }
            if (got == 0) {
                return;
            }
            consume(std::string_view(piece.data(), static_cast<std::size_t>(got)));
        }
    }

    // The inflating thread fills pieces; this thread consumes them in order.
    // Each side wakes the other only when it may be waiting (the queue was
    // full, or empty): a wake-up costs more than the work between two here.
    struct TPiece {
        std::unique_ptr<char[]> Bytes;
        std::size_t Size;
    };
    // The mutex guards ready, done, failed and stop. Until it is joined, the inflater works on
    // file and so on the archive behind it, so consume must not call this reader meanwhile.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TPiece> ready;
    bool done = false;
    bool failed = false;
    bool stop = false;
    std::thread inflater([&] {
        for (;;) {
            // Allocated without zeroing, since zip_fread overwrites it, and filled before the lock
            // is taken, so inflating does not hold up the consumer.
            TPiece piece{std::make_unique_for_overwrite<char[]>(kPiece), 0};
            const zip_int64_t got = zip_fread(file, piece.Bytes.get(), kPiece);
            std::unique_lock lock(mutex);
            if (got <= 0) {
                done = true;
                failed = got < 0;
                changed.notify_all();
                return;
            }
            piece.Size = static_cast<std::size_t>(got);
            // stop belongs in the condition: once consume has thrown, nobody takes pieces any
            // more, and the inflater would wait on a full queue for ever.
            changed.wait(lock, [&] { return stop || ready.size() < kPiecesAhead; });
            if (stop) {
                return;
            }
            ready.push_back(std::move(piece));
            if (ready.size() == 1) {
                changed.notify_all();
            }
        }
    });
    // Must run on every way out once the thread exists, because destroying a std::thread that is
    // still joinable ends the program.
    const auto halt = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        inflater.join();
    };
    try {
        for (;;) {
            TPiece piece;
            bool wasFull = false;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return done || !ready.empty(); });
                // done alone does not end the loop: pieces queued before the end, or before a
                // failure, are consumed first.
                if (ready.empty()) {
                    break;
                }
                wasFull = ready.size() == kPiecesAhead;
                piece = std::move(ready.front());
                ready.pop_front();
            }
            if (wasFull) {
                changed.notify_all();
            }
            // The piece has been moved out of the queue, so consume runs without the lock and the
            // inflater can go on.
            consume(std::string_view(piece.Bytes.get(), piece.Size));
        }
    } catch (...) {
        halt();
        throw;
    }
    halt();
    // Needs no lock, as the inflater has been joined. The failure is thrown here, on the caller's
    // thread, and not where it was met.
    if (failed) {
        fail();
    }
}

struct TZipWriter::TEntry {
    std::string Name;
    std::vector<std::string> Pieces;
    bool Stored;
};

// Defaulted here, where TEntry is complete, since the vector of entries cannot be destroyed
// without its definition.
TZipWriter::TZipWriter() = default;
TZipWriter::~TZipWriter() = default;

void TZipWriter::Add(std::string name, std::string bytes, bool stored) {
    // Filled with push_back because an initializer list would copy the bytes instead of moving
    // them.
    std::vector<std::string> pieces;
    pieces.push_back(std::move(bytes));
    m_entries.push_back({std::move(name), std::move(pieces), stored});
}

void TZipWriter::Add(std::string name, std::vector<std::string> pieces) {
    m_entries.push_back({std::move(name), std::move(pieces), false});
}

std::string TZipWriter::Finish() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        throw std::bad_alloc();
    }
    // The archive takes over one reference to target; this second one keeps the buffer alive past
    // zip_close, so that the written bytes can be read from it.
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // what is a copy because the text from zip_strerror belongs to the archive, which is discarded
    // before the message is built.
    const auto give_up = [&](std::string what) {
        if (zip != nullptr) {
            zip_discard(zip);
        }
        zip_source_free(target);
        zip_error_fini(&error);
        throw TFileError("the zip container cannot be written: " + what);
    };
    if (zip == nullptr) {
        give_up(zip_error_strerror(&error));
    }
    for (const TEntry& entry : m_entries) {
        std::vector<zip_buffer_fragment_t> fragments;
        for (const std::string& piece : entry.Pieces) {
            // libzip's fragments read past an empty one.
            if (piece.empty()) {
                continue;
            }
            // The fragments point into m_entries, and libzip reads them as late as zip_close, so
            // the entries must stay untouched until then.
            fragments.push_back(
                {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(piece.data())), piece.size()});
        }
        zip_source_t* source =
            zip_source_buffer_fragment(zip, fragments.data(), fragments.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1
                              : zip_file_add(zip, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            if (source != nullptr) {
                zip_source_free(source);
            }
            give_up(zip_strerror(zip));
        }
        // Level 1: the fastest deflate; a sheet's XML repeats enough that
        // it still packs well.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                 entry.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 entry.Stored ? 0 : 1);
    }
    if (zip_close(zip) != 0) {
        give_up(zip_strerror(zip));
    }
    // zip_close has freed the archive; with zip null, a later give_up does not discard it a second
    // time.
    zip = nullptr;
    std::string bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) != 0 || zip_source_open(target) != 0) {
        give_up("the written bytes cannot be read back");
    }
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t got = zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    // A failed read returns -1, which equals no size, so it is caught here as well.
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        throw TFileError("the zip container cannot be written: its bytes came back short");
    }
    m_entries.clear();
    return bytes;
}

}  // namespace office
