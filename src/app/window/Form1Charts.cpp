// Insert > Chart: a chart of the selected block, drawn on the grid by the
// chart layer, which also deletes a selected chart with Delete; each is one
// undo step of the document.
#include <QAction>

#include "SheetActions.h"
#include "Unit1.h"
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
}
