/*
 * Builds the window's commands and places them in menus. The constructor makes each command
 * through Make, which gives it its keys and adds it to the window; KeepKeysUnique then settles the
 * keys that two commands claim, and last the context menu's list is put together. AddMenus makes
 * no commands, it only arranges those the constructor left in the public fields.
 */
#include "SheetActions.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QWidget>

namespace {

// The platform's keys for standard, then each of extra that is not among
// them: a desktop without the binding still gets the usual key.
QList<QKeySequence> KeysOf(QKeySequence::StandardKey standard, const QList<QKeySequence>& extra) {
    // The platform's bindings go in front because order counts: the first key is what
    // QAction::shortcut() returns and what KeepKeysUnique gives a claim to. Where the platform has
    // no binding, the first of extra takes that place.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : extra) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    return keys;
}

}  // namespace

TSheetActions::TSheetActions(QWidget& window, QUndoStack& undoStack)
    : QObject(&window), m_window(window) {
    New = Make(tr("&New"), KeysOf(QKeySequence::New, {QKeySequence("Ctrl+N")}), "actionNew");
    Open = Make(tr("&Open..."), KeysOf(QKeySequence::Open, {QKeySequence("Ctrl+O")}), "actionOpen");
    Save = Make(tr("&Save"), KeysOf(QKeySequence::Save, {QKeySequence("Ctrl+S")}), "actionSave");
    SaveAs = Make(tr("Save &As..."), KeysOf(QKeySequence::SaveAs, {QKeySequence("Ctrl+Shift+S")}),
                  "actionSaveAs");
    Quit = Make(tr("&Quit"), KeysOf(QKeySequence::Quit, {QKeySequence("Ctrl+Q")}), "actionQuit");

    // Undo and Redo name the step they would take, and are off when there is
    // none.
    Undo = Make(tr("&Undo"), KeysOf(QKeySequence::Undo, {QKeySequence("Ctrl+Z")}), "actionUndo");
    Redo = Make(tr("&Redo"),
                KeysOf(QKeySequence::Redo, {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}),
                "actionRedo");
    // The stack's signals tell only of later changes, so the state it has now is read once by
    // hand.
    Undo->setEnabled(undoStack.canUndo());
    Redo->setEnabled(undoStack.canRedo());
    connect(&undoStack, &QUndoStack::canUndoChanged, Undo, &QAction::setEnabled);
    connect(&undoStack, &QUndoStack::canRedoChanged, Redo, &QAction::setEnabled);
    connect(&undoStack, &QUndoStack::undoTextChanged, Undo, [this](const QString& step) {
        // With a step named "Paste" the text becomes "Undo Paste"; an empty name, sent when no
        // step is left, brings the plain text back.
        Undo->setText(step.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(step));
    });
    connect(&undoStack, &QUndoStack::redoTextChanged, Redo, [this](const QString& step) {
        Redo->setText(step.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(step));
    });

    Cut = Make(tr("Cu&t"), KeysOf(QKeySequence::Cut, {QKeySequence("Ctrl+X")}), "actionCut");
    Copy = Make(tr("&Copy"), KeysOf(QKeySequence::Copy, {QKeySequence("Ctrl+C")}), "actionCopy");
    Paste =
        Make(tr("&Paste"), KeysOf(QKeySequence::Paste, {QKeySequence("Ctrl+V")}), "actionPaste");
    PasteChoice = Make(tr("Paste &Special..."), {QKeySequence("Ctrl+Shift+V")}, "actPasteChoice");
    Delete =
        Make(tr("&Delete"), KeysOf(QKeySequence::Delete, {QKeySequence("Del")}), "actionDelete");
    SelectAll = Make(tr("Select A&ll"), KeysOf(QKeySequence::SelectAll, {QKeySequence("Ctrl+A")}),
                     "actionSelectAll");
    FillDown = Make(tr("Fill Do&wn"), {QKeySequence("Ctrl+D")}, "actionFillDown");
    FillRight = Make(tr("Fill R&ight"), {QKeySequence("Ctrl+R")}, "actionFillRight");
    RecalculateAll = Make(tr("Recalculate &All"), {QKeySequence("F9")}, "actionRecalculateAll");
    AutoRecalc = Make(tr("Recalculate Aut&omatically"), {}, "actAutoRecalc");
    AutoRecalc->setCheckable(true);
    // No key is added of our own: on a platform without a binding for preferences the action has
    // none.
    Preferences =
        Make(tr("Pre&ferences..."), KeysOf(QKeySequence::Preferences, {}), "actPreferences");
    // The role lets macOS move the action into the application menu, whatever menu it was added
    // to.
    Preferences->setMenuRole(QAction::PreferencesRole);
    InsertRows = Make(tr("&Insert Rows"), {QKeySequence("Ctrl++")}, "actInsertRows");
    DeleteRows = Make(tr("D&elete Rows"), {QKeySequence("Ctrl+-")}, "actDeleteRows");
    // The last plus is the key itself, the ones before it only join the modifiers.
    InsertColumns = Make(tr("Insert &Columns"), {QKeySequence("Ctrl+Shift++")}, "actInsertColumns");
    DeleteColumns = Make(tr("Delete C&olumns"), {QKeySequence("Ctrl+Shift+-")}, "actDeleteColumns");
    SortAscending = Make(tr("Sort &Ascending"), {}, "actSortAscending");
    SortDescending = Make(tr("Sort &Descending"), {}, "actSortDescending");
    Sort = Make(tr("&Sort..."), {}, "actSort");
    InsertChart = Make(tr("&Chart"), {}, "actInsertChart");
    Find = Make(tr("&Find..."), KeysOf(QKeySequence::Find, {QKeySequence("Ctrl+F")}), "actFind");
    Replace = Make(tr("R&eplace..."), KeysOf(QKeySequence::Replace, {QKeySequence("Ctrl+H")}),
                   "actReplace");
    FindNext =
        Make(tr("Find &Next"), KeysOf(QKeySequence::FindNext, {QKeySequence("F3")}), "actFindNext");
    Print =
        Make(tr("&Print..."), KeysOf(QKeySequence::Print, {QKeySequence("Ctrl+P")}), "actPrint");
    ExportPdf = Make(tr("&Export PDF..."), {}, "actExportPdf");
    PrintHeaders = Make(tr("Print Column &Letters and Row Numbers"), {}, "actPrintHeaders");
    PrintHeaders->setCheckable(true);
    // Starts checked, in agreement with the default of TPrintOptions::Headers.
    PrintHeaders->setChecked(true);
    // Has to come after the last Make, since it looks at the actions that exist by then; one made
    // later would keep a clashing key.
    KeepKeysUnique();

    // Each line needs an action of its own: a widget holds a given action only once, so adding the
    // same separator again would move it instead of repeating it.
    const auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    m_contextActions = {Undo,          Redo,           separator(), Cut,           Copy,
                        Paste,         Delete,         separator(), FillDown,      FillRight,
                        separator(),   RecalculateAll, separator(), InsertRows,    DeleteRows,
                        InsertColumns, DeleteColumns,  separator(), SortAscending, SortDescending};
}

// Works in two passes, because an action's claim can come from one made after it. Delete may hold
// Del and the platform's Ctrl+D, while Fill Down's first key is Ctrl+D: the first pass notes
// Ctrl+D as Fill Down's, the second takes it from Delete, which keeps Del.
void TSheetActions::KeepKeysUnique() {
    const QList<QAction*> actions = findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    QHash<QKeySequence, QAction*> firstKeyOf;
    for (QAction* action : actions) {
        if (!action->shortcut().isEmpty()) {
            // Should two actions have the same first key, insert replaces the entry, and the one
            // entered last owns the key.
            firstKeyOf.insert(action->shortcut(), action);
        }
    }
    for (QAction* action : actions) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeIf([&](const QKeySequence& key) {
            // A key that is no action's first key falls back to the action being looked at, and so
            // stays with it.
            const QAction* owner = firstKeyOf.value(key, action);
            return owner != action;
        });
        action->setShortcuts(keys);
    }
}

QAction* TSheetActions::Make(const QString& text, const QList<QKeySequence>& keys,
                             const char* name) {
    // The parent is this object and not the window: KeepKeysUnique finds the actions as direct
    // children of this object.
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // Shortcuts of a window's own actions work wherever its focus is.
    m_window.addAction(action);
    return action;
}

void TSheetActions::AddMenus(QMenuBar& menuBar) {
    QMenu* file = menuBar.addMenu(tr("&File"));
    file->setObjectName("menuFile");
    file->addActions({New, Open, Save, SaveAs});
    file->addSeparator();
    file->addActions({Print, ExportPdf, PrintHeaders});
    file->addSeparator();
    file->addAction(Quit);

    QMenu* edit = menuBar.addMenu(tr("&Edit"));
    edit->setObjectName("menuEdit");
    edit->addActions({Undo, Redo});
    edit->addSeparator();
    edit->addActions({Cut, Copy, Paste, PasteChoice, Delete});
    edit->addSeparator();
    edit->addAction(SelectAll);
    edit->addActions({FillDown, FillRight});
    edit->addSeparator();
    edit->addActions({RecalculateAll, AutoRecalc});
    edit->addSeparator();
    edit->addActions({Find, Replace, FindNext});
    edit->addSeparator();
    edit->addAction(Preferences);

    QMenu* sheet = menuBar.addMenu(tr("&Sheet"));
    // TSheetTabs::AddMenu looks for the menu by this name to append the sheets' commands, so
    // AddMenus has to run before it and the name has to stay the same in both.
    sheet->setObjectName("menuSheet");
    sheet->addActions({InsertRows, DeleteRows, InsertColumns, DeleteColumns});

    QMenu* insert = menuBar.addMenu(tr("&Insert"));
    insert->setObjectName("menuInsert");
    insert->addAction(InsertChart);

    QMenu* data = menuBar.addMenu(tr("&Data"));
    data->setObjectName("menuData");
    data->addActions({SortAscending, SortDescending, Sort});
}
