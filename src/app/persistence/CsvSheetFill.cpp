#include "CsvSheetFill.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/FileText.h"
#include "sheet/TypedText.h"

namespace {

// Below this a second thread costs more than it saves.
constexpr std::size_t kSplitFrom = std::size_t{1} << 20;
// A column filled in each of its first this many rows is taken for one
// filled to the file's end.
constexpr std::size_t kDenseFrom = 16;
// How often a band done first tells the progress of the other.
constexpr std::chrono::milliseconds kTellEvery{5};

struct TFormatAt {
    int Col;
    int Row;
    TCellFormat Format;
};

// Fills one band of columns; the formats it finds wait in a list, as the
// sheet's formats are not for two threads at once.
class TBandFill {
public:
    TBandFill(TSheetTexts& sheet, bool typed, const TNumberForms& forms, int rows)
        : m_sheet(sheet), m_typed(typed), m_forms(forms), m_rows(rows) {}

    std::vector<TFormatAt> Formats;

    void operator()(int col, int row, std::string_view field) {
        RoomWhenDense(col, row, field.size());
        // Words and plain numbers, most of a file, go in as they stand.
        if (!m_typed || !MayReadAsTyped(field) ||
            uniFonksiyon::IsNumberText(field, m_forms.DecimalSeparator)) {
            m_sheet.SetStoredAndShown(col + 1, row + 1, field);
            return;
        }
        const TTypedValue read = ReadTyped(field, TCellFormat::General(), m_forms);
        m_sheet.SetStoredAndShown(col + 1, row + 1, read.Value);
        if (read.Format) {
            Formats.push_back({col + 1, row + 1, *read.Format});
        }
    }

private:
    struct TColumnStart {
        int FirstRow = -1;
        std::size_t Texts = 0;
        std::size_t Bytes = 0;
    };

    // A column that looks filled to the end gets room for the rest of its
    // rows at once (and for the column's label the sheet keeps above them),
    // rather than growing step by step, each step copying the column and
    // leaving its old room behind as a hole. Room a column leaves unused
    // goes back after the fill.
    void RoomWhenDense(int col, int row, std::size_t size) {
        const auto at = static_cast<std::size_t>(col);
        if (at >= m_starts.size()) {
            m_starts.resize(at + 1);
        }
        TColumnStart& start = m_starts[at];
        if (start.Texts > kDenseFrom) {
            return;
        }
        if (start.FirstRow < 0) {
            start.FirstRow = row;
        }
        ++start.Texts;
        start.Bytes += size;
        if (start.Texts == kDenseFrom &&
            static_cast<std::size_t>(row - start.FirstRow) < kDenseFrom) {
            const auto typical = (start.Bytes + kDenseFrom - 1) / kDenseFrom;
            m_sheet.Reserve(col + 1, static_cast<std::size_t>(m_rows - row) + 1, typical);
            start.Texts = kDenseFrom + 1;
        }
    }

    TSheetTexts& m_sheet;
    bool m_typed;
    const TNumberForms& m_forms;
    int m_rows;  // the file's records holding a text
    std::vector<TColumnStart> m_starts;
};

}  // namespace

bool FillSheetFromCsv(const csv::TCheckedCsv& checked, const csv::TReadOptions& options,
                      TSheetTexts& sheet, TCellFormats* formats, const TNumberForms& forms) {
    const bool typed = formats != nullptr;
    const auto keepFormats = [&](const TBandFill& band) {
        for (const TFormatAt& at : band.Formats) {
            formats->Set({at.Col, at.Row, at.Col, at.Row}, at.Format);
        }
    };
    const auto fillAlone = [&] {
        TBandFill all(sheet, typed, forms, checked.Result.Rows);
        const csv::TReadStatus status = csv::VisitCsv(checked, options, std::ref(all));
        sheet.ShrinkToFit();
        if (typed) {
            keepFormats(all);
        }
        return status == csv::TReadStatus::Read;
    };
    const int columns = checked.Result.Columns;
    const std::size_t half = checked.Text().size() - checked.Start();
    if (columns < 2 || half < kSplitFrom) {
        return fillAlone();
    }

    const int split = columns / 2;
    TSheetTexts right;
    TBandFill rightFill(right, typed, forms, checked.Result.Rows);
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> rightDone = half;
    // Set under the lock, and told, when the second thread is done.
    std::mutex finishing;
    std::condition_variable finished;
    bool rightFinished = false;
    csv::TReadStatus rightStatus = csv::TReadStatus::Cancelled;
    std::exception_ptr rightFailed;
    csv::TReadOptions rightOptions = options;
    rightOptions.Progress = [&](std::size_t done, std::size_t) {
        rightDone.store(done, std::memory_order_relaxed);
        return !stop.load(std::memory_order_relaxed);
    };
    std::thread reader;
    try {
        reader = std::thread([&] {
            try {
                rightStatus = csv::VisitCsv(checked, rightOptions, std::ref(rightFill), split);
            } catch (...) {
                rightFailed = std::current_exception();
            }
            const std::lock_guard lock(finishing);
            rightFinished = true;
            finished.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: one does it all.
        return fillAlone();
    }
    // The second thread is joined however this one leaves, and stopped
    // first when this one throws.
    struct TJoin {
        std::thread& Reader;
        std::atomic<bool>& Stop;
        int Exceptions = std::uncaught_exceptions();
        ~TJoin() {
            if (std::uncaught_exceptions() > Exceptions) {
                Stop = true;
            }
            Reader.join();
        }
    };
    TBandFill leftFill(sheet, typed, forms, checked.Result.Rows);
    csv::TReadStatus status = csv::TReadStatus::Read;
    {
        const TJoin join{reader, stop};
        csv::TReadOptions leftOptions = options;
        if (options.Progress) {
            leftOptions.Progress = [&](std::size_t done, std::size_t total) {
                return options.Progress(std::min(done, rightDone.load(std::memory_order_relaxed)),
                                        total);
            };
        }
        status = csv::VisitCsv(checked, leftOptions, std::ref(leftFill), 0, split);
        if (status != csv::TReadStatus::Read) {
            stop = true;
        }
        // Done first, this band tells the other's progress until it ends, so
        // that the bytes both have passed still go back and Cancel still
        // answers.
        if (options.Progress && !stop) {
            std::unique_lock lock(finishing);
            while (!finished.wait_for(lock, kTellEvery, [&] { return rightFinished; })) {
                lock.unlock();
                if (!options.Progress(rightDone.load(std::memory_order_relaxed), 2 * half)) {
                    stop = true;
                    break;
                }
                lock.lock();
            }
        }
    }
    if (rightFailed) {
        std::rethrow_exception(rightFailed);
    }
    if (status != csv::TReadStatus::Read || rightStatus != csv::TReadStatus::Read) {
        return false;
    }
    sheet.Take(right);
    sheet.ShrinkToFit();
    if (typed) {
        keepFormats(leftFill);
        keepFormats(rightFill);
    }
    return true;
}
