// Find and Replace All over a full sheet of 1,499 by 1,499 words ("item1234"):
// Find from A1 to the one match in the last cell, which reads every cell on
// the way, and Replace All of "item" in all 2,247,001 cells as one undo step.
// Processor time, beside floors measured in the same run: reading every
// stored text once, and writing the same block back unchanged. Budgets:
// under 100 ms to the first match, under 2 s for Replace All.
//
// Usage: bench_find [runs]   (3 runs by default; medians are printed)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../sheet/ProcessorTime.h"
#include "document/FindText.h"
#include "document/SheetDocument.h"

namespace {

constexpr int kSide = 1499;

void Fill(TSheetDocument& document) {
    TSheetTexts sheet = document.EmptySheet();
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            sheet.SetStoredAndShown(col, row, "item" + std::to_string((row * 7 + col) % 10000));
        }
    }
    sheet.SetStoredAndShown(kSide, kSide, "needle");
    document.Load(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    TSheetDocument document(kSide + 1, kSide + 1);
    Fill(document);
    const uniFonksiyon::CellBlock all{1, 1, kSide, kSide};
    std::vector<double> scan, find, rewrite, replace;
    for (int run = 0; run < runs; ++run) {
        std::size_t bytes = 0;
        scan.push_back(ProcessorMs([&] {
            for (int row = 1; row <= kSide; ++row) {
                for (int col = 1; col <= kSide; ++col) {
                    bytes += document.Sheet().Shown(col, row).size();
                }
            }
        }));
        int col = 1;
        int row = 1;
        find.push_back(ProcessorMs(
            [&] { (void)FindNextCell(document.Sheet(), "NEEDLE", {}, all, col, row); }));
        if (col != kSide || row != kSide || bytes == 0) {
            std::fprintf(stderr, "the match was not found\n");
            return 1;
        }
        rewrite.push_back(ProcessorMs([&] {
            TTextBlock same(kSide, kSide);
            for (int r = 1; r <= kSide; ++r) {
                for (int c = 1; c <= kSide; ++c) {
                    same.Push(document.Sheet().Stored(c, r));
                }
            }
            (void)document.Change(same, 1, 1, "again");
        }));
        replace.push_back(ProcessorMs([&] {
            const TReplacement replacement =
                ReplaceAllIn(document.Sheet(), "item", "thing", {}, all);
            (void)document.Change(replacement.Texts, replacement.Left, replacement.Top,
                                  "Replace All");
        }));
        if (document.Sheet().Stored(1, 1).substr(0, 5) != "thing") {
            std::fprintf(stderr, "nothing was replaced\n");
            return 1;
        }
        document.UndoStack().undo();
    }
    std::printf("floor: every shown text read once      %8.1f ms\n", Median(scan));
    std::printf("find to the match in the last cell     %8.1f ms (budget 100 ms)\n", Median(find));
    std::printf("floor: the full block written back    %8.1f ms\n", Median(rewrite));
    std::printf("replace all in 2,247,001 cells        %8.1f ms (budget 2,000 ms)\n",
                Median(replace));
    return 0;
}
