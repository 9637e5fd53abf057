// The workbook's names in the window: Insert > Names (actDefineNames, the
// Names dialog, its changes one undo step), and the name box offering the
// names as one types, which takes a name and selects its cells.
#pragma once

#include <QObject>
#include <string>

class QAction;
class QLineEdit;
class QMenuBar;
class QStringListModel;
class QWidget;
class TSheetDocument;
class TStringGrid;

class TNameCommands : public QObject {
    Q_OBJECT
public:
    TNameCommands(QWidget& window, TSheetDocument& document, TStringGrid& grid, QLineEdit& nameBox);
    // Puts Names... into the Insert menu.
    void AddTo(QMenuBar& menuBar);
    // What the name box does with a typed name: selects its cells and
    // returns true, or says why it cannot (through report) and returns true;
    // false when no name is defined so (a cell's name, say).
    bool SelectNamed(const std::string& typed);

    QAction* DefineNames;

private:
    void Define();
    void Listed();

    QWidget& m_window;
    TSheetDocument& m_document;
    TStringGrid& m_grid;
    QStringListModel* m_listed;
};
