/*
 * Sets the grid's zoom from three actions and shows it in the status bar. The actions never write
 * the label themselves: it follows the grid's ZoomChanged signal, so a zoom changed by other means
 * is shown too.
 */
#include "ZoomActions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "grid/StringGrid.h"

TZoomActions::TZoomActions(QWidget& window, TStringGrid& grid, QStatusBar& statusBar)
    : QObject(&window), m_grid(grid), m_line(new QLabel(&statusBar)) {
    // Ctrl++ and Ctrl+- insert and delete rows; zoom takes Ctrl+= with
    // Ctrl+Shift+-, and Ctrl+0 for 100%.
    const auto make = [&window](const QString& text, const QString& key, const char* name) {
        auto* action = new QAction(text, &window);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        // A shortcut works only for an action that belongs to a widget, so the keys answer even
        // before AddMenu is called.
        window.addAction(action);
        return action;
    };
    ZoomIn = make(tr("Zoom &In"), "Ctrl+=", "actZoomIn");
    ZoomOut = make(tr("Zoom &Out"), "Ctrl+Shift+_", "actZoomOut");
    ZoomReset = make(tr("&100%"), "Ctrl+0", "actZoomReset");
    connect(ZoomIn, &QAction::triggered, this, [this] { m_grid.SetZoom(m_grid.ZoomStep(true)); });
    connect(ZoomOut, &QAction::triggered, this, [this] { m_grid.SetZoom(m_grid.ZoomStep(false)); });
    connect(ZoomReset, &QAction::triggered, this, [this] { m_grid.SetZoom(100); });
    m_line->setObjectName("lbZoom");
    statusBar.addPermanentWidget(m_line);
    // The label stays empty until the grid first signals a change.
    connect(&grid, &TStringGrid::ZoomChanged, this, &TZoomActions::Show);
}

void TZoomActions::AddMenu(QMenuBar& menuBar) {
    QMenu* view = menuBar.addMenu(tr("&View"));
    view->setObjectName("menuView");
    view->addActions({ZoomIn, ZoomOut, ZoomReset});
}

void TZoomActions::Show(int percent) {
    // Only %1 is replaced, so 150 gives "Zoom 150%", while 100 empties the label.
    m_line->setText(percent == 100 ? QString() : tr("Zoom %1%").arg(percent));
}
