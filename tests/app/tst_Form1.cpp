// The spreadsheet window driven as a user drives it: keys and presses on a
// fresh TForm1, checking what the cells show, what the store holds and what
// the two boxes say.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <set>

#include "WindowFixture.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"

namespace {

// A1 shows and stores 2, B1 shows and stores 3.
const QString kA1is2B1is3 = "goto 1,1; type 2; key Return; goto 2,1; type 3; key Return; ";

}  // namespace

// Runs scripts of key presses and clicks against a newly opened window and compares what the
// cells, the store and the two boxes hold afterwards. init opens the window before each test row
// and cleanup closes it, so no row sees another's cells. A data function supplies the script and
// the expected texts; the test of the same name passes the script to run, then reads Shown for the
// cell's text, Stored for the text behind it, and edHucre and edFormul for the boxes. Coordinates
// are column first, then row.
class tst_Form1 : public QObject, private TWindowFixture {
    Q_OBJECT

private slots:
    // Opened without naming a key set. The scripts rely on the habits this gives: Return keeps the
    // current cell, so they add Down to move on, and Tab leaves the grid.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void startState();
    void resizing_data();
    void resizing();
    void tabOrder_data();
    void tabOrder();
    void headersAndStore();
    void twoWindowsKeepTheirOwnSheets();
    void cellNames_data();
    void cellNames();
    void typingANumberAndMovingAway_data();
    void typingANumberAndMovingAway();
    void typingAFormula_data();
    void typingAFormula();
    void selectingAFormulaCell();
    void editing_data();
    void editing();
    void decimalSeparatorFollowsLocale();
    void eventOrder_data();
    void eventOrder();

private:
    // Column first, so C4 reads as "3,4", the same form the goto and click steps take.
    QString Current() const {
        return QString("%1,%2").arg(m_form->ExcelGrid->Col()).arg(m_form->ExcelGrid->Row());
    }
    // The cast is not checked at run time, so it is called only after a step that has opened the
    // editor.
    TTextLine* Editor() const {
        return static_cast<TTextLine*>(m_form->ExcelGrid->InplaceEditor());
    }
};

// Runs no script, so every value here is what the window has before the first key.
void tst_Form1::startState() {
    QCOMPARE(m_form->objectName(), QString("Form1"));
    // Without a file the title is Form1, with the modified mark when changed.
    QCOMPARE(m_form->windowHandle()->title(), QString("Form1"));
    QVERIFY(!m_form->isWindowModified());
    QVERIFY(!QApplication::windowIcon().pixmap(16).isNull());
    // The global pointer has to name the fixture's window.
    QCOMPARE(Form1, m_form.get());
    QCOMPARE(m_form->findChild<TStringGrid*>("ExcelGrid"), m_form->ExcelGrid);
    QCOMPARE(m_form->findChild<QLineEdit*>("edHucre"), m_form->edHucre);
    QCOMPARE(m_form->findChild<TTextLine*>("edFormul"), m_form->edFormul);
    QCOMPARE(m_form->findChild<QLabel*>("Label1")->text(), QString("fx="));

    QCOMPARE(m_form->pos(), QPoint(239, 156));
    QCOMPARE(m_form->size(), QSize(870, 500));
    QCOMPARE(m_form->Label1->pos(), QPoint(175, 15));
    // The text's width depends on the font, so the label is held to a least width and not to a
    // fixed number.
    QVERIFY(m_form->Label1->width() >= m_form->Label1->fontMetrics().horizontalAdvance("fx="));
    // QRect::right() is the last column inside the rectangle, so the label may reach x = 194 at
    // most, just before the formula box at 195.
    QVERIFY(m_form->Label1->geometry().right() < m_form->edFormul->x());
    // The controls keep their places in the area below the menu bar.
    QCOMPARE(m_form->ExcelGrid->parentWidget()->pos(), QPoint(0, m_form->menuBar()->height()));
    // The grid and the formula box share a right edge: 20 + 811 and 195 + 636 are both 831, which
    // leaves 39 pixels of the 870.
    QCOMPARE(m_form->ExcelGrid->geometry(), QRect(20, 35, 811, 401));
    QCOMPARE(m_form->edHucre->geometry(), QRect(20, 10, 141, 21));
    QCOMPARE(m_form->edFormul->geometry(), QRect(195, 10, 636, 21));
    // Both counts include the header at index 0, so the cells a user can fill run from 1 to 1499.
    QCOMPARE(m_form->ExcelGrid->ColCount(), 1500);
    QCOMPARE(m_form->ExcelGrid->RowCount(), 1500);
    QCOMPARE(m_form->ExcelGrid->columnWidth(0), 55);
    QCOMPARE(m_form->ExcelGrid->rowHeight(0), 24);

    QCOMPARE(QApplication::focusWidget(), m_form->ExcelGrid);
    QCOMPARE(Current(), QString("1,1"));
    QCOMPARE(m_form->edHucre->text(), QString("A1"));
    QVERIFY(m_form->edFormul->text().isEmpty());
    QVERIFY(!m_form->ExcelGrid->EditorMode());
}

void tst_Form1::resizing_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("grid");
    QTest::addColumn<QRect>("formulaBox");

    QTest::newRow("the starting size keeps every control where it starts")
        << QSize(870, 500) << QRect(20, 35, 811, 401) << QRect(195, 10, 636, 21);
    // Growth goes wholly to the grid and the formula box. The window is 1010 wider and 600 higher
    // than at the start, so the grid becomes 811 + 1010 = 1821 by 401 + 600 = 1001, and the box
    // 636 + 1010 = 1646 wide.
    QTest::newRow("a larger window: the grid and the formula box grow, keeping their margins")
        << QSize(1880, 1100) << QRect(20, 35, 1821, 1001) << QRect(195, 10, 1646, 21);
    QTest::newRow("a smaller window: they shrink")
        << QSize(600, 400) << QRect(20, 35, 541, 301) << QRect(195, 10, 366, 21);
    // The window is 750 narrower and 420 lower. The grid's width still follows, 811 - 750 = 61,
    // but its height (401 - 420) and the box's width (636 - 750) would fall below zero, so both
    // stop at 40.
    QTest::newRow("a tiny window: they keep a least size")
        << QSize(120, 80) << QRect(20, 35, 61, 40) << QRect(195, 10, 40, 21);
}

void tst_Form1::resizing() {
    QFETCH(QSize, size);
    QFETCH(QRect, grid);
    QFETCH(QRect, formulaBox);

    m_form->resize(size);
    QCOMPARE(m_form->ExcelGrid->geometry(), grid);
    QCOMPARE(m_form->edFormul->geometry(), formulaBox);
    // The name box and the label neither move nor stretch at any of the sizes.
    QCOMPARE(m_form->edHucre->geometry(), QRect(20, 10, 141, 21));
    QCOMPARE(m_form->Label1->pos(), QPoint(175, 15));
    // Back to the starting size, everything is where it started.
    m_form->resize(870, 500);
    // In the tiny row this shows that sizes are not built up from the held ones: adding the 420
    // regained pixels to a height of 40 would give 460, not 401.
    QCOMPARE(m_form->ExcelGrid->geometry(), QRect(20, 35, 811, 401));
    QCOMPARE(m_form->edFormul->geometry(), QRect(195, 10, 636, 21));
}

// The order is a ring of three, grid, name box, formula box, and Shift+Tab walks it backwards.
void tst_Form1::tabOrder_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("focused");

    QTest::newRow("Tab from the grid reaches edHucre") << "key Tab"
                                                       << "edHucre";
    QTest::newRow("Tab again reaches edFormul") << "key Tab; key Tab"
                                                << "edFormul";
    QTest::newRow("a third Tab comes back to the grid") << "key Tab; key Tab; key Tab"
                                                        << "ExcelGrid";
    QTest::newRow("Shift+Tab from the grid reaches edFormul") << "key Shift+Tab"
                                                              << "edFormul";
    // Here the focus starts in the editor inside the grid, and one Tab has to both close it and
    // leave the grid.
    QTest::newRow("Tab from the open editor reaches edHucre") << "type 4; key Tab"
                                                              << "edHucre";
}

void tst_Form1::tabOrder() {
    QFETCH(QString, script);
    QFETCH(QString, focused);
    run(script);
    // focusWidget() is null when no widget has the focus; QVERIFY then returns before the name is
    // read.
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(!m_form->ExcelGrid->EditorMode());
}

// Each window has its own store, grid and undo history, while the globals Form1 and Formulas stay
// with the first window.
void tst_Form1::twoWindowsKeepTheirOwnSheets() {
    TForm1 second;
    // Constructing a second window must not move the global pointer to it.
    QCOMPARE(Form1, m_form.get());
    run("type 5; key Return; key Down; type =A1*2; key Return");
    second.show();
    second.activateWindow();
    // Typed keys need a window that has the focus, so the script waits until the second one is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&second));
    // run drives the fixture's window, so the second grid gets a driver of its own.
    TGridDriver driver(*second.ExcelGrid);
    QString error;
    QVERIFY2(driver.Run("type other; key Return", &error), qPrintable(error));
    QCOMPARE(ToQString(m_form->Formulas[1][1].View()), QString("5"));
    QCOMPARE(ToQString(second.Formulas[1][1].View()), QString("other"));
    // The global store names the first window's sheet.
    QCOMPARE(ToQString(Formulas[1][1].View()), QString("5"));
    // A2 of the first window shows 5 * 2 = 10, while the same cell of the second was never
    // written.
    QCOMPARE(Shown(1, 2), QString("10"));
    QCOMPARE(second.ExcelGrid->Cells(1, 2), std::string_view());
    second.Document->UndoStack().undo();
    // An undo in one window leaves the other as it is.
    QCOMPARE(Stored(1, 1), QString("5"));
    // The undone step was typing "other", the only edit made in the second window, so its A1 is
    // empty again.
    QCOMPARE(second.ExcelGrid->Cells(1, 1), std::string_view());
}

void tst_Form1::headersAndStore() {
    // Called for a fresh sheet, after a cell is filled and emptied, and after Clear. It expects no
    // filled cells, so each caller has to empty the sheet first. A failed QCOMPARE marks the test
    // as failed but returns from the lambda only.
    const auto expectHeaders = [this] {
        std::set<std::string> labels;
        for (int col = 1; col < m_form->ExcelGrid->ColCount(); ++col) {
            labels.emplace(m_form->ExcelGrid->Cells(col, 0));
            QCOMPARE(Stored(col, 0), Shown(col, 0));
        }
        // The set drops duplicates, so a size of 1499 means that columns 1 to 1499 all have
        // different labels.
        QCOMPARE(labels.size(), std::size_t{1499});
        QCOMPARE(Shown(0, 1), QString("1"));
        QCOMPARE(Shown(0, 1499), QString("1499"));
        QCOMPARE(Stored(0, 1499), QString("1499"));
        QVERIFY(Shown(0, 0).isEmpty());
        QVERIFY(Stored(0, 0).isEmpty());
        // The labels take no storage, in the grid or in the store.
        QCOMPARE(m_form->ExcelGrid->FilledCount(), std::size_t{0});
        QCOMPARE(Formulas.FilledCount(), std::size_t{0});
    };
    expectHeaders();
    QCOMPARE(Formulas.Length(), 1500);
    QCOMPARE(Formulas[1499].Length(), 1500);
    run("type 7; key Return");
    // One typed value takes one place; the Backspace that follows has to give it back, which the
    // zero counts in expectHeaders check.
    QCOMPARE(Formulas.FilledCount(), std::size_t{1});
    run("key Backspace; key Return");
    expectHeaders();
    // A new sheet keeps its headers, and formulas find their columns.
    run("type 5; key Return; key Down; type =A1*2; key Return");
    // The sheet holds a value and a formula at this point, so Clear has something to remove while
    // the labels must survive.
    m_form->Document->Clear();
    expectHeaders();
    run("goto 1,1; type 3; key Return; key Down; type =A1*2; key Return");
    QCOMPARE(Shown(1, 2), QString("6"));
}

// Column names count in letters without a zero, so the rows sit where a name gains a letter: 26 is
// Z and 27 is AA, 26 * 26 + 26 = 702 is ZZ and 703 is AAA.
void tst_Form1::cellNames_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("name");

    QTest::newRow("a press names the cell") << "click 2,3"
                                            << "B3";
    QTest::newRow("a key move names the cell") << "key Right; key Down"
                                               << "B2";
    QTest::newRow("column 26") << "goto 26,4"
                               << "Z4";
    QTest::newRow("column 27") << "goto 27,5"
                               << "AA5";
    QTest::newRow("column 702") << "goto 702,6"
                                << "ZZ6";
    QTest::newRow("column 703") << "goto 703,7"
                                << "AAA7";
    // The last column is 1499 = 2 * 676 + 5 * 26 + 17, which gives the letters B, E and Q.
    QTest::newRow("End reaches the last column") << "key End"
                                                 << "BEQ1";
    // On an empty sheet the data's edges are the sheet's (Ctrl+End goes to
    // the last cell in use, tst_Moves).
    QTest::newRow("Ctrl+Right, Ctrl+Down reach the last cell") << "key Ctrl+Right; key Ctrl+Down"
                                                               << "BEQ1499";
}

void tst_Form1::cellNames() {
    QFETCH(QString, script);
    QFETCH(QString, name);
    run(script);
    QCOMPARE(m_form->edHucre->text(), name);
    // The move has scrolled the new current cell into view.
    TStringGrid* grid = m_form->ExcelGrid;
    // contains() asks for the whole cell rectangle, so a cell cut off at the edge fails too.
    QVERIFY(grid->viewport()->rect().contains(grid->CellRect(grid->Col(), grid->Row())));
}

void tst_Form1::typingANumberAndMovingAway_data() {
    QTest::addColumn<QString>("move");
    QTest::newRow("by Down") << "key Down";
    QTest::newRow("by a press on C4") << "click 3,4";
}

// Both moves end on C4, so one set of checks serves for either.
void tst_Form1::typingANumberAndMovingAway() {
    QFETCH(QString, move);
    run("goto 3,3; type 42");
    // The editor is still open here: a plain value is stored as it is typed, unlike a formula.
    QCOMPARE(Stored(3, 3), QString("42"));
    run(move);
    QCOMPARE(Shown(3, 3), QString("42"));
    QCOMPARE(Stored(3, 3), QString("42"));
    QCOMPARE(Current(), QString("3,4"));
    QCOMPARE(m_form->edHucre->text(), QString("C4"));
    // The box follows the current cell, and C4 is empty.
    QVERIFY(m_form->edFormul->text().isEmpty());
    QVERIFY(!m_form->ExcelGrid->EditorMode());
}

void tst_Form1::typingAFormula_data() {
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("formulaBox");

    QTest::newRow("Enter commits it") << "key Return"
                                      << "3,1"
                                      << "=A1+B1";
    QTest::newRow("Shift+Enter commits it as Enter does") << "key Shift+Return"
                                                          << "3,1"
                                                          << "=A1+B1";
    // The formula box is empty because it now describes C2, not the cell just committed.
    QTest::newRow("Down commits it and moves on") << "key Down"
                                                  << "3,2"
                                                  << "";
    QTest::newRow("a press on another cell commits it") << "click 4,1"
                                                        << "4,1"
                                                        << "";
    // Leaving the grid does not change the current cell, so the box goes on showing C1's formula.
    QTest::newRow("Tab commits it as the focus leaves") << "key Tab"
                                                        << "3,1"
                                                        << "=A1+B1";
}

void tst_Form1::typingAFormula() {
    QFETCH(QString, close);
    QFETCH(QString, current);
    QFETCH(QString, formulaBox);

    // A1 and B1 hold 2 and 3, so the committed formula has to show 5.
    run(kA1is2B1is3 + "goto 3,1; type =A1+B1");
    // While the editor is open the cell shows the formula as typed; the result replaces it on
    // closing.
    QCOMPARE(Shown(3, 1), QString("=A1+B1"));
    QVERIFY2(Stored(3, 1).isEmpty(), "a formula reaches the store when the editor closes");
    run(close);
    QCOMPARE(Shown(3, 1), QString("5"));
    QCOMPARE(Stored(3, 1), QString("=A1+B1"));
    QVERIFY(!m_form->ExcelGrid->EditorMode());
    QCOMPARE(Current(), current);
    QCOMPARE(m_form->edFormul->text(), formulaBox);
    QVERIFY(m_reports.isEmpty());
}

void tst_Form1::selectingAFormulaCell() {
    // Switched off before anything is typed, because with it on C1 would follow the change to A1
    // and selecting it would prove nothing.
    m_form->Actions->AutoRecalc->setChecked(false);
    run(kA1is2B1is3 + "goto 3,1; type =A1+B1; key Return");
    // Only the evaluated cell is recalculated, never the cells that use A1.
    run("goto 1,1; type 10; key Return");
    QCOMPARE(Shown(3, 1), QString("5"));

    run("goto 4,5; click 3,1");
    // Selecting the cell evaluates its stored formula with the new A1: 10 + 3.
    QCOMPARE(Shown(3, 1), QString("13"));
    QCOMPARE(Current(), QString("3,1"));
    QCOMPARE(m_form->edFormul->text(), QString("=A1+B1"));
    QCOMPARE(m_form->edHucre->text(), QString("C1"));

    // The editor opens on the formula; closing it untouched keeps the result.
    run("key F2");
    // The editor takes its text from the store, not from the 13 the cell shows; otherwise closing
    // it would put a plain number in place of the formula.
    QCOMPARE(Editor()->text(), QString("=A1+B1"));
    run("key Return");
    QCOMPARE(Shown(3, 1), QString("13"));
    QCOMPARE(Stored(3, 1), QString("=A1+B1"));
}

void tst_Form1::editing_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");   // of the current cell
    QTest::addColumn<QString>("stored");  // of the current cell
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<QString>("formulaBox");

    // Leaves C1 current with the editor closed, showing 5 and storing =A1+B1.
    const QString c1Formula = kA1is2B1is3 + "goto 3,1; type =A1+B1; key Return; ";

    QTest::newRow("Enter on an empty cell changes nothing and opens an empty editor")
        << "goto 3,3; key Return"
        << ""
        << "" << true << "";
    // The write step sets the cell's text without the editor, so it is Return that brings 12 into
    // the store.
    QTest::newRow("Enter on a cell showing 12 with no editor stores it")
        << "goto 3,3; write 3,3 12; key Return"
        << "12"
        << "12" << true << "12";
    QTest::newRow("after typing and Enter edFormul shows the new stored text")
        << "goto 3,3; type 7; key Return; key Down; key Up; type 12; key Return"
        << "12"
        << "12" << false << "12";
    // The formula box still has 7 because it is not refreshed while the edit is open.
    QTest::newRow("Backspace opens the editor and empties the cell and its store")
        << "goto 3,3; type 7; key Return; key Backspace"
        << ""
        << "" << true << "7";
    QTest::newRow("typing a plain value over a formula replaces it in the store at once")
        << c1Formula + "type 7"
        << "7"
        << "7" << true << "=A1+B1";
    // The 7 has already replaced the formula in the store by the time Esc is pressed, so Esc has
    // to put back the stored text as well as the shown result.
    QTest::newRow("Esc after typing over a formula brings back the formula and its result")
        << c1Formula + "type 7; key Esc"
        << "5"
        << "=A1+B1" << false << "=A1+B1";
    QTest::newRow("Esc after typing a formula over a text brings back the text")
        << "goto 3,3; type 7; key Return; type =A1; key Esc"
        << "7"
        << "7" << false << "7";
    QTest::newRow("Esc after Backspace brings back the text")
        << "goto 3,3; type 7; key Return; key Backspace; key Esc"
        << "7"
        << "7" << false << "7";
    QTest::newRow("Ctrl+Enter evaluates the stored formula afresh and opens no editor")
        << c1Formula + "write 1,1 10; key Ctrl+Return"
        << "13"
        << "=A1+B1" << false << "=A1+B1";
    QTest::newRow("Enter on a formula cell evaluates it and opens the editor on the formula")
        << c1Formula + "write 1,1 10; key Return"
        << "13"
        << "=A1+B1" << true << "=A1+B1";
    // The formula first gives 2 * 3 = 6 when Down commits it; B1 then becomes 4, and coming back
    // gives 2 * 4 = 8.
    QTest::newRow("a formula left by a move is evaluated when selected again")
        << kA1is2B1is3 + "goto 3,3; type =A1*B1; key Down; write 2,1 4; key Up"
        << "8"
        << "=A1*B1" << false << "=A1*B1";
    // C1 stores =A1+B1 but shows 5, and D1 works from that shown text: 5 * 2 = 10.
    QTest::newRow("a formula reads the texts its references show")
        << kA1is2B1is3 + "goto 3,1; type =A1+B1; key Return; goto 4,1; type =C1*2; key Return"
        << "10"
        << "=C1*2" << false << "=C1*2";
}

void tst_Form1::editing() {
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, editorOpen);
    QFETCH(QString, formulaBox);

    run(script);
    // Scripts end on different cells, so the cell to check is read from the grid after the run.
    const int col = m_form->ExcelGrid->Col();
    const int row = m_form->ExcelGrid->Row();
    QCOMPARE(Shown(col, row), shown);
    QCOMPARE(Stored(col, row), stored);
    QCOMPARE(m_form->ExcelGrid->EditorMode(), editorOpen);
    QCOMPARE(m_form->edFormul->text(), formulaBox);
    if (editorOpen) {
        // An open editor matches the store even where the cell shows a result: with 13 on show it
        // holds =A1+B1.
        QCOMPARE(Editor()->text(), stored);
    }
    QVERIFY(m_reports.isEmpty());
}

void tst_Form1::decimalSeparatorFollowsLocale() {
    QCOMPARE(m_form->DecimalSeparator(), '.');
    run("goto 1,1; type 3; key Return; goto 2,1; type 4; key Return; goto 3,1; type =A1/B1; "
        "key Return");
    QCOMPARE(Shown(3, 1), QString("0.75"));

    // A locale change event makes the window read the separator again.
    m_form->setLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(m_form->DecimalSeparator(), ',');
    // Moving away and back selects C1 again, which evaluates its formula and writes the result
    // with the new separator.
    run("key Down; key Up");
    QCOMPARE(Shown(3, 1), QString("0,75"));

    m_form->setLocale(QLocale::c());
    QCOMPARE(m_form->DecimalSeparator(), '.');
}

void tst_Form1::eventOrder_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");

    // SelectCell for the new cell comes before the last SetEditText for the old one, and Click
    // comes last. A handler must therefore go by the column and row it is given when it stores the
    // text.
    QTest::newRow("a key move with the editor open")
        << "type 4; key Down"
        << QStringList{"KeyDown 4",    "GetEditText 1,1", "SetEditText 1,1 '4'",
                       "KeyDown Down", "SelectCell 1,2",  "SetEditText 1,1 '4'",
                       "Click"};
    QTest::newRow("a press on another cell")
        << "click 2,2" << QStringList{"SelectCell 2,2", "Click"};
    // GetEditText comes once, when the first key opens the editor. Return hands over the text a
    // last time, and with the cell unchanged there is neither a SelectCell nor a Click.
    QTest::newRow("a formula edited and committed by Enter, with no reload")
        << "type =2; key Return"
        << QStringList{"KeyDown =",           "GetEditText 1,1",      "SetEditText 1,1 '='",
                       "KeyDown 2",           "SetEditText 1,1 '=2'", "KeyDown Return",
                       "SetEditText 1,1 '=2'"};
}

void tst_Form1::eventOrder() {
    QFETCH(QString, script);
    QFETCH(QStringList, log);

    // Each handler of the window is wrapped so that its call is logged.
    QStringList seen;
    TStringGrid* grid = m_form->ExcelGrid;
    // bound is a copy of the window's own handler, taken before the assignment replaces it. Each
    // wrapper logs first and calls bound after, so events raised inside the handler appear below
    // the one that caused them.
    grid->OnKeyDown = [&, bound = grid->OnKeyDown](TStringGrid* s, int& Key,
                                                   Qt::KeyboardModifiers Shift) {
        seen << "KeyDown " + TGridDriver::KeyName(Key);
        bound(s, Key, Shift);
    };
    // CanSelect is passed on by reference, so the window's handler still decides whether the move
    // is allowed.
    grid->OnSelectCell = [&, bound = grid->OnSelectCell](TStringGrid* s, int ACol, int ARow,
                                                         bool& CanSelect) {
        seen << QString("SelectCell %1,%2").arg(ACol).arg(ARow);
        bound(s, ACol, ARow, CanSelect);
    };
    // Value is passed on by reference too, since the window's handler fills in the text the editor
    // opens with.
    grid->OnGetEditText = [&, bound = grid->OnGetEditText](TStringGrid* s, int ACol, int ARow,
                                                           std::string& Value) {
        seen << QString("GetEditText %1,%2").arg(ACol).arg(ARow);
        bound(s, ACol, ARow, Value);
    };
    grid->OnSetEditText = [&, bound = grid->OnSetEditText](TStringGrid* s, int ACol, int ARow,
                                                           const std::string& Value) {
        seen << QString("SetEditText %1,%2 '%3'").arg(ACol).arg(ARow).arg(ToQString(Value));
        bound(s, ACol, ARow, Value);
    };
    grid->OnClick = [&, bound = grid->OnClick](TStringGrid* s) {
        seen << "Click";
        bound(s);
    };

    run(script);
    // Joined into one string, a mismatch prints both whole sequences and not just the first entry
    // that differs.
    QCOMPARE(seen.join(" | "), log.join(" | "));
}

QTEST_MAIN(tst_Form1)
#include "tst_Form1.moc"
