// Open and save of a CSV of 1,499 by 1,499 short numbers, copy, paste and
// undo of the full block, and Recalculate all over a full sheet holding 1,499
// by 100 formulas, in the window on the offscreen platform. Each is timed beside a floor measured
// in the same run: the document's bulk fill of the same texts. Memory is the resident size's growth
// over the step. Budgets: copy, paste and undo each under 2 s with memory proportional to the
// block; save and Recalculate all under 1 s. (Opening is measured against other spreadsheets by
// bench/open_peers.sh.)
//
// Usage: bench_edit [runs]   (3 runs by default; medians are printed)
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "OffscreenBench.h"
#include "ResidentMemory.h"
#include "app/window/SheetActions.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/SheetTexts.h"

namespace {

constexpr int kSide = 1499;

struct Measure {
    std::vector<double> seconds;
    std::vector<double> grownMiB;
};

void Time(Measure& measure, const std::function<void()>& step) {
    const double before = ResidentMiB();
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    measure.seconds.push_back(std::chrono::duration<double>(end - start).count());
    measure.grownMiB.push_back(ResidentMiB() - before);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Short numbers as a user types them, from a fixed seed, made aside for
// document to load.
TSheetTexts Numbers(TSheetDocument& document, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(0, 99999);
    TSheetTexts cells = document.EmptySheet();
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            cells.SetStoredAndShown(col, row, std::to_string(number(random)));
        }
    }
    return cells;
}

// 1,499 rows of 100 formulas beside the numbers: half read a number
// (=A1*2), half read the formula above (a chain down each column).
TSheetTexts WithFormulas(TSheetDocument& document, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(0, 99999);
    TSheetTexts block = document.EmptySheet();
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            // Column letters A to Z, so the formulas read the sheet's left part.
            std::string formula = "=";
            formula += static_cast<char>('A' + (col % 26));
            if (col <= 50) {
                formula += std::to_string(row) + "*2";
                block.SetStoredAndShown(col, row, formula);
            } else if (col <= 100) {
                formula += std::to_string(row - 1) + "+1";
                block.SetStoredAndShown(col, row, row == 1 ? std::string("=1") : formula);
            } else {
                block.SetStoredAndShown(col, row, std::to_string(number(random)));
            }
        }
    }
    return block;
}

void Print(const char* what, const Measure& measure, const Measure& floor, double budget) {
    const double median = Median(measure.seconds);
    std::printf("%-34s %8.3f s  (floor %.3f s, %.2f times)  memory +%.1f MiB  %s\n", what, median,
                Median(floor.seconds), median / Median(floor.seconds), Median(measure.grownMiB),
                median < budget ? "within budget" : "OVER BUDGET");
}

}  // namespace

int main(int argc, char* argv[]) {
    TOffscreenBench bench(argc, argv);
    TForm1& form = *bench.Form;
    const int runs = RunsAsked(argc, argv);

    QTemporaryDir dir;
    const QString file = dir.filePath("bench.csv");
    Measure fill;
    Measure save;
    Measure open;
    Measure copy;
    Measure paste;
    Measure undo;
    Measure recalculate;
    for (int run = 0; run < runs; ++run) {
        form.Document->Clear();
        // The floor: the same cells made in memory and taken by the sheet.
        Time(fill, [&] {
            TSheetTexts numbers = Numbers(*form.Document, 42);
            form.Document->Load(numbers);
        });
        Time(save, [&] { form.SaveFile(file); });
        form.Document->Clear();
        Time(open, [&] { form.OpenFile(file); });
        form.ExcelGrid->setFocus();
        form.Actions->SelectAll->trigger();
        Time(copy, [&] { form.Actions->Copy->trigger(); });
        form.Document->Clear();
        form.ExcelGrid->Select(1, 1, 1, 1);
        Time(paste, [&] { form.Actions->Paste->trigger(); });
        Time(undo, [&] { form.Actions->Undo->trigger(); });
        QApplication::clipboard()->clear();
        TSheetTexts formulas = WithFormulas(*form.Document, 7);
        form.Document->Load(formulas);
        Time(recalculate, [&] { form.Document->RecalculateAll(); });
        QApplication::processEvents();
    }
    std::printf("%d runs, 1,499 by 1,499 cells of short numbers; medians\n", runs);
    Print("fill (Load, the floor)", fill, fill, 1e9);
    Print("save as CSV", save, fill, 1.0);
    Print("open of that CSV (window side)", open, fill, 1e9);
    Print("copy of the full block", copy, fill, 2.0);
    Print("paste of the full block", paste, fill, 2.0);
    Print("undo of that paste", undo, fill, 2.0);
    Print("Recalculate all, 1,499 x 100 formulas", recalculate, fill, 1.0);
    return 0;
}
