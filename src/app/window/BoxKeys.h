// The keys that reach the name box and the formula box from the grid when
// Tab moves between cells: Ctrl+Shift+F5 the name box, Ctrl+Shift+F2 the
// formula box (Ctrl+Tab, which the grid itself takes, steps to the next of
// them as Tab does otherwise). An open edit is kept first.
#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;
class TStringGrid;

class TBoxKeys : public QObject {
    Q_OBJECT
public:
    TBoxKeys(QWidget& window, TStringGrid& grid, QLineEdit& nameBox, QWidget& formulaBox);

    QAction* GoToNameBox;
    QAction* GoToFormulaBox;
};
