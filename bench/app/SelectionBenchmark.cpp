// The status line's sums of a selection over a full sheet of 1,499 by 1,499
// short numbers, in the window on the offscreen platform: a move of the
// current cell with one cell selected, the whole sheet selected (Ctrl+A
// twice, its sums shown), and a move back to one cell, each timed to the
// moment the status line is drawn again. The floor, measured in the same
// run, is the sums alone over the same cells with no window (SumBlock).
//
// Usage: bench_selection [runs]   (3 runs by default; medians are printed)
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "OffscreenBench.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/BlockSums.h"
#include "sheet/SheetTexts.h"

namespace {

constexpr int kSide = 1499;

void Print(const char* what, const std::vector<double>& measured,
           const std::vector<double>& floor) {
    std::printf("%-44s %8.4f s  (floor %.4f s, %.2f times)\n", what, Median(measured),
                Median(floor), Median(measured) / Median(floor));
}

}  // namespace

int main(int argc, char* argv[]) {
    TOffscreenBench bench(argc, argv);
    TForm1& form = *bench.Form;
    const int runs = RunsAsked(argc, argv);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(0, 99999);
    TSheetTexts cells = form.Document->EmptySheet();
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            cells.SetStoredAndShown(col, row, std::to_string(number(random)));
        }
    }
    form.Document->Load(cells);
    TStringGrid& grid = *form.ExcelGrid;
    grid.setFocus();
    auto* sums = form.findChild<QLabel*>("lbSelectionSums");
    // A step ends once the events it posted, the status line's sums among
    // them, have run.
    const auto settle = [] { QApplication::processEvents(); };
    std::vector<double> floor;
    std::vector<double> move;
    std::vector<double> whole;
    std::vector<double> back;
    std::string line;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(Seconds([&] {
            const TBlockSums all = SumBlock(
                grid, {1, 1, kSide, kSide}, grid.FilledCount(),
                [&](auto&& visitor) { grid.ForEachFilled(visitor); }, '.');
            line = all.Line('.');
        }));
        grid.Select(2, 2, 2, 2);
        settle();
        move.push_back(Seconds([&] {
            QTest::keyClick(&grid, Qt::Key_Down);
            settle();
        }));
        whole.push_back(Seconds([&] {
            QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
            settle();
        }));
        if (sums->text().toStdString() != line) {
            std::printf("the status line says '%s', not '%s'\n", qPrintable(sums->text()),
                        line.c_str());
            return 1;
        }
        back.push_back(Seconds([&] {
            QTest::keyClick(&grid, Qt::Key_Down);
            settle();
        }));
    }
    std::printf("%d runs, 1,499 by 1,499 cells of short numbers; medians\n", runs);
    Print("sums of the sheet alone (the floor)", floor, floor);
    Print("a move, one cell selected", move, floor);
    Print("Ctrl+A twice: the sheet selected, its sums", whole, floor);
    Print("a move back to one cell", back, floor);
    return 0;
}
