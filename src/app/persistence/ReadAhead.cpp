#include "ReadAhead.h"

#include <QFileInfo>
#include <chrono>
#include <system_error>

namespace {

// How often a waiting open tells its progress, and so lets Cancel through.
constexpr std::chrono::milliseconds kTellEvery{50};

}  // namespace

TReadAhead::TReadAhead(const QString& path, int maxColumns, int maxRows)
    : m_path(path), m_maxColumns(maxColumns), m_maxRows(maxRows) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_taken = true;
        return;
    }
    const auto read = [this] {
        std::optional<TSheetFileStart> start;
        std::exception_ptr failed;
        try {
            start = StartReadingSheetFile(m_path, {}, m_maxColumns, m_maxRows,
                                          [this](std::size_t done, std::size_t total) {
                                              m_done = done;
                                              m_total = total;
                                              return !m_stop.load();
                                          });
        } catch (...) {
            failed = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_start = std::move(start);
        m_failed = failed;
        m_isFinished = true;
        m_finished.notify_all();
    };
    try {
        m_thread = std::thread(read);
    } catch (const std::system_error&) {
        // No thread to be had: the file is read when it is opened.
        m_taken = true;
    }
}

TReadAhead::~TReadAhead() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool TReadAhead::Reads(const QString& path, const QString& name, int maxColumns,
                       int maxRows) const {
    return !m_taken && path == m_path && name.isEmpty() && maxColumns == m_maxColumns &&
           maxRows == m_maxRows;
}

TSheetFileStart TReadAhead::Take(const csv::TProgress& progress) {
    m_taken = true;
    {
        std::unique_lock lock(m_mutex);
        while (!m_finished.wait_for(lock, kTellEvery, [this] { return m_isFinished; })) {
            const std::size_t total = m_total;
            if (progress && total > 0) {
                lock.unlock();
                if (!progress(m_done, total)) {
                    m_stop = true;
                }
                lock.lock();
            }
        }
    }
    m_thread.join();
    if (m_failed) {
        std::rethrow_exception(m_failed);
    }
    return std::move(*m_start);
}
