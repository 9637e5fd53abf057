/*
 * Makes two window-wide shortcuts, each an action owned by the window that moves the focus to its
 * box.
 */
#include "BoxKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include "grid/StringGrid.h"

namespace {

QAction* FocusAction(QWidget& window, TStringGrid& grid, QWidget& box, const QString& key,
                     const char* name) {
    auto* action = new QAction(&window);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &box, [&grid, &box] {
        // The edit is committed before the focus leaves the grid. Only a QLineEdit has its text
        // selected, ready to be typed over; another kind of box just gets the focus.
        grid.CommitEditor();
        box.setFocus(Qt::ShortcutFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(&box)) {
            line->selectAll();
        }
    });
    return action;
}

}  // namespace

TBoxKeys::TBoxKeys(QWidget& window, TStringGrid& grid, QLineEdit& nameBox, QWidget& formulaBox)
    : QObject(&window),
      GoToNameBox(FocusAction(window, grid, nameBox, "Ctrl+Shift+F5", "actGoToNameBox")),
      GoToFormulaBox(FocusAction(window, grid, formulaBox, "Ctrl+Shift+F2", "actGoToFormulaBox")) {}
