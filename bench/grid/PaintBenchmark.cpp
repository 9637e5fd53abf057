// How long a repaint of a grid filling a large window takes: the grid sized
// to 1880 by 1000 pixels, every visible cell holding the same kind of text.
// Each kind is measured for gridcalc's grid and for the floor, a bare
// QTableView over a model with the same texts painted by Qt's own delegate,
// in one run. Budget: under 8 ms a repaint for the grid, whatever the texts.
// The formatted kinds give every visible cell of the grid a format, and the
// floor the texts the format draws; the banded kind fills every other row of
// the whole sheet.
//
// Usage: bench_paint [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "grid/StringGrid.h"
#include "sheet/FormatText.h"

namespace {

constexpr int kGridSize = 1500;
constexpr int kWidth = 1880;
constexpr int kHeight = 1000;
// More than a 1880 by 1000 view shows at the default cell size.
constexpr int kFilledCols = 40;
constexpr int kFilledRows = 48;

enum class Texts { Empty, Words8, Numbers8, Words200, RunOn200, Currency, Dates, Wide, Banded };

// The format every filled cell of the grid has for texts; General for none.
TCellFormat FormatOf(Texts texts) {
    switch (texts) {
        case Texts::Currency:
            return TCellFormat::Currency(2, "$", false);
        case Texts::Dates:
            return TCellFormat::Dated(FormatKind::Date);
        default:
            return TCellFormat::General();
    }
}

// The text of cell (col, row), the same for every run (fixed seed).
std::string TextFor(Texts texts, int col, int row) {
    std::mt19937 random(static_cast<unsigned>(col * 7919 + row));
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> digit('0', '9');
    std::string text;
    switch (texts) {
        case Texts::Empty:
            break;
        case Texts::Words8:
            for (int i = 0; i < 8; ++i) {
                text += static_cast<char>(letter(random));
            }
            break;
        case Texts::Numbers8:
        case Texts::Currency:
        case Texts::Banded:
            for (int i = 0; i < 8; ++i) {
                text += i == 4 ? '.' : static_cast<char>(digit(random));
            }
            break;
        case Texts::Dates:
            text = std::to_string(40000 + static_cast<int>(random() % 10000));
            break;
        case Texts::Wide:
            // Too wide for a column: each drawn rounded or in scientific form.
            for (int i = 0; i < 16; ++i) {
                text += i == 12 ? '.' : static_cast<char>(digit(random));
            }
            text[0] = '1';
            break;
        case Texts::Words200:
        case Texts::RunOn200:
            // Run-on: every fourth column holds a long text, the three after
            // it are empty, so each long text runs over them.
            if (texts == Texts::RunOn200 && col % 4 != 1) {
                break;
            }
            for (int i = 0; i < 200; ++i) {
                text += i % 7 == 6 ? ' ' : static_cast<char>(letter(random));
            }
            break;
    }
    return text;
}

// The floor: Qt's table over the same texts.
class TTextModel : public QAbstractTableModel {
public:
    explicit TTextModel(Texts texts) : m_texts(texts) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kGridSize - 1;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kGridSize - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && m_texts == Texts::Banded && index.row() % 2 == 1) {
            return QColor(0xDD, 0xEB, 0xF7);
        }
        if (role != Qt::DisplayRole || index.column() >= kFilledCols ||
            index.row() >= kFilledRows) {
            return {};
        }
        const std::string text = TextFor(m_texts, index.column() + 1, index.row() + 1);
        const std::string drawn = FormatValue(text, FormatOf(m_texts), TNumberForms());
        return drawn.empty() ? QVariant() : QVariant(QString::fromStdString(drawn));
    }

private:
    Texts m_texts;
};

std::unique_ptr<QAbstractItemView> MakeView(bool floor, Texts texts) {
    std::unique_ptr<QAbstractItemView> view;
    if (floor) {
        auto table = std::make_unique<QTableView>();
        table->setModel(new TTextModel(texts));
        table->horizontalHeader()->setDefaultSectionSize(55);
        table->verticalHeader()->setDefaultSectionSize(24);
        view = std::move(table);
    } else {
        auto grid = std::make_unique<TStringGrid>(kGridSize, kGridSize);
        grid->BeginUpdate();
        for (int col = 1; col <= kFilledCols; ++col) {
            for (int row = 1; row <= kFilledRows; ++row) {
                grid->SetCells(col, row, TextFor(texts, col, row));
            }
        }
        grid->Sheet().SetFormat({1, 1, kFilledCols, kFilledRows}, FormatOf(texts));
        if (texts == Texts::Banded) {
            // Every other row of the whole sheet filled, as banded tables are.
            TCellStyle band;
            band.FillColor = OpaqueColor(0xDDEBF7);
            for (int row = 2; row < kGridSize; row += 2) {
                grid->Sheet().SetStyle({1, row, kGridSize - 1, row}, band);
            }
        }
        grid->EndUpdate();
        view = std::move(grid);
    }
    view->resize(kWidth, kHeight);
    view->show();
    QApplication::processEvents();
    return view;
}

void Repaint(benchmark::State& state, bool floor, Texts texts) {
    const auto view = MakeView(floor, texts);
    QWidget* viewport = view->viewport();
    for (auto _ : state) {
        viewport->repaint();
    }
    state.counters["cells"] =
        static_cast<double>(viewport->width() / 55 * (viewport->height() / 24));
}

}  // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform paints without a display; a caller may choose
    // another.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const std::pair<const char*, Texts> kinds[] = {
        {"empty", Texts::Empty},
        {"8-char words", Texts::Words8},
        {"8-char numbers", Texts::Numbers8},
        {"200-char words", Texts::Words200},
        {"200-char words running on", Texts::RunOn200},
        {"8-char numbers as Currency", Texts::Currency},
        {"day numbers as dates", Texts::Dates},
        {"16-digit numbers fitted", Texts::Wide},
        {"8-char numbers, every other row filled", Texts::Banded},
    };
    for (const auto& [name, texts] : kinds) {
        for (const bool floor : {true, false}) {
            const std::string label =
                std::string(floor ? "floor QTableView/" : "gridcalc grid/") + name;
            benchmark::RegisterBenchmark(label.c_str(), Repaint, floor, texts)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
