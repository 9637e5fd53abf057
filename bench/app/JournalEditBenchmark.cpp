// What the journal of unsaved changes adds to an edit, in the window on the
// offscreen platform: a one-cell edit committed through the document, without
// a journal (the floor) and with one, both timed in the same run, rounds
// alternating; with the journal also until the change is on the disk
// (fdatasync on the writer's thread). Then a paste of the full 1,499 by
// 1,499 block, without and with the journal. Budgets: the journal adds under
// 5 ms to an edit until it is on the disk; under 1 s to the full paste.
//
// Usage: bench_journal_edit [rounds]   (3 by default; medians are printed)
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/persistence/SheetJournal.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/TextBlock.h"

namespace {

constexpr int kSide = 1499;
constexpr int kEditsPerRound = 60;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

TTextBlock One(const std::string& text) {
    TTextBlock block(1, 1);
    block.Push(text);
    return block;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The journals go where the user's do, on the disk that holds the data
    // folder (/tmp may be in memory), in a folder of the benchmark's own.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(home);
    QTemporaryDir data(home + "/gridcalc-bench-XXXXXX");
    if (!data.isValid()) {
        std::fprintf(stderr, "no folder for the journals in %s\n", qPrintable(home));
        return 1;
    }
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TForm1 form;
    form.show();
    QApplication::processEvents();
    // The window's own journal is replaced by one this benchmark makes and
    // drops between the phases.
    QObject::disconnect(form.Document, nullptr, form.Journal, nullptr);
    TSheetDocument& document = *form.Document;
    const auto attach = [&] {
        return std::make_unique<TSheetJournal>(document, TSheetJournal::DefaultFolder(),
                                               form.ExcelGrid->ColCount(),
                                               form.ExcelGrid->RowCount());
    };

    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(0, 99999);
    std::uniform_int_distribution<int> cell(1, kSide);
    std::vector<double> bare, journaled, flushed;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < kEditsPerRound; ++i) {
            const TTextBlock text = One(std::to_string(number(random)));
            const auto start = Clock::now();
            document.Change(text, cell(random), cell(random), "Edit");
            bare.push_back(Ms(start, Clock::now()));
        }
        std::unique_ptr<TSheetJournal> journal = attach();
        // The first change starts the journal: a start's cost, not an edit's.
        document.Change(One("start"), 1, 1, "Edit");
        journal->WaitFlushed();
        for (int i = 0; i < kEditsPerRound; ++i) {
            const TTextBlock text = One(std::to_string(number(random)));
            const auto start = Clock::now();
            document.Change(text, cell(random), cell(random), "Edit");
            const auto committed = Clock::now();
            journal->WaitFlushed();
            journaled.push_back(Ms(start, committed));
            flushed.push_back(Ms(start, Clock::now()));
        }
        journal->Closed();
    }

    // The full block of short numbers, pasted onto an empty sheet.
    TTextBlock block(kSide, kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        block.Push(std::to_string(number(random)));
    }
    std::vector<double> pasteBare, pasteJournaled;
    for (int round = 0; round < rounds; ++round) {
        document.Clear();
        auto start = Clock::now();
        document.Change(block, 1, 1, "Paste");
        pasteBare.push_back(Ms(start, Clock::now()));
        document.Clear();
        std::unique_ptr<TSheetJournal> journal = attach();
        document.Change(One("start"), 1, 1, "Edit");
        journal->WaitFlushed();
        start = Clock::now();
        document.Change(block, 1, 1, "Paste");
        journal->WaitFlushed();
        pasteJournaled.push_back(Ms(start, Clock::now()));
        journal->Closed();
    }

    const double edit = Median(bare);
    const double flush = Median(flushed);
    const double paste = Median(pasteBare);
    const double pasteWith = Median(pasteJournaled);
    std::printf("%d rounds of %d one-cell edits; medians\n", rounds, kEditsPerRound);
    std::printf("edit without the journal (the floor)      %8.3f ms\n", edit);
    std::printf("edit with the journal, until it returns   %8.3f ms\n", Median(journaled));
    std::printf("edit with the journal, until on the disk  %8.3f ms  (+%.3f ms, budget 5 ms: %s)\n",
                flush, flush - edit, flush - edit < 5.0 ? "within budget" : "OVER BUDGET");
    std::printf("paste of %d by %d without the journal     %8.1f ms\n", kSide, kSide, paste);
    std::printf("paste with the journal, until on the disk %8.1f ms  (+%.1f ms, budget 1 s: %s)\n",
                pasteWith, pasteWith - paste,
                pasteWith - paste < 1000.0 ? "within budget" : "OVER BUDGET");
    return 0;
}
