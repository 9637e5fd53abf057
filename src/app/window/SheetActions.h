// The window's commands as actions: the File and Edit menus, their standard
// keys, and the grid's context menu. The actions only say what was asked;
// the window connects them to what it does.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenuBar;
class QUndoStack;
class QWidget;

class TSheetActions : public QObject {
    Q_OBJECT
public:
    // Makes the actions, each also a shortcut of window; Undo and Redo
    // follow undoStack's state and name the step they would take.
    TSheetActions(QWidget& window, QUndoStack& undoStack);

    // The File and Edit menus.
    void AddMenus(QMenuBar& menuBar);
    // The grid's context menu: the Edit menu without Select All.
    const QList<QAction*>& ContextActions() const { return m_contextActions; }
    // The row headers' and the column headers' context menus.
    QList<QAction*> RowHeaderActions() const {
        return QList<QAction*>{InsertRows, DeleteRows} + m_rowHeaderMore;
    }
    QList<QAction*> ColumnHeaderActions() const {
        return QList<QAction*>{InsertColumns, DeleteColumns} + m_columnHeaderMore;
    }
    // Adds actions of other commands to the headers' menus, after these.
    void AddHeaderActions(const QList<QAction*>& rows, const QList<QAction*>& columns) {
        m_rowHeaderMore += rows;
        m_columnHeaderMore += columns;
    }

    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
    QAction* Quit;
    QAction* Undo;
    QAction* Redo;
    QAction* Cut;
    QAction* Copy;
    QAction* Paste;
    QAction* PasteChoice;
    QAction* Delete;
    QAction* SelectAll;
    QAction* FillDown;
    QAction* FillRight;
    QAction* RecalculateAll;
    // Checked, each change works out the formulas that read it.
    QAction* AutoRecalc;
    QAction* Preferences;
    QAction* InsertRows;
    QAction* DeleteRows;
    QAction* InsertColumns;
    QAction* DeleteColumns;
    QAction* SortAscending;
    QAction* SortDescending;
    QAction* Sort;
    QAction* InsertChart;
    QAction* Find;
    QAction* Replace;
    QAction* FindNext;
    QAction* Print;
    QAction* ExportPdf;
    // Checked: a printed or exported page carries the column letters and
    // row numbers.
    QAction* PrintHeaders;

private:
    // A key that two actions share reaches neither: it stays with the action
    // whose first key it is (the platform's Delete also binds Ctrl+D, which
    // is Fill Down's).
    void KeepKeysUnique();
    QAction* Make(const QString& text, const QList<QKeySequence>& keys, const char* name);
    QWidget& m_window;
    QList<QAction*> m_contextActions;
    QList<QAction*> m_rowHeaderMore;
    QList<QAction*> m_columnHeaderMore;
};
