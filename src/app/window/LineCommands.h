// The Format menu's commands on the selected block's lines: Row Height...
// and Column Width..., each a dialog in points; Hide Rows, Show Rows, Hide
// Columns and Show Columns (Show brings back the hidden lines the block
// spans, so a block across a hidden line shows it). Heights and hidden
// lines are the sheet's layout, one undo step each; a column's width is the
// view's, kept for saving as a width set with the mouse is.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class TSheetDocument;
class TStringGrid;

class TLineCommands : public QObject {
    Q_OBJECT
public:
    TLineCommands(QMainWindow& window, TSheetDocument& document, TStringGrid& grid);

    // Adds the commands to menu, after a separator.
    void AddTo(QMenu& menu);
    // What the row headers' and the column headers' menus add.
    QList<QAction*> RowActions() const { return {RowHeight, HideRows, ShowRows}; }
    QList<QAction*> ColumnActions() const { return {ColumnWidth, HideColumns, ShowColumns}; }

    QAction* RowHeight;
    QAction* ColumnWidth;
    QAction* HideRows;
    QAction* ShowRows;
    QAction* HideColumns;
    QAction* ShowColumns;

private:
    QAction* Make(const QString& text, const char* name);
    void AskRowHeight();
    void AskColumnWidth();
    // Hides or shows the selected block's rows or columns.
    void SetHidden(bool columns, bool hidden);

    QMainWindow& m_window;
    TSheetDocument& m_document;
    TStringGrid& m_grid;
};
