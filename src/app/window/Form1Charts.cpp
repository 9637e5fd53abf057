// Insert > Chart: a chart of the selected block, drawn on the grid by the
// chart layer, which also deletes a selected chart with Delete; Format >
// Chart... opens the selected chart's properties. Each is one undo step of
// the document.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "SheetActions.h"
#include "Unit1.h"
#include "app/charts/ChartFrame.h"
#include "app/charts/ChartLayer.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

void TForm1::bindChartActions() {
    m_chartLayer = new TChartLayer(*Document, *ExcelGrid, this);
    connect(Actions->InsertChart, &QAction::triggered, this, [this] {
        ExcelGrid->CommitEditor();
        const QString refusal = m_chartLayer->InsertOfSelection();
        if (!refusal.isEmpty()) {
            ReportMessage(refusal.toStdString());
        }
    });
    auto* formatChart = new QAction(tr("C&hart..."), this);
    formatChart->setObjectName("actFormatChart");
    // Enabled only while a chart is selected: the focus tells.
    formatChart->setEnabled(false);
    // The layer, not the window: focus also moves while the window is being
    // destroyed, when it is no longer a TForm1.
    connect(qApp, &QApplication::focusChanged, formatChart, [layer = m_chartLayer, formatChart] {
        if (layer->Selected() != nullptr) {
            formatChart->setEnabled(true);
        } else if (QApplication::activePopupWidget() == nullptr) {
            formatChart->setEnabled(false);  // the menu's own focus keeps the chart's
        }
    });
    connect(formatChart, &QAction::triggered, this, [this] {
        if (TChartFrame* frame = m_chartLayer->Selected()) {
            m_chartLayer->EditProperties(frame);
        }
    });
    if (auto* format = findChild<QMenu*>("menuFormat")) {
        format->addSeparator();
        format->addAction(formatChart);
    }
}
