/*
 * Links the workbook's names to the window in two ways: a dialog that edits a copy of the table,
 * and a name box that completes and resolves typed names. Define hands the dialog the document's
 * names and gives the result back through ChangeNames only on OK. The completer's list is filled
 * by Listed alone, when the document sends NamesSet.
 */
#include "NameCommands.h"

#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringListModel>

#include "NamesDialog.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "sheet/Chart.h"

TNameCommands::TNameCommands(QWidget& window, TSheetDocument& document, TStringGrid& grid,
                             QLineEdit& nameBox)
    : QObject(&window),
      DefineNames(new QAction(tr("&Names..."), &window)),
      m_window(window),
      m_document(document),
      m_grid(grid),
      m_listed(new QStringListModel(this)) {
    DefineNames->setObjectName("actDefineNames");
    DefineNames->setShortcut(QKeySequence("Ctrl+F3"));
    // Being the window's own action too, it answers Ctrl+F3 even when AddTo finds no menu to put
    // it in.
    window.addAction(DefineNames);
    connect(DefineNames, &QAction::triggered, this, &TNameCommands::Define);
    // The name box offers the names that begin with what is typed, in any
    // case; Down opens the whole list.
    auto* completer = new QCompleter(m_listed, &nameBox);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setObjectName("nameBoxNames");
    nameBox.setCompleter(completer);
    connect(&document, &TSheetDocument::NamesSet, this, &TNameCommands::Listed);
}

void TNameCommands::AddTo(QMenuBar& menuBar) {
    // The menu is looked up by object name, so it must exist under this one before the call;
    // without it nothing is added.
    if (auto* insert = menuBar.findChild<QMenu*>("menuInsert")) {
        insert->addAction(DefineNames);
    }
}

void TNameCommands::Define() {
    m_grid.CommitEditor();
    // A new name starts as the selection, with its sheet.
    const uniFonksiyon::CellBlock selected = m_grid.Selection();
    const uniFonksiyon::CellBook& book = m_document.Book();
    std::vector<std::string> sheets;
    for (int index = 0; index < book.SheetCount(); ++index) {
        sheets.emplace_back(book.SheetName(index));
    }
    const std::string selection =
        uniFonksiyon::SheetPart(book.SheetName(0)) + RangeText(m_document.Sheet(), selected);
    TNamesDialog dialog(&m_window, m_document.Names(), std::move(sheets), book,
                        m_document.DecimalSeparator(), ToQString(selection));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Focus goes back to the grid before the answer is looked at, so Cancel returns it as well as
    // OK.
    m_grid.setFocus(Qt::OtherFocusReason);
    if (accepted) {
        m_document.ChangeNames(dialog.Names(), tr("Define Names"));
    }
}

bool TNameCommands::SelectNamed(const std::string& typed) {
    const TNamedCells named = NamedCells(m_document.Names(), typed, m_document.Book(), /*sheet=*/0);
    if (!named.Defined) {
        return false;
    }
    if (!named.Refusal.empty()) {
        ReportMessage(named.Refusal);
        return true;
    }
    const uniFonksiyon::CellBlock& block = named.Block;
    m_grid.Select(block.Left, block.Top, block.Right, block.Bottom);
    return true;
}

void TNameCommands::Listed() {
    QStringList names;
    for (const TDefinedName& name : m_document.Names().All()) {
        // A name defined for the workbook and again for a sheet is offered once: with Rate and
        // then RATE in the table, only Rate is listed.
        if (!names.contains(ToQString(name.Name), Qt::CaseInsensitive)) {
            names.push_back(ToQString(name.Name));
        }
    }
    m_listed->setStringList(names);
}
