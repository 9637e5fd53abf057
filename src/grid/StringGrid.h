// A grid showing a sheet's texts, with one fixed header row and column, an
// in-place editor and the events a spreadsheet window needs. Qt's table view does the
// scrolling, header sizing, painting and accessibility; this class owns the
// order of the events and when the editor opens, closes and reloads.
//
// Cells are addressed (column, row), zero-based; column 0 and row 0 are the
// fixed headers. Texts are UTF-8.
#pragma once

#include <QTableView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ErrorReporter.h"
#include "GridPainting.h"
#include "engine/uniFonksiyon.h"
#include "sheet/Sheet.h"

class QPainter;
class TGridModel;
class TInplaceEdit;

class TStringGrid : public QTableView, public uniFonksiyon::CellGrid, private TSheetListener {
    Q_OBJECT
public:
    // One column's or one row's list of cell texts. Add writes the text into
    // the first empty cell, from row 0 down or from column 0 to the right,
    // and returns its index; -1 (nothing written) when none is empty.
    class TLine {
    public:
        int Add(std::string_view text);

    private:
        friend class TStringGrid;
        TLine(TStringGrid& grid, bool isColumn, int index)
            : m_grid(grid), m_isColumn(isColumn), m_index(index) {}
        TStringGrid& m_grid;
        bool m_isColumn;
        int m_index;
    };

    // Shows sheet, which must outlive the grid.
    explicit TStringGrid(TSheet& sheet, QWidget* parent = nullptr);
    // Shows a sheet of its own, of colCount by rowCount cells.
    TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    ~TStringGrid() override;

    TSheet& Sheet() { return m_sheet; }
    int ColCount() const override { return m_sheet.ColCount(); }
    int RowCount() const override { return m_sheet.RowCount(); }
    std::string_view Cells(int ACol, int ARow) const override { return m_sheet.Shown(ACol, ARow); }
    std::uint64_t HeaderRevision() const override { return m_sheet.HeaderRevision(); }
    bool StandardHeaders() const override { return m_sheet.StandardHeaders(); }
    std::uint64_t CellsRevision(int ACol, int ATop, int ABottom) const override {
        return m_sheet.CellsRevision(ACol, ATop, ABottom);
    }
    // Writes a cell's shown text into the sheet, which repaints it. Any
    // write of the sheet into the cell being edited, this one too, reloads
    // the editor through OnGetEditText, inside the write. Throws
    // std::out_of_range outside the grid.
    void SetCells(int ACol, int ARow, std::string_view text) { m_sheet.SetShown(ACol, ARow, text); }
    TLine Cols(int ACol) { return TLine(*this, true, ACol); }
    TLine Rows(int ARow) { return TLine(*this, false, ARow); }
    // Writes between BeginUpdate and the matching EndUpdate tell the views
    // once, at EndUpdate, instead of cell by cell.
    void BeginUpdate() { m_sheet.BeginUpdate(); }
    void EndUpdate() { m_sheet.EndUpdate(); }

    // How many cells hold a text, and a visit of each (col, row, text).
    std::size_t FilledCount() const { return m_sheet.Texts().ShownCount(); }
    template <class Visit>
    void ForEachFilled(Visit&& visit) const {
        m_sheet.Texts().ForEachShown(std::forward<Visit>(visit));
    }
    // The sheet's texts: the shown ones, which are written through SetCells,
    // beside the stored ones, which belong to the program's store.
    TSheetTexts& Texts() { return m_sheet.Texts(); }
    const TSheetTexts& Texts() const { return m_sheet.Texts(); }
    // Takes texts (a sheet made aside) in exchange for the sheet's own, then
    // repaints. The editor must be closed.
    void SwapTexts(TSheetTexts& texts) { m_sheet.SwapTexts(texts); }

    // The current cell; never in the headers.
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Moves the current cell as a navigation key does (OnSelectCell, the
    // editor closes, OnClick).
    void MoveTo(int ACol, int ARow);

    // The selected block: the current cell and the anchor corner.
    uniFonksiyon::CellBlock Selection() const;
    // Makes (ACol, ARow) current and selects the block from it to (AnchorCol,
    // AnchorRow), scrolled into view, raising no event: for the program's own
    // moves (undo, select all). An open editor closes first, taking its text.
    void Select(int ACol, int ARow, int AnchorCol, int AnchorRow);
    // Closes the open editor as a move does, so the cell takes its text.
    void CommitEditor() { CloseEditor(); }

    // Whether the editor is open. It is false already while the closing
    // OnSetEditText runs, so writes made there do not reload the editor.
    bool EditorMode() const { return m_editorOpen; }
    // The in-place editor's widget, shown over the current cell when open;
    // null until the editor first opens.
    QWidget* InplaceEditor() const;
    // The cell's text as the open editor found it, kept until the closing
    // OnSetEditText has run; empty when no editor is open.
    std::string_view TextAtOpen() const { return m_textAtOpen; }
    // The editor's text, sharing the editor's characters: while it is open,
    // and what it held while the closing OnSetEditText runs; empty otherwise.
    QString EditorText() const;
    // Inside OnGetEditText: text may be the Value the handler gives, already
    // converted; the editor then shares it instead of converting Value.
    void OfferEditorText(const QString& text) { m_offeredText = text; }
    // The rectangle of cell (ACol, ARow) in the cells' viewport, inside its
    // grid lines; empty for a header cell.
    QRect CellRect(int ACol, int ARow) const;
    // Both off unless set: Enter closes the editor and moves down
    // (Shift+Enter up; after a row typed with Tab, to the row below its first
    // cell); Tab closes it and moves right (Shift+Tab left) instead of leaving
    // the grid, which Ctrl+Tab and Ctrl+Shift+Tab then do.
    bool EnterMovesDown = false;
    bool TabMovesAcross = false;
    // How many keys, mouse presses and MoveTo calls the grid and its editor
    // have had: what
    // one of them did tells apart from what a later one does.
    std::uint64_t InputCount() const { return m_inputCount; }
    // The zoom, in percent of the grid's own size (50 to 400): the font, the
    // column widths and the row heights scale together. Ctrl+wheel steps it.
    int Zoom() const { return m_zoom; }
    double ZoomFactor() const { return m_zoom / 100.0; }
    void SetZoom(int percent);
    // The next step in or out from the zoom now.
    int ZoomStep(bool in) const;
    // While SetZoom resizes the columns: no user's resize.
    bool Zooming() const { return m_zooming; }
    // The painter of the cell being drawn; valid only inside OnDrawCell.
    QPainter* Canvas() const { return m_canvas; }

    // The events. An error that escapes a handler is reported through
    // ReportError and stops what the grid was doing at that point.
    std::function<void(TStringGrid* Sender)> OnClick;
    std::function<void(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(TStringGrid* Sender, int ACol, int ARow, std::string& Value)> OnGetEditText;
    std::function<void(TStringGrid* Sender, int ACol, int ARow, const std::string& Value)>
        OnSetEditText;
    // Key carries Qt's key code; a handler that sets it to 0 stops the key.
    std::function<void(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State)>
        OnDrawCell;
    // False while OnDrawCell, though bound, draws nothing: the painters then
    // skip the call and the painter state it is given, for every cell.
    bool DrawCellHandlerDraws = true;

signals:
    // The editor was loaded with text as it opened or reloaded; text shares
    // the editor's characters, so keeping it costs no copy.
    void EditorLoaded(const QString& text);
    // The current cell or the selected block changed.
    void SelectionShown();
    void ZoomChanged(int percent);
    // The sheet grew; the grid shows its new lines already.
    void Grew();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A number that its format or its column's width shows otherwise shows
    // its whole value as the tooltip.
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateEditorGeometries() override;
    // What a double click on a column header's edge fits the column to: its
    // widest drawn text.
    int sizeHintForColumn(int column) const override;

private:
    TStringGrid(std::unique_ptr<TSheet> own, QWidget* parent);
    TStringGrid(std::unique_ptr<TSheet> own, TSheet& sheet, QWidget* parent);

    // Calls handler with this grid and args; false when it threw, after the
    // error has been reported.
    template <class Handler, class... Args>
    bool Raise(const Handler& handler, Args&&... args);

    // The steps of a move of the current cell; false when it was refused.
    bool MoveCurrent(int ACol, int ARow, bool byKey, bool keepAnchor);
    // Moves the current cell by (columns, rows), staying on the sheet, as a
    // navigation key does.
    void MoveBeside(int columns, int rows);
    // Enter's move down, or up with Shift.
    void EnterMove(Qt::KeyboardModifiers shift);
    // Tab's move right, or left, keeping where the row typed across began.
    void TabMove(bool next);
    // Gives the focus to the window's next or previous control outside the
    // grid; false when there is none.
    bool LeaveForBox(bool next);
    // Moves the current cell as a navigation key does, Shift keeping the
    // block's corner. False, moving nothing, for any other key, and while
    // the editor is open for the keys that move its caret instead.
    bool NavigationKey(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+arrows, Ctrl+Home and Ctrl+End with the editor closed: the moves
    // by the data (sheet/DataRegion.h); false for any other key.
    bool DataKey(int key, Qt::KeyboardModifiers modifiers);
    // Selects the current row, or column.
    void SelectLine(bool row);
    // Every key of the grid and of its editor: OnKeyDown, then the grid's
    // or the editor's own action.
    void HandleKey(QKeyEvent* event);
    void GridKey(int key, Qt::KeyboardModifiers shift, QKeyEvent* event);
    void EditorKey(int key, Qt::KeyboardModifiers shift, QKeyEvent* event);
    void FocusLeaving(Qt::FocusReason reason);
    bool OwnsFocusWidget(const QWidget* widget) const;

    // The in-place editor (StringGridEditor.cpp): opening it on the current
    // cell, closing it (the cell takes its text), cancelling it (the cell
    // gets back its text), reloading it, and each edit made in it.
    void OpenEditor(bool selectAll);
    void CloseEditor();
    void CancelEditor();
    void ReloadEditor(int ACol, int ARow);
    void EditorTextEdited(const std::string& text);
    void HideEditor();
    // Lets go of the texts kept for the closing editor's handlers.
    void ForgetTexts();
    void PlaceEditor();

    // Writes the cell being edited with the editor's own text, which then
    // does not reload it.
    void WriteCell(int ACol, int ARow, std::string_view text);
    // The sheet's news: a cell written, or any.
    void CellChanged(int ACol, int ARow) override;
    void SheetChanged() override;
    // The sheet grew: the view takes its new lines, and the row numbers'
    // column widens to the longest number.
    void SizeChanged() override;
    void FitRowHeaderWidth();
    // Lays the lines out as the sheet's layout says: merged blocks as spans,
    // rows' heights, hidden lines (StringGridLayout.cpp).
    void LayoutChanged() override;
    // Repaints row ARow's cells: a text may run on over any of them.
    void UpdateRow(int ARow);
    void ShowSelection();
    QModelIndex IndexOf(int ACol, int ARow) const;
    void DrawCell(QPainter& painter, int ACol, int ARow, const QRect& rect, TGridDrawState state);

    std::unique_ptr<TSheet> m_ownSheet;  // when made with a size
    TSheet& m_sheet;
    int m_colCount;
    int m_rowCount;
    TGridModel* m_model;
    TCellPainter* m_cellPainter;
    TInplaceEdit* m_editor = nullptr;  // made when first opened

    int m_col = 1;
    int m_row = 1;
    // The selected block spans the current cell and this corner.
    int m_anchorCol = 1;
    int m_anchorRow = 1;
    bool m_dragging = false;
    // Where the row being typed across with Tab began (0: none), and whether
    // Tab is the move being made.
    int m_rowStartCol = 0;
    bool m_tabbing = false;
    std::uint64_t m_inputCount = 0;
    int m_zoom = 100;
    double m_fontPointsAt100 = 0;  // set at the first zoom
    bool m_zooming = false;

    bool m_editorOpen = false;
    int m_editCol = 0;
    int m_editRow = 0;
    std::string m_textAtOpen;
    QString m_textAtClose;  // while the closing OnSetEditText runs
    QString m_offeredText;  // while OnGetEditText runs

    // While an edit writes the cell being edited, which must not reload the
    // editor that made it.
    bool m_writingEdit = false;

    QPainter* m_canvas = nullptr;
    // The layout last laid out, whose lines go back to the default first.
    TSheetLayout m_laidOut;
};

template <class Handler, class... Args>
bool TStringGrid::Raise(const Handler& handler, Args&&... args) {
    if (!handler) {
        return true;
    }
    try {
        handler(this, std::forward<Args>(args)...);
        return true;
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
}
