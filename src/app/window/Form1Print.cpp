// File > Print... and Export PDF...: the used area of the sheet (its charts
// included), or when chosen the selected block, through Qt's print dialog
// and preview or into a PDF; the charts drawn where they stand.
#include <QAction>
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
#include <stdexcept>

#include "SheetActions.h"
#include "Unit1.h"
#include "app/charts/ChartFrame.h"
#include "app/charts/ChartLayer.h"
#include "app/paper/SheetPrinter.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

void TForm1::bindPrintActions() {
    connect(Actions->Print, &QAction::triggered, this, &TForm1::PrintSheetAsked);
    connect(Actions->ExportPdf, &QAction::triggered, this, [this] {
        // With a block selected, the sheet or the block: the sheet unless
        // the block is chosen.
        bool selection = false;
        const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
        if (block.Left != block.Right || block.Top != block.Bottom) {
            QMessageBox box(QMessageBox::Question, tr("Export PDF"),
                            tr("Export the whole sheet or only the selected cells?"),
                            QMessageBox::Cancel, this);
            box.setObjectName("ExportWhatBox");
            QPushButton* sheet = box.addButton(tr("Whole Sheet"), QMessageBox::AcceptRole);
            sheet->setObjectName("btnWholeSheet");
            QPushButton* selected = box.addButton(tr("Selection"), QMessageBox::AcceptRole);
            selected->setObjectName("btnSelection");
            box.setDefaultButton(sheet);
            box.exec();
            if (box.clickedButton() != sheet && box.clickedButton() != selected) {
                return;
            }
            selection = box.clickedButton() == selected;
        }
        const QString path = QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(),
                                                          tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) {
            ExportPdf(path, selection);
        }
    });
}

namespace {

// The grid's texts at its column widths and row heights, as it shows them at
// its own size: the zoom is the screen's, not the paper's.
TPaperSheet PaperOf(const TStringGrid& grid) {
    const double zoom = grid.ZoomFactor();
    const auto unzoomed = [zoom](int pixels) { return static_cast<int>(pixels / zoom + 0.5); };
    TPaperSheet paper;
    paper.Text = [&grid](int col, int row) { return grid.Cells(col, row); };
    paper.ColumnWidth = [&grid, unzoomed](int col) {
        return unzoomed(grid.horizontalHeader()->sectionSize(col - 1));
    };
    paper.RowHeight = [&grid, unzoomed](int row) {
        return unzoomed(grid.verticalHeader()->sectionSize(row - 1));
    };
    paper.HeaderWidth = unzoomed(grid.verticalHeader()->width());
    paper.HeaderHeight = unzoomed(grid.horizontalHeader()->height());
    paper.Dpi = grid.logicalDpiX();
    paper.Font = grid.font();
    paper.Font.setPointSizeF(paper.Font.pointSizeF() / zoom);
    return paper;
}

// The charts over their cells, each drawn by its frame as it shows.
void AddCharts(TPaperSheet& paper, const TCharts& charts, const TChartLayer& layer) {
    const std::vector<TChartFrame*>& frames = layer.Frames();
    for (std::size_t i = 0; i < charts.size() && i < frames.size(); ++i) {
        const TChart& chart = charts[i];
        TChartFrame* frame = frames[i];
        paper.Pictures.push_back(
            {{chart.Anchor.column, chart.Anchor.row, chart.Anchor.column + chart.Columns - 1,
              chart.Anchor.row + chart.Rows - 1},
             [frame](QPainter& painter, const QRect& target) {
                 frame->scene()->render(&painter, QRectF(target), frame->sceneRect(),
                                        Qt::IgnoreAspectRatio);
             }});
    }
}

}  // namespace

TPrintOptions TForm1::PrintArea(bool selection) const {
    TPrintOptions options;
    options.Headers = Actions->PrintHeaders->isChecked();
    options.Formats = &Document->Sheet().Formats();
    options.Forms = NumberForms();
    options.Styles = &Document->Sheet().Styles();
    options.Layout = &Document->Sheet().Layout();
    if (selection) {
        options.Area = ExcelGrid->Selection();
        return options;
    }
    // The used area: from A1 to the last column and row that show a text
    // or a chart.
    options.Area = {1, 1, 1, 1};
    ExcelGrid->ForEachFilled([&](int col, int row, std::string_view) {
        if (col > 0 && row > 0) {
            options.Area.Right = std::max(options.Area.Right, col);
            options.Area.Bottom = std::max(options.Area.Bottom, row);
        }
    });
    for (const TChart& chart : Document->Charts()) {
        options.Area.Right = std::max(options.Area.Right, chart.Anchor.column + chart.Columns - 1);
        options.Area.Bottom = std::max(options.Area.Bottom, chart.Anchor.row + chart.Rows - 1);
    }
    options.Area = WithMergedBlocks(options.Area, Document->Sheet().Layout());
    options.Area.Right = std::min(options.Area.Right, ExcelGrid->ColCount() - 1);
    options.Area.Bottom = std::min(options.Area.Bottom, ExcelGrid->RowCount() - 1);
    return options;
}

bool TForm1::ExportPdf(const QString& path, bool selection) {
    ExcelGrid->CommitEditor();
    QPdfWriter writer(path);
    writer.setTitle(QFileInfo(Document->FilePath()).fileName());
    writer.setCreator("gridcalc");
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    TPaperSheet paper = PaperOf(*ExcelGrid);
    AddCharts(paper, Document->Charts(), *m_chartLayer);
    if (!PrintSheet(writer, paper, PrintArea(selection))) {
        ReportError(std::make_exception_ptr(
            std::runtime_error(QFileInfo(path).fileName().toStdString() + " cannot be written")));
        return false;
    }
    return true;
}

void TForm1::PrintSheetAsked() {
    ExcelGrid->CommitEditor();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    // The sheet is printed; a selected block may be chosen instead.
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    if (block.Left != block.Right || block.Top != block.Bottom) {
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const TPrintOptions options = PrintArea(dialog.printRange() == QAbstractPrintDialog::Selection);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &options](QPrinter* printer) {
                TPaperSheet paper = PaperOf(*ExcelGrid);
                AddCharts(paper, Document->Charts(), *m_chartLayer);
                PrintSheet(*printer, paper, options);
            });
    preview.exec();
}
