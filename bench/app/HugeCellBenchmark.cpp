// Whether a cell holding 5 MB of text keeps the window quick, against a cell
// holding a word in the same run: the text pasted into a cell as a user
// does, then selecting the cell, F2, typed keys and Enter, each followed by
// a repaint of the window; processor time while the in-place editor or the
// formula box holds the text and the window idles; and memory. Budget: each
// step under 100 ms, idle processor time near zero, memory within a few
// times the text's size.
//
// Usage: bench_hugecell [megabytes]   (5 by default)
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ResidentMemory.h"
#include "app/window/Unit1.h"
#include "grid/StringGrid.h"
#include "grid/TextLine.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the program holds on the heap; freed memory the allocator keeps for
// reuse, which resident memory still counts, is left out.
double HeapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Wall and processor time of a step, in milliseconds. On a busy machine
// the wall time also holds the time others had the processor.
struct Time {
    double wall = 0;
    double processor = 0;
};

// Runs step, lets the window handle what it posted and repaints it.
template <class Step>
Time Timed(TForm1& form, Step step) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    step();
    QApplication::processEvents();
    form.repaint();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        (ProcessorSeconds() - processorStart) * 1000.0};
}

Time Median(std::vector<Time> times) {
    std::sort(times.begin(), times.end(),
              [](const Time& a, const Time& b) { return a.wall < b.wall; });
    return times[times.size() / 2];
}

// Processor time, as a share of one core, while the window idles for ms.
double IdleShare(int ms) {
    const double before = ProcessorSeconds();
    QTest::qWait(ms);
    return (ProcessorSeconds() - before) / (ms / 1000.0);
}

struct Figures {
    Time paste, select, f2, key, enter;
    double idleEditor = 0, idleFormulaBox = 0;
    double residentGrowth = 0;
    double heapGrowth = 0;
};

Figures Measure(const QString& text) {
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active; keys may go astray\n");
    }
    TStringGrid& grid = *form.ExcelGrid;
    const double residentBefore = ResidentMiB();
    const double heapBefore = HeapInUseMiB();
    Figures figures;

    // The text is pasted into B2 as a user does, and kept by Enter.
    QApplication::clipboard()->setText(text);
    grid.MoveTo(2, 2);
    figures.paste = Timed(form, [&] {
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QApplication::clipboard()->clear();

    grid.MoveTo(2, 3);
    figures.select = Timed(form, [&] {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 2).center());
    });
    figures.f2 = Timed(form, [&] { QTest::keyClick(&grid, Qt::Key_F2); });
    std::vector<Time> keys;
    for (int i = 0; i < 9; ++i) {
        keys.push_back(Timed(form, [&] { QTest::keyClick(grid.InplaceEditor(), Qt::Key_X); }));
    }
    figures.key = Median(keys);
    figures.idleEditor = IdleShare(2000);
    figures.enter = Timed(form, [&] { QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return); });

    // The formula box holds the cell's stored text once the cell is current.
    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    if (QApplication::focusWidget() != form.edFormul ||
        form.edFormul->text().size() < text.size()) {
        std::fprintf(stderr, "the formula box does not hold the text\n");
        std::exit(1);
    }
    figures.idleFormulaBox = IdleShare(2000);
    figures.residentGrowth = ResidentMiB() - residentBefore;
    figures.heapGrowth = HeapInUseMiB() - heapBefore;
    return figures;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The journals of its edits go to a folder of its own, never the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication application(argc, argv);

    // Words and blanks, so that a word move and the painter have work.
    QString huge;
    const QString word = "lorem ipsum dolor sit amet ";
    while (huge.size() < megabytes * 1024 * 1024) {
        huge += word;
    }
    const Figures floor = Measure("amet");
    const Figures big = Measure(huge);

    std::printf("%-34s %22s %22s\n", "", "a word: wall, cpu",
                QString("%1 MB: wall, cpu").arg(megabytes).toUtf8().data());
    auto step = [](const char* what, Time a, Time b) {
        std::printf("%-34s %9.1f ms %8.1f ms %9.1f ms %8.1f ms\n", what, a.wall, a.processor,
                    b.wall, b.processor);
    };
    step("paste into a cell and Enter", floor.paste, big.paste);
    step("select the cell by a press", floor.select, big.select);
    step("F2", floor.f2, big.f2);
    step("a typed key (median of 9)", floor.key, big.key);
    step("Enter (commit)", floor.enter, big.enter);
    auto row = [](const char* what, double a, double b, const char* unit) {
        std::printf("%-34s %9.1f %s %21.1f %s\n", what, a, unit, b, unit);
    };
    row("idle, the editor holding it", 100 * floor.idleEditor, 100 * big.idleEditor, "% ");
    row("idle, the formula box holding it", 100 * floor.idleFormulaBox, 100 * big.idleFormulaBox,
        "% ");
    row("heap in use grown", floor.heapGrowth, big.heapGrowth, "MiB");
    row("resident memory grown", floor.residentGrowth, big.residentGrowth, "MiB");
    std::printf("peak resident memory of the run: %.1f MiB\n", PeakMiB());
    const double slowest = std::max({big.select.wall, big.f2.wall, big.key.wall, big.enter.wall});
    std::printf("slowest step with %d MB: %.1f ms wall (budget 100): %s\n", megabytes, slowest,
                slowest < 100 ? "within" : "OVER");
    return 0;
}
