// View > Zoom In, Zoom Out and 100%: the grid's zoom, kept per window, from
// 50% to 400% in the steps Ctrl+wheel takes too; the status line shows it
// while it is not 100%.
#pragma once

#include <QObject>

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QWidget;
class TStringGrid;

class TZoomActions : public QObject {
    Q_OBJECT
public:
    TZoomActions(QWidget& window, TStringGrid& grid, QStatusBar& statusBar);
    void AddMenu(QMenuBar& menuBar);

    QAction* ZoomIn;
    QAction* ZoomOut;
    QAction* ZoomReset;

private:
    void Show(int percent);

    TStringGrid& m_grid;
    QLabel* m_line;
};
