// Data > Sort Ascending, Sort Descending and Sort...: the selected block's
// rows in a new order, as one undo step.
#include <QAction>
#include <QUndoStack>
#include <stdexcept>

#include "SheetActions.h"
#include "SortDialog.h"
#include "Unit1.h"
#include "app/persistence/FileExtrasSorted.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "sheet/DataRegion.h"
#include "sheet/FormatsMoved.h"
#include "sheet/StylesMoved.h"

namespace {

// With one cell selected, a sort takes the block of data around it, as
// people expect, and guesses whether its first row is a header; true when
// it guessed one. The key column stays the current cell's.
bool SelectDataAround(TStringGrid& grid, char decimalSeparator) {
    grid.CommitEditor();
    const uniFonksiyon::CellBlock block = grid.Selection();
    if (block.Left != block.Right || block.Top != block.Bottom) {
        return false;
    }
    const uniFonksiyon::CellBlock around = DataRegion::Around(grid, block.Left, block.Top);
    grid.Select(around.Left, around.Top, around.Right, around.Bottom);
    return DataRegion::HasHeaderRow(grid, around, decimalSeparator);
}

}  // namespace

void TForm1::bindSortActions() {
    const auto sort = [this](bool descending) {
        const int col = ExcelGrid->Col();
        const bool header = SelectDataAround(*ExcelGrid, m_decimalSeparator);
        SortSelection({{col, descending}}, header);
    };
    connect(Actions->SortAscending, &QAction::triggered, this, [sort] { sort(false); });
    connect(Actions->SortDescending, &QAction::triggered, this, [sort] { sort(true); });
    connect(Actions->Sort, &QAction::triggered, this, &TForm1::ShowSortDialog);
}

void TForm1::ShowSortDialog() {
    const int current = ExcelGrid->Col();
    const bool header = SelectDataAround(*ExcelGrid, m_decimalSeparator);
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    QStringList columns;
    QStringList headers;
    for (int col = block.Left; col <= block.Right; ++col) {
        columns << ToQString(ExcelGrid->Cells(col, 0));
        headers << ToQString(ExcelGrid->Cells(col, block.Top));
    }
    TSortDialog dialog(block.Left, columns, headers, current, this);
    dialog.SetHeaderRow(header);
    if (dialog.exec() == QDialog::Accepted) {
        SortSelection(dialog.Keys(), dialog.HeaderRow());
    }
}

void TForm1::SortSelection(const std::vector<TSortKey>& keys, bool headerRow) {
    ExcelGrid->CommitEditor();
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    if (block.Bottom - block.Top < (headerRow ? 2 : 1)) {
        ReportError(std::make_exception_ptr(
            std::runtime_error("Select the rows to sort: a block of more than one row")));
        return;
    }
    const TSortedRows sorted =
        SortedRows(Document->Sheet(), block, keys, headerRow, locale(), m_decimalSeparator);
    const std::vector<TFormatSpan> formats =
        FormatsAfterRowOrder(Document->Sheet().Formats(), block, sorted.Order);
    const std::vector<TStyleSpan> styles =
        StylesAfterRowOrder(Document->Sheet().Styles(), block, sorted.Order);
    const bool extrasMove = SortMovesFileExtras(*m_fileExtras, block, sorted.Order);
    if (!extrasMove && styles.empty()) {
        ChangeCellsAndFormats(sorted.Texts, block.Left, block.Top, formats, tr("Sort"));
    } else {
        // The kept formulas and format codes of a file and the cells' styles
        // go with their rows in the same undo step.
        Document->UndoStack().beginMacro(tr("Sort"));
        if (extrasMove) {
            Document->UndoStack().push(new TSortFileExtrasCommand(
                *m_fileExtras, block, sorted.Order, [this] { RefreshBoxes(); }));
        }
        Document->ChangeStyles(styles, tr("Sort"));
        ChangeCellsAndFormats(sorted.Texts, block.Left, block.Top, formats, tr("Sort"));
        Document->UndoStack().endMacro();
    }
    ExcelGrid->Select(block.Left, block.Top, block.Right, block.Bottom);
    RefreshBoxes();
}
