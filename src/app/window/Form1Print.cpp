// File > Print... and Export PDF...: the used area, or the selection when it
// is more than one cell, through Qt's print dialog and preview or into a PDF.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

#include "SheetActions.h"
#include "SheetPrinter.h"
#include "Unit1.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

// Printing and PDF export share one path: PrintArea gathers what to print and how, and PrintSheet
// paints it on a printer or a PDF writer. Both commit the open editor before calling PrintArea, so
// a text still being typed is counted in. Printing goes through two boxes, the print dialog and
// then the preview, with options gathered before either opens.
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

TPrintOptions TForm1::PrintArea() const {
    TPrintOptions options;
    options.Headers = Actions->PrintHeaders->isChecked();
    // A pointer to the document's own formats, not a copy, so the options must not outlive them.
    options.Formats = &Document->Sheet().Formats();
    options.Forms = NumberForms();
    const uniFonksiyon::CellBlock selected = ExcelGrid->Selection();
    if (selected.Left != selected.Right || selected.Top != selected.Bottom) {
        options.Area = selected;
        return options;
    }
    // The used area: from A1 to the last column and row that show a text.
    options.Area = {1, 1, 1, 1};
    // Right and bottom grow separately: texts in B7 and D2 give A1:D7. With nothing filled, the
    // area stays A1 alone.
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
    if (!PrintSheet(writer, *ExcelGrid, PrintArea())) {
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
    // The preview asks for painting again when its page settings change, so the sheet may be
    // painted several times. Capturing options by reference works because exec returns before they
    // go out of scope.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &options](QPrinter* paper) { PrintSheet(*paper, *ExcelGrid, options); });
    preview.exec();
}
