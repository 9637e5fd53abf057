#include "MemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// glibc's own threshold slides with the sizes freed, so a block of a few
// megabytes is mapped afresh, and faulted in page by page, now and then
// at random; fixed, every such block is reused from the heap.
constexpr int kReusedBlock = 32 * 1024 * 1024;
#endif

}  // namespace

TMemoryReturn::TMemoryReturn(QObject* parent) : QObject(parent) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kReusedBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kReusedBlock);
#endif
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

void TMemoryReturn::Freed(std::size_t bytes) {
    if (bytes >= kLargeBlock) {
        m_quiet.start();
    }
}

void TMemoryReturn::ReturnNow() {
    m_quiet.stop();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
