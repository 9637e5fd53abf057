// A sheet of 1,000,000 rows by 5 columns of short numbers in the window,
// against the same steps on 1,500 rows in the same run: the open of its CSV
// (floor: a memchr over the file's bytes), Ctrl+End, Ctrl+Down and a jump by
// the name box to row 900,000, each to the painted view (budget 50 ms); a
// repaint while scrolling (10 ms); a row inserted at the top (300 ms);
// =SUM(A1:A1000000) typed and worked out (100 ms); Save as CSV (1 s; floor:
// the file's bytes written). And the memory of an empty sheet grown to
// 1,048,576 by 16,384 beside a new 1,500 by 1,500 one (budget under 1 MiB).
//
// Usage: bench_large_sheet [rows]   (1,000,000 by default)
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"

namespace {

double HeapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Milliseconds of a step, its posted events handled and the window painted.
template <class Step>
double Timed(TForm1& form, Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    form.repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

QByteArray LongCsv(int rows) {
    QByteArray csv;
    csv.reserve(rows * 24);
    unsigned seed = 7;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int row = 1; row <= rows; ++row) {
        csv += QByteArray::number(row) + ',' + QByteArray::number(next(1000)) + ',' +
               QByteArray::number(next(100)) + '.' + QByteArray::number(10 + next(90)) + ',' +
               QByteArray::number(next(50000)) + ",x" + QByteArray::number(row) + '\n';
    }
    return csv;
}

struct Figures {
    double open = 0, floorScan = 0, end = 0, down = 0, jump = 0, scroll = 0, insert = 0, sum = 0,
           save = 0, floorWrite = 0;
};

Figures Measure(const QString& folder, int rows) {
    Figures f;
    const QString path = folder + QString("/rows%1.csv").arg(rows);
    const QByteArray bytes = LongCsv(rows);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    // The floor of the open: one pass over the bytes for their line ends.
    {
        const auto start = std::chrono::steady_clock::now();
        std::size_t lines = 0;
        for (const char* at = bytes.constData();
             (at = static_cast<const char*>(std::memchr(at, '\n', bytes.constEnd() - at))) !=
             nullptr;
             ++at) {
            ++lines;
        }
        f.floorScan =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (lines != static_cast<std::size_t>(rows)) {
            std::exit(1);
        }
    }
    TForm1 form;
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    TStringGrid& grid = *form.ExcelGrid;
    f.open = Timed(form, [&] { (void)form.OpenFile(path); });
    if (grid.Cells(5, rows) != "x" + std::to_string(rows)) {
        std::fprintf(stderr, "the open did not give the last row\n");
        std::exit(1);
    }
    grid.setFocus();
    grid.MoveTo(1, 1);
    f.end = Timed(form, [&] { QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier); });
    grid.MoveTo(2, 1);
    f.down = Timed(form, [&] { QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier); });
    const int target = rows * 9 / 10;
    f.jump = Timed(form, [&] {
        form.edHucre->setFocus();
        form.edHucre->setText(QString("C%1").arg(target));
        QTest::keyClick(form.edHucre, Qt::Key_Return);
    });
    if (grid.Row() != target || grid.Col() != 5 - 2) {
        std::fprintf(stderr, "the name box went to %d,%d\n", grid.Col(), grid.Row());
    }
    QScrollBar& bar = *grid.verticalScrollBar();
    f.scroll = Timed(form, [&] { bar.setValue(bar.value() - 3); });
    grid.setFocus();
    grid.MoveTo(1, 1);
    f.insert = Timed(form, [&] { QTest::keyClick(&grid, Qt::Key_Plus, Qt::ControlModifier); });
    grid.MoveTo(7, 1);
    f.sum = Timed(form, [&] {
        QTest::keyClicks(&grid, QString("=SUM(A1:A%1)").arg(rows + 1));
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Down);
    });
    const std::string expected = std::to_string(static_cast<long long>(rows) * (rows + 1) / 2);
    if (grid.Cells(7, 1) != expected) {
        std::fprintf(stderr, "=SUM showed %s, not %s\n", std::string(grid.Cells(7, 1)).c_str(),
                     expected.c_str());
    }
    const QString saved = folder + QString("/saved%1.csv").arg(rows);
    f.save = Timed(form, [&] { (void)form.SaveFile(saved); });
    {
        const auto start = std::chrono::steady_clock::now();
        QFile file(folder + "/floor.csv");
        (void)file.open(QIODevice::WriteOnly);
        (void)file.write(bytes);
        (void)file.flush();
        file.close();
        f.floorWrite =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    return f;
}

// What an empty sheet of the largest size costs beside a new one: the
// document's sheet grown in a window, painted at its top and at its end.
double EmptyGrowthMiB() {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    form.repaint();
    const double before = HeapInUseMiB();
    form.Document->Sheet().Grow(kMaxSheetColumns, kMaxSheetRows);
    QApplication::processEvents();
    form.repaint();
    form.ExcelGrid->MoveTo(kMaxSheetColumns - 1, kMaxSheetRows - 1);
    QApplication::processEvents();
    form.repaint();
    return HeapInUseMiB() - before;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int rows = argc > 1 ? std::max(1500, std::atoi(argv[1])) : 1'000'000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication application(argc, argv);

    const double empty = EmptyGrowthMiB();
    const Figures small = Measure(data.path(), 1500);
    const Figures large = Measure(data.path(), rows);
    const double scale = rows / 1500.0;
    std::printf("%-44s %12s %12s %14s %8s\n", "", "1,500 rows", "large", "1,500 scaled", "budget");
    const auto step = [&](const char* what, double a, double b, const char* budget) {
        std::printf("%-44s %9.1f ms %9.1f ms %11.1f ms %8s\n", what, a, b, a * scale, budget);
    };
    step("open the CSV, to the painted sheet", small.open, large.open, "");
    step("  floor: memchr over its bytes", small.floorScan, large.floorScan, "");
    step("Ctrl+End", small.end, large.end, "50 ms");
    step("Ctrl+Down", small.down, large.down, "50 ms");
    step("the name box to row 9/10 down", small.jump, large.jump, "50 ms");
    step("a repaint while scrolling", small.scroll, large.scroll, "10 ms");
    step("insert a row at the top", small.insert, large.insert, "300 ms");
    step("=SUM(A1:A...) typed and worked out", small.sum, large.sum, "100 ms");
    step("Save as CSV", small.save, large.save, "1 s");
    step("  floor: the bytes written", small.floorWrite, large.floorWrite, "");
    std::printf("open: %.1f times its memchr floor; save: %.1f times the bytes written\n",
                large.open / large.floorScan, large.save / large.floorWrite);
    std::printf(
        "an empty sheet grown to 1,048,576 by 16,384, painted at both ends: %+.3f MiB of "
        "heap beside a new one (budget under 1 MiB): %s\n",
        empty, empty < 1.0 ? "within" : "OVER");
    return 0;
}
