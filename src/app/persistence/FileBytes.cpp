#include "FileBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// A large page. A fresh small page costs a fault each, and on the machines
// measured a fault costs more than copying the page's bytes: a file of
// megabytes is read into large pages, which take whole ones only.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

TFileBytes::TFileBytes(QFile& file, const std::string& known) {
    const auto failed = [&] {
        return std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    };
    if (file.isSequential()) {
        m_device = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw failed();
        }
        return;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        return;
    }
    const auto bytes = static_cast<std::size_t>(size);
    const bool large = bytes >= kLargePage;
    // Mapped in whole large pages, as only so does the system align it for them.
    m_mapped = large ? (bytes + kLargePage - 1) / kLargePage * kLargePage : bytes;
    void* data =
        mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    if (large) {
        // Only advice: where large pages are off, small ones serve.
        madvise(data, m_mapped, MADV_HUGEPAGE);
    }
    m_data = static_cast<char*>(data);
    while (m_size < bytes) {
        const qint64 read = file.read(m_data + m_size, static_cast<qint64>(bytes - m_size));
        if (read <= 0) {
            break;
        }
        m_size += static_cast<std::size_t>(read);
    }
    if (file.error() != QFileDevice::NoError) {
        Unmap();
        throw failed();
    }
}

TFileBytes::~TFileBytes() {
    Unmap();
}

void TFileBytes::Unmap() {
    if (m_data != nullptr) {
        munmap(m_data, m_mapped);
        m_data = nullptr;
    }
}

std::string_view TFileBytes::Bytes() const {
    if (m_data == nullptr) {
        return {m_device.constData(), static_cast<std::size_t>(m_device.size())};
    }
    return {m_data, m_size};
}

void TFileBytes::Passed(std::size_t bytes) {
    if (m_data == nullptr) {
        return;
    }
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t whole = std::min(bytes, m_size) / page * page;
    if (whole > m_given) {
        madvise(m_data + m_given, whole - m_given, MADV_DONTNEED);
        m_given = whole;
    }
}
