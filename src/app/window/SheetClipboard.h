// A block of cells on the clipboard three times: as text/plain, the texts the
// cells draw (a date as drawn, 84.35 €, 2.8%) in tab-separated lines that
// other programs paste; as text/html, a table of the same; and in gridcalc's
// own type, the stored texts with the block's origin, so formulas come back
// as written.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "sheet/TextBlock.h"

class QMimeData;

// gridcalc's own clipboard type.
extern const QString kCellsMimeType;

// One cell's text of a block being copied, by the cell's column and row.
using TCellTextSource = std::function<std::string_view(int col, int row)>;

// Whether a cell draws a number, which stands at the right.
using TCellNumberTest = std::function<bool(int col, int row)>;

// What copying the block from (left, top) to (right, bottom) puts on the
// clipboard; drawn gives each cell's text as drawn, valid until the next call.
std::unique_ptr<QMimeData> CopyBlock(int left, int top, int right, int bottom,
                                     const TCellTextSource& drawn, const TCellTextSource& stored,
                                     const TCellNumberTest& number);

// A block taken from the clipboard.
struct TPastedBlock {
    TTextBlock Texts;
    bool FromSheet = false;  // gridcalc's stored texts, not text/plain
    int OriginCol = 0;       // where it was copied from, when FromSheet
    int OriginRow = 0;
};

// The block that data holds: gridcalc's type when it is there and whole,
// else the first table of its text/html (as other programs copy a block),
// else its text/plain; false when it holds none of them.
bool PasteBlock(const QMimeData& data, TPastedBlock& block);

// Tab-separated lines as a block, each field a cell, read as the CSV reader
// reads a pasted text: lines end in LF, CRLF or CR; a last line end adds no
// row; a field in double quotes may hold tabs, line ends and doubled quotes,
// and a quote that never closes is a character; short lines end in empty
// cells.
TTextBlock ParseTabbed(std::string_view text);
// field as a tab-separated line holds it: in double quotes, its quotes
// doubled, when it holds a tab, a line end or begins with a quote.
void AppendTabbedField(std::string& out, std::string_view field);
