// A file's kept formulas through inserted and deleted lines: each goes with
// its cell, its references follow their cells, and an undo gives back the
// formulas exactly as they were, also where the delete lost a reference.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/persistence/FileExtrasMoved.h"

namespace {

constexpr int kLast = 1499;

void Keep(TFileExtras& extras, int col, int row, std::string formula, office::TDialect dialect) {
    TFileCell cell;
    cell.Text = "1";
    cell.Kept = std::move(formula);
    cell.Dialect = dialect;
    extras.Cells.emplace(std::pair{col, row}, std::move(cell));
}

std::string KeptAt(const TFileExtras& extras, int col, int row) {
    const auto cell = extras.Cells.find({col, row});
    return cell == extras.Cells.end() ? "(none)" : cell->second.Kept;
}

TEST(FileExtrasMoved, KeptFormulasFollowTheirCellsAndComeBackWithAnUndo) {
    using office::TDialect;
    TFileExtras extras;
    Keep(extras, 3, 6, "SUM(B2:B10)+A4", TDialect::OfficeOpenXml);
    Keep(extras, 2, 8, "of:=[.A9]*2", TDialect::OpenDocument);
    Keep(extras, 1, 1, "Other!A5", TDialect::OfficeOpenXml);
    Keep(extras, 4, 3, "A6", TDialect::OfficeOpenXml);  // in a deleted row
    const TFileExtras opened = extras;
    const auto expectOpened = [&] {
        EXPECT_EQ(KeptAt(extras, 3, 6), "SUM(B2:B10)+A4");
        EXPECT_EQ(KeptAt(extras, 2, 8), "of:=[.A9]*2");
        EXPECT_EQ(KeptAt(extras, 1, 1), "Other!A5");
        EXPECT_EQ(KeptAt(extras, 4, 3), "A6");
        EXPECT_EQ(extras.Cells.size(), opened.Cells.size());
    };
    TFileExtrasMover mover;

    // Rows 3 and 4 deleted: A4 is lost, B2:B10 shrinks, A9 moves up.
    const int deleteStep = 0;
    const uniFonksiyon::LineChange deleteRows{false, 3, -2};
    const uniFonksiyon::LineChange insertRows{false, 3, 2};
    const auto expectDeleted = [&] {
        EXPECT_EQ(KeptAt(extras, 3, 4), "SUM(B2:B8)+#REF!");
        EXPECT_EQ(KeptAt(extras, 2, 6), "of:=[.A7]*2");
        EXPECT_EQ(KeptAt(extras, 1, 1), "Other!A5");
        EXPECT_EQ(KeptAt(extras, 4, 3), "(none)");
    };
    mover.LinesMoved(extras, deleteRows, &deleteStep, true, kLast, kLast);
    expectDeleted();
    mover.LinesMoved(extras, insertRows, &deleteStep, false, kLast, kLast);  // its undo
    expectOpened();
    mover.LinesMoved(extras, deleteRows, &deleteStep, false, kLast, kLast);  // its redo
    expectDeleted();
    mover.LinesMoved(extras, insertRows, &deleteStep, false, kLast, kLast);
    expectOpened();

    // A column inserted before B, and undone.
    const int insertStep = 0;
    mover.LinesMoved(extras, {true, 2, 1}, &insertStep, true, kLast, kLast);
    EXPECT_EQ(KeptAt(extras, 4, 6), "SUM(C2:C10)+A4");
    EXPECT_EQ(KeptAt(extras, 3, 8), "of:=[.A9]*2");
    mover.LinesMoved(extras, {true, 2, -1}, &insertStep, false, kLast, kLast);
    expectOpened();
}

// Recovery replays the same changes with no undo steps: the change that
// exactly reverses the latest one not yet reversed is taken for its undo.
TEST(FileExtrasMoved, ReplayTakesAnExactReverseForTheUndo) {
    using office::TDialect;
    const auto opened = [] {
        TFileExtras extras;
        Keep(extras, 3, 6, "SUM(B2:B10)+A4", TDialect::OfficeOpenXml);
        Keep(extras, 4, 3, "A6", TDialect::OfficeOpenXml);  // in a deleted row
        return extras;
    };
    const uniFonksiyon::LineChange deleteRows{false, 3, -2};
    const uniFonksiyon::LineChange insertRows{false, 3, 2};
    const uniFonksiyon::LineChange elsewhere{true, 9, 1};
    const uniFonksiyon::LineChange elsewhereBack{true, 9, -1};
    struct TCase {
        const char* Rule;
        std::vector<uniFonksiyon::LineChange> Changes;
        const char* At36;  // the kept formula of C6 afterwards
        const char* At43;  // that of D3
    };
    const TCase cases[] = {
        {"a delete and its undo", {deleteRows, insertRows}, "SUM(B2:B10)+A4", "A6"},
        {"undone, then done again", {deleteRows, insertRows, deleteRows}, "(none)", "(none)"},
        {"undos in the reverse order",
         {deleteRows, elsewhere, elsewhereBack, insertRows},
         "SUM(B2:B10)+A4",
         "A6"},
        // Another change of lines since the delete: the insert is no undo.
        {"not the latest change",
         {deleteRows, elsewhere, insertRows},
         "SUM(B2:B10)+#REF!",
         "(none)"},
        {"not the same lines", {deleteRows, {false, 3, 1}}, "(none)", "(none)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        TFileExtras extras = opened();
        TReplayedLineMoves replay;
        for (const uniFonksiyon::LineChange& change : c.Changes) {
            replay.LinesMoved(extras, change, kLast, kLast);
        }
        EXPECT_EQ(KeptAt(extras, 3, 6), c.At36);
        EXPECT_EQ(KeptAt(extras, 4, 3), c.At43);
    }
}

}  // namespace
