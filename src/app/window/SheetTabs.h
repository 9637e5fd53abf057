// The workbook's sheets in the window: a tab bar under the grid, one tab per
// shown sheet, and the Sheet menu (also the tabs' context menu): insert,
// delete, rename, duplicate, move left and right, next and previous. Each
// sheet keeps its own current cell, selection, scroll position and what
// its file said of it (column widths, formats, kept formulas) while another
// is shown.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

#include "sheet/Workbook.h"

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QTabBar;
class QWidget;
class TSheetDocument;
class TStringGrid;
struct TFileExtras;

class TSheetTabs : public QObject {
    Q_OBJECT
public:
    // The bar goes into area, under grid; extras is the window's, exchanged
    // with each sheet's own as the sheet shown changes.
    TSheetTabs(QWidget& window, QWidget& area, TSheetDocument& document, TStringGrid& grid,
               std::unique_ptr<TFileExtras>& extras);
    ~TSheetTabs() override;

    void AddMenu(QMenuBar& menuBar);
    // The bar follows the grid's place and width.
    void FollowGrid();
    QTabBar& Bar() { return *m_bar; }
    // Every sheet's file extras are let go: a file was opened or New made.
    void ForgetExtras();
    // The extras of the sheet at index: the window's own for the sheet
    // shown; null when none is kept for it.
    const TFileExtras* ExtrasOf(int index) const;
    // Gives the sheet at index extras (a file's later sheet as it opens).
    void SetExtrasOf(int index, std::unique_ptr<TFileExtras> extras);

    // Asks for a name (the sheet's own offered), then renames the sheet at
    // index; a refused name says why and asks again.
    void AskRename(int index);
    // Asks before deleting a sheet holding cells; then deletes it.
    void AskDelete(int index);

    QAction* InsertSheet;
    QAction* DeleteSheet;
    QAction* RenameSheet;
    QAction* DuplicateSheet;
    QAction* MoveSheetLeft;
    QAction* MoveSheetRight;
    QAction* NextSheet;
    QAction* PreviousSheet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Another sheet is shown: the window shows its boxes and widths afresh.
    void SheetShown();

private:
    // What the view showed of a sheet.
    struct TView {
        int Col = 1;
        int Row = 1;
        int AnchorCol = 1;
        int AnchorRow = 1;
        int Horizontal = 0;  // the scroll bars' values
        int Vertical = 0;
    };
    QAction* Make(const QString& text, const QString& key, const char* name);
    void Leaving(TSheetId id);
    // The tabs as the workbook has them, and the view of the sheet shown.
    void Follow();
    // The sheet of tab (hidden sheets have none); -1 for no tab.
    int SheetOfTab(int tab) const;
    int TabOfSheet(int index) const;
    // Shows the sheet at index, the editor's text taken first.
    void Show(int index);
    // The shown sheet's neighbour among those shown, step tabs away.
    void Step(int step);
    void Refused(const std::string& refusal);
    void Menu(const QPoint& at);

    QWidget& m_window;
    TSheetDocument& m_document;
    TStringGrid& m_grid;
    std::unique_ptr<TFileExtras>& m_windowExtras;
    QTabBar* m_bar = nullptr;
    QMenu* m_menu = nullptr;
    std::unordered_map<TSheetId, TView> m_views;
    // The extras of the sheets not shown.
    std::unordered_map<TSheetId, std::unique_ptr<TFileExtras>> m_extras;
    TSheetId m_shown = 0;
    bool m_following = false;
};
