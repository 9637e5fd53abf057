// A chart's picture: the series of a TChart read from the cells a grid
// shows and handed to Qt Charts as the series of its kind. Reading is kept
// apart from drawing so a redraw reads the cells once.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/Chart.h"

class QChart;

struct TDrawnSeries {
    QString Name;
    QColor Colour;               // invalid: the chart's own
    std::vector<double> Values;  // a cell that shows no number counts as 0
};

struct TDrawnChart {
    TChartKind Kind = TChartKind::Column;
    QString Title;
    QString XTitle;  // of the axis along the categories (a scatter's x)
    QString YTitle;  // of the values' axis
    TChartLegend Legend = TChartLegend::Right;
    QStringList Categories;  // the first series' categories, else 1, 2, ...
    std::vector<TDrawnSeries> Series;
};

// What chart draws from grid's cells now, their numbers read with
// decimalSeparator as the decimal point; a range that names no block
// (#REF!) gives a series of no values.
TDrawnChart ReadChart(const TChart& chart, const uniFonksiyon::CellGrid& grid,
                      char decimalSeparator = '.');
// Fills chart (emptied first) with drawn's series, axes and title.
void DrawChart(const TDrawnChart& drawn, QChart& chart);
