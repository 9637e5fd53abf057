// Insert and delete rows and columns: the selection says which lines and how
// many; the document moves the cells and makes the change, with the formats,
// styles and line layout that go with the cells, one undo step.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QUndoStack>
#include <map>
#include <stdexcept>

#include "SheetActions.h"
#include "Unit1.h"
#include "app/persistence/LinesWithoutTexts.h"
#include "app/persistence/OfficeFile.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"
#include "sheet/Chart.h"
#include "sheet/DefinedNames.h"
#include "sheet/FormatsMoved.h"
#include "sheet/LineChangeTexts.h"
#include "sheet/StylesMoved.h"

void TForm1::bindLineActions() {
    connect(Actions->InsertRows, &QAction::triggered, this, [this] { ChangeLines(false, true); });
    connect(Actions->DeleteRows, &QAction::triggered, this, [this] { ChangeLines(false, false); });
    connect(Actions->InsertColumns, &QAction::triggered, this, [this] { ChangeLines(true, true); });
    connect(Actions->DeleteColumns, &QAction::triggered, this,
            [this] { ChangeLines(true, false); });
    for (QHeaderView* header : {ExcelGrid->verticalHeader(), ExcelGrid->horizontalHeader()}) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QHeaderView::customContextMenuRequested, this,
                [this, header](const QPoint& at) { HeaderMenu(*header, at); });
    }
}

void TForm1::HeaderMenu(QHeaderView& header, const QPoint& at) {
    const bool columns = header.orientation() == Qt::Horizontal;
    const int line = header.logicalIndexAt(at) + 1;
    const uniFonksiyon::CellBlock selected = ExcelGrid->Selection();
    const int first = columns ? selected.Left : selected.Top;
    const int last = columns ? selected.Right : selected.Bottom;
    // The menu acts on the clicked line, as a whole, unless it is selected.
    if (line > 0 && (line < first || line > last)) {
        if (columns) {
            ExcelGrid->Select(line, 1, line, ExcelGrid->RowCount() - 1);
        } else {
            ExcelGrid->Select(1, line, ExcelGrid->ColCount() - 1, line);
        }
        RefreshBoxes();
    }
    QMenu::exec(columns ? Actions->ColumnHeaderActions() : Actions->RowHeaderActions(),
                header.viewport()->mapToGlobal(at), nullptr, &header);
}

void TForm1::ChangeLines(bool columns, bool insert) {
    ExcelGrid->CommitEditor();
    const uniFonksiyon::CellBlock selected = ExcelGrid->Selection();
    const int at = columns ? selected.Left : selected.Top;
    const int count = (columns ? selected.Right : selected.Bottom) - at + 1;
    const uniFonksiyon::LineChange change{columns, at, insert ? count : -count};
    const std::string refusal = LineChangeRefusal(Document->Sheet(), change);
    if (!refusal.empty()) {
        ReportMessage(refusal);
        return;
    }
    // An insert grows the sheet first, so what goes with the cells is worked
    // out over lines that hold them all.
    (void)Document->Sheet().GrowForInsert(change);
    const QString label = insert ? (columns ? tr("Insert Columns") : tr("Insert Rows"))
                                 : (columns ? tr("Delete Columns") : tr("Delete Rows"));
    // The formats go with their cells in the same undo step, and so do the
    // widths of the columns moved, even when no text moves with them.
    const std::vector<TFormatSpan> formats = FormatsAfterLineChange(
        Document->Sheet().Formats(), change, ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1);
    const std::vector<TStyleSpan> styles = StylesAfterLineChange(
        Document->Sheet().Styles(), change, ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1);
    const TSheetLayout layout = LayoutAfterLineChange(
        Document->Sheet().Layout(), change, ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1);
    const TCharts charts = ChartsAfterLineChange(Document->Charts(), change, Document->Sheet());
    uniFonksiyon::LineChange onSheet = change;
    onSheet.Sheet = Document->ActiveSheet();
    const TDefinedNames names =
        NamesAfterLineChange(Document->Names(), onSheet, Document->Book(), onSheet.Sheet);
    const std::map<int, double>& widths = m_fileExtras->ColumnWidths;
    const bool widthsMove = columns && widths.lower_bound(at) != widths.end();
    const bool macro = !formats.empty() || !styles.empty() ||
                       layout != Document->Sheet().Layout() || widthsMove ||
                       charts != Document->Charts() || names != Document->Names();
    if (macro) {
        Document->UndoStack().beginMacro(label);
    }
    if (!formats.empty()) {
        Document->ChangeFormats(formats, label);
    }
    Document->ChangeStyles(styles, label);
    Document->ChangeLayout(layout, label);
    Document->ChangeCharts(charts, label);
    TLinesChanged changed;
    try {
        changed = Document->ChangeLines(change, label);
        // After the lines: its pass works every formula out over the moved cells.
        Document->ChangeNames(names, label);
        if (widthsMove && !changed.MovedTexts) {
            Document->UndoStack().push(new TLinesWithoutTextsCommand(
                change,
                [this](const uniFonksiyon::LineChange& moved, const void* step, bool first) {
                    FollowLines(moved, step, first);
                },
                label));
        }
    } catch (const std::exception&) {
        ReportError(std::current_exception());
    }
    if (macro) {
        Document->UndoStack().endMacro();
    }
    // The lines acted on stay selected.
    ExcelGrid->Select(selected.Left, selected.Top, selected.Right, selected.Bottom);
    m_failureNote.Summary(changed.Failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
}
