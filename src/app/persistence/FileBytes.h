// A file's bytes held for one read, in memory of their own that goes back
// to the system as the reader passes it. A CSV is read whole (it is checked
// to its end before its first cell goes in), and its cells then take more
// memory than its bytes: giving back the bytes already read keeps them
// from adding to the open's peak. Memory, not a mapping of the file: what
// was read stays as it was whatever happens to the file meanwhile.
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstddef>
#include <string>
#include <string_view>

class TFileBytes {
public:
    // Reads file (open for reading) up to the size it has now; a pipe or
    // another device without a size, to its end. Throws std::runtime_error
    // naming known when it cannot.
    TFileBytes(QFile& file, const std::string& known);
    ~TFileBytes();
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;

    std::string_view Bytes() const;
    // Gives back the whole pages of the first bytes, which must not be read
    // again: Bytes() holds zeros there afterwards.
    void Passed(std::size_t bytes);

private:
    void Unmap();

    char* m_data = nullptr;  // null when the bytes are in m_device
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
    std::size_t m_given = 0;  // the first bytes already given back
    QByteArray m_device;
};
