// Finding and replacing texts in a sheet's cells: in the texts the cells show
// or in their stored texts (formulas as written), as part of a text or the
// whole of it, with or without regard to case.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "engine/uniFonksiyon.h"
#include "sheet/Sheet.h"
#include "sheet/TextBlock.h"

struct TFindOptions {
    bool StoredTexts = false;  // formulas as written, not their results
    bool WholeCell = false;
    bool MatchCase = false;
};

// Whether texts match what by options; the empty what matches nothing.
// Made once for a search: a text and a what both plain ASCII, most of a
// sheet, are compared as bytes, with no conversion per cell.
class TTextMatcher {
public:
    TTextMatcher(const QString& what, const TFindOptions& options);
    bool Matches(std::string_view text) const;

private:
    QString m_what;
    TFindOptions m_options;
    bool m_asciiWhat = false;
    std::string m_bytes;  // what in ASCII, lower case unless case matters
};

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

// Replace All over within: the block from the first to the last cell whose
// stored text matches, each of its cells as it will be (the others as they
// are), to be written as one step; Count is the cells that match, and none
// leaves Texts empty.
struct TReplacement {
    TTextBlock Texts;
    int Left = 0;
    int Top = 0;
    long long Count = 0;
};
TReplacement ReplaceAllIn(const TSheet& sheet, const QString& what, const QString& with,
                          TFindOptions options, uniFonksiyon::CellBlock within);
