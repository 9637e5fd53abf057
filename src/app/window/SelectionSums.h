// On the status line, beside the current cell's message: the sum, the
// average and the count of the numbers of a selected block of more than one
// cell, following the selection and the cells' changes (once per turn of
// the event loop, however many changes came in it).
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class TSheetDocument;
class TStringGrid;

class TSelectionSums : public QObject {
    Q_OBJECT
public:
    TSelectionSums(TStringGrid& grid, TSheetDocument& document, QStatusBar& statusBar);

    QLabel* Line() const { return m_line; }

private:
    void Later();
    void Show();

    TStringGrid& m_grid;
    QLabel* m_line;
    bool m_pending = false;
};
