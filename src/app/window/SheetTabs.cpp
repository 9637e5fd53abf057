/*
 * Shows the workbook's sheets as tabs below the grid and offers the commands on them. Commands and
 * tab clicks only ask the document for a change; its signals come back to Leaving, which notes the
 * grid's selection and scroll position, and to Follow, which brings tabs, commands and grid into
 * line. Tabs carry sheet ids, and hidden sheets have no tab, so tab numbers and sheet indexes are
 * translated by SheetOfTab and TabOfSheet. m_shown tells whose file extras the window's own
 * pointer holds at the moment; those of other sheets wait in m_extras.
 */
#include "SheetTabs.h"

#include <QAction>
#include <QEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "app/persistence/OfficeFile.h"
#include "document/SheetDocument.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"

TSheetTabs::TSheetTabs(QWidget& window, QWidget& area, TSheetDocument& document, TStringGrid& grid,
                       std::unique_ptr<TFileExtras>& extras)
    : QObject(&window),
      m_window(window),
      m_document(document),
      m_grid(grid),
      m_windowExtras(extras),
      m_shown(document.ActiveId()) {
    m_bar = new QTabBar(&area);
    m_bar->setObjectName("sheetTabs");
    m_bar->setShape(QTabBar::RoundedSouth);
    m_bar->setMovable(true);
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    // A click on a tab leaves the keyboard focus where it was.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setContextMenuPolicy(Qt::CustomContextMenu);

    InsertSheet = Make(tr("&Insert Sheet"), "Shift+F11", "actInsertSheet");
    DeleteSheet = Make(tr("&Delete Sheet..."), {}, "actDeleteSheet");
    RenameSheet = Make(tr("&Rename Sheet..."), {}, "actRenameSheet");
    DuplicateSheet = Make(tr("D&uplicate Sheet"), {}, "actDuplicateSheet");
    MoveSheetLeft = Make(tr("Move Sheet &Left"), {}, "actMoveSheetLeft");
    MoveSheetRight = Make(tr("Move Sheet Ri&ght"), {}, "actMoveSheetRight");
    NextSheet = Make(tr("&Next Sheet"), "Ctrl+PgDown", "actNextSheet");
    PreviousSheet = Make(tr("&Previous Sheet"), "Ctrl+PgUp", "actPreviousSheet");

    // Asked anew at each trigger, since the active sheet changes while the connections stay.
    const auto active = [this] { return m_document.ActiveSheet(); };
    connect(InsertSheet, &QAction::triggered, this, [this, active] {
        // An open editor is committed before the sheets change, here and in the commands below, so
        // that its text goes into the sheet it was typed in.
        m_grid.CommitEditor();
        Refused(m_document.InsertSheet(active() + 1));
    });
    connect(DeleteSheet, &QAction::triggered, this, [this, active] { AskDelete(active()); });
    connect(RenameSheet, &QAction::triggered, this, [this, active] { AskRename(active()); });
    connect(DuplicateSheet, &QAction::triggered, this, [this, active] {
        m_grid.CommitEditor();
        Refused(m_document.DuplicateSheet(active()));
    });
    connect(MoveSheetLeft, &QAction::triggered, this, [this, active] {
        m_grid.CommitEditor();
        if (active() > 0) {
            Refused(m_document.MoveSheet(active(), active() - 1));
        }
    });
    connect(MoveSheetRight, &QAction::triggered, this, [this, active] {
        m_grid.CommitEditor();
        if (active() + 1 < m_document.Workbook().SheetCount()) {
            Refused(m_document.MoveSheet(active(), active() + 1));
        }
    });
    connect(NextSheet, &QAction::triggered, this, [this] { Step(1); });
    connect(PreviousSheet, &QAction::triggered, this, [this] { Step(-1); });

    connect(m_bar, &QTabBar::currentChanged, this, [this](int tab) {
        // Adding, removing and selecting tabs in Follow emits this signal too; m_following keeps
        // those from being taken for the user's clicks and switching sheets halfway through.
        if (!m_following && SheetOfTab(tab) >= 0) {
            Show(SheetOfTab(tab));
        }
    });
    connect(m_bar, &QTabBar::tabBarDoubleClicked, this, [this](int tab) {
        if (SheetOfTab(tab) >= 0) {
            AskRename(SheetOfTab(tab));
        }
    });
    // A tab dragged to another place moves its sheet there, one undo step
    // for each place it passes.
    connect(m_bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        // The signal comes after the bar has moved the tab, so from already holds the neighbour.
        // With sheets A and B, dragging A to the right leaves B at tab 0 and A at tab 1; the call
        // is MoveSheet(1, 0), and B, A is the order wanted.
        if (!m_following && SheetOfTab(from) >= 0 && SheetOfTab(to) >= 0) {
            (void)m_document.MoveSheet(SheetOfTab(from), SheetOfTab(to));
        }
    });
    connect(m_bar, &QWidget::customContextMenuRequested, this, &TSheetTabs::Menu);

    connect(&m_document, &TSheetDocument::SheetLeaving, this, &TSheetTabs::Leaving);
    // The bar is placed by hand and not by a layout, so it has to learn when the grid moves or
    // changes size.
    m_grid.installEventFilter(this);
    // The kept views and extras belong to sheets of the workbook before. Setting m_shown here
    // makes Follow see no change of sheet, so it leaves the window's extras alone instead of
    // filing them under an old id.
    connect(&m_document, &TSheetDocument::WorkbookReset, this, [this] {
        m_views.clear();
        m_extras.clear();
        m_shown = m_document.ActiveId();
    });
    connect(&m_document, &TSheetDocument::SheetsChanged, this, &TSheetTabs::Follow);
    Follow();
}

TSheetTabs::~TSheetTabs() = default;

void TSheetTabs::ForgetExtras() {
    // Drops only what is kept for the sheets not shown; the shown sheet's extras are in the
    // window's pointer and stay.
    m_extras.clear();
}

bool TSheetTabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        FollowGrid();
    }
    // The base class returns false, so the grid still receives the event.
    return QObject::eventFilter(watched, event);
}

QAction* TSheetTabs::Make(const QString& text, const QString& key, const char* name) {
    // The parent is the window, not a TSheetActions, so KeepKeysUnique does not look at these
    // actions: a key given here must not be one used there.
    auto* action = new QAction(text, &m_window);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(QKeySequence(key));
    }
    m_window.addAction(action);
    return action;
}

void TSheetTabs::AddMenu(QMenuBar& menuBar) {
    // The Sheet menu holds the lines' commands already; the sheets' follow.
    m_menu = menuBar.findChild<QMenu*>("menuSheet");
    if (m_menu == nullptr) {
        m_menu = menuBar.addMenu(tr("&Sheet"));
        m_menu->setObjectName("menuSheet");
    }
    m_menu->addSeparator();
    m_menu->addActions({InsertSheet, DeleteSheet, RenameSheet, DuplicateSheet});
    m_menu->addSeparator();
    m_menu->addActions({MoveSheetLeft, MoveSheetRight});
    m_menu->addSeparator();
    m_menu->addActions({NextSheet, PreviousSheet});
}

void TSheetTabs::FollowGrid() {
    const QRect grid = m_grid.geometry();
    // QRect::bottom() is the last row inside the rectangle: a grid at 20 with height 300 ends at
    // 319, and the bar starts at 320. The grid's geometry is in its parent's coordinates, so area
    // has to be that parent for the two to line up.
    m_bar->setGeometry(grid.left(), grid.bottom() + 1, grid.width(), m_bar->sizeHint().height());
}

void TSheetTabs::Menu(const QPoint& at) {
    const int tab = m_bar->tabAt(at);
    // The commands act on the active sheet, so the sheet under the pointer is shown first. Beside
    // the tabs tabAt gives -1, and the menu is for the sheet already active.
    if (SheetOfTab(tab) >= 0) {
        Show(SheetOfTab(tab));
    }
    QMenu menu;
    menu.addActions({InsertSheet, DeleteSheet, RenameSheet, DuplicateSheet});
    menu.addSeparator();
    menu.addActions({MoveSheetLeft, MoveSheetRight});
    menu.exec(m_bar->mapToGlobal(at));
}

int TSheetTabs::SheetOfTab(int tab) const {
    // Takes in the -1 that the bar gives for no tab, so callers may pass its numbers on unchecked
    // and test the result for a negative.
    if (tab < 0 || tab >= m_bar->count()) {
        return -1;
    }
    // The id stays with the sheet when others are inserted or moved, while its index does not;
    // hence the way through the workbook.
    return m_document.Workbook().IndexOf(m_bar->tabData(tab).toUInt());
}

int TSheetTabs::TabOfSheet(int index) const {
    const TSheetId id = m_document.Workbook().IdAt(index);
    for (int tab = 0; tab < m_bar->count(); ++tab) {
        if (m_bar->tabData(tab).toUInt() == id) {
            return tab;
        }
    }
    // No tab has the id, as for a hidden sheet.
    return -1;
}

void TSheetTabs::Show(int index) {
    // Leaves before CommitEditor, so choosing the tab already active does not end an edit.
    if (index == m_document.ActiveSheet()) {
        return;
    }
    // A formula being typed is taken as it stands; clicking a tab does not
    // put a reference into it.
    m_grid.CommitEditor();
    m_document.ShowSheet(index);
}

void TSheetTabs::Step(int step) {
    // Counts in tabs, so hidden sheets are stepped over; at either end nothing happens, as there
    // is no wrapping round.
    const int tab = TabOfSheet(m_document.ActiveSheet()) + step;
    if (tab >= 0 && tab < m_bar->count()) {
        Show(SheetOfTab(tab));
    }
}

// Relies on the grid still having the leaving sheet's selection and scroll position when the
// document's signal arrives.
void TSheetTabs::Leaving(TSheetId id) {
    const uniFonksiyon::CellBlock selection = m_grid.Selection();
    TView& view = m_views[id];
    view.Col = m_grid.Col();
    view.Row = m_grid.Row();
    // The anchor is the corner opposite the current cell. With columns 2 to 5 selected and the
    // cell in 5, the anchor is 2; with the cell in 2, it is 5. In a block one column wide both are
    // the same.
    view.AnchorCol = view.Col == selection.Left ? selection.Right : selection.Left;
    view.AnchorRow = view.Row == selection.Top ? selection.Bottom : selection.Top;
    view.Horizontal = m_grid.horizontalScrollBar()->value();
    view.Vertical = m_grid.verticalScrollBar()->value();
}

void TSheetTabs::Follow() {
    const TWorkbook& book = m_document.Workbook();
    m_following = true;
    // Tabs are made afresh only when the sheets differ from them: a tab
    // being dragged keeps its place.
    bool same = true;
    int visible = 0;
    for (int index = 0; index < book.SheetCount(); ++index) {
        if (book.Hidden(index)) {
            continue;
        }
        // visible is the tab at which this sheet should stand. Both id and name are compared, so a
        // renamed sheet counts as a difference as well as a moved one.
        same = same && visible < m_bar->count() &&
               m_bar->tabData(visible).toUInt() == book.IdAt(index) &&
               m_bar->tabText(visible) == ToQString(book.SheetName(index));
        ++visible;
    }
    // The count catches tabs left over at the end: with tabs A, B, C and sheets A, B every
    // comparison holds, yet visible is 2 against 3.
    if (!same || visible != m_bar->count()) {
        while (m_bar->count() > 0) {
            m_bar->removeTab(m_bar->count() - 1);
        }
        for (int index = 0; index < book.SheetCount(); ++index) {
            if (!book.Hidden(index)) {
                const int tab = m_bar->addTab(ToQString(book.SheetName(index)));
                // Adding the first tab makes it current before it has its id, one more reason for
                // m_following to be set here.
                m_bar->setTabData(tab, book.IdAt(index));
            }
        }
    }
    m_bar->setCurrentIndex(TabOfSheet(book.Active()));
    m_following = false;
    FollowGrid();
    const bool many = book.SheetCount() > 1;
    DeleteSheet->setEnabled(many);
    MoveSheetLeft->setEnabled(book.Active() > 0);
    MoveSheetRight->setEnabled(book.Active() + 1 < book.SheetCount());

    const TSheetId active = m_document.ActiveId();
    // After a rename, or a move that leaves the same sheet active, the work ends here, and the
    // grid keeps its selection and scroll position.
    if (active == m_shown) {
        return;
    }
    // What the file said of each sheet goes with it.
    m_extras[m_shown] = std::move(m_windowExtras);
    auto kept = m_extras.find(active);
    m_windowExtras = kept != m_extras.end() && kept->second != nullptr
                         ? std::move(kept->second)
                         : std::make_unique<TFileExtras>();
    if (kept != m_extras.end()) {
        // The entry's pointer has been moved from; without it, m_extras holds nothing for the
        // sheet now shown.
        m_extras.erase(kept);
    }
    m_shown = active;
    const auto found = m_views.find(active);
    // A sheet without a noted view gets the defaults of TView.
    const TView view = found == m_views.end() ? TView{} : found->second;
    m_grid.Select(view.Col, view.Row, view.AnchorCol, view.AnchorRow);
    emit SheetShown();
    // The scroll bars come last, so that whatever Select or the receivers of SheetShown do to them
    // gives way to the noted position.
    m_grid.horizontalScrollBar()->setValue(view.Horizontal);
    m_grid.verticalScrollBar()->setValue(view.Vertical);
}

// The result stays owned here or by the window, and is null when nothing is kept for the sheet.
const TFileExtras* TSheetTabs::ExtrasOf(int index) const {
    const TSheetId id = m_document.Workbook().IdAt(index);
    if (id == m_shown) {
        return m_windowExtras.get();
    }
    const auto found = m_extras.find(id);
    return found == m_extras.end() ? nullptr : found->second.get();
}

void TSheetTabs::SetExtrasOf(int index, std::unique_ptr<TFileExtras> extras) {
    const TSheetId id = m_document.Workbook().IdAt(index);
    // The same division as in ExtrasOf: the shown sheet's extras go to the window's pointer, as an
    // entry in m_extras would not be read while it is shown.
    if (id == m_shown) {
        m_windowExtras = std::move(extras);
    } else {
        m_extras[id] = std::move(extras);
    }
}

// The document's commands return the reason for a refusal, and an empty string when they went
// through, so their results can be passed in directly.
void TSheetTabs::Refused(const std::string& refusal) {
    if (refusal.empty()) {
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Sheet"), ToQString(refusal), QMessageBox::Ok,
                    &m_window);
    box.setObjectName("SheetRefusedBox");
    box.exec();
}

void TSheetTabs::AskRename(int index) {
    m_grid.CommitEditor();
    QString name = ToQString(m_document.Workbook().SheetName(index));
    // Asks again until a name is accepted or the dialog is cancelled. name keeps what was typed,
    // so a refused name comes back for correction.
    for (;;) {
        QInputDialog dialog(&m_window);
        dialog.setObjectName("RenameSheetDialog");
        dialog.setWindowTitle(tr("Rename Sheet"));
        dialog.setLabelText(tr("Name of the sheet:"));
        dialog.setTextValue(name);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        name = dialog.textValue();
        const std::string refusal = m_document.RenameSheet(index, name.toStdString());
        if (refusal.empty()) {
            return;
        }
        Refused(refusal);
    }
}

void TSheetTabs::AskDelete(int index) {
    // Committed before the test below, so that a text still in the editor counts as a cell of its
    // sheet.
    m_grid.CommitEditor();
    const TSheet& sheet = m_document.SheetAt(index);
    // A text past the headers is the user's.
    const bool holdsCells = sheet.LastCellLine(false) > 0;
    // Only a sheet with cells is asked about; an empty one goes at once.
    if (holdsCells) {
        QMessageBox box(QMessageBox::Question, tr("Delete Sheet"),
                        tr("The sheet %1 holds cells. Delete it? (Undo brings it back.)")
                            .arg(ToQString(m_document.Workbook().SheetName(index))),
                        QMessageBox::Yes | QMessageBox::Cancel, &m_window);
        box.setObjectName("DeleteSheetBox");
        // Enter alone therefore deletes nothing.
        box.setDefaultButton(QMessageBox::Cancel);
        box.button(QMessageBox::Yes)->setObjectName("DeleteSheetYes");
        if (box.exec() != QMessageBox::Yes) {
            return;
        }
    }
    Refused(m_document.DeleteSheet(index));
}
