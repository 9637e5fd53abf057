// Inserting and deleting rows and columns as texts: the sheet moves its
// cells as they are (TSheet::MoveLines); what is worked out here is what
// that move does not carry: the formulas whose references change, and the
// texts a delete takes away, which an undo puts back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sheet.h"
#include "TextBlock.h"
#include "engine/uniFonksiyon.h"

struct TLineChangeTexts {
    // Whether any stored text moves, changes or goes: a change that does
    // none of these leaves the sheet as it was.
    bool ChangesTexts = false;
    // The stored texts of the lines deleted, where they stood.
    TCellTexts Deleted;
    // Each formula whose text changes, as it was and where it stood, then
    // as it is written after the move and where it stands then; in the same
    // order.
    TCellTexts FormulasBefore;
    TCellTexts FormulasAfter;
    // Whether each of them reads other cells than before (a range grown or
    // shrunk, a reference lost), so that its result may change.
    std::vector<bool> ReadsOtherCells;
};

// Why change cannot be made on sheet, in a person's words; empty when it
// can. Refuses an insert that would push a text past the largest sheet's
// last row or column (one that only passes the sheet's own grows it), and a
// delete reaching past the sheet's last line.
std::string LineChangeRefusal(const TSheet& sheet, const uniFonksiyon::LineChange& change);
// What sheet's move of change, which can be made, does not carry. The
// formulas are read over book, whose sheet own is sheet (a reference naming
// sheet by its name moves too; one to another sheet stays); none: sheet alone.
TLineChangeTexts TextsAfterLineChange(const TSheet& sheet, const uniFonksiyon::LineChange& change,
                                      char decimalSeparator = '.',
                                      const uniFonksiyon::CellBook* book = nullptr, int own = 0);
