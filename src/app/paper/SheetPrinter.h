// A block of the sheet on paper or in a PDF: paged across and down at the
// given column widths and row heights, with grid lines (unless the sheet
// shows none), the texts as the cells show them (numbers by their formats),
// the cells' styles (fills, fonts, colours, alignment, wrapping, rotation,
// borders), merged blocks as one cell, no hidden line, and optionally the
// column letters and row numbers. The window prints at its grid's sizes; the
// command line's conversion, which has no grid, at the sheet's own.
#pragma once

#include <QFont>
#include <QRect>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/CellFormats.h"
#include "sheet/CellStyles.h"
#include "sheet/NumberForms.h"
#include "sheet/SheetLayout.h"

class QPagedPaintDevice;
class QPainter;

// A picture standing on the sheet over Cells (a chart): drawn over the
// cells of each page it crosses, cut at the page's cells.
struct TPaperPicture {
    uniFonksiyon::CellBlock Cells;
    // Paints the whole picture into target, in the sheet's pixels.
    std::function<void(QPainter&, const QRect& target)> Draw;
};

struct TPrintOptions {
    uniFonksiyon::CellBlock Area;
    bool Headers = true;
    // The formats numbers are drawn by, as on screen; none: as they stand.
    const TCellFormats* Formats = nullptr;
    TNumberForms Forms;
    // The cells' styles and the sheet's layout, as on screen; none: plain.
    const TCellStyles* Styles = nullptr;
    const TSheetLayout* Layout = nullptr;
};

// What a page shows of a sheet, in pixels at Dpi.
struct TPaperSheet {
    // A cell's shown text; column 0 holds the row numbers, row 0 the column
    // letters.
    std::function<std::string_view(int, int)> Text;
    std::function<int(int)> ColumnWidth;  // columns from 1
    std::function<int(int)> RowHeight;    // rows from 1
    int HeaderWidth = 0;                  // the row numbers' column
    int HeaderHeight = 0;                 // the column letters' row
    double Dpi = 96;
    QFont Font;
    std::vector<TPaperPicture> Pictures;
};

// Paints options.Area of sheet on device, page by page, down then across;
// false when the device cannot be painted on.
bool PrintSheet(QPagedPaintDevice& device, const TPaperSheet& sheet, const TPrintOptions& options);

// Paints count sheets on device one after another, each from a new page:
// each(index, print) readies the sheet at index and hands it to print, which
// paints it while the sheet is still ready (its texts are read then).
using TPrintSheetPart = std::function<void(const TPaperSheet&, const TPrintOptions&)>;
using TPrintSheetAt = std::function<void(int, const TPrintSheetPart&)>;
bool PrintSheets(QPagedPaintDevice& device, int count, const TPrintSheetAt& each);

// area grown to hold whole every merged block of layout that begins in it: a
// title merged across the columns prints across them.
uniFonksiyon::CellBlock WithMergedBlocks(uniFonksiyon::CellBlock area, const TSheetLayout& layout);
