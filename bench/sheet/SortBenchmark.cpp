// A sort of 1,499 rows by 10 columns, a third of them formulas reading their
// own row, by one key of mixed numbers and words: the block in its new order
// (SortedRows) and the document's one undo step that writes it (Change).
// Processor time, beside a floor measured in the same run: the same block
// written back unsorted. Budget: under 300 ms.
//
// Usage: bench_sort [runs]   (3 runs by default; medians are printed)
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ProcessorTime.h"
#include "document/SheetDocument.h"
#include "document/SortRows.h"

namespace {

constexpr int kRows = 1499;
constexpr int kColumns = 10;

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TSheetDocument document(1500, 1500);
    std::string label = "A";
    for (int i = 1; i < 1500; ++i) {
        document.Sheet().SetStoredAndShown(i, 0, label);
        document.Sheet().SetStoredAndShown(0, i, std::to_string(i));
        label = uniFonksiyon::NextColumnLabel(label);
    }
    std::mt19937 random(23);
    std::uniform_int_distribution<int> number(0, 99999);
    const char* words[] = {"pear", "Apple", "fig", "apple", "Quince", "plum"};
    TTextBlock block(kColumns, kRows);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            if (col == 1) {
                block.Push(number(random) % 2 ? std::to_string(number(random))
                                              : std::string(words[number(random) % 6]));
            } else if (col % 3 == 0) {
                block.Push("=B" + std::to_string(row) + "*2");
            } else {
                block.Push(std::to_string(number(random)));
            }
        }
    }
    (void)document.Change(block, 1, 1, "fill");
    const uniFonksiyon::CellBlock all{1, 1, kColumns, kRows};
    std::vector<double> floor;
    std::vector<double> order;
    std::vector<double> total;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(ProcessorMs([&] {
            TTextBlock same(kColumns, kRows);
            for (int row = 1; row <= kRows; ++row) {
                for (int col = 1; col <= kColumns; ++col) {
                    same.Push(document.Sheet().Stored(col, row));
                }
            }
            (void)document.Change(same, 1, 1, "again");
        }));
        TTextBlock sorted;
        order.push_back(ProcessorMs([&] {
            sorted = SortedRows(document.Sheet(), all, {{1, false}}, false, QLocale::c()).Texts;
        }));
        total.push_back(order.back() +
                        ProcessorMs([&] { (void)document.Change(sorted, 1, 1, "sort"); }));
        document.UndoStack().undo();
    }
    std::printf("floor: the block written back unsorted %8.1f ms\n", Median(floor));
    std::printf(
        "sort 1,499 rows by 10 columns: order %8.1f ms, with the undo step %8.1f ms "
        "(budget 300 ms)\n",
        Median(order), Median(total));
    return 0;
}
