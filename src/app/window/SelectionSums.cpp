/*
 * Keeps a status bar label in step with the selected block. Signals from the grid and the document
 * lead to Later, which queues one Show for the next turn of the event loop. Show then reads the
 * selection and the cells afresh, so it needs nothing from the signals.
 */
#include "SelectionSums.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "document/SheetDocument.h"
#include "grid/NumberFormsOf.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "sheet/BlockSums.h"

TSelectionSums::TSelectionSums(TStringGrid& grid, TSheetDocument& document, QStatusBar& statusBar)
    : QObject(&statusBar), m_grid(grid), m_line(new QLabel(&statusBar)) {
    m_line->setObjectName("lbSelectionSums");
    m_line->setTextFormat(Qt::PlainText);
    statusBar.addPermanentWidget(m_line);
    connect(&grid, &TStringGrid::SelectionShown, this, &TSelectionSums::Later);
    connect(&document, &TSheetDocument::Committed, this, &TSelectionSums::Later);
    connect(&document, &TSheetDocument::LinesCommitted, this, &TSelectionSums::Later);
    connect(&document, &TSheetDocument::OutOfDateChanged, this, &TSelectionSums::Later);
}

void TSelectionSums::Later() {
    if (!m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &TSelectionSums::Show);
    }
}

void TSelectionSums::Show() {
    // Cleared before the work, so that a change arriving from here on queues another Show.
    m_pending = false;
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    // Equal edges mean a single cell, for which the label is emptied.
    if (block.Left == block.Right && block.Top == block.Bottom) {
        m_line->clear();
        return;
    }
    const char separator = DecimalSeparatorOf(m_grid.locale());
    const TBlockSums sums = SumBlock(
        m_grid, block, m_grid.FilledCount(),
        [this](auto&& visitor) { m_grid.ForEachFilled(visitor); }, separator);
    m_line->setText(ToQString(sums.Line(separator)));
}
