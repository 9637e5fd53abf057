// A block of the sheet on paper or in a PDF: paged across and down at the
// grid's column widths and row heights, with grid lines, the texts as the
// cells show them (numbers by their formats), and optionally the column letters and row numbers.
#pragma once

#include "engine/uniFonksiyon.h"
#include "sheet/CellFormats.h"
#include "sheet/NumberForms.h"

class QPagedPaintDevice;
class TStringGrid;

struct TPrintOptions {
    uniFonksiyon::CellBlock Area;
    bool Headers = true;
    // The formats numbers are drawn by, as on screen; none: as they stand.
    const TCellFormats* Formats = nullptr;
    TNumberForms Forms;
};

// Paints options.Area of grid on device, page by page, down then across;
// false when the device cannot be painted on.
bool PrintSheet(QPagedPaintDevice& device, const TStringGrid& grid, const TPrintOptions& options);
