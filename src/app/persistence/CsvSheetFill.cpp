#include "CsvSheetFill.h"

#include <algorithm>
#include <atomic>
#include <exception>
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

struct TFormatAt {
    int Col;
    int Row;
    TCellFormat Format;
};

// Fills one band of columns; the formats it finds wait in a list, as the
// sheet's formats are not for two threads at once.
class TBandFill {
public:
    TBandFill(TSheetTexts& sheet, bool typed, const TNumberForms& forms)
        : m_sheet(sheet), m_typed(typed), m_forms(forms) {}

    std::vector<TFormatAt> Formats;

    void operator()(int col, int row, std::string_view field) {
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
    TSheetTexts& m_sheet;
    bool m_typed;
    const TNumberForms& m_forms;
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
        TBandFill all(sheet, typed, forms);
        const csv::TReadStatus status = csv::VisitCsv(checked, options, std::ref(all));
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
    TBandFill rightFill(right, typed, forms);
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> rightDone = half;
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
    TBandFill leftFill(sheet, typed, forms);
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
    }
    if (rightFailed) {
        std::rethrow_exception(rightFailed);
    }
    if (status != csv::TReadStatus::Read || rightStatus != csv::TReadStatus::Read) {
        return false;
    }
    sheet.Take(right);
    if (typed) {
        keepFormats(leftFill);
        keepFormats(rightFill);
    }
    return true;
}
