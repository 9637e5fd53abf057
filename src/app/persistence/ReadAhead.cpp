/*
 * Reads one file on a background thread, so that a later open can pick up the result in place of
 * reading it again. The constructor starts Read, which leaves an unfinished start, cells or an
 * exception under the mutex. Reads tells whether a request matches, and must have said yes before
 * Take, which waits, joins the thread and then finishes, hands over or repeats the work. The
 * m_taken flag belongs to the opening thread, while the atomics m_stop, m_done and m_total cross
 * between the two.
 */
#include "ReadAhead.h"

#include <QFileInfo>
#include <chrono>
#include <system_error>
#include <utility>

namespace {

// How often a waiting open tells its progress, and so lets Cancel through.
constexpr std::chrono::milliseconds kTellEvery{50};

}  // namespace

TReadAhead::TReadAhead(const QString& path, int maxColumns, int maxRows, const TNumberForms& forms)
    : m_path(path), m_maxColumns(maxColumns), m_maxRows(maxRows), m_forms(forms) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Marked as taken with no thread started, this object never matches in Reads, so Take is
        // not called to join a thread.
        m_taken = true;
        return;
    }
    try {
        m_thread = std::thread([this] { Read(); });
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

void TReadAhead::Read() {
    const csv::TProgress progress = [this](std::size_t done, std::size_t total) {
        m_done = done;
        m_total = total;
        return !m_stop.load();
    };
    std::optional<TSheetFileStart> start;
    std::optional<TSheetTexts> cells;
    bool filled = false;
    std::exception_ptr failed;
    try {
        start = StartReadingSheetFile(m_path, {}, m_maxColumns, m_maxRows, progress);
        if (start->Checked && start->Checked->Result.Status == csv::TReadStatus::Read) {
            cells.emplace();
            filled =
                FinishReadingSheetFile(*start, *cells, progress, &m_extras, &m_formats, m_forms);
            // An empty m_start tells Take that the cells were reached; an .xlsx, .ods or cancelled
            // check keeps its start for FinishReadingSheetFile.
            start.reset();
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept for Take
        // to rethrow.
        failed = std::current_exception();
    }
    const std::lock_guard lock(m_mutex);
    m_start = std::move(start);
    m_cells = std::move(cells);
    m_filled = filled;
    m_failed = failed;
    m_isFinished = true;
    m_finished.notify_all();
}

bool TReadAhead::Reads(const QString& path, const QString& name, int maxColumns,
                       int maxRows) const {
    return !m_taken && path == m_path && name.isEmpty() && maxColumns == m_maxColumns &&
           maxRows == m_maxRows;
}

bool TReadAhead::Take(TSheetTexts& sheet, const csv::TProgress& progress, TFileExtras* extras,
                      TCellFormats* formats, const TNumberForms& forms) {
    m_taken = true;
    {
        std::unique_lock lock(m_mutex);
        while (!m_finished.wait_for(lock, kTellEvery, [this] { return m_isFinished; })) {
            const std::size_t total = m_total;
            if (progress && total > 0) {
                // Read needs the mutex to publish its result, and progress may take long, so it is
                // told with the mutex free.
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
    if (m_start) {
        return FinishReadingSheetFile(*m_start, sheet, progress, extras, formats, forms);
    }
    if (m_stop) {
        return false;
    }
    if (!m_filled || formats == nullptr || forms != m_forms) {
        // Read with other forms (or the read went less far): read again.
        m_cells.reset();
        return ReadSheetFile(m_path, {}, m_maxColumns, m_maxRows, sheet, progress, extras, formats,
                             forms);
    }
    sheet.Take(*m_cells);
    m_cells.reset();
    *formats = std::move(m_formats);
    if (extras != nullptr) {
        *extras = std::move(m_extras);
    }
    return true;
}
