// Inserting and deleting one row and one column at the start of a full sheet
// of 1,499 by 1,499 cells, 150,000 of them formulas: the formulas rewritten
// (TextsAfterLineChange) and the document's whole undo step that moves the
// cells, writes them and works out what reads other cells (ChangeLines), its
// undo apart. Processor time, beside a floor measured in the same run:
// Recalculate all of the same sheet, which a change that worked every formula
// out again would cost. Budget: under 300 ms for each change.
//
// Usage: bench_line_change [runs]   (3 runs by default; medians are printed)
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
#include "sheet/LineChangeTexts.h"

namespace {

constexpr int kSide = 1499;
constexpr int kFormulaColumns = 100;  // 100 by 1,499: 149,900 formulas

// Numbers everywhere but the first 100 columns, whose formulas read a number
// on their row (=DA5*2) or the formula above them (=A4+1).
void Fill(TSheetDocument& document) {
    std::string label = "A";
    for (int i = 1; i <= kSide; ++i) {
        document.Sheet().SetStoredAndShown(i, 0, label);
        document.Sheet().SetStoredAndShown(0, i, std::to_string(i));
        label = uniFonksiyon::NextColumnLabel(label);
    }
    TSheetTexts sheet = document.EmptySheet();
    std::mt19937 random(23);
    std::uniform_int_distribution<int> number(0, 99999);
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            std::string text;
            if (col > kFormulaColumns) {
                text = std::to_string(number(random));
            } else if (col % 2 == 0 || row == 1) {
                text = "=" + std::string(document.Sheet().Cells(col + kFormulaColumns, 0)) +
                       std::to_string(row) + "*2";
            } else {
                text = "=" + std::string(document.Sheet().Cells(col, 0)) + std::to_string(row - 1) +
                       "+1";
            }
            sheet.SetStoredAndShown(col, row, text);
        }
    }
    document.Load(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TSheetDocument document(kSide + 1, kSide + 1);
    Fill(document);
    struct Case {
        const char* name;
        uniFonksiyon::LineChange change;
    };
    const Case cases[] = {
        {"insert row 1", {false, 1, 1}},
        {"delete row 1", {false, 1, -1}},
        {"insert column A", {true, 1, 1}},
        {"delete column A", {true, 1, -1}},
    };
    std::vector<double> floor;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(ProcessorMs([&] { (void)document.RecalculateAll(); }));
    }
    std::printf("floor: Recalculate all of 149,900 formulas  %8.1f ms\n", Median(floor));
    for (const Case& c : cases) {
        std::vector<double> texts;
        std::vector<double> total;
        std::vector<double> undo;
        for (int run = 0; run < runs; ++run) {
            // Inserting at the start must leave the last line free.
            if (c.change.Count > 0) {
                TTextBlock empty(c.change.Columns ? 1 : kSide, c.change.Columns ? kSide : 1);
                (void)document.Change(empty, c.change.Columns ? kSide : 1,
                                      c.change.Columns ? 1 : kSide, "free the last line");
            }
            TLineChangeTexts rewritten;
            texts.push_back(
                ProcessorMs([&] { rewritten = TextsAfterLineChange(document.Sheet(), c.change); }));
            TLinesChanged changed;
            total.push_back(ProcessorMs([&] { changed = document.ChangeLines(c.change, c.name); }));
            if (!changed.Refusal.empty()) {
                std::printf("%s refused: %s\n", c.name, changed.Refusal.c_str());
            }
            undo.push_back(ProcessorMs([&] { document.UndoStack().undo(); }));
            if (c.change.Count > 0) {
                document.UndoStack().undo();
            }
        }
        std::printf(
            "%-16s formulas rewritten %7.1f ms, the whole step %7.1f ms (budget 300 ms), "
            "its undo %7.1f ms\n",
            c.name, Median(texts), Median(total), Median(undo));
    }
    return 0;
}
