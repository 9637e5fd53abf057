// Data > Sort Ascending, Sort Descending and Sort...: the selected block's
// rows in a new order, as one undo step.
#include <QAction>
#include <stdexcept>

#include "SheetActions.h"
#include "SortDialog.h"
#include "Unit1.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "sheet/FormatsMoved.h"

void TForm1::bindSortActions() {
    connect(Actions->SortAscending, &QAction::triggered, this, [this] {
        SortSelection({{ExcelGrid->Col(), false}}, false);
    });
    connect(Actions->SortDescending, &QAction::triggered, this, [this] {
        SortSelection({{ExcelGrid->Col(), true}}, false);
    });
    connect(Actions->Sort, &QAction::triggered, this, &TForm1::ShowSortDialog);
}

void TForm1::ShowSortDialog() {
    ExcelGrid->CommitEditor();
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    QStringList columns;
    QStringList headers;
    for (int col = block.Left; col <= block.Right; ++col) {
        columns << ToQString(ExcelGrid->Cells(col, 0));
        headers << ToQString(ExcelGrid->Cells(col, block.Top));
    }
    TSortDialog dialog(block.Left, columns, headers, ExcelGrid->Col(), this);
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
    ChangeCellsAndFormats(sorted.Texts, block.Left, block.Top,
                          FormatsAfterRowOrder(Document->Sheet().Formats(), block, sorted.Order),
                          tr("Sort"));
    ExcelGrid->Select(block.Left, block.Top, block.Right, block.Bottom);
    RefreshBoxes();
}
