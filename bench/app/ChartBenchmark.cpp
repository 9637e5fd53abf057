// A line chart of 100,000 points (the block A1:CV1000 read as one series)
// in the window on the offscreen platform (Qt Charts' OpenGL off, as
// gridcalc draws), beside floors measured in the same run:
//   - its repaint, against the same points drawn once by
//     QPainter::drawPolyline into an image of the chart's size;
//   - its file's open, against the same file without the chart;
//   - a one-cell change of its block, redrawn, against the same change on
//     the sheet without the chart;
//   - a workbook of 20 line charts (a column of 1,000 points each) opened,
//     against the same workbook without them.
//
// Usage: bench_charts [runs]   (5 runs by default, medians printed)
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "OffscreenBench.h"
#include "app/charts/ChartDrawing.h"
#include "app/charts/ChartFrame.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/Chart.h"
#include "sheet/TextBlock.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 1000;

double Value(int col, int row) {
    const int i = (row - 1) * kColumns + (col - 1);
    return std::round(1000 * std::sin(i / 500.0) + 0.5 * (i % 97));
}

TSheetTexts Points(TSheetDocument& document) {
    TSheetTexts cells = document.EmptySheet();
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            cells.SetStoredAndShown(col, row, std::to_string(static_cast<long>(Value(col, row))));
        }
    }
    return cells;
}

TChart Line(std::string values, int column, int row) {
    TChart chart;
    chart.Kind = TChartKind::Line;
    chart.Anchor = {column, row};
    chart.Columns = 8;
    chart.Rows = 20;
    chart.Series = {{"", std::move(values), ""}};
    return chart;
}

TChartFrame* FirstFrame(TForm1& form) {
    const QList<TChartFrame*> frames = form.ExcelGrid->viewport()->findChildren<TChartFrame*>();
    return frames.isEmpty() ? nullptr : frames.front();
}

// Opens path, lets every chart be drawn and painted once.
void Open(TForm1& form, const QString& path) {
    if (!form.OpenFile(path)) {
        std::fprintf(stderr, "%s could not be opened\n", qPrintable(path));
        std::exit(1);
    }
    QApplication::processEvents();
    for (TChartFrame* frame : form.ExcelGrid->viewport()->findChildren<TChartFrame*>()) {
        frame->viewport()->repaint();
    }
}

// The time of one change of a cell in the block, the redraws it asks for done.
double ChangeOneCell(TForm1& form, int run) {
    TTextBlock cell(1, 1);
    cell.Push(std::to_string(5000 + run));
    return Seconds([&] {
        form.Document->Change(cell, 50, 500, "Edit");
        QApplication::processEvents();
        if (TChartFrame* frame = FirstFrame(form)) {
            frame->viewport()->repaint();
        }
    });
}

void Save(TForm1& form, const QString& path) {
    if (!form.SaveFile(path)) {
        std::fprintf(stderr, "%s could not be saved\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? RunsAsked(argc, argv) : 5;
    TOffscreenBench bench(argc, argv);
    TForm1& form = *bench.Form;
    QTemporaryDir dir;
    const QString plain = dir.filePath("points.xlsx");
    const QString charted = dir.filePath("points-chart.xlsx");
    const QString twenty = dir.filePath("points-20-charts.xlsx");
    TSheetTexts points = Points(*form.Document);
    form.Document->Load(points);
    Save(form, plain);
    // On the cells shown, so that it is painted.
    form.Document->ChangeCharts({Line("$A$1:$CV$1000", 2, 2)}, "Chart");
    Save(form, charted);
    TCharts many;
    for (int i = 0; i < 20; ++i) {
        const std::string column = std::string(1, static_cast<char>('A' + i));
        many.push_back(
            Line("$" + column + "$1:$" + column + "$1000", 102 + (i % 4) * 9, 1 + (i / 4) * 21));
    }
    form.Document->ChangeCharts(many, "Charts");
    Save(form, twenty);

    std::vector<double> openPlain, openCharted, openTwenty, repaint, polyline, change, changePlain,
        read;
    for (int run = 0; run < runs; ++run) {
        openPlain.push_back(Seconds([&] { Open(form, plain); }));
        changePlain.push_back(ChangeOneCell(form, run));
        openCharted.push_back(Seconds([&] { Open(form, charted); }));
        TChartFrame* frame = FirstFrame(form);
        if (frame == nullptr) {
            std::fprintf(stderr, "the chart was not drawn\n");
            return 1;
        }
        repaint.push_back(Seconds([&] { frame->viewport()->repaint(); }));
        change.push_back(ChangeOneCell(form, run));
        read.push_back(Seconds(
            [&] { (void)ReadChart(form.Document->Charts().front(), form.Document->Sheet()); }));
        // The floor: the same points, scaled to the chart's size, drawn once.
        QImage image(frame->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPolygonF line;
        line.reserve(kColumns * kRows);
        const double width = image.width();
        const double height = image.height();
        for (int i = 0; i < kColumns * kRows; ++i) {
            const double value = Value(i % kColumns + 1, i / kColumns + 1);
            line << QPointF(i * width / (kColumns * kRows), height / 2 - value * height / 2500);
        }
        polyline.push_back(Seconds([&] {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPolyline(line);
        }));
        openTwenty.push_back(Seconds([&] { Open(form, twenty); }));
    }
    std::printf("%d runs, medians\n", runs);
    std::printf(
        "line chart of %d points: repaint %.1f ms; drawPolyline of the points (the floor) "
        "%.1f ms, %.2f times\n",
        kColumns * kRows, 1000 * Median(repaint), 1000 * Median(polyline),
        Median(repaint) / Median(polyline));
    std::printf(
        "open with the chart %.1f ms; the same file without it %.1f ms; the chart's share "
        "%.1f ms\n",
        1000 * Median(openCharted), 1000 * Median(openPlain),
        1000 * (Median(openCharted) - Median(openPlain)));
    std::printf(
        "one cell of the chart's block changed and redrawn %.1f ms; the same change "
        "without the chart %.1f ms; the chart's share %.1f ms\n",
        1000 * Median(change), 1000 * Median(changePlain),
        1000 * (Median(change) - Median(changePlain)));
    std::printf("of which the chart's cells read alone %.1f ms\n", 1000 * Median(read));
    std::printf("a workbook with 20 charts opens in %.1f ms; without them %.1f ms, %.2f times\n",
                1000 * Median(openTwenty), 1000 * Median(openPlain),
                Median(openTwenty) / Median(openPlain));
    return 0;
}
