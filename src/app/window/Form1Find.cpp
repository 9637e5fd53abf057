// Find and Replace: the bar under the grid, the next match made current, and
// replacing in stored texts, Replace All as one undo step.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <stdexcept>
#include <string>

#include "FindBar.h"
#include "SheetActions.h"
#include "Unit1.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"
#include "sheet/CellNames.h"
#include "sheet/TextBlock.h"

void TForm1::bindFindActions() {
    // The bar joins the status line only while it is open: a status line
    // makes room for its hidden widgets too, and would cover the grid's foot.
    m_findBar = new TFindBar(this);
    const auto open = [this](bool replace) {
        ExcelGrid->CommitEditor();
        m_findScope = ExcelGrid->Selection();
        if (m_findBar->isHidden()) {
            statusBar()->addPermanentWidget(m_findBar, 1);
        }
        m_findBar->Open(replace);
    };
    connect(Actions->Find, &QAction::triggered, this, [open] { open(false); });
    connect(Actions->Replace, &QAction::triggered, this, [open] { open(true); });
    connect(Actions->FindNext, &QAction::triggered, this, &TForm1::FindNextMatch);
    connect(m_findBar, &TFindBar::NextAsked, this, &TForm1::FindNextMatch);
    connect(m_findBar, &TFindBar::ReplaceAsked, this, &TForm1::ReplaceMatch);
    connect(m_findBar, &TFindBar::ReplaceAllAsked, this, &TForm1::ReplaceAllMatches);
    connect(m_findBar, &TFindBar::Closed, this, [this] {
        statusBar()->removeWidget(m_findBar);
        ExcelGrid->setFocus(Qt::OtherFocusReason);
    });
}

uniFonksiyon::CellBlock TForm1::FindScope() const {
    if (m_findBar->InSelection()) {
        return m_findScope;
    }
    return {1, 1, ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1};
}

void TForm1::FindNextMatch() {
    ExcelGrid->CommitEditor();
    int col = ExcelGrid->Col();
    int row = ExcelGrid->Row();
    if (!FindNextCell(Document->Sheet(), m_findBar->What(), m_findBar->Options(), FindScope(), col,
                      row)) {
        lbStatus->setText(tr("\"%1\" was not found").arg(m_findBar->What()));
        return;
    }
    ExcelGrid->Select(col, row, col, row);
    RefreshBoxes();
}

void TForm1::ReplaceMatch() {
    ExcelGrid->CommitEditor();
    const int col = ExcelGrid->Col();
    const int row = ExcelGrid->Row();
    TFindOptions options = m_findBar->Options();
    options.StoredTexts = true;
    const std::string_view stored = Document->Sheet().Stored(col, row);
    // The current cell is replaced when it matches; the next match follows.
    if (TextMatches(stored, m_findBar->What(), options)) {
        TTextBlock texts(1, 1);
        texts.Push(ReplacedText(stored, m_findBar->What(), m_findBar->With(), options));
        ChangeCells(texts, col, row, tr("Replace"));
    }
    FindNextMatch();
}

void TForm1::ReplaceAllMatches() {
    ExcelGrid->CommitEditor();
    // Every other cell of the block from the first to the last match is
    // written as it is, so that the change is one undo step.
    const TReplacement replacement = ReplaceAllIn(
        Document->Sheet(), m_findBar->What(), m_findBar->With(), m_findBar->Options(), FindScope());
    if (replacement.Count == 0) {
        lbStatus->setText(tr("\"%1\" was not found").arg(m_findBar->What()));
        return;
    }
    ChangeCells(replacement.Texts, replacement.Left, replacement.Top, tr("Replace All"));
    const long long count = replacement.Count;
    lbStatus->setText(
        count == 1 ? tr("Replaced 1 cell")
                   : tr("Replaced %1 cells").arg(QString::fromStdString(GroupedNumber(count))));
}
