// File > Print... and Export PDF...: the used area of the sheet (its charts
// included), or when chosen the selected block or every sheet, through Qt's
// print dialog and preview or into a PDF; the charts drawn where they stand.
#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "SheetActions.h"
#include "Unit1.h"
#include "app/charts/ChartFrame.h"
#include "app/charts/ChartLayer.h"
#include "app/paper/SheetPrinter.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

// Wires both menu actions. Printing has its own method, while the PDF export first settles what to
// export and where, then hands the three answers to ExportPdf.
void TForm1::bindPrintActions() {
    connect(Actions->Print, &QAction::triggered, this, &TForm1::PrintSheetAsked);
    connect(Actions->ExportPdf, &QAction::triggered, this, [this] {
        // With a block selected or several sheets, the sheet unless the
        // block or the workbook is chosen.
        const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
        // A lone cell is also a selection, with equal edges, and does not count as a block: B2 to
        // B2 raises no question about the selection, B2 to B3 does.
        const bool blockSelected = block.Left != block.Right || block.Top != block.Bottom;
        const bool severalSheets = Document->Workbook().SheetCount() > 1;
        bool selection = false;
        bool workbook = false;
        if (blockSelected || severalSheets) {
            QMessageBox box(QMessageBox::Question, tr("Export PDF"),
                            blockSelected ? tr("Export the whole sheet or only the selected cells?")
                                          : tr("Export the sheet shown or every sheet?"),
                            QMessageBox::Cancel, this);
            box.setObjectName("ExportWhatBox");
            QPushButton* sheet = box.addButton(tr("Whole Sheet"), QMessageBox::AcceptRole);
            sheet->setObjectName("btnWholeSheet");
            // This pointer, like the one for the workbook button, stays null when its button is
            // not offered; the checks after the box rely on that.
            QPushButton* selected = nullptr;
            if (blockSelected) {
                selected = box.addButton(tr("Selection"), QMessageBox::AcceptRole);
                selected->setObjectName("btnSelection");
            }
            QPushButton* every = nullptr;
            if (severalSheets) {
                every = box.addButton(tr("Whole Workbook"), QMessageBox::AcceptRole);
                every->setObjectName("btnWholeWorkbook");
            }
            box.setDefaultButton(sheet);
            box.exec();
            QAbstractButton* clicked = box.clickedButton();
            // The null test has to be there: a null click would equal the null pointer of a button
            // that was not added and pass for that choice. Cancel matches none of the three and
            // ends the export.
            if (clicked == nullptr ||
                (clicked != sheet && clicked != selected && clicked != every)) {
                return;
            }
            // The click is known not to be null by now, so a button that was not offered compares
            // as false, and at most one of the two flags is set.
            selection = clicked == selected;
            workbook = clicked == every;
        }
        const QString path = QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(),
                                                          tr("PDF files (*.pdf)"));
        // The file dialog returns an empty path when it is cancelled.
        if (!path.isEmpty()) {
            ExportPdf(path, selection, workbook);
        }
    });
}

namespace {

// The grid's texts at its column widths and row heights, as it shows them at
// its own size: the zoom is the screen's, not the paper's.
TPaperSheet PaperOf(const TStringGrid& grid) {
    const double zoom = grid.ZoomFactor();
    // Screen pixels back to the size at zoom 1, rounded to the nearest: at zoom 1.5, 96 pixels
    // give 64 and 97 give 65.
    const auto unzoomed = [zoom](int pixels) { return static_cast<int>(pixels / zoom + 0.5); };
    TPaperSheet paper;
    // The functions read the grid when they are called, not now. The grid must outlive the paper
    // and must still show the same sheet while its pages are painted.
    paper.Text = [&grid](int col, int row) { return grid.Cells(col, row); };
    paper.ColumnWidth = [&grid, unzoomed](int col) {
        // The header view counts its sections from 0, the paper its columns from 1; the row
        // heights below need the same step.
        return unzoomed(grid.horizontalHeader()->sectionSize(col - 1));
    };
    paper.RowHeight = [&grid, unzoomed](int row) {
        return unzoomed(grid.verticalHeader()->sectionSize(row - 1));
    };
    paper.HeaderWidth = unzoomed(grid.verticalHeader()->width());
    paper.HeaderHeight = unzoomed(grid.horizontalHeader()->height());
    paper.Dpi = grid.logicalDpiX();
    paper.Font = grid.font();
    // The grid's font is taken as grown with the zoom, so it is divided like the widths: 15 points
    // at zoom 1.5 print as 10.
    paper.Font.setPointSizeF(paper.Font.pointSizeF() / zoom);
    return paper;
}

// The charts over their cells, each drawn by its frame as it shows.
void AddCharts(TPaperSheet& paper, const TCharts& charts, const TChartLayer& layer) {
    const std::vector<TChartFrame*>& frames = layer.Frames();
    // Charts and frames are paired by their position, so both lists must be in the same order. The
    // shorter one ends the loop, and a chart without a frame is left out.
    for (std::size_t i = 0; i < charts.size() && i < frames.size(); ++i) {
        const TChart& chart = charts[i];
        TChartFrame* frame = frames[i];
        // The cells a chart covers, both ends included: anchored in column 2 and 3 columns wide,
        // it reaches column 2 + 3 - 1 = 4.
        paper.Pictures.push_back(
            {{chart.Anchor.column, chart.Anchor.row, chart.Anchor.column + chart.Columns - 1,
              chart.Anchor.row + chart.Rows - 1},
             [frame](QPainter& painter, const QRect& target) {
                 // The scene is stretched to fill the target exactly, even when its proportions
                 // differ. The frame is held by pointer, so it must live until the pages are
                 // painted.
                 frame->scene()->render(&painter, QRectF(target), frame->sceneRect(),
                                        Qt::IgnoreAspectRatio);
             }});
    }
}

// Paints every sheet not hidden on device, each shown while its pages are
// painted (the grid and the charts are its view then); the sheet that was
// shown comes back.
bool PrintEverySheet(QPagedPaintDevice& device, TSheetDocument& document, TStringGrid& grid,
                     const TChartLayer& layer, const std::function<TPrintOptions()>& usedArea) {
    // Remembered first, because the loop below changes the active sheet.
    const int shown = document.ActiveSheet();
    const bool painted = PrintSheets(
        device, document.Workbook().SheetCount(), [&](int index, const TPrintSheetPart& print) {
            if (document.Workbook().Hidden(index)) {
                return;
            }
            document.ShowSheet(index);
            // Events waiting after the switch are handled before the grid and chart frames are
            // read. User input is held back meanwhile, so a click or key cannot change the sheet
            // halfway.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            TPaperSheet paper = PaperOf(grid);
            AddCharts(paper, document.Charts(), layer);
            // The area is asked for here, not passed in ready, because it has to be measured on
            // the sheet just shown.
            print(paper, usedArea());
        });
    // Reached when painting reported failure too, so the user's sheet comes back either way.
    document.ShowSheet(shown);
    return painted;
}

}  // namespace

// Gathers what to print of the sheet now shown, and how. For a whole workbook it is called again
// after each switch of sheet.
TPrintOptions TForm1::PrintArea(bool selection) const {
    TPrintOptions options;
    options.Headers = Actions->PrintHeaders->isChecked();
    // Formats, styles and layout are pointers into the document's sheet, not copies, so the
    // options are good only while that sheet stays in place.
    options.Formats = &Document->Sheet().Formats();
    options.Forms = NumberForms();
    options.Styles = &Document->Sheet().Styles();
    options.Layout = &Document->Sheet().Layout();
    if (selection) {
        // A chosen block is taken as it is: the charts and merged blocks considered below do not
        // widen it.
        options.Area = ExcelGrid->Selection();
        return options;
    }
    // The used area: from A1 to the last column and row that show a text
    // or a chart.
    options.Area = {1, 1, 1, 1};
    ExcelGrid->ForEachFilled([&](int col, int row, std::string_view) {
        // Column 0 and row 0 are the headers and do not count as content. Texts in B7 and D2 give
        // the area A1 to D7; with no texts or charts it stays at A1.
        if (col > 0 && row > 0) {
            options.Area.Right = std::max(options.Area.Right, col);
            options.Area.Bottom = std::max(options.Area.Bottom, row);
        }
    });
    // A chart may reach past the last text: anchored at C5 with 5 columns and 10 rows, it takes
    // the area to column 7 and row 14.
    for (const TChart& chart : Document->Charts()) {
        options.Area.Right = std::max(options.Area.Right, chart.Anchor.column + chart.Columns - 1);
        options.Area.Bottom = std::max(options.Area.Bottom, chart.Anchor.row + chart.Rows - 1);
    }
    options.Area = WithMergedBlocks(options.Area, Document->Sheet().Layout());
    // The clip comes last, since a chart or a merged block could take the area past the grid. The
    // counts include the header line, so the last real column is ColCount() - 1.
    options.Area.Right = std::min(options.Area.Right, ExcelGrid->ColCount() - 1);
    options.Area.Bottom = std::min(options.Area.Bottom, ExcelGrid->RowCount() - 1);
    return options;
}

// Writes the PDF without asking anything, and reports a failure itself. When workbook is set,
// selection is ignored and each sheet that is not hidden gets its used area.
bool TForm1::ExportPdf(const QString& path, bool selection, bool workbook) {
    // An edit still open in a cell is committed first, so that it is on the page.
    ExcelGrid->CommitEditor();
    QPdfWriter writer(path);
    writer.setTitle(QFileInfo(Document->FilePath()).fileName());
    writer.setCreator("gridcalc");
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    bool written = false;
    if (workbook) {
        written = PrintEverySheet(writer, *Document, *ExcelGrid, *m_chartLayer,
                                  [this] { return PrintArea(false); });
    } else {
        TPaperSheet paper = PaperOf(*ExcelGrid);
        AddCharts(paper, Document->Charts(), *m_chartLayer);
        written = PrintSheet(writer, paper, PrintArea(selection));
    }
    if (!written) {
        ReportError(std::make_exception_ptr(
            std::runtime_error(QFileInfo(path).fileName().toStdString() + " cannot be written")));
        return false;
    }
    return true;
}

void TForm1::PrintSheetAsked() {
    ExcelGrid->CommitEditor();
    // Several sheets: the one shown, or every one.
    bool workbook = false;
    if (Document->Workbook().SheetCount() > 1) {
        QMessageBox box(QMessageBox::Question, tr("Print"),
                        tr("Print the sheet shown or every sheet?"), QMessageBox::Cancel, this);
        box.setObjectName("PrintWhatBox");
        QPushButton* sheet = box.addButton(tr("Whole Sheet"), QMessageBox::AcceptRole);
        sheet->setObjectName("btnWholeSheet");
        QPushButton* every = box.addButton(tr("Whole Workbook"), QMessageBox::AcceptRole);
        every->setObjectName("btnWholeWorkbook");
        box.setDefaultButton(sheet);
        box.exec();
        // Cancel and closing the box both end here, before a printer is set up.
        if (box.clickedButton() != sheet && box.clickedButton() != every) {
            return;
        }
        workbook = box.clickedButton() == every;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    // The sheet is printed; a selected block may be chosen instead.
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    // The dialog offers the selection only when more than one cell is selected and the whole
    // workbook was not chosen.
    if (!workbook && (block.Left != block.Right || block.Top != block.Bottom)) {
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Worked out once, after the dialog, because the range chosen there decides between the block
    // and the used area. The workbook branch below does not use it.
    const TPrintOptions options = PrintArea(dialog.printRange() == QAbstractPrintDialog::Selection);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    // The preview asks for painting again whenever it has to lay out its pages, and once more for
    // the real print. The handler therefore builds the paper anew each time and keeps nothing
    // between calls.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &options, workbook](QPrinter* printer) {
                if (workbook) {
                    PrintEverySheet(*printer, *Document, *ExcelGrid, *m_chartLayer,
                                    [this] { return PrintArea(false); });
                    return;
                }
                TPaperSheet paper = PaperOf(*ExcelGrid);
                AddCharts(paper, Document->Charts(), *m_chartLayer);
                PrintSheet(*printer, paper, options);
            });
    // exec returns only when the preview is closed, so the local printer and the options captured
    // by reference outlive each call of the handler.
    preview.exec();
}
