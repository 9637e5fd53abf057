// A chart's properties as the user edits them: its kind, title, the axes'
// titles, where its legend stands, and each series' name cell, values,
// categories and colour. Nothing changes until OK; OK with a range that
// names no cells, or no series, says why and stays open.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "sheet/Chart.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TChartProperties : public QDialog {
    Q_OBJECT
public:
    // check(range) says why range names no cells, in a person's words; empty
    // when it does.
    using TRangeCheck = std::function<QString(const QString&)>;
    TChartProperties(const TChart& chart, TRangeCheck check, QWidget* parent);

    // The chart as the dialog shows it now.
    TChart Chart() const;

public slots:
    void accept() override;

private:
    void AddSeriesRow(const TChartSeries& series);
    void ShowColour(int row);
    void PickColour();
    // Why the chart as shown cannot be taken; empty when it can.
    QString Problem() const;

    TChart m_chart;
    TRangeCheck m_check;
    QComboBox* m_kind;
    QLineEdit* m_title;
    QLineEdit* m_xTitle;
    QLineEdit* m_yTitle;
    QComboBox* m_legend;
    QTableWidget* m_series;
    QLabel* m_problem;
};
