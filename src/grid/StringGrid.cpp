#include "StringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GridKeys.h"
#include "GridModel.h"
#include "GridSizes.h"
#include "InplaceEdit.h"
#include "NumberFormsOf.h"
#include "QtText.h"
#include "StyleLooks.h"
#include "sheet/DataRegion.h"
#include "sheet/FormatText.h"

int TStringGrid::TLine::Add(std::string_view text) {
    const int count = m_isColumn ? m_grid.RowCount() : m_grid.ColCount();
    for (int i = 0; i < count; ++i) {
        const int col = m_isColumn ? m_index : i;
        const int row = m_isColumn ? i : m_index;
        if (m_grid.Cells(col, row).empty()) {
            m_grid.SetCells(col, row, text);
            return i;
        }
    }
    return -1;
}

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : TStringGrid(std::make_unique<TSheet>(colCount, rowCount), parent) {}

TStringGrid::TStringGrid(TSheet& sheet, QWidget* parent) : TStringGrid(nullptr, sheet, parent) {}

TStringGrid::TStringGrid(std::unique_ptr<TSheet> own, QWidget* parent)
    : TStringGrid(std::move(own), *own, parent) {}

TStringGrid::TStringGrid(std::unique_ptr<TSheet> own, TSheet& sheet, QWidget* parent)
    : QTableView(parent),
      m_ownSheet(std::move(own)),
      m_sheet(sheet),
      m_colCount(sheet.ColCount()),
      m_rowCount(sheet.RowCount()),
      m_model(new TGridModel(sheet, this)),
      m_cellPainter(nullptr) {
    m_sheet.SetListener(this);
    const TDrawHook drawn = [this](QPainter& painter, int ACol, int ARow, const QRect& rect,
                                   TGridDrawState state) {
        DrawCell(painter, ACol, ARow, rect, state);
    };
    setHorizontalHeader(new THeaderPainter(Qt::Horizontal, drawn, this));
    setVerticalHeader(new THeaderPainter(Qt::Vertical, drawn, this));
    setModel(m_model);
    m_model->SetViewForms(NumberFormsOf(locale()), font(), ZoomFactor());
    TCellPlaces places;
    places.IsCurrent = [this](int ACol, int ARow) { return ACol == m_col && ARow == m_row; };
    places.IsEdited = [this](int ACol, int ARow) {
        return m_editorOpen && ACol == m_editCol && ARow == m_editRow;
    };
    places.ColumnLeft = [this](int ACol) {
        return ACol < m_colCount
                   ? columnViewportPosition(ACol - 1)
                   : columnViewportPosition(m_colCount - 2) + columnWidth(m_colCount - 2);
    };
    places.ViewportWidth = [this] { return viewport()->width(); };
    places.FormatOf = [this](int ACol, int ARow) -> const TCellFormat& {
        return m_sheet.Formats().Shown(ACol, ARow);
    };
    places.StyleOf = [this](int ACol, int ARow) -> const TCellStyle& {
        return m_sheet.Styles().At(ACol, ARow);
    };
    places.GridLines = [this] { return m_sheet.Layout().GridLines; };
    places.Zoom = [this] { return ZoomFactor(); };
    m_cellPainter = new TCellPainter(*this, std::move(places), drawn, this);
    setItemDelegate(m_cellPainter);
    // The painter draws the grid lines, leaving out those a text runs over.
    setShowGrid(false);

    // Selection, editing, scrolling to the current cell and Tab are this
    // class's own business; the view must not act on them behind its back.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setMinimumSectionSize(4);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->viewport()->installEventFilter(this);
    }
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    FitRowHeaderWidth();
    // The view fits the double-clicked column to its contents; the other
    // columns of a selection spanning it are fitted with it.
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) {
                const uniFonksiyon::CellBlock block = Selection();
                const int col = section + 1;
                if (col < block.Left || col > block.Right) {
                    return;
                }
                for (int other = block.Left; other <= block.Right; ++other) {
                    if (other != col) {
                        resizeColumnToContents(other - 1);
                    }
                }
            });

    ShowSelection();
}

// Children go after this body: an editor losing the focus then must not
// close with an edit event, nor reach this half-gone grid at all.
TStringGrid::~TStringGrid() {
    m_sheet.SetListener(nullptr);
    m_editorOpen = false;
    if (m_editor != nullptr) {
        disconnect(m_editor, nullptr, this, nullptr);
    }
}

void TStringGrid::WriteCell(int ACol, int ARow, std::string_view text) {
    m_writingEdit = true;
    try {
        m_sheet.SetShown(ACol, ARow, text);
    } catch (...) {
        m_writingEdit = false;
        throw;
    }
    m_writingEdit = false;
}

void TStringGrid::CellChanged(int ACol, int ARow) {
    if (!m_sheet.Updating()) {
        m_model->CellChanged(ACol, ARow);
        UpdateRow(ARow);
    }
    if (!m_writingEdit) {
        ReloadEditor(ACol, ARow);
    }
}

void TStringGrid::SheetChanged() {
    m_model->AllChanged();
}

void TStringGrid::SizeChanged() {
    m_model->SizeChanged();
    m_colCount = m_sheet.ColCount();
    m_rowCount = m_sheet.RowCount();
    // A smaller sheet shown in its place keeps the current cell on it.
    m_col = std::min(m_col, m_colCount - 1);
    m_row = std::min(m_row, m_rowCount - 1);
    m_anchorCol = std::min(m_anchorCol, m_colCount - 1);
    m_anchorRow = std::min(m_anchorRow, m_rowCount - 1);
    FitRowHeaderWidth();
    emit Grew();
}

void TStringGrid::FitRowHeaderWidth() {
    // The last row's number is the longest; the header's text insets on
    // both sides, as a column fitted to its contents has them.
    const int number =
        QFontMetrics(font()).horizontalAdvance(ToQString(m_sheet.Shown(0, m_rowCount - 1)));
    const int inset = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    verticalHeader()->setFixedWidth(
        std::max(static_cast<int>(kDefaultColWidth * ZoomFactor() + 0.5), number + inset));
}

void TStringGrid::UpdateRow(int ARow) {
    if (ARow > 0) {
        viewport()->update(0, rowViewportPosition(ARow - 1), viewport()->width(),
                           rowHeight(ARow - 1));
    }
}

void TStringGrid::MoveTo(int ACol, int ARow) {
    // Asked for as a key would, it is an input of its own.
    ++m_inputCount;
    if (ACol < 1 || ACol >= m_colCount || ARow < 1 || ARow >= m_rowCount ||
        (ACol == m_col && ARow == m_row)) {
        return;
    }
    MoveCurrent(ACol, ARow, true, false);
}

void TStringGrid::MoveBeside(int columns, int rows) {
    // Moving on from a cell typed into, or holding a text, on the last row
    // or column grows the sheet (SizeChanged follows), so typing goes on.
    const bool past = m_col + columns >= m_colCount || m_row + rows >= m_rowCount;
    if (past && (m_editorOpen || !m_sheet.Shown(m_col, m_row).empty())) {
        (void)m_sheet.GrowToHold(m_col + columns, m_row + rows);
    }
    const int col = std::clamp(m_col + columns, 1, m_colCount - 1);
    const int row = std::clamp(m_row + rows, 1, m_rowCount - 1);
    if (col != m_col || row != m_row) {
        MoveCurrent(col, row, true, false);
    }
}

void TStringGrid::EnterMove(Qt::KeyboardModifiers shift) {
    if (shift & Qt::ShiftModifier) {
        MoveBeside(0, -1);
    } else if (m_rowStartCol > 0 && m_row + 1 < m_rowCount) {
        // After a row typed with Tab, the next row begins under its first cell.
        MoveCurrent(m_rowStartCol, m_row + 1, true, false);
    } else {
        MoveBeside(0, 1);
    }
}

void TStringGrid::TabMove(bool next) {
    const int start = m_rowStartCol > 0 ? m_rowStartCol : m_col;
    m_tabbing = true;
    MoveBeside(next ? 1 : -1, 0);
    m_tabbing = false;
    m_rowStartCol = start;
}

uniFonksiyon::CellBlock TStringGrid::Selection() const {
    return {std::min(m_col, m_anchorCol), std::min(m_row, m_anchorRow),
            std::max(m_col, m_anchorCol), std::max(m_row, m_anchorRow)};
}

void TStringGrid::Select(int ACol, int ARow, int AnchorCol, int AnchorRow) {
    const auto inside = [this](int col, int row) {
        return col >= 1 && col < m_colCount && row >= 1 && row < m_rowCount;
    };
    if (!inside(ACol, ARow) || !inside(AnchorCol, AnchorRow)) {
        return;
    }
    CloseEditor();
    m_rowStartCol = 0;
    m_col = ACol;
    m_row = ARow;
    m_anchorCol = AnchorCol;
    m_anchorRow = AnchorRow;
    ShowSelection();
    scrollTo(IndexOf(m_col, m_row));
}

bool TStringGrid::MoveCurrent(int ACol, int ARow, bool byKey, bool keepAnchor) {
    // 1. The handler may refuse the cell while the old one is still current.
    bool CanSelect = true;
    if (!Raise(OnSelectCell, ACol, ARow, CanSelect) || !CanSelect) {
        return false;
    }
    // 2. The cell becomes current; a move other than Tab's ends a row typed
    // across.
    if (!m_tabbing) {
        m_rowStartCol = 0;
    }
    m_col = ACol;
    m_row = ARow;
    if (!keepAnchor) {
        m_anchorCol = ACol;
        m_anchorRow = ARow;
    }
    ShowSelection();
    // 3. An open editor closes, on the cell it was opened on.
    CloseEditor();
    // 4. The new cell is scrolled into view.
    scrollTo(IndexOf(m_col, m_row));
    // 5. A move by a key ends with OnClick (a mouse press raises its own).
    if (byKey) {
        Raise(OnClick);
    }
    return true;
}

bool TStringGrid::DataKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl with an arrow goes to the edge of the data, Ctrl+Home to A1 and
    // Ctrl+End to the last cell in use; with Shift they select to it.
    if (!(modifiers & Qt::ControlModifier) || m_editorOpen) {
        return false;
    }
    uniFonksiyon::CellRef target{m_col, m_row};
    switch (key) {
        case Qt::Key_Up:
            target = DataRegion::Edge(*this, m_col, m_row, 0, -1);
            break;
        case Qt::Key_Down:
            target = DataRegion::Edge(*this, m_col, m_row, 0, 1);
            break;
        case Qt::Key_Left:
            target = DataRegion::Edge(*this, m_col, m_row, -1, 0);
            break;
        case Qt::Key_Right:
            target = DataRegion::Edge(*this, m_col, m_row, 1, 0);
            break;
        case Qt::Key_Home:
            target = {1, 1};
            break;
        case Qt::Key_End:
            target = DataRegion::LastUsed([this](auto&& filled) {
                ForEachFilled([&](int col, int row, std::string_view) { filled(col, row); });
            });
            break;
        default:
            return false;
    }
    if (target.column != m_col || target.row != m_row) {
        MoveCurrent(target.column, target.row, true, modifiers & Qt::ShiftModifier);
    }
    return true;
}

void TStringGrid::SelectLine(bool row) {
    // The current cell goes to the line's first cell, the block's corner to
    // its last.
    const int col = row ? 1 : m_col;
    const int line = row ? m_row : 1;
    if ((col != m_col || line != m_row) && !MoveCurrent(col, line, true, false)) {
        return;
    }
    m_anchorCol = row ? m_colCount - 1 : m_col;
    m_anchorRow = row ? m_row : m_rowCount - 1;
    ShowSelection();
}

int TStringGrid::sizeHintForColumn(int column) const {
    // The widest text the column draws, a formatted number as formatted.
    const int col = column + 1;
    const TNumberForms forms = NumberFormsOf(locale());
    const QFontMetrics metrics(font());
    // Each cell is measured in its style's font; a column holds few.
    std::vector<std::pair<QFont, QFontMetrics>> styled;
    const auto metricsOf = [&](const TCellStyle& style) -> const QFontMetrics& {
        if (!HasOwnFont(style)) {
            return metrics;
        }
        const QFont own = StyleFont(style, font(), ZoomFactor());
        for (const auto& [each, measured] : styled) {
            if (each == own) {
                return measured;
            }
        }
        return styled.emplace_back(own, QFontMetrics(own)).second;
    };
    int widest = 0;
    for (int row = 1; row < m_rowCount; ++row) {
        const std::string_view text = Cells(col, row);
        if (text.empty()) {
            continue;
        }
        const std::string drawn = FormatValue(text, m_sheet.Formats().Shown(col, row), forms);
        widest = std::max(
            widest, metricsOf(m_sheet.Styles().At(col, row)).horizontalAdvance(ToQString(drawn)));
    }
    // The text's insets on both sides and the grid line.
    return widest == 0 ? kDefaultColWidth : widest + 2 * kCellTextInset + 1;
}

bool TStringGrid::NavigationKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keys that move the current cell; the view works out where to,
    // with the modifiers as they are (Ctrl+End is the last cell). While the
    // editor is open, Left, Right, Home and End move its caret instead.
    struct Move {
        Qt::Key key;
        CursorAction move;
        bool whileEditing;
    };
    static constexpr Move kMoves[] = {
        {Qt::Key_Up, MoveUp, true},         {Qt::Key_Down, MoveDown, true},
        {Qt::Key_PageUp, MovePageUp, true}, {Qt::Key_PageDown, MovePageDown, true},
        {Qt::Key_Left, MoveLeft, false},    {Qt::Key_Right, MoveRight, false},
        {Qt::Key_Home, MoveHome, false},    {Qt::Key_End, MoveEnd, false},
    };
    const auto found = std::find_if(std::begin(kMoves), std::end(kMoves),
                                    [key](const Move& move) { return move.key == key; });
    if (found == std::end(kMoves) || (m_editorOpen && !found->whileEditing)) {
        return false;
    }
    // Down from the last row while typing goes on into a row the sheet
    // grows by, as Enter and Tab do (MoveBeside).
    if (m_editorOpen && found->move == MoveDown && m_row == m_rowCount - 1) {
        (void)m_sheet.GrowToHold(m_col, m_row + 1);
    }
    const QModelIndex target = moveCursor(found->move, modifiers);
    const int col = target.column() + 1;
    const int row = target.row() + 1;
    if (target.isValid() && (col != m_col || row != m_row)) {
        MoveCurrent(col, row, true, modifiers & Qt::ShiftModifier);
    }
    return true;
}

void TStringGrid::HandleKey(QKeyEvent* event) {
    ++m_inputCount;
    int Key = event->key();
    const Qt::KeyboardModifiers Shift = event->modifiers() & ~Qt::KeypadModifier;
    // OnKeyDown comes before the grid or the editor acts on the key.
    if (!Raise(OnKeyDown, Key, Shift) || Key == 0) {
        event->accept();
        return;
    }
    // Ctrl+Tab leaves the grid for the boxes whatever Tab does.
    if ((Key == Qt::Key_Tab || Key == Qt::Key_Backtab) && (Shift & Qt::ControlModifier)) {
        LeaveForBox(Key == Qt::Key_Tab && !(Shift & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (m_editorOpen) {
        EditorKey(Key, Shift, event);
    } else {
        GridKey(Key, Shift, event);
    }
}

void TStringGrid::GridKey(int key, Qt::KeyboardModifiers shift, QKeyEvent* event) {
    if (DataKey(key, shift) || NavigationKey(key, shift)) {
        return;
    }
    // Shift+Space selects the row, Ctrl+Space the column.
    if (key == Qt::Key_Space && (shift == Qt::ShiftModifier || shift == Qt::ControlModifier)) {
        SelectLine(shift == Qt::ShiftModifier);
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (IsEnter(key)) {
        if (EnterMovesDown) {
            EnterMove(shift);
        } else if (!(shift & Qt::ControlModifier)) {
            OpenEditor(true);
        }
    } else if (key == Qt::Key_F2) {
        OpenEditor(false);
    } else if (key == Qt::Key_Backspace || printable) {
        // The key replaces the editor's whole, selected text.
        OpenEditor(true);
        if (m_editorOpen) {
            m_editor->TypeKey(event);
        }
    } else {
        event->ignore();
    }
}

void TStringGrid::EditorKey(int key, Qt::KeyboardModifiers shift, QKeyEvent* event) {
    if (NavigationKey(key, shift)) {
        return;
    }
    if (IsEnter(key)) {
        CloseEditor();
        if (EnterMovesDown) {
            EnterMove(shift);
        }
    } else if (key == Qt::Key_Escape) {
        CancelEditor();
    } else {
        m_editor->TypeKey(event);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    ++m_inputCount;
    // Any press closes the editor before anything else.
    CloseEditor();
    m_dragging = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        return;
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (event->button() == Qt::RightButton) {
        // The context menu acts on the clicked cell unless it is selected.
        if (!Selection().Contains({col, row}) && MoveCurrent(col, row, false, false)) {
            Raise(OnClick);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        m_anchorCol = col;
        m_anchorRow = row;
        ShowSelection();
    } else if (col == m_col && row == m_row) {
        OpenEditor(true);
    } else if (!MoveCurrent(col, row, false, false)) {
        return;
    }
    m_dragging = !m_editorOpen;
    Raise(OnClick);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && (index.column() + 1 != m_anchorCol || index.row() + 1 != m_anchorRow)) {
        m_anchorCol = index.column() + 1;
        m_anchorRow = index.row() + 1;
        ShowSelection();
    }
}

void TStringGrid::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

namespace {

constexpr int kZoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

}  // namespace

int TStringGrid::ZoomStep(bool in) const {
    if (in) {
        for (const int step : kZoomSteps) {
            if (step > m_zoom) {
                return step;
            }
        }
        return kZoomSteps[std::size(kZoomSteps) - 1];
    }
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < m_zoom) {
            return *it;
        }
    }
    return kZoomSteps[0];
}

void TStringGrid::SetZoom(int percent) {
    percent = std::clamp(percent, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    if (percent == m_zoom) {
        return;
    }
    if (m_fontPointsAt100 <= 0) {
        m_fontPointsAt100 = font().pointSizeF();
    }
    const double before = ZoomFactor();
    const double after = percent / 100.0;
    const auto scaled = [&](int pixels) {
        return std::max(1, static_cast<int>(pixels / before * after + 0.5));
    };
    m_zooming = true;
    QFont zoomed = font();
    zoomed.setPointSizeF(m_fontPointsAt100 * after);
    setFont(zoomed);
    // Each header's sections: those of the default size follow the default,
    // the others keep their size to it.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        const int oldDefault = header->defaultSectionSize();
        std::vector<std::pair<int, int>> own;
        for (int section = 0; section < header->count(); ++section) {
            const int size = header->sectionSize(section);
            if (size != oldDefault) {
                own.emplace_back(section, size);
            }
        }
        const int base = header == horizontalHeader() ? kDefaultColWidth : kDefaultRowHeight;
        header->setDefaultSectionSize(std::max(1, static_cast<int>(base * after + 0.5)));
        for (const auto& [section, size] : own) {
            header->resizeSection(section, scaled(size));
        }
    }
    horizontalHeader()->setFixedHeight(static_cast<int>(kDefaultRowHeight * after + 0.5));
    m_zooming = false;
    m_zoom = percent;
    FitRowHeaderWidth();
    m_model->SetViewForms(NumberFormsOf(locale()), font(), ZoomFactor());
    PlaceEditor();
    viewport()->update();
    emit ZoomChanged(m_zoom);
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
    // Ctrl with the wheel zooms; the wheel alone scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTableView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        SetZoom(ZoomStep(delta > 0));
    }
    event->accept();
}

// The second press of a double click does nothing.
void TStringGrid::mouseDoubleClickEvent(QMouseEvent*) {}

// While the editor is open it normally has the focus; a key that reaches
// the grid meanwhile is the editor's all the same.
void TStringGrid::keyPressEvent(QKeyEvent* event) {
    HandleKey(event);
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    FocusLeaving(event->reason());
}

void TStringGrid::FocusLeaving(Qt::FocusReason reason) {
    // Another window becoming active or a context menu is no leaving.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    if (OwnsFocusWidget(QApplication::focusWidget())) {
        return;
    }
    CloseEditor();
}

bool TStringGrid::OwnsFocusWidget(const QWidget* widget) const {
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

// Tab and Shift+Tab leave the grid, from the grid or from its editor, for
// the next or previous control of the window.
bool TStringGrid::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab come here, not to the key handler.
    ++m_inputCount;
    if (TabMovesAcross) {
        CloseEditor();
        TabMove(next);
        return true;
    }
    return LeaveForBox(next);
}

bool TStringGrid::LeaveForBox(bool next) {
    QWidget* candidate = next ? nextInFocusChain() : previousInFocusChain();
    while (candidate != nullptr && candidate != this) {
        const bool usable = !isAncestorOf(candidate) && window()->isAncestorOf(candidate) &&
                            (candidate->focusPolicy() & Qt::TabFocus) &&
                            candidate->isVisibleTo(window()) && candidate->isEnabled();
        if (usable) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    }
    return false;
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    // A press on a header cell closes the editor too; the header then goes
    // on to resize or to do nothing.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport())) {
        CloseEditor();
    }
    return QTableView::eventFilter(watched, event);
}

void TStringGrid::updateEditorGeometries() {
    QTableView::updateEditorGeometries();
    PlaceEditor();
}

void TStringGrid::ShowSelection() {
    selectionModel()->setCurrentIndex(IndexOf(m_col, m_row), QItemSelectionModel::NoUpdate);
    const QModelIndex topLeft = IndexOf(std::min(m_col, m_anchorCol), std::min(m_row, m_anchorRow));
    const QModelIndex bottomRight =
        IndexOf(std::max(m_col, m_anchorCol), std::max(m_row, m_anchorRow));
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
    emit SelectionShown();
}

QModelIndex TStringGrid::IndexOf(int ACol, int ARow) const {
    return m_model->index(ARow - 1, ACol - 1);
}

QWidget* TStringGrid::InplaceEditor() const {
    return m_editor;
}

QRect TStringGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 1 || ARow < 1) {
        return {};
    }
    // The view draws no grid lines; the painter keeps the right and bottom
    // pixel of each cell's section for them.
    return visualRect(IndexOf(ACol, ARow)).adjusted(0, 0, -1, -1);
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    m_cellPainter->BeginPass(NumberFormsOf(locale()));
    QTableView::paintEvent(event);
}

void TStringGrid::changeEvent(QEvent* event) {
    // Whether a text is a number, and so where it stands, follows the locale;
    // the model's texts and fonts follow the locale and the font.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
        m_model->SetViewForms(NumberFormsOf(locale()), font(), ZoomFactor());
        viewport()->update();
    }
    QTableView::changeEvent(event);
}

bool TStringGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTableView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const std::string_view text = index.isValid() ? Cells(col, row) : std::string_view();
    const bool number =
        !text.empty() && uniFonksiyon::IsNumberText(text, DecimalSeparatorOf(locale()));
    const QString value = ToQString(text);
    if (number && (!m_sheet.Formats().Shown(col, row).IsGeneral() ||
                   fontMetrics().horizontalAdvance(value) > columnWidth(index.column()) - 4)) {
        QToolTip::showText(help->globalPos(), value, viewport());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void TStringGrid::DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect,
                           TGridDrawState state) {
    if (!OnDrawCell || !DrawCellHandlerDraws) {
        return;
    }
    painter.save();
    m_canvas = &painter;
    try {
        OnDrawCell(this, ACol, ARow, rect, state);
    } catch (...) {
        // A modal box inside a paint event would paint again under it: show
        // the error once the paint is over.
        QMetaObject::invokeMethod(
            qApp, [error = std::current_exception()] { ReportError(error); }, Qt::QueuedConnection);
    }
    m_canvas = nullptr;
    painter.restore();
}
