// A block of cells on the clipboard three times: as text/plain, the texts the
// cells draw (a date as drawn, 84.35 €, 2.8%) in tab-separated lines that
// other programs paste; as text/html, a table of the same; and in gridcalc's
// own types, the stored texts with the block's origin, so formulas come back
// as written, the cells' values (a formula's result), and how the cells look
// (their number formats and styles), which a paste inside gridcalc brings.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "sheet/BlockLooks.h"
#include "sheet/TextBlock.h"

class QMimeData;

// gridcalc's own clipboard types: the stored texts, the values, the looks.
extern const QString kCellsMimeType;
extern const QString kValuesMimeType;
extern const QString kLooksMimeType;

// One cell's text of a block being copied, by the cell's column and row.
using TCellTextSource = std::function<std::string_view(int col, int row)>;

// Whether a cell draws a number, which stands at the right.
using TCellNumberTest = std::function<bool(int col, int row)>;

// What copying the block from (left, top) to (right, bottom) puts on the
// clipboard; drawn gives each cell's text as drawn, valid until the next call.
// values, when given, gives each cell's value (a formula's result), and looks
// the block's looks in the sheet's places.
std::unique_ptr<QMimeData> CopyBlock(int left, int top, int right, int bottom,
                                     const TCellTextSource& drawn, const TCellTextSource& stored,
                                     const TCellNumberTest& number,
                                     const TCellTextSource* values = nullptr,
                                     const TBlockLooks* looks = nullptr);

// A block taken from the clipboard.
struct TPastedBlock {
    TTextBlock Texts;
    bool FromSheet = false;  // gridcalc's stored texts, not text/plain
    int OriginCol = 0;       // where it was copied from, when FromSheet
    int OriginRow = 0;
    // From gridcalc: the cells' values, and how they look, places counted
    // from the block's top-left cell (column 0, row 0); nullopt when the
    // clipboard holds none or not all of it.
    std::optional<TTextBlock> Values;
    std::optional<TBlockLooks> Looks;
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
