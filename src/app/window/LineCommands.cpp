/*
 * Makes the actions that size, hide and show rows and columns, and carries each out on the grid's
 * selected block. An open cell edit is committed before the selection is read. Row heights and
 * hidden lines are changed in a copy of the sheet's layout, which is handed back whole through
 * ChangeLayout with a label; column widths are set straight on the grid. Lines count from 1 in the
 * selection and the layout, but from 0 in the grid's own size calls.
 */
#include "LineCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <cmath>
#include <optional>

#include "document/SheetDocument.h"
#include "grid/StringGrid.h"

namespace {

// Heights and widths a file may carry: up to 409 points, as the peers let
// a row be.
constexpr double kMostPoints = 409;

// Asks for a size in points, value at first; nullopt for Cancel.
std::optional<double> AskPoints(QWidget& parent, const char* name, const QString& title,
                                const QString& label, double value) {
    QInputDialog dialog(&parent);
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::DoubleInput);
    // The range is set before the value, which is clamped to it: a line now 0 high or wide opens
    // as 0.75. An accepted answer lies within the range too.
    dialog.setDoubleRange(0.75, kMostPoints);
    dialog.setDoubleDecimals(2);
    dialog.setDoubleValue(value);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.doubleValue();
}

}  // namespace

TLineCommands::TLineCommands(QMainWindow& window, TSheetDocument& document, TStringGrid& grid)
    : QObject(&window), m_window(window), m_document(document), m_grid(grid) {
    RowHeight = Make(tr("Row &Height..."), "actRowHeight");
    ColumnWidth = Make(tr("Column Wi&dth..."), "actColumnWidth");
    HideRows = Make(tr("Hide R&ows"), "actHideRows");
    ShowRows = Make(tr("Show Ro&ws"), "actShowRows");
    HideColumns = Make(tr("Hide Colum&ns"), "actHideColumns");
    ShowColumns = Make(tr("Show Colu&mns"), "actShowColumns");
    connect(RowHeight, &QAction::triggered, this, &TLineCommands::AskRowHeight);
    connect(ColumnWidth, &QAction::triggered, this, &TLineCommands::AskColumnWidth);
    connect(HideRows, &QAction::triggered, this, [this] { SetHidden(false, true); });
    connect(ShowRows, &QAction::triggered, this, [this] { SetHidden(false, false); });
    connect(HideColumns, &QAction::triggered, this, [this] { SetHidden(true, true); });
    connect(ShowColumns, &QAction::triggered, this, [this] { SetHidden(true, false); });
}

// The action belongs to this object, which the window owns, and is added to the window as well.
QAction* TLineCommands::Make(const QString& text, const char* name) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    m_window.addAction(action);
    return action;
}

void TLineCommands::AddTo(QMenu& menu) {
    menu.addSeparator();
    menu.addActions({RowHeight, ColumnWidth, HideRows, ShowRows, HideColumns, ShowColumns});
}

void TLineCommands::AskRowHeight() {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    TSheetLayout layout = m_document.Sheet().Layout();
    // The current row's height as it shows, in points.
    const auto set = layout.RowHeights.find(m_grid.Row());
    // A height stored in the layout is in points already and is used as it is; only a row without
    // one is measured on the grid.
    const double shown = set != layout.RowHeights.end()
                             ? set->second
                             : m_grid.rowHeight(m_grid.Row() - 1) * 72.0 / m_grid.logicalDpiY();
    const std::optional<double> points =
        AskPoints(m_window, "RowHeightDialog", tr("Row Height"), tr("Height in points:"), shown);
    if (!points) {
        return;
    }
    // The dialog starts from the current row's height, but the answer goes to every row of the
    // block, replacing heights that differed.
    for (int row = block.Top; row <= block.Bottom; ++row) {
        layout.RowHeights[row] = *points;
    }
    m_document.ChangeLayout(std::move(layout), tr("Row Height"));
}

void TLineCommands::AskColumnWidth() {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    // Points at the grid's own size, whatever its zoom.
    const double pixelsPerPoint = m_grid.logicalDpiX() / 72.0 * m_grid.ZoomFactor();
    const std::optional<double> points =
        AskPoints(m_window, "ColumnWidthDialog", tr("Column Width"), tr("Width in points:"),
                  m_grid.columnWidth(m_grid.Col() - 1) / pixelsPerPoint);
    if (!points) {
        return;
    }
    // The same factor turns points back into pixels. At least 1 is kept, because a narrow width at
    // a small zoom could round to 0 and the column would vanish.
    const int pixels = std::max(1, static_cast<int>(std::lround(*points * pixelsPerPoint)));
    for (int col = block.Left; col <= block.Right; ++col) {
        m_grid.setColumnWidth(col - 1, pixels);
    }
}

void TLineCommands::SetHidden(bool columns, bool hidden) {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    TSheetLayout layout = m_document.Sheet().Layout();
    // A reference into the local copy, so every change to it has to come before the layout is
    // moved away at the end.
    std::set<int>& lines = columns ? layout.HiddenColumns : layout.HiddenRows;
    const int first = columns ? block.Left : block.Top;
    const int last = columns ? block.Right : block.Bottom;
    if (hidden) {
        // Inserting a line that is hidden already changes nothing, as the set holds it once.
        for (int line = first; line <= last; ++line) {
            lines.insert(line);
        }
    } else {
        // Shows every hidden line from first to last, both included, and leaves the rest: with 2,
        // 4, 5 and 9 hidden and 3 to 5 selected, 2 and 9 stay hidden. The bounds need not be in
        // the set themselves.
        lines.erase(lines.lower_bound(first), lines.upper_bound(last));
    }
    const QString label = columns ? (hidden ? tr("Hide Columns") : tr("Show Columns"))
                                  : (hidden ? tr("Hide Rows") : tr("Show Rows"));
    m_document.ChangeLayout(std::move(layout), label);
}
