// Data > AutoFilter: a drop-down button on each header of a block (the
// selected one, or the data around the current cell) opening the list of
// the column's values (AutoFilterList.h); the rows a choice does not keep
// are hidden, the status line says how many are shown. Each change of the
// filter, and a sort from its list, is one undo step of the layout, which
// the journal keeps.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "document/SortRows.h"
#include "sheet/AutoFilter.h"

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolButton;
class QWidget;
class TSheetDocument;
class TStringGrid;

class TAutoFilterCommands : public QObject {
    Q_OBJECT
public:
    // sort sorts the grid's selection by keys, its first row the headers.
    using TSort = std::function<void(const std::vector<TSortKey>& keys)>;
    TAutoFilterCommands(QWidget& window, TSheetDocument& document, TStringGrid& grid,
                        QStatusBar& statusBar, TSort sort);
    // Puts the command in the Data menu.
    void AddTo(QMenuBar& menuBar);

    QAction* Toggle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Switch();
    void Follow();
    void Place();
    void Open(int column);
    void Choose(int column, const std::optional<TColumnFilter>& condition);
    void SortBy(int column, bool descending);
    // filter over the rows of data below its headers now.
    TAutoFilter Grown(TAutoFilter filter) const;

    QWidget& m_window;
    TSheetDocument& m_document;
    TStringGrid& m_grid;
    TSort m_sort;
    QObject* m_viewport;
    QLabel* m_line;
    std::vector<QToolButton*> m_buttons;
    std::optional<TAutoFilter> m_shown;  // the filter the buttons stand for
    bool m_followPending = false;
};
