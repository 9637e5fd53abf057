// Opening a 1,499 by 1,499 sheet of 8-character numbers (1234.567) as .xlsx
// and .ods in the window on the offscreen platform, beside the floor of the
// same run: the file read by the office layer into a sink that keeps
// nothing (unpacking and parsing alone). What the open costs beyond the
// floor is the sheet being filled, the formulas looked for and the window
// told.
//
// Usage: bench_office_open [runs] [file.xlsx|file.ods...]
//   (3 runs by default, medians printed; without files, gridcalc's own
//   saves of the sheet are measured. Give a peer's files to measure those.)
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "OffscreenBench.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "office/Cell.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"
#include "office/Zip.h"

namespace {

constexpr int kSide = 1499;

class TCounter : public office::TSheetSink {
public:
    std::size_t Cells = 0;
    void Cell(const office::TCell& cell) override { Cells += cell.Stored.size() > 0; }
    void ColumnWidth(int, double) override {}
};

std::size_t ParseAlone(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    const office::TZipReader zip(office::TZipReader::TOnDisk{file}, "bench");
    office::TReadOptions options;
    TCounter counter;
    if (path.endsWith(".ods")) {
        office::ReadOdsFrom(zip, options, counter);
    } else {
        office::ReadXlsxFrom(zip, options, counter);
    }
    return counter.Cells;
}

TSheetTexts Numbers(TSheetDocument& document) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> digits(1000000, 9999999);
    TSheetTexts cells = document.EmptySheet();
    for (int row = 1; row <= kSide; ++row) {
        for (int col = 1; col <= kSide; ++col) {
            const int n = digits(random);
            char text[16];
            std::snprintf(text, sizeof text, "%d.%03d", n / 1000, n % 1000);
            cells.SetStoredAndShown(col, row, text);
        }
    }
    return cells;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = RunsAsked(argc, argv);
    TOffscreenBench bench(argc, argv);
    TForm1& form = *bench.Form;

    QTemporaryDir dir;
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        files << QString::fromLocal8Bit(argv[i]);
    }
    if (files.isEmpty()) {
        TSheetTexts numbers = Numbers(*form.Document);
        form.Document->Load(numbers);
        for (const char* name : {"bench.xlsx", "bench.ods"}) {
            files << dir.filePath(name);
            if (!form.SaveFile(files.back())) {
                std::fprintf(stderr, "%s could not be saved\n", name);
                return 1;
            }
        }
    }
    std::printf("%d runs, medians\n", runs);
    for (const QString& file : files) {
        std::vector<double> parse;
        std::vector<double> open;
        std::size_t cells = 0;
        for (int run = 0; run < runs; ++run) {
            form.Document->Clear();
            parse.push_back(Seconds([&] { cells = ParseAlone(file); }));
            open.push_back(Seconds([&] {
                if (!form.OpenFile(file)) {
                    std::fprintf(stderr, "%s could not be opened\n", qPrintable(file));
                    std::exit(1);
                }
            }));
            QApplication::processEvents();
        }
        std::printf(
            "%-12s %zu cells: open in the window %.3f s, parse alone (the floor) %.3f s, "
            "%.2f times\n",
            qPrintable(QFileInfo(file).fileName()), cells, Median(open), Median(parse),
            Median(open) / Median(parse));
    }
    return 0;
}
