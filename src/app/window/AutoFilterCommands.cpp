/*
 * Keeps the header buttons, the check mark and the status line in step with the filter stored in
 * the sheet's layout. Switch, Choose and SortBy write a new layout through the document and then
 * call Follow, which copies the filter into m_shown, matches the buttons to its columns and ends
 * in Place. Changes made elsewhere reach Follow through LayoutCommitted or a repaint that finds
 * the filter differing from m_shown, while scrolling and header resizing only need Place. Place
 * and Open work from m_shown, so Follow has to run before the buttons can be trusted to fit a
 * changed filter.
 */
#include "AutoFilterCommands.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include "AutoFilterList.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/DataRegion.h"

TAutoFilterCommands::TAutoFilterCommands(QWidget& window, TSheetDocument& document,
                                         TStringGrid& grid, QStatusBar& statusBar, TSort sort)
    : QObject(&window),
      m_window(window),
      m_document(document),
      m_grid(grid),
      m_sort(std::move(sort)),
      m_viewport(grid.viewport()) {
    Toggle = new QAction(tr("Auto&Filter"), &window);
    Toggle->setObjectName("actAutoFilter");
    Toggle->setCheckable(true);
    Toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    window.addAction(Toggle);
    // Connected to triggered and not toggled: Follow calls setChecked, which emits toggled, and
    // that would switch the filter again.
    connect(Toggle, &QAction::triggered, this, [this] { Switch(); });
    m_line = new QLabel(&statusBar);
    m_line->setObjectName("lbFilterState");
    statusBar.addPermanentWidget(m_line);
    m_line->hide();
    connect(&document, &TSheetDocument::LayoutCommitted, this, [this] { Follow(); });
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    // A file opened or a journal replayed sets the layout without a step:
    // the buttons catch up when the grid next paints.
    m_viewport->installEventFilter(this);
}

// When the bar has no menu named menuData nothing is added, and the shortcut still works because
// the window holds the action.
void TAutoFilterCommands::AddTo(QMenuBar& menuBar) {
    if (auto* data = menuBar.findChild<QMenu*>("menuData")) {
        data->addSeparator();
        data->addAction(Toggle);
    }
}

// The viewport's events still come while the grid is being destroyed: the
// grid is called only later, from the event loop, which a window's close
// does not reach before this goes too.
bool TAutoFilterCommands::eventFilter(QObject* watched, QEvent* event) {
    const bool resized = event->type() == QEvent::Resize;
    // m_followPending folds a burst of events into one queued Follow. Follow makes m_shown equal
    // to the layout's filter, so the repaint it causes does not queue another.
    if (watched == m_viewport && !m_followPending &&
        (resized ||
         (event->type() == QEvent::Paint && m_document.Sheet().Layout().Filter != m_shown))) {
        m_followPending = true;
        QTimer::singleShot(0, this, [this] {
            m_followPending = false;
            Follow();
        });
    }
    return QObject::eventFilter(watched, event);
}

void TAutoFilterCommands::Switch() {
    // The open edit goes into the sheet first, so that the data region and the filter are worked
    // out with it.
    m_grid.CommitEditor();
    const TSheet& sheet = m_document.Sheet();
    const TSheetLayout& layout = sheet.Layout();
    const char separator = m_document.DecimalSeparator();
    if (layout.Filter) {
        m_document.ChangeLayout(FilteredLayout(layout, std::nullopt, sheet, separator),
                                tr("Remove AutoFilter"));
        Follow();
        return;
    }
    uniFonksiyon::CellBlock block = m_grid.Selection();
    // A single selected cell stands for the data around it; a larger selection is taken exactly as
    // it is.
    if (block.Left == block.Right && block.Top == block.Bottom) {
        block = DataRegion::Around(sheet, block.Left, block.Top);
    }
    // Still one cell after widening, and empty: nothing to filter. A lone cell with text passes
    // and becomes a block of just a header.
    if (block.Left == block.Right && block.Top == block.Bottom &&
        sheet.Cells(block.Left, block.Top).empty()) {
        // The click has already flipped the checkable action, so Follow unchecks it before the
        // message box opens.
        Follow();
        QMessageBox::warning(&m_window, tr("AutoFilter"),
                             tr("There is no data here to filter. Select the block to filter, "
                                "its first row holding the headers, or a cell inside it."));
        return;
    }
    m_document.ChangeLayout(FilteredLayout(layout, TAutoFilter{block, {}}, sheet, separator),
                            tr("AutoFilter"));
    Follow();
}

void TAutoFilterCommands::Follow() {
    const TSheetLayout& layout = m_document.Sheet().Layout();
    m_shown = layout.Filter;
    Toggle->setChecked(m_shown.has_value());
    // Both ends count: Left 2 and Right 4 give three buttons, and no filter gives none.
    const int columns = m_shown ? m_shown->Block.Right - m_shown->Block.Left + 1 : 0;
    while (static_cast<int>(m_buttons.size()) > columns) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    while (static_cast<int>(m_buttons.size()) < columns) {
        auto* button = new QToolButton(m_grid.viewport());
        button->setArrowType(Qt::DownArrow);
        button->setFocusPolicy(Qt::NoFocus);
        const int index = static_cast<int>(m_buttons.size());
        // The button keeps its place in the block, not its column, and Left is read at the click.
        // A button reused after the block moves therefore opens the right column, as long as
        // buttons are added and removed only at the back.
        connect(button, &QToolButton::clicked, this,
                [this, index] { Open(m_shown->Block.Left + index); });
        m_buttons.push_back(button);
    }
    for (int i = 0; i < columns; ++i) {
        const int column = m_shown->Block.Left + i;
        const bool filtering = m_shown->Conditions.count(column) != 0;
        m_buttons[static_cast<std::size_t>(i)]->setObjectName(
            QString("btnAutoFilter%1").arg(column));
        // A column that filters shows it on its button.
        m_buttons[static_cast<std::size_t>(i)]->setStyleSheet(
            filtering ? "QToolButton { background: #7aa7e0; }" : QString());
        m_buttons[static_cast<std::size_t>(i)]->setToolTip(
            filtering ? tr("This column filters the rows") : tr("Filter by this column"));
    }
    if (m_shown && m_shown->Filters()) {
        const uniFonksiyon::CellBlock& block = m_shown->Block;
        const int rows = block.Bottom - block.Top;
        // upper_bound at Top leaves out the header row, and at Bottom takes in the last row. With
        // Top 1, Bottom 10 and rows 3, 4 and 12 hidden, two of nine rows count as hidden and the
        // line says 7 of 9.
        const auto first = layout.HiddenRows.upper_bound(block.Top);
        const auto last = layout.HiddenRows.upper_bound(block.Bottom);
        const int hidden = static_cast<int>(std::distance(first, last));
        m_line->setText(tr("Filtered: %1 of %2 rows shown").arg(rows - hidden).arg(rows));
        m_line->show();
    } else {
        m_line->hide();
    }
    Place();
}

void TAutoFilterCommands::Place() {
    if (!m_shown) {
        return;
    }
    const QRect view = m_grid.viewport()->rect();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const QRect cell =
            m_grid.CellRect(m_shown->Block.Left + static_cast<int>(i), m_shown->Block.Top);
        const int side = std::min(cell.height(), cell.width());
        QToolButton* button = m_buttons[i];
        // A cell scrolled out of view, or one too small for a usable button, gets none until a
        // later Place finds room.
        if (side < 6 || !view.intersects(cell)) {
            button->hide();
            continue;
        }
        // QRect's right() is the last pixel inside, hence the + 1: a cell from 100 to 179 with
        // side 20 puts the button at 160 to 179.
        button->setGeometry(cell.right() - side + 1, cell.top(), side, side);
        button->show();
    }
}

TAutoFilter TAutoFilterCommands::Grown(TAutoFilter filter) const {
    // Rows typed just below the data since the filter was set are filtered
    // too, as the data around the headers now reaches them.
    const uniFonksiyon::CellBlock around =
        DataRegion::Around(m_document.Sheet(), filter.Block.Left, filter.Block.Top);
    // The region must share a column with the block, and the bottom only moves down: a block
    // ending at row 10 becomes 12 with data to row 12, but stays 10 with data to row 8.
    if (around.Left <= filter.Block.Right && around.Right >= filter.Block.Left) {
        filter.Block.Bottom = std::max(filter.Block.Bottom, around.Bottom);
    }
    return filter;
}

void TAutoFilterCommands::Open(int column) {
    if (!m_shown) {
        return;
    }
    m_grid.CommitEditor();
    // A grown copy, so that the list offers the values of newly typed rows; the layout itself is
    // unchanged until a choice is made.
    const TAutoFilter filter = Grown(*m_shown);
    const auto found = filter.Conditions.find(column);
    const std::optional<TColumnFilter> condition =
        found == filter.Conditions.end() ? std::nullopt : std::optional(found->second);
    // The list deletes itself on closing, so no pointer to it is kept here.
    auto* list = new TAutoFilterList(
        ColumnValues(filter, column, m_document.Sheet(), m_document.DecimalSeparator()), condition,
        &m_window);
    connect(list, &TAutoFilterList::Chosen, this,
            [this, column](const std::optional<TColumnFilter>& chosen) { Choose(column, chosen); });
    connect(list, &TAutoFilterList::SortAsked, this,
            [this, column](bool descending) { SortBy(column, descending); });
    const QRect cell = m_grid.CellRect(column, filter.Block.Top);
    list->move(m_grid.viewport()->mapToGlobal(cell.bottomLeft()));
    list->show();
}

void TAutoFilterCommands::Choose(int column, const std::optional<TColumnFilter>& condition) {
    const TSheetLayout& layout = m_document.Sheet().Layout();
    if (!layout.Filter) {
        return;
    }
    // Starts from the layout's filter as it is now, not from the one Open saw. The grown block is
    // stored along with the choice.
    TAutoFilter filter = Grown(*layout.Filter);
    if (condition) {
        filter.Conditions[column] = *condition;
    } else {
        // No condition frees this column only; those of the other columns still hide rows.
        filter.Conditions.erase(column);
    }
    m_document.ChangeLayout(
        FilteredLayout(layout, filter, m_document.Sheet(), m_document.DecimalSeparator()),
        tr("Filter"));
    Follow();
}

void TAutoFilterCommands::SortBy(int column, bool descending) {
    if (!m_document.Sheet().Layout().Filter) {
        return;
    }
    // Copied before the sort, so that the same conditions can be applied again whatever the sort
    // does to the layout.
    const TAutoFilter filter = Grown(*m_document.Sheet().Layout().Filter);
    const uniFonksiyon::CellBlock& block = filter.Block;
    // The rows are sorted, then filtered again, as one step.
    QUndoStack& undo = m_document.UndoStack();
    undo.beginMacro(tr("Sort"));
    // m_sort works on the grid's selection, so the whole block is selected, headers included.
    m_grid.Select(block.Left, block.Top, block.Right, block.Bottom);
    m_sort({TSortKey{column, descending}});
    // Read again after the sort: the rows have moved, so which of them are hidden must be worked
    // out anew. No return may come before endMacro, or the undo step would stay open.
    const TSheet& sheet = m_document.Sheet();
    m_document.ChangeLayout(
        FilteredLayout(sheet.Layout(), filter, sheet, m_document.DecimalSeparator()), tr("Sort"));
    undo.endMacro();
    Follow();
}
