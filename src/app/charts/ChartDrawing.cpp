/*
 * Reads the cells a chart names into plain numbers and labels, then builds Qt Charts series and
 * axes from them. ReadChart does all the reading and leaves a TDrawnChart that no longer refers to
 * the grid; DrawChart empties the given QChart, picks the helper for the kind and then sets the
 * axis titles and the legend. Bars and lines go into the chart before their axes are attached,
 * since Qt Charts joins a series and an axis only when the chart holds both. The chart owns what
 * is added to it.
 */
#include "ChartDrawing.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <string>
#include <utility>

#include "grid/QtText.h"

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellGrid;

// The block's cells in reading order, each as f takes it.
template <class F>
void ForEachCell(const CellBlock& block, F f) {
    // Row by row: A1:B2 comes as A1, B1, A2, B2. Values and categories taken from ranges of the
    // same shape therefore pair up by index.
    for (int row = block.Top; row <= block.Bottom; ++row) {
        for (int col = block.Left; col <= block.Right; ++col) {
            f(col, row);
        }
    }
}

// Text counts as 0 instead of being left out, so a label among the values does not shift the
// points after it.
double NumberOf(std::string_view shown, char decimalSeparator) {
    if (!uniFonksiyon::IsNumberText(shown, decimalSeparator)) {
        return 0;
    }
    std::string text(shown);
    // TextToNumber gets a point whatever the locale: with ',' as the separator, 2,5 becomes 2.5.
    std::replace(text.begin(), text.end(), decimalSeparator, '.');
    try {
        return static_cast<double>(uniFonksiyon::TextToNumber(text));
    } catch (const std::exception&) {
        return 0;
    }
}

QString Shown(const CellGrid& grid, int col, int row) {
    return ToQString(grid.Cells(col, row));
}

// The values' x on a scatter: the categories when they are numbers, else 1, 2, ...
double XOf(const TDrawnChart& drawn, int i) {
    // i counts from 0 but the fallback from 1: the third point, if its category is no number,
    // stands at x = 3.
    bool number = false;
    const double x = i < drawn.Categories.size() ? drawn.Categories[i].toDouble(&number) : 0;
    return number ? x : i + 1;
}

// The lowest and the highest value of every series, 0 among them.
std::pair<double, double> ValueRange(const TDrawnChart& drawn) {
    // Starting at 0 keeps the baseline in the range: values from 5 to 9 give 0 to 9, values from
    // -4 to -1 give -4 to 0, and no values give 0 to 0.
    std::pair<double, double> range{0, 0};
    for (const TDrawnSeries& series : drawn.Series) {
        for (double value : series.Values) {
            range.first = std::min(range.first, value);
            range.second = std::max(range.second, value);
        }
    }
    return range;
}

// Needs the series in the chart already: it attaches the axes to those it finds, and one added
// later would have none. The axes are added before the loop because attachAxis refuses an axis the
// chart does not hold.
void AddValueAxes(QChart& chart, QAbstractAxis* x, QAbstractAxis* y) {
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart.series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

void DrawBars(const TDrawnChart& drawn, QChart& chart) {
    QAbstractBarSeries* bars = nullptr;
    switch (drawn.Kind) {
        case TChartKind::StackedColumn:
            bars = new QStackedBarSeries;
            break;
        case TChartKind::Bar:
            bars = new QHorizontalBarSeries;
            break;
        default:
            bars = new QBarSeries;
    }
    for (const TDrawnSeries& series : drawn.Series) {
        auto* set = new QBarSet(series.Name);
        // All at once: each value appended alone costs a signal and a relayout.
        set->append(QList<qreal>(series.Values.begin(), series.Values.end()));
        if (series.Colour.isValid()) {
            set->setColor(series.Colour);
        }
        bars->append(set);
    }
    chart.addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    categories->append(drawn.Categories);
    auto* values = new QValueAxis;
    // Horizontal bars swap the axes' sides, so AddValueAxes, which puts x at the bottom and y on
    // the left, does not serve here.
    if (drawn.Kind == TChartKind::Bar) {
        chart.addAxis(categories, Qt::AlignLeft);
        chart.addAxis(values, Qt::AlignBottom);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        AddValueAxes(chart, categories, values);
    }
}

// More categories than a line's axis names: they could not be read, and
// laying out a label each takes seconds for 100,000. The axis then counts
// the points instead.
constexpr qsizetype kMostCategoryLabels = 500;

// A line of more points than a chart is pixels wide, as it looks: of each
// of kStretches stretches, its lowest and its highest point in their order
// (with the first and the last), so its peaks stay and the line Qt Charts
// lays out, strokes and hit-tests is thousands of points, not 100,000.
constexpr qsizetype kStretches = 2000;

// Works by position in the list, so it suits points whose x rises with the index. Up to 4,000
// points come back as they are; of 100,000, each stretch covers 50 and gives at most two, so at
// most 4,002 remain.
QList<QPointF> Thinned(const QList<QPointF>& points) {
    const qsizetype n = points.size();
    if (n <= 2 * kStretches) {
        return points;
    }
    QList<QPointF> thinned;
    thinned.reserve(2 * kStretches + 2);
    thinned.append(points.front());
    for (qsizetype stretch = 0; stretch < kStretches; ++stretch) {
        // Multiplying before dividing leaves no gap or overlap between stretches: 5,000 points
        // split at 0, 2, 5, 7 and so on, each end excluded. With n above 4,000, each stretch holds
        // at least two points.
        const qsizetype from = stretch * n / kStretches;
        const qsizetype to = (stretch + 1) * n / kStretches;
        qsizetype low = from;
        qsizetype high = from;
        for (qsizetype i = from + 1; i < to; ++i) {
            low = points[i].y() < points[low].y() ? i : low;
            high = points[i].y() > points[high].y() ? i : high;
        }
        // The earlier point goes first, or the line would double back. In a flat stretch low and
        // high stay equal and one point is added.
        thinned.append(points[std::min(low, high)]);
        if (low != high) {
            thinned.append(points[std::max(low, high)]);
        }
    }
    thinned.append(points.back());
    return thinned;
}

void DrawLines(const TDrawnChart& drawn, QChart& chart) {
    const bool counted = drawn.Categories.size() > kMostCategoryLabels;
    for (const TDrawnSeries& series : drawn.Series) {
        QXYSeries* line = drawn.Kind == TChartKind::Scatter
                              ? static_cast<QXYSeries*>(new QScatterSeries)
                              : new QLineSeries;
        // All at once: a point appended alone costs a signal and a redraw
        // of the line so far, seconds for 100,000 of them.
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(series.Values.size()));
        for (std::size_t i = 0; i < series.Values.size(); ++i) {
            const int at = static_cast<int>(i);
            // The x has to suit the axis chosen below: a QBarCategoryAxis has its first category
            // at 0, the counting axis starts at 1. So the first point is at 0 with 500 categories
            // and at 1 with 501.
            const double x = drawn.Kind == TChartKind::Scatter ? XOf(drawn, at)
                             : counted                         ? at + 1
                                                               : at;
            points.append(QPointF(x, series.Values[i]));
        }
        // A scatter keeps all its points: their x need not rise with the index, so thinning by
        // height could drop marks that stand apart.
        line->replace(drawn.Kind == TChartKind::Scatter ? points : Thinned(points));
        line->setName(series.Name);
        if (drawn.Kind == TChartKind::Area) {
            // The cast holds because only a scatter makes something other than a QLineSeries.
            // Given just an upper line, the area fills down to 0.
            auto* area = new QAreaSeries(static_cast<QLineSeries*>(line));
            // The area does not own its line: it goes with the area.
            line->setParent(area);
            area->setName(series.Name);
            chart.addSeries(area);
            if (series.Colour.isValid()) {
                area->setColor(series.Colour);
                area->setBorderColor(series.Colour);
            }
        } else {
            chart.addSeries(line);
            if (series.Colour.isValid()) {
                line->setColor(series.Colour);
            }
        }
    }
    // An axis attached to several series keeps the range of the first: each
    // is given the range of them all, from 0 on, as the bars have.
    auto* values = new QValueAxis;
    const auto [low, high] = ValueRange(drawn);
    values->setRange(low, high);
    values->applyNiceNumbers();
    if (drawn.Kind == TChartKind::Scatter) {
        auto* xs = new QValueAxis;
        const int count = static_cast<int>(drawn.Categories.size());
        // Taken from the categories, not the points: ReadChart pads the categories to the longest
        // series, so each point's x is among them.
        double low = count > 0 ? XOf(drawn, 0) : 0;
        double high = low;
        for (int i = 1; i < count; ++i) {
            low = std::min(low, XOf(drawn, i));
            high = std::max(high, XOf(drawn, i));
        }
        xs->setRange(low, high);
        xs->applyNiceNumbers();
        AddValueAxes(chart, xs, values);
        return;
    }
    if (counted) {
        auto* count = new QValueAxis;
        count->setRange(1, static_cast<double>(drawn.Categories.size()));
        count->setLabelFormat("%.0f");
        AddValueAxes(chart, count, values);
        return;
    }
    auto* categories = new QBarCategoryAxis;
    categories->append(drawn.Categories);
    AddValueAxes(chart, categories, values);
}

// Only the first series becomes slices; the others are ignored. A negative value turns into a
// slice of 0, and no axes are added.
void DrawPie(const TDrawnChart& drawn, QChart& chart) {
    auto* pie = new QPieSeries;
    if (!drawn.Series.empty()) {
        const TDrawnSeries& first = drawn.Series.front();
        pie->setName(first.Name);
        for (std::size_t i = 0; i < first.Values.size(); ++i) {
            const int at = static_cast<int>(i);
            pie->append(
                at < drawn.Categories.size() ? drawn.Categories[at] : QString::number(at + 1),
                std::max(0.0, first.Values[i]));
        }
    }
    chart.addSeries(pie);
}

}  // namespace

TDrawnChart ReadChart(const TChart& chart, const CellGrid& grid, char decimalSeparator) {
    TDrawnChart drawn;
    drawn.Kind = chart.Kind;
    drawn.Title = QString::fromStdString(chart.Title);
    drawn.XTitle = QString::fromStdString(chart.XTitle);
    drawn.YTitle = QString::fromStdString(chart.YTitle);
    drawn.Legend = chart.Legend;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < chart.Series.size(); ++i) {
        const TChartSeries& series = chart.Series[i];
        TDrawnSeries each;
        CellBlock block;
        if (RangeBlock(series.Name, grid, block)) {
            each.Name = Shown(grid, block.Left, block.Top);
        }
        if (each.Name.isEmpty()) {
            each.Name = QObject::tr("Series %1").arg(i + 1);
        }
        if (IsChartColour(series.Colour)) {
            each.Colour = QColor(QString::fromStdString(series.Colour));
        }
        if (RangeBlock(series.Values, grid, block)) {
            ForEachCell(block, [&](int col, int row) {
                each.Values.push_back(NumberOf(grid.Cells(col, row), decimalSeparator));
            });
        }
        // The first series whose range yields categories supplies them for the whole chart; once
        // the list holds something, later ranges are not read.
        if (drawn.Categories.isEmpty() && RangeBlock(series.Categories, grid, block)) {
            ForEachCell(block,
                        [&](int col, int row) { drawn.Categories << Shown(grid, col, row); });
        }
        longest = std::max(longest, each.Values.size());
        drawn.Series.push_back(std::move(each));
    }
    // Numbers the points left over: 3 categories and a longest series of 5 add "4" and "5".
    for (auto i = static_cast<std::size_t>(drawn.Categories.size()); i < longest; ++i) {
        drawn.Categories << QString::number(i + 1);
    }
    return drawn;
}

void DrawChart(const TDrawnChart& drawn, QChart& chart) {
    chart.removeAllSeries();
    // axes() returns a list of its own, so removing axes does not disturb the loop. removeAxis
    // hands the axis back to the caller, hence the delete.
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    chart.setTitle(drawn.Title);
    switch (drawn.Kind) {
        case TChartKind::Column:
        case TChartKind::StackedColumn:
        case TChartKind::Bar:
            DrawBars(drawn, chart);
            break;
        case TChartKind::Line:
        case TChartKind::Area:
        case TChartKind::Scatter:
            DrawLines(drawn, chart);
            break;
        case TChartKind::Pie:
            DrawPie(drawn, chart);
            break;
    }
    // A bar chart's categories stand along its vertical axis.
    const bool across = drawn.Kind == TChartKind::Bar;
    // A pie has no axes, so neither loop does anything for it.
    for (QAbstractAxis* axis : chart.axes(across ? Qt::Vertical : Qt::Horizontal)) {
        axis->setTitleText(drawn.XTitle);
    }
    for (QAbstractAxis* axis : chart.axes(across ? Qt::Horizontal : Qt::Vertical)) {
        axis->setTitleText(drawn.YTitle);
    }
    static const std::pair<TChartLegend, Qt::Alignment> kPlaces[] = {
        {TChartLegend::Top, Qt::AlignTop},
        {TChartLegend::Bottom, Qt::AlignBottom},
        {TChartLegend::Left, Qt::AlignLeft},
        {TChartLegend::Right, Qt::AlignRight}};
    chart.legend()->setVisible(drawn.Legend != TChartLegend::None);
    for (const auto& [legend, alignment] : kPlaces) {
        if (legend == drawn.Legend) {
            chart.legend()->setAlignment(alignment);
        }
    }
}
