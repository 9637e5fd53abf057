// Zip containers through libzip: reading entries of bytes held in memory,
// and writing a new container into memory for the caller to commit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace office {

class TZipReader {
public:
    // Throws TFileError ("<fileName> is damaged: ...") when bytes are no zip.
    TZipReader(std::string_view bytes, std::string fileName);
    // The container in the file at path, read from the disk as its entries
    // are: the file's bytes are never all in memory. Throws as above.
    struct TOnDisk {
        std::string Path;
    };
    TZipReader(const TOnDisk& file, std::string fileName);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    bool Has(std::string_view entry) const;
    // The entry's unpacked size as the container states it; 0 when it does not.
    unsigned long long Size(std::string_view entry) const;
    // The whole entry; throws TFileError when it is missing or damaged.
    std::string Read(std::string_view entry) const;
    // Hands the entry to consume a piece at a time, in order. A large entry
    // is inflated on a second thread while consume works on the first, so
    // the two overlap; an exception from consume stops both and is rethrown.
    void Stream(std::string_view entry, const std::function<void(std::string_view)>& consume) const;

private:
    struct TArchive;
    void Open(void* source, void* error);
    std::unique_ptr<TArchive> m_archive;
    std::string m_fileName;
};

class TZipWriter {
public:
    TZipWriter();
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Entries go in the order added. Stored entries are not compressed (an
    // OpenDocument file's mimetype must be, and first); the others are
    // deflated at a fast level.
    void Add(std::string name, std::string bytes, bool stored = false);
    // An entry whose bytes are pieces, in order, joined with no copy.
    void Add(std::string name, std::vector<std::string> pieces);
    // The container's bytes.
    std::string Finish();

private:
    struct TEntry;
    std::vector<TEntry> m_entries;
};

}  // namespace office
