// Finding and replacing texts in a sheet's cells: in the texts the cells show
// or in their stored texts (formulas as written), as part of a text or the
// whole of it, with or without regard to case.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "engine/uniFonksiyon.h"
#include "sheet/Sheet.h"

struct TFindOptions {
    bool StoredTexts = false;  // formulas as written, not their results
    bool WholeCell = false;
    bool MatchCase = false;
};

// Whether text matches what by options; the empty what matches nothing.
bool TextMatches(std::string_view text, const QString& what, const TFindOptions& options);

// The next cell of within after (col, row), row by row and around to the
// start, whose text matches; (col, row) itself comes last. False, leaving
// col and row, when none does.
bool FindNextCell(const TSheet& sheet, const QString& what, const TFindOptions& options,
                  uniFonksiyon::CellBlock within, int& col, int& row);

// stored with what replaced by with: the whole text when it matches whole,
// else each occurrence; as it was when nothing matches.
std::string ReplacedText(std::string_view stored, const QString& what, const QString& with,
                         const TFindOptions& options);
