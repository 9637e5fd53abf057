// The first half of opening the file the command line names
// (StartReadingSheetFile), made on a thread of its own from the program's
// start: reading and checking a large CSV takes about as long as making the
// window, and the two then overlap.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "SheetFile.h"

class TReadAhead {
public:
    // Starts reading path when it names a regular file; anything else (a
    // pipe, a name that is no file) is left to be read when opened.
    TReadAhead(const QString& path, int maxColumns, int maxRows);
    // Stops the read and waits for it.
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Whether this is the read ReadSheetFile would start, not yet taken.
    bool Reads(const QString& path, const QString& name, int maxColumns, int maxRows) const;
    // Waits for the read, telling progress every so often (false from it
    // stops the read, which then comes back cancelled); then gives its
    // result or throws what it threw.
    TSheetFileStart Take(const csv::TProgress& progress);

private:
    QString m_path;
    int m_maxColumns;
    int m_maxRows;
    bool m_taken = false;
    std::atomic<bool> m_stop = false;
    std::atomic<std::size_t> m_done = 0;
    std::atomic<std::size_t> m_total = 0;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_isFinished = false;
    std::optional<TSheetFileStart> m_start;
    std::exception_ptr m_failed;
    std::thread m_thread;  // last: it starts once the rest is made
};
