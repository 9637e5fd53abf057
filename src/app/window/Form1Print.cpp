// File > Print... and Export PDF...: the used area, or the selection when it
// is more than one cell, through Qt's print dialog and preview or into a PDF.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

#include "SheetActions.h"
#include "Unit1.h"
#include "app/paper/SheetPrinter.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

void TForm1::bindPrintActions() {
    connect(Actions->Print, &QAction::triggered, this, &TForm1::PrintSheetAsked);
    connect(Actions->ExportPdf, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(),
                                                          tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) {
            ExportPdf(path);
        }
    });
}

namespace {

// The grid's texts at its column widths and row heights, as it shows them.
TPaperSheet PaperOf(const TStringGrid& grid) {
    TPaperSheet paper;
    paper.Text = [&grid](int col, int row) { return grid.Cells(col, row); };
    paper.ColumnWidth = [&grid](int col) { return grid.horizontalHeader()->sectionSize(col - 1); };
    paper.RowHeight = [&grid](int row) { return grid.verticalHeader()->sectionSize(row - 1); };
    paper.HeaderWidth = grid.verticalHeader()->width();
    paper.HeaderHeight = grid.horizontalHeader()->height();
    paper.Dpi = grid.logicalDpiX();
    paper.Font = grid.font();
    return paper;
}

}  // namespace

TPrintOptions TForm1::PrintArea() const {
    TPrintOptions options;
    options.Headers = Actions->PrintHeaders->isChecked();
    options.Formats = &Document->Sheet().Formats();
    options.Forms = NumberForms();
    const uniFonksiyon::CellBlock selected = ExcelGrid->Selection();
    if (selected.Left != selected.Right || selected.Top != selected.Bottom) {
        options.Area = selected;
        return options;
    }
    // The used area: from A1 to the last column and row that show a text.
    options.Area = {1, 1, 1, 1};
    ExcelGrid->ForEachFilled([&](int col, int row, std::string_view) {
        if (col > 0 && row > 0) {
            options.Area.Right = std::max(options.Area.Right, col);
            options.Area.Bottom = std::max(options.Area.Bottom, row);
        }
    });
    return options;
}

bool TForm1::ExportPdf(const QString& path) {
    ExcelGrid->CommitEditor();
    QPdfWriter writer(path);
    writer.setTitle(QFileInfo(Document->FilePath()).fileName());
    writer.setCreator("gridcalc");
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!PrintSheet(writer, PaperOf(*ExcelGrid), PrintArea())) {
        ReportError(std::make_exception_ptr(
            std::runtime_error(QFileInfo(path).fileName().toStdString() + " cannot be written")));
        return false;
    }
    return true;
}

void TForm1::PrintSheetAsked() {
    ExcelGrid->CommitEditor();
    QPrinter printer(QPrinter::HighResolution);
    const TPrintOptions options = PrintArea();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    connect(
        &preview, &QPrintPreviewDialog::paintRequested, this,
        [this, &options](QPrinter* paper) { PrintSheet(*paper, PaperOf(*ExcelGrid), options); });
    preview.exec();
}
