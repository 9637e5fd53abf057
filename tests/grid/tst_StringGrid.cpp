// The grid's event rules, its add operation, its drawing and the error
// reporter, on a small grid with handlers that log what they see.
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <utility>

#include "GridDriver.h"
#include "GridPixels.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"
#include "grid/TextLine.h"

namespace {

// The quotes keep an empty text visible in a log line, as ''.
QString Quoted(const std::string& text) {
    return "'" + QString::fromStdString(text) + "'";
}

// Column first, the order the driver's scripts use too.
QString CellName(int col, int row) {
    return QString("%1,%2").arg(col).arg(row);
}

}  // namespace

// Checks the grid by what its handlers see. Before each row init builds a new window with a grid
// and a line edit, and installs handlers that append to m_log; tests then drive the grid by script
// or by direct calls and compare the log, the cells or a picture. The test object itself lives
// through all rows, so init has to clear the log and the knob, and cleanup has to put the global
// error reporter back.
class tst_StringGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eventOrder_data();
    void eventOrder();
    void editorOpensWith_data();
    void editorOpensWith();
    void selectedBlock_data();
    void selectedBlock();
    void addWritesFirstEmptyCell_data();
    void addWritesFirstEmptyCell();
    void emptyCellsTakeNoStorage();
    void formulasFollowRenamedHeaders();
    void updateTellsTheViewsOnceAtItsEnd();
    void modelAnswersBothTextsByRole();
    void writesOfTheSheetReachTheGrid();
    void drawCellFollowsDefaultDrawing();
    void drawingRules_data();
    void drawingRules();
    void editedTextRunsOnNowhere();
    void messageFullStop_data();
    void messageFullStop();
    void applicationTitle_data();
    void applicationTitle();

private:
    void logHandlers();
    // The handlers call this while an event is under way, so a log line records which cell was
    // current at that moment, before or after the move.
    QString Current() const { return CellName(m_grid->Col(), m_grid->Row()); }

    // Owns the grid and the line edit through Qt's parent links; the two raw pointers below are
    // valid until cleanup resets it.
    std::unique_ptr<QWidget> m_host;
    TStringGrid* m_grid = nullptr;
    // A second widget that takes the focus, so that Tab has somewhere to go.
    QLineEdit* m_other = nullptr;
    QStringList m_log;
    // The handlers read it when they run, so a test may set it after init has installed them.
    QString m_knob;  // how the handlers misbehave in a row: refuse, throw, ...
    TErrorReporter m_previousReporter;
};

// Order matters here: the handlers and the reporter are in place before the window shows, and the
// focus is set once the window is active.
void tst_StringGrid::init() {
    m_host = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_host.get());
    m_grid = new TStringGrid(6, 6);
    m_other = new QLineEdit;
    layout->addWidget(m_grid);
    layout->addWidget(m_other);
    m_host->resize(500, 300);
    m_log.clear();
    m_knob.clear();
    logHandlers();
    // The reporter is global, and SetErrorReporter hands back the one it replaces. The new one
    // logs errors between the events, so a test can check when they were reported.
    m_previousReporter = SetErrorReporter(
        [this](const std::string& message) { m_log << "Error " + Quoted(message); });
    m_host->show();
    m_host->activateWindow();
    // Qt names no focus widget while no window of the application is active, so the focus check
    // below has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    m_grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

// The lambda set in init captures this test object; putting the previous reporter back keeps it
// from being called later.
void tst_StringGrid::cleanup() {
    SetErrorReporter(m_previousReporter);
    m_host.reset();
}

// Each handler logs before it misbehaves, so a refusal or an exception still leaves its event in
// the log.
void tst_StringGrid::logHandlers() {
    m_grid->OnClick = [this](TStringGrid*) {
        m_log << "Click";
        if (m_knob == "throw click") {
            // An int is no std::exception and carries no message; the reporter is expected to get
            // "Unknown error" for it.
            throw 42;
        }
    };
    m_grid->OnSelectCell = [this](TStringGrid*, int ACol, int ARow, bool& CanSelect) {
        // Logs both the cell asked for and the current one: "1,2 at 1,1" shows that the question
        // comes before the move.
        m_log << "SelectCell " + CellName(ACol, ARow) + " at " + Current();
        if (m_knob == "refuse") {
            CanSelect = false;
        } else if (m_knob == "throw select") {
            throw std::runtime_error("boom");
        }
    };
    m_grid->OnGetEditText = [this](TStringGrid*, int ACol, int ARow, std::string& Value) {
        m_log << "GetEditText " + CellName(ACol, ARow) + " " + Quoted(Value);
    };
    m_grid->OnSetEditText = [this](TStringGrid*, int ACol, int ARow, const std::string& Value) {
        // The edited cell and the current cell can differ: when a key move closes the editor, the
        // edit of 1,1 is reported with 1,2 already current.
        m_log << "SetEditText " + CellName(ACol, ARow) + " " + Quoted(Value) + " at " + Current();
    };
    m_grid->OnKeyDown = [this](TStringGrid*, int& Key, Qt::KeyboardModifiers) {
        m_log << "KeyDown " + TGridDriver::KeyName(Key);
        if (m_knob == "swallow") {
            // Key is a reference, and zero tells the grid to do nothing more with the key.
            Key = 0;
        }
    };
}

void tst_StringGrid::modelAnswersBothTextsByRole() {
    m_grid->Sheet().SetStoredAndShown(2, 3, "=A1*2");
    // SetCells replaces the shown text and leaves the stored formula, so the two roles answer
    // differently for one cell.
    m_grid->SetCells(2, 3, "14");
    // The model takes the row first and leaves out the header row and column, hence 3 - 1 and 2 -
    // 1 for cell (2, 3).
    const QModelIndex item = m_grid->model()->index(3 - 1, 2 - 1);
    QCOMPARE(m_grid->model()->data(item, Qt::DisplayRole).toString(), QString("14"));
    QCOMPARE(m_grid->model()->data(item, Qt::EditRole).toString(), QString("=A1*2"));
    // An empty cell answers with an invalid variant, not with an empty string.
    QVERIFY(!m_grid->model()->data(m_grid->model()->index(0, 0), Qt::EditRole).isValid());
}

void tst_StringGrid::writesOfTheSheetReachTheGrid() {
    // A sheet written by another than the grid (a document, an undo) shows
    // at once, and reloads an editor open over the written cell.
    TSheet sheet(6, 6);
    // Declared after the sheet it shows, so it is destroyed first.
    TStringGrid view(sheet);
    int reloads = 0;
    view.OnGetEditText = [&](TStringGrid*, int, int, std::string&) { ++reloads; };
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::keyClick(&view, Qt::Key_F2);
    QVERIFY(view.EditorMode());
    // Opening the editor has already asked for the text, so the checks count from here.
    const int opened = reloads;
    // Cell (1, 1) is the current cell and so the one under the open editor; the write has to ask
    // OnGetEditText exactly once more.
    sheet.SetShown(1, 1, "from the document");
    QCOMPARE(view.Cells(1, 1), std::string_view("from the document"));
    QCOMPARE(reloads, opened + 1);
    // Typing writes to the sheet as well. A reload at that point would replace the text under the
    // user's caret.
    QTest::keyClicks(view.InplaceEditor(), "x");
    QCOMPARE(reloads, opened + 1);  // the editor's own edit reloads nothing
}

// Each row gives a script and the exact log it must leave, then the state at the end: the current
// cell, whether the editor is open, and the text of cell 1,1, where each script starts.
void tst_StringGrid::eventOrder_data() {
    QTest::addColumn<QString>("knob");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<QString>("firstCell");

    // What typing 4 into the empty cell 1,1 logs: the key, the question for the text to edit, and
    // the first change. Rows that begin with "type 4" add their own events to it.
    const QStringList typed4 = {"KeyDown 4", "GetEditText 1,1 ''", "SetEditText 1,1 '4' at 1,1"};

    QTest::newRow("a key move selects the cell, then clicks")
        << ""
        << "key Down" << QStringList{"KeyDown Down", "SelectCell 1,2 at 1,1", "Click"} << "1,2"
        << false << "";
    // Cell 1,1 is the first one below and beside the headers, so Up and Left have no cell to go
    // to. Neither SelectCell nor Click may appear.
    QTest::newRow("a key that leads nowhere raises only KeyDown")
        << ""
        << "key Up; key Left" << QStringList{"KeyDown Up", "KeyDown Left"} << "1,1" << false << "";
    // The first character both opens the editor and becomes its text; the second goes to the
    // editor that is now open, so GetEditText appears once.
    QTest::newRow("typing opens the editor, then every change is an edit")
        << ""
        << "type 42"
        << QStringList{"KeyDown 4", "GetEditText 1,1 ''", "SetEditText 1,1 '4' at 1,1", "KeyDown 2",
                       "SetEditText 1,1 '42' at 1,1"}
        << "1,1" << true << "42";
    // Closing reports the edit a second time, here "at 1,2": the move came first. The next row has
    // the opposite order for a press, "at 1,1".
    QTest::newRow("a key move closes the editor once the new cell is current")
        << ""
        << "type 4; key Down"
        << typed4 + QStringList{"KeyDown Down", "SelectCell 1,2 at 1,1",
                                "SetEditText 1,1 '4' at 1,2", "Click"}
        << "1,2" << false << "4";
    QTest::newRow("a press closes the editor before the move and clicks last")
        << ""
        << "type 4; click 2,2"
        << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1", "SelectCell 2,2 at 1,1", "Click"}
        << "2,2" << false << "4";
    // Cell 1,1 is current from the start, so no SelectCell is asked. The click still comes, after
    // the editor has opened.
    QTest::newRow("a press on the current cell opens the editor, then clicks")
        << ""
        << "click 1,1" << QStringList{"GetEditText 1,1 ''", "Click"} << "1,1" << true << "";
    QTest::newRow("a right press outside the selection closes the editor and moves there")
        << ""
        << "type 4; rclick 2,2"
        << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1", "SelectCell 2,2 at 1,1", "Click"}
        << "2,2" << false << "4";
    // The selection is cell 1,1 alone. Unlike the press outside it, this one raises neither
    // SelectCell nor Click.
    QTest::newRow("a right press inside the selection only closes the editor")
        << ""
        << "type 4; rclick 1,1" << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1"} << "1,1"
        << false << "4";
    // Two presses, one on each header, but a single closing entry: the second finds no editor to
    // close.
    QTest::newRow("a press on a header cell closes the editor and moves nothing")
        << ""
        << "type 4; click 2,0; click 0,2" << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1"}
        << "1,1" << false << "4";
    // The first press makes 2,2 current. If the second counted as a plain press on the current
    // cell it would open the editor, as the row for "click 1,1" shows.
    QTest::newRow("the second press of a double click does nothing")
        << ""
        << "dclick 2,2" << QStringList{"SelectCell 2,2 at 1,1", "Click"} << "2,2" << false << "";
    // Closing raises SetEditText even when nothing was typed, here with the empty text.
    QTest::newRow("Enter opens the editor and Enter closes it")
        << ""
        << "key Return; key Return"
        << QStringList{"KeyDown Return", "GetEditText 1,1 ''", "KeyDown Return",
                       "SetEditText 1,1 '' at 1,1"}
        << "1,1" << false << "";
    // QTest sends the modifier as a key press of its own, so the handler sees Shift before Return.
    QTest::newRow("Shift+Enter opens the editor as Enter does")
        << ""
        << "key Shift+Return"
        << QStringList{"KeyDown Shift", "KeyDown Return", "GetEditText 1,1 ''"} << "1,1" << true
        << "";
    QTest::newRow("Ctrl+Enter opens no editor, and the modifier is a key too")
        << ""
        << "key Ctrl+Return" << QStringList{"KeyDown Control", "KeyDown Return"} << "1,1" << false
        << "";
    // Tab is missing from the log although it closes the editor: OnKeyDown is not asked about it.
    QTest::newRow("Tab leaves the grid without KeyDown, closing the editor")
        << ""
        << "type 4; key Tab" << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1"} << "1,1" << false
        << "4";
    // The 4 was already reported as an edit, yet the cell ends as "ab". The log stops at the Esc
    // key, so a program that follows SetEditText isn't told of the restored text. The write that
    // comes first leaves no entry, as no editor is open.
    QTest::newRow("Esc cancels the edit: the cell's text is back, with no edit event")
        << ""
        << "write 1,1 ab; type 4; key Esc"
        << QStringList{"KeyDown 4", "GetEditText 1,1 'ab'", "SetEditText 1,1 '4' at 1,1",
                       "KeyDown Esc"}
        << "1,1" << false << "ab";
    // The editor opens with "ab" selected, so one Backspace removes both characters and the edit
    // reports the empty text.
    QTest::newRow("Backspace opens the editor and deletes its selected text")
        << ""
        << "write 1,1 ab; key Backspace"
        << QStringList{"KeyDown Backspace", "GetEditText 1,1 'ab'", "SetEditText 1,1 '' at 1,1"}
        << "1,1" << true << "";
    // No SelectCell follows the keys: while the editor is open, Left and Right don't move the
    // current cell.
    QTest::newRow("Left and Right move the caret inside the open editor")
        << ""
        << "type 4; key Left; key Right" << typed4 + QStringList{"KeyDown Left", "KeyDown Right"}
        << "1,1" << true << "4";
    // GetEditText is asked again with the new text. No SetEditText appears, since the write isn't
    // the user's edit.
    QTest::newRow("a program's write into the edited cell reloads the editor")
        << ""
        << "type 4; write 1,1 X" << typed4 + QStringList{"GetEditText 1,1 'X'"} << "1,1" << true
        << "X";
    QTest::newRow("a program's write into another cell leaves the editor")
        << ""
        << "type 4; write 2,2 X" << typed4 << "1,1" << true << "4";
    // The log ends with the question: a refusal brings no Click, and 1,1 stays current.
    QTest::newRow("a refused move stops while the old cell is current")
        << "refuse"
        << "key Down" << QStringList{"KeyDown Down", "SelectCell 1,2 at 1,1"} << "1,1" << false
        << "";
    // A press closes the editor before it asks OnSelectCell, so the refusal can't keep the editor
    // open. The typed 4 stays in the cell.
    QTest::newRow("a refused press has closed the editor and raises no click")
        << "refuse"
        << "type 4; click 2,2"
        << typed4 + QStringList{"SetEditText 1,1 '4' at 1,1", "SelectCell 2,2 at 1,1"} << "1,1"
        << false << "4";
    // An exception in the handler counts as a refusal, and its what() text reaches the reporter.
    QTest::newRow("an error in OnSelectCell is reported and stops the move")
        << "throw select"
        << "key Down" << QStringList{"KeyDown Down", "SelectCell 1,2 at 1,1", "Error 'boom'"}
        << "1,1" << false << "";
    // OnClick runs after the move, so 1,2 stays current although the handler threw.
    QTest::newRow("an error of no known kind in OnClick is reported after the move")
        << "throw click"
        << "key Down"
        << QStringList{"KeyDown Down", "SelectCell 1,2 at 1,1", "Click", "Error 'Unknown error'"}
        << "1,2" << false << "";
    // The 4 opens no editor and leaves the cell empty: zeroing the key stops typing as well as
    // moves.
    QTest::newRow("a key that OnKeyDown zeroes does nothing more")
        << "swallow"
        << "key Down; type 4" << QStringList{"KeyDown Down", "KeyDown 4"} << "1,1" << false << "";
}

void tst_StringGrid::eventOrder() {
    QFETCH(QString, knob);
    QFETCH(QString, script);
    QFETCH(QStringList, log);
    QFETCH(QString, current);
    QFETCH(bool, editorOpen);
    QFETCH(QString, firstCell);

    // init has cleared the knob and installed the handlers; setting it now changes what they do
    // during the script.
    m_knob = knob;
    TGridDriver driver(*m_grid);
    QString error;
    QVERIFY2(driver.Run(script, &error), qPrintable(error));

    // Joined into one string, so a failure prints both logs whole instead of the first entry that
    // differs.
    QCOMPARE(m_log.join(" | "), log.join(" | "));
    QCOMPARE(Current(), current);
    QCOMPARE(m_grid->EditorMode(), editorOpen);
    QWidget* editor = m_grid->InplaceEditor();
    // The editor may be missing before it first opens, or exist but be hidden after it closes;
    // both count as closed.
    QCOMPARE(editor != nullptr && editor->isVisible(), editorOpen);
    QCOMPARE(QString::fromStdString(std::string(m_grid->Cells(1, 1))), firstCell);
    if (editorOpen) {
        QCOMPARE(QApplication::focusWidget(), editor);
        // The cast rests on the grid's editor being a TTextLine. The open editor must show what
        // the cell already holds, as each change is written at once.
        QCOMPARE(static_cast<TTextLine*>(editor)->text(), firstCell);
    }
}

// The editor's text is "ab" in these rows, so caret 2 is the place after the last character.
void tst_StringGrid::editorOpensWith_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");

    QTest::newRow("Enter selects the whole text") << "key Return"
                                                  << "ab" << 2;
    QTest::newRow("a press on the current cell selects the whole text") << "click 1,1"
                                                                        << "ab" << 2;
    // F2 differs from Enter in the selection alone: typing then adds to the text instead of
    // replacing it.
    QTest::newRow("F2 selects nothing and puts the caret after the text") << "key F2"
                                                                          << "" << 2;
}

void tst_StringGrid::editorOpensWith() {
    QFETCH(QString, script);
    QFETCH(QString, selected);
    QFETCH(int, caret);

    // The handler's Value, not the cell's text, becomes the editor's text.
    m_grid->OnGetEditText = [](TStringGrid*, int, int, std::string& Value) { Value = "ab"; };
    TGridDriver driver(*m_grid);
    QVERIFY(driver.Run(script));
    auto* editor = static_cast<TTextLine*>(m_grid->InplaceEditor());
    QVERIFY(m_grid->EditorMode());
    QCOMPARE(editor->text(), QString("ab"));
    QCOMPARE(editor->selectedText(), selected);
    QCOMPARE(editor->cursorPosition(), caret);
    // The handler's "ab" is in the editor but not in the cell, which changes when the user edits.
    QVERIFY2(m_grid->Cells(1, 1).empty(), "opening the editor is no edit");
    // A widget's geometry is relative to its parent, so this also checks that the editor is placed
    // in the coordinates CellRect uses.
    QCOMPARE(editor->geometry(), m_grid->CellRect(1, 1));
}

void tst_StringGrid::selectedBlock_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("selectedCells");

    QTest::newRow("a plain move selects the current cell alone") << "key Down; key Right"
                                                                 << "2,2" << 1;
    // From 1,1 two steps down and one right: columns 1 to 2 by rows 1 to 3 make 6 cells, with the
    // current cell at the moving corner 2,3.
    QTest::newRow("Shift with a key moves and extends the block")
        << "key Shift+Down; key Shift+Down; key Shift+Right"
        << "2,3" << 6;
    // Columns 1 to 3 by rows 1 to 3 make 9 cells. Here the current cell stays at 1,1, unlike with
    // the keys.
    QTest::newRow("Shift with a press extends the block and keeps the current cell")
        << "shiftclick 3,3"
        << "1,1" << 9;
}

void tst_StringGrid::selectedBlock() {
    QFETCH(QString, script);
    QFETCH(QString, current);
    QFETCH(int, selectedCells);

    TGridDriver driver(*m_grid);
    QVERIFY(driver.Run(script));
    QCOMPARE(Current(), current);
    // One index per selected cell; header cells aren't part of the model and don't count.
    QCOMPARE(m_grid->selectionModel()->selectedIndexes().size(), selectedCells);
}

void tst_StringGrid::addWritesFirstEmptyCell_data() {
    QTest::addColumn<bool>("isColumn");
    QTest::addColumn<int>("filled");  // cells 0..filled-1 of the line hold a text first
    QTest::addColumn<int>("landsAt");

    // The search starts at 0, the header cell, so the first Add to an empty line writes its
    // header.
    QTest::newRow("an empty column takes the text in row 0") << true << 0 << 0;
    QTest::newRow("an empty row takes the text in column 0") << false << 0 << 0;
    QTest::newRow("filled cells of a column are passed over") << true << 3 << 3;
    QTest::newRow("filled cells of a row are passed over") << false << 5 << 5;
    // The grid has 6 rows, so 6 filled cells leave none free; Add then returns -1.
    QTest::newRow("a full line writes nothing") << true << 6 << -1;
}

void tst_StringGrid::addWritesFirstEmptyCell() {
    QFETCH(bool, isColumn);
    QFETCH(int, filled);
    QFETCH(int, landsAt);

    const int line = 2;
    // Fills the line from the header on without a gap, so the first empty cell is number filled.
    for (int i = 0; i < filled; ++i) {
        m_grid->SetCells(isColumn ? line : i, isColumn ? i : line, "x");
    }
    const int landed = isColumn ? m_grid->Cols(line).Add("new") : m_grid->Rows(line).Add("new");
    QCOMPARE(landed, landsAt);
    // One more cell holds a text after a successful Add; for a full line the count stays, which
    // shows that nothing was overwritten or added elsewhere.
    QCOMPARE(m_grid->FilledCount(), static_cast<std::size_t>(landsAt < 0 ? filled : filled + 1));
    if (landsAt >= 0) {
        QCOMPARE(m_grid->Cells(isColumn ? line : landsAt, isColumn ? landsAt : line), "new");
    }
}

void tst_StringGrid::formulasFollowRenamedHeaders() {
    // The engine keeps an index of the headers while the grid's header
    // revision holds: a renamed header must renew it, a plain cell must not.
    TStringGrid grid(4, 3);
    // The formula finds its cell by the header texts: A in row 0 names column 1, and 1 in column 0
    // names row 1, so =A1 reads 5.
    grid.SetCells(1, 0, "A");
    grid.SetCells(2, 0, "B");
    grid.SetCells(0, 1, "1");
    grid.SetCells(1, 1, "5");
    grid.SetCells(2, 1, "7");
    QCOMPARE(uniFonksiyon::EvaluateFormula("=A1", grid), "5");

    const std::uint64_t before = grid.HeaderRevision();
    grid.SetCells(3, 2, "plain");
    // An unchanged revision lets the engine go on using its index, so filling plain cells doesn't
    // cost a rebuild.
    QCOMPARE(grid.HeaderRevision(), before);

    // The name A moves from column 1 to column 2. With an index kept from before, =A1 would still
    // give 5; with a new one it gives the 7 of column 2.
    grid.SetCells(1, 0, "Q");
    grid.SetCells(2, 0, "A");
    QVERIFY(grid.HeaderRevision() != before);
    QCOMPARE(uniFonksiyon::EvaluateFormula("=A1", grid), "7");
}

void tst_StringGrid::emptyCellsTakeNoStorage() {
    // That is 2,250,000 cells, and the count of stored ones must still be zero.
    TStringGrid big(1500, 1500);
    QCOMPARE(big.FilledCount(), std::size_t{0});
    big.SetCells(1499, 1499, "last");
    big.SetCells(0, 0, "corner");
    QCOMPARE(big.FilledCount(), std::size_t{2});
    QCOMPARE(big.Cells(1499, 1499), "last");
    // Writing the empty text removes the stored cell instead of keeping an empty one, so the count
    // goes from 2 back to 1.
    big.SetCells(1499, 1499, "");
    QCOMPARE(big.FilledCount(), std::size_t{1});
    QVERIFY(big.Cells(1499, 1499).empty());
    // Columns run from 0 to 1499, so 1500 is the first one outside; the write throws and is not
    // ignored.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, big.SetCells(1500, 1, "outside"));
}

void tst_StringGrid::updateTellsTheViewsOnceAtItsEnd() {
    QSignalSpy headers(m_grid->model(), &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(m_grid->model(), &QAbstractItemModel::dataChanged);
    // Updates nest: two are begun here, and the views may hear nothing until the second EndUpdate.
    m_grid->BeginUpdate();
    m_grid->BeginUpdate();
    // The first empty cell of column 1 is its header in row 0, and of row 1 its header in column
    // 0. The three writes thus touch both headers and one plain cell.
    m_grid->Cols(1).Add("A");
    m_grid->Rows(1).Add("1");
    m_grid->SetCells(2, 2, "x");
    m_grid->EndUpdate();
    // The inner EndUpdate closes one level; the outer update still holds the signals back.
    QCOMPARE(headers.count() + cells.count(), 0);
    m_grid->EndUpdate();
    QCOMPARE(headers.count(), 2);  // the header row and the header column
    QCOMPARE(cells.count(), 1);
    // Section 0 of the horizontal header is grid column 1, and index(1, 1) below is cell (2, 2).
    QCOMPARE(m_grid->model()->headerData(0, Qt::Horizontal).toString(), QString("A"));
    QCOMPARE(m_grid->model()->data(m_grid->model()->index(1, 1)).toString(), QString("x"));
    // Outside an update every write tells at once.
    m_grid->SetCells(3, 3, "y");
    QCOMPARE(cells.count(), 2);
}

void tst_StringGrid::drawCellFollowsDefaultDrawing() {
    QStringList drawn;
    bool canvasGiven = true;
    m_grid->OnDrawCell = [&](TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                             TGridDrawState State) {
        // Gathers the result over the whole drawing: one call without an active painter leaves it
        // false.
        canvasGiven = canvasGiven && Sender->Canvas() != nullptr && Sender->Canvas()->isActive();
        QString kind = State.Fixed ? "fixed" : State.Focused ? "focused" : "plain";
        drawn << CellName(ACol, ARow) + " " + kind;
        // Compares plain cells alone. Header cells are drawn in header views, with coordinates of
        // their own.
        if (!State.Fixed && Rect != Sender->CellRect(ACol, ARow)) {
            drawn << "wrong rectangle for " + CellName(ACol, ARow);
        }
    };
    m_grid->SetCells(2, 2, "text");
    // Draws at once, so the list is complete when the call returns.
    m_grid->grab();
    QVERIFY(canvasGiven);
    QVERIFY2(drawn.filter("wrong rectangle").isEmpty(), qPrintable(drawn.join(", ")));
    // Cell 1,1 is current and the grid has had the focus since init, hence "focused". The others
    // stand for a plain cell, the header row and the header column.
    for (const char* expected : {"1,1 focused", "2,2 plain", "1,0 fixed", "0,1 fixed"}) {
        QVERIFY2(drawn.contains(expected), qPrintable(expected));
    }
    // The canvas exists while a cell is being drawn and is taken away afterwards.
    QVERIFY(m_grid->Canvas() == nullptr);
}

void tst_StringGrid::drawingRules_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("col");  // the cell looked at, in row 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftLine");  // the grid line on its left is drawn

    // Too wide for column 2, so the rows that use it look at the cells beside it.
    const QString wide = "write 2,1 A text much wider than its column; ";
    QTest::newRow("a number stands at the right") << "write 2,1 42; "
                                                  << "C" << 2 << "right" << true;
    QTest::newRow("a number with an exponent stands at the right") << "write 2,1 1.5E-7; "
                                                                   << "C" << 2 << "right" << true;
    // The same text as in the next row: 0,75 is a number where the locale's decimal separator is
    // the comma, and a plain text in the C locale.
    QTest::newRow("a number in the regional form stands at the right")
        << "write 2,1 0,75; "
        << "de_DE" << 2 << "right" << true;
    QTest::newRow("a comma is no point where the point is the separator")
        << "write 2,1 0,75; "
        << "C" << 2 << "left" << true;
    QTest::newRow("a text stands at the left") << "write 2,1 ab; "
                                               << "C" << 2 << "left" << true;
    // Column 3 is empty itself; the ink found in it belongs to the text of column 2, and the line
    // between the two is covered.
    QTest::newRow("a wide text runs on over the empty cell to its right, hiding the line")
        << wide << "C" << 3 << "across" << false;
    QTest::newRow("and on over the next empty cell") << wide << "C" << 4 << "across" << false;
    // The x is a text of its own at the left of column 3, with its grid line back in place.
    QTest::newRow("a run stops before a filled cell") << wide + "write 3,1 x; "
                                                      << "C" << 3 << "left" << true;
    // The second write has no text after the cell, which empties it. The run must come back
    // without a new write to 2,1.
    QTest::newRow("a run shows again when the cell it stopped at is emptied")
        << wide + "write 3,1 x; write 3,1; "
        << "C" << 3 << "across" << false;
    // A number cut at the cell's edge would read as another number, so one too wide is rounded
    // until it fits.
    QTest::newRow("a wide number shows rounded, at the right, never cut")
        << "write 2,1 12345678901234567890; "
        << "C" << 2 << "right" << true;
    QTest::newRow("a wide number never runs on") << "write 2,1 12345678901234567890; "
                                                 << "C" << 3 << "none" << true;
}

void tst_StringGrid::drawingRules() {
    QFETCH(QString, script);
    QFETCH(QString, locale);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(bool, leftLine);

    // Set before the script runs, as the locale decides which texts count as numbers.
    m_grid->setLocale(QLocale(locale));
    TGridDriver driver(*m_grid);
    // The current cell, with its focus frame, is out of the way.
    QVERIFY(driver.Run(script + "goto 5,5"));
    // Image columns and CellRect share the viewport's corner as origin, so the rectangle can be
    // used on the picture directly.
    const QImage image = m_grid->viewport()->grab().toImage();
    const QRect rect = m_grid->CellRect(col, 1);
    // No row writes to cell 4,3, so its centre shows the plain background.
    const QRgb background = image.pixel(m_grid->CellRect(4, 3).center());
    const auto [first, last] = InkColumns(image, rect, background);
    const QString seen = QString("ink from %1 to %2 in %3..%4")
                             .arg(first)
                             .arg(last)
                             .arg(rect.left())
                             .arg(rect.right());
    if (text == "none") {
        QVERIFY2(first < 0, qPrintable(seen));
    } else if (text == "right") {
        // For a cell with no ink first is -1 and this fails by itself; the checks for "left" and
        // "across" need their >= 0 for that.
        QVERIFY2(first > rect.left() + 4 && last >= rect.right() - 4, qPrintable(seen));
    } else if (text == "left") {
        QVERIFY2(first >= 0 && first <= rect.left() + 4 && last < rect.right() - 4,
                 qPrintable(seen));
    } else {  // across
        // Ink near both edges means that the text enters at the left and leaves at the right.
        QVERIFY2(first >= 0 && first <= rect.left() + 4 && last >= rect.right() - 4,
                 qPrintable(seen));
    }

    // The grid line just left of the cell: drawn over the cell's height, or
    // hidden by a text running over it (then mostly background).
    int lineColoured = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        lineColoured += image.pixel(rect.left() - 1, y) != background ? 1 : 0;
    }
    // A drawn line differs from the background over the cell's full height. Where a text runs over
    // it, letters may colour some of these pixels but not all, so any smaller count means hidden.
    QCOMPARE(lineColoured == rect.height(), leftLine);
}

void tst_StringGrid::editedTextRunsOnNowhere() {
    // The editor shows a wide text in its cell; the text would otherwise show
    // a second time, cut, over the empty cell beside it.
    TGridDriver driver(*m_grid);
    // The text is in column 2 and reaches into the empty column 3. The goto makes 2,1 current, so
    // that F2 opens the editor there.
    QVERIFY(driver.Run("write 2,1 A text much wider than its column; goto 2,1"));
    const QRect beside = m_grid->CellRect(3, 1);
    // Takes a new picture at each call, because the editor opens and closes between the checks.
    const auto inkBeside = [&] {
        const QImage image = m_grid->viewport()->grab().toImage();
        return InkColumns(image, beside, image.pixel(m_grid->CellRect(4, 3).center())).first;
    };
    QVERIFY(inkBeside() >= 0);
    QVERIFY(driver.Run("key F2"));
    QVERIFY(m_grid->EditorMode());
    // -1 means no ink at all: the run is gone from the neighbour while the editor is open.
    QCOMPARE(inkBeside(), -1);
    QVERIFY(driver.Run("key Escape"));
    // Closing the editor brings the run back without a new write to the cell.
    QVERIFY(inkBeside() >= 0);
}

// The rule shown by the rows: a message gets a full stop when its last character sorts above the
// full stop, code 46. The blank (32), the quote (39) and the comma (44) sort below and add
// nothing; the slash (47) and letters sort above. The full stop itself isn't doubled.
void tst_StringGrid::messageFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a message gets a full stop") << "Floating point division by zero"
                                                << "Floating point division by zero.";
    // An empty message has no last character to compare and comes back unchanged.
    QTest::newRow("the empty message stays empty") << ""
                                                   << "";
    QTest::newRow("a message ending in a full stop keeps it") << "Done."
                                                              << "Done.";
    QTest::newRow("a message ending below the full stop gets none") << "Trailing blank "
                                                                    << "Trailing blank ";
    QTest::newRow("a comma sorts below the full stop") << "a,"
                                                       << "a,";
    QTest::newRow("a slash sorts above it") << "a/"
                                            << "a/.";
    QTest::newRow("a quote ends below it") << "'x' is not a number'"
                                           << "'x' is not a number'";
}

void tst_StringGrid::messageFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(MessageWithFullStop(message.toStdString())), shown);
}

void tst_StringGrid::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("the folder is dropped") << "/usr/local/bin/gridcalc"
                                           << "gridcalc";
    // The cut is at the first full stop, not the last: Grid.Calc.bin gives Grid, not Grid.Calc.
    QTest::newRow("the name is cut before its first full stop") << "/opt/Grid.Calc.bin"
                                                                << "Grid";
    // Just the first character keeps its case: GRIDCALC becomes Gridcalc, while a small first
    // letter isn't raised.
    QTest::newRow("the first character keeps its case, the rest are lowered") << "/x/GRIDCALC"
                                                                              << "Gridcalc";
    QTest::newRow("a lower-case first character stays lower") << "tst_Form1"
                                                              << "tst_form1";
    // The first full stop is the first character, so nothing remains before it.
    QTest::newRow("a name that starts with a full stop gives the empty title") << "/x/.hidden"
                                                                               << "";
}

void tst_StringGrid::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// Creates the QApplication before the test object, so widgets and the focus are available from the
// first init.
QTEST_MAIN(tst_StringGrid)
#include "tst_StringGrid.moc"
