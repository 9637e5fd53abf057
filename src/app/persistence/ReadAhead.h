// Opening the file the command line names, made on a thread of its own from
// the program's start: reading, checking and filling a large CSV takes
// about as long as making the window, and the two then overlap. An .xlsx or
// .ods is opened there, no further: its cells would have to be copied
// into the sheet the window makes.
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
    // Starts reading path, at most maxColumns by maxRows, a CSV's typed
    // fields in forms, when it names a regular file; anything else (a pipe,
    // a name that is no file) is left to be read when opened.
    TReadAhead(const QString& path, int maxColumns, int maxRows, const TNumberForms& forms);
    // Stops the read, waits for it and gives back what it read.
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Whether this is the read ReadSheetFile would make, not yet taken.
    bool Reads(const QString& path, const QString& name, int maxColumns, int maxRows) const;
    // ReadSheetFile's work for the file read ahead: waits for the read,
    // telling progress every so often (false from it stops the read), and
    // takes the cells read into sheet, or reads the rest of the file when
    // the read went less far or with other forms. Throws what the read threw.
    bool Take(TSheetTexts& sheet, const csv::TProgress& progress, TFileExtras* extras,
              TCellFormats* formats, const TNumberForms& forms);

private:
    void Read();

    QString m_path;
    int m_maxColumns;
    int m_maxRows;
    TNumberForms m_forms;
    bool m_taken = false;
    std::atomic<bool> m_stop = false;
    std::atomic<std::size_t> m_done = 0;
    std::atomic<std::size_t> m_total = 0;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_isFinished = false;
    // What the thread read: the first half of an .xlsx or .ods; a CSV's
    // cells, headers left out, with their formats and notes.
    std::optional<TSheetFileStart> m_start;
    std::optional<TSheetTexts> m_cells;
    bool m_filled = false;  // the cells are the whole file's
    TCellFormats m_formats;
    TFileExtras m_extras;
    std::exception_ptr m_failed;
    std::thread m_thread;  // last: it starts once the rest is made
};
