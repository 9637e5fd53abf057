// The workbook in the window: the tabs under the grid, the Sheet menu's
// commands with real keys and clicks, each sheet's own cells and view, names
// refused in a person's words, and undo across sheets.
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"

// Drives a workbook through its window: tests type into cells, click tabs and run the sheet
// commands, then compare the tab texts, the current tab and the cells shown or stored. Qt Test
// calls init before each test and cleanup after it, so a test builds the sheets it needs by
// itself. Put reaches a cell through the name box, and ClickTab sends mouse events to the bar. A
// modal box holds up the step that opens it, so AnswerRenames or Click has to be called before
// that step.
class tst_Sheets : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void aNewWindowHasOneSheetTabUnderTheGrid();
    void eachSheetKeepsItsCellsAndItsView();
    void clickingATabShowsItsSheet();
    void aFormulaReadsAnotherSheet();
    void renameRefusesABadNameThenRewritesFormulas();
    void deleteAsksForASheetWithCellsAndUndoBringsItBack();
    void movesAndDuplicatesAreUndoSteps();
    void anUndoShowsTheSheetItActsOn();

private:
    QTabBar& Tabs() const {
        auto* bar = m_form->findChild<QTabBar*>("sheetTabs");
        Q_ASSERT(bar != nullptr);
        return *bar;
    }
    // Joins the texts in bar order, so one comparison covers the names, their number and their
    // order.
    QString TabTexts() const {
        QStringList texts;
        for (int tab = 0; tab < Tabs().count(); ++tab) {
            texts << Tabs().tabText(tab);
        }
        return texts.join(',');
    }
    QString Current() const { return Tabs().tabText(Tabs().currentIndex()); }
    // Types text into the cell named cell, through the name box.
    void Put(const QString& cell, const QString& text) {
        // Setting the text alone moves nothing; Return takes the window to the cell, and only then
        // does the typing land there.
        m_form->edHucre->setText(cell);
        QTest::keyClick(m_form->edHucre, Qt::Key_Return);
        run("type " + text + "; key Return");
    }
    void ClickTab(int tab, bool twice = false) {
        // tabRect is in the bar's own coordinates, which is why the events go to the bar and not
        // to the window.
        const QPoint at = Tabs().tabRect(tab).center();
        if (twice) {
            QTest::mouseDClick(&Tabs(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, at);
        }
    }
    // Answers the next rename dialogs with names, one each, in turn, and
    // the refusals between them with OK; notes each refusal's words.
    void AnswerRenames(QStringList names, QStringList* refusals) {
        // The rename dialog blocks the double click that opens it, so the answers come from a
        // timer started beforehand. The lambda owns its copy of names and is mutable to shorten
        // it, while refusals points to the caller's list, which must outlive the last timer.
        QTimer::singleShot(20, [this, names, refusals]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal);
                box != nullptr && box->objectName() == "SheetRefusedBox") {
                *refusals << box->text();
                // Accepting a refusal uses up no name; the next one waits for the dialog.
                box->accept();
            } else if (auto* dialog = qobject_cast<QInputDialog*>(modal);
                       dialog != nullptr && !names.isEmpty()) {
                auto* edit = dialog->findChild<QLineEdit*>();
                // Typing must replace whatever name the dialog already holds.
                edit->selectAll();
                QTest::keyClicks(edit, names.takeFirst());
                QTest::keyClick(edit, Qt::Key_Return);
            }
            // Each firing deals with one box at most, so another is set while names or a modal box
            // remain. For "a:b" and "My rates", one firing types the first name, a later one
            // accepts the refusal, and another types the second.
            if (!names.isEmpty() || QApplication::activeModalWidget() != nullptr) {
                AnswerRenames(names, refusals);
            }
        });
    }
};

void tst_Sheets::aNewWindowHasOneSheetTabUnderTheGrid() {
    QCOMPARE(TabTexts(), QString("Sheet1"));
    const QRect grid = m_form->ExcelGrid->geometry();
    QCOMPARE(grid, QRect(20, 35, 811, 401));
    // QRect's bottom is its last pixel row: 35 + 401 - 1 = 435, so the tabs start at 436 with no
    // gap.
    QCOMPARE(Tabs().geometry().top(), grid.bottom() + 1);
    QCOMPARE(Tabs().geometry().left(), grid.left());
    QVERIFY(Tabs().isVisible());
    // A workbook keeps at least one sheet, so the only one cannot be deleted.
    QVERIFY(!m_form->findChild<QAction*>("actDeleteSheet")->isEnabled());
}

void tst_Sheets::eachSheetKeepsItsCellsAndItsView() {
    Put("A1", "1");
    // Leaves D41 current with C40:D41 selected, far enough down that the grid has to scroll.
    run("goto 3,40; key Shift+Right; key Shift+Down");
    const int scrolled = m_form->ExcelGrid->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    run("key Shift+F11");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet2"));
    QCOMPARE(Current(), QString("Sheet2"));
    QCOMPARE(Shown(1, 1), QString());
    QCOMPARE(m_form->edHucre->text(), QString("A1"));
    Put("A1", "two");
    // The grid's own columns count from 0, so this widens column A of Sheet2 only; Sheet1's must
    // not become 150.
    m_form->ExcelGrid->setColumnWidth(0, 150);
    run("key Ctrl+PgUp");
    QCOMPARE(Current(), QString("Sheet1"));
    QCOMPARE(Shown(1, 1), QString("1"));
    QCOMPARE(m_form->ExcelGrid->Col(), 4);
    QCOMPARE(m_form->ExcelGrid->Row(), 41);
    QCOMPARE(m_form->ExcelGrid->Selection(), (uniFonksiyon::CellBlock{3, 40, 4, 41}));
    QCOMPARE(m_form->ExcelGrid->verticalScrollBar()->value(), scrolled);
    QVERIFY(m_form->ExcelGrid->columnWidth(0) != 150);
    run("key Ctrl+PgDown");
    QCOMPARE(Current(), QString("Sheet2"));
    QCOMPARE(Shown(1, 1), QString("two"));
    QCOMPARE(Stored(1, 1), QString("two"));
    QCOMPARE(m_form->ExcelGrid->columnWidth(0), 150);
    run("key Ctrl+PgDown");
    // No sheet after the last.
    QCOMPARE(Current(), QString("Sheet2"));
}

void tst_Sheets::clickingATabShowsItsSheet() {
    Put("B2", "first");
    run("action actInsertSheet");
    Put("B2", "second");
    ClickTab(0);
    QCOMPARE(Current(), QString("Sheet1"));
    QCOMPARE(Shown(2, 2), QString("first"));
    // The document counts sheets from 0, as the bar counts tabs.
    QCOMPARE(m_form->Document->ActiveSheet(), 0);
    ClickTab(1);
    QCOMPARE(Shown(2, 2), QString("second"));
}

void tst_Sheets::aFormulaReadsAnotherSheet() {
    run("action actInsertSheet");
    Put("A1", "5");
    run("key Ctrl+PgUp");
    // The formula is typed while its sheet is shown; a tab clicked while
    // typing takes the text as it stands.
    run("goto 1,1; type =Sheet2!A1*2");
    ClickTab(1);
    QCOMPARE(Current(), QString("Sheet2"));
    // Changing 5 to 6 shows that the formula follows the other sheet: 6 * 2 gives 12, where a
    // stale value would give 10.
    Put("A1", "6");
    ClickTab(0);
    QCOMPARE(Stored(1, 1), QString("=Sheet2!A1*2"));
    QCOMPARE(Shown(1, 1), QString("12"));
}

void tst_Sheets::renameRefusesABadNameThenRewritesFormulas() {
    run("action actInsertSheet");
    Put("A1", "3");
    run("key Ctrl+PgUp");
    Put("A1", "=Sheet2!A1+1");
    QStringList refusals;
    AnswerRenames({"a:b", "My rates"}, &refusals);
    ClickTab(1, true);
    QCOMPARE(refusals, QStringList{"A sheet's name may not hold any of [ ] : * ? / \\"});
    QCOMPARE(TabTexts(), QString("Sheet1,My rates"));
    BackToTheGrid();
    ClickTab(0);
    // The new name holds a space, so the rewritten reference needs quotes.
    QCOMPARE(Stored(1, 1), QString("='My rates'!A1+1"));
    QCOMPARE(Shown(1, 1), QString("4"));
    // One undo takes back both the tab's name and the rewritten formula.
    run("key Ctrl+Z");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet2"));
    ClickTab(0);
    QCOMPARE(Stored(1, 1), QString("=Sheet2!A1+1"));
}

void tst_Sheets::deleteAsksForASheetWithCellsAndUndoBringsItBack() {
    run("action actInsertSheet");
    run("action actDeleteSheet");
    // An empty sheet goes without a question.
    QCOMPARE(TabTexts(), QString("Sheet1"));
    run("action actInsertSheet");
    Put("C3", "kept");
    bool asked = false;
    Click("DeleteSheetBox", "", &asked);
    run("action actDeleteSheet");
    QVERIFY(asked);
    // Cancel keeps it.
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet2"));
    // Reset, or the first box's answer would satisfy the second check.
    asked = false;
    Click("DeleteSheetBox", "DeleteSheetYes", &asked);
    run("action actDeleteSheet");
    QVERIFY(asked);
    QCOMPARE(TabTexts(), QString("Sheet1"));
    QVERIFY(!m_form->findChild<QAction*>("actDeleteSheet")->isEnabled());
    BackToTheGrid();
    run("key Ctrl+Z");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet2"));
    QCOMPARE(Current(), QString("Sheet2"));
    QCOMPARE(Shown(3, 3), QString("kept"));
}

void tst_Sheets::movesAndDuplicatesAreUndoSteps() {
    Put("A1", "x");
    run("action actDuplicateSheet");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet1 (2)"));
    QCOMPARE(Shown(1, 1), QString("x"));
    run("action actMoveSheetLeft");
    QCOMPARE(TabTexts(), QString("Sheet1 (2),Sheet1"));
    QCOMPARE(Current(), QString("Sheet1 (2)"));
    QVERIFY(!m_form->findChild<QAction*>("actMoveSheetLeft")->isEnabled());
    run("action actMoveSheetRight");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet1 (2)"));
    QUndoStack& undo = m_form->Document->UndoStack();
    const int steps = undo.count();
    // The stack holds four steps here: the typing, the duplicate and two moves. Two undos take
    // back the moves and end in the same order as before them, so only the third removes the copy.
    // count still includes undone steps, which is why index is compared: 4 - 3 = 1, the typing.
    run("key Ctrl+Z; key Ctrl+Z");
    QCOMPARE(TabTexts(), QString("Sheet1,Sheet1 (2)"));
    run("key Ctrl+Z");
    QCOMPARE(TabTexts(), QString("Sheet1"));
    QCOMPARE(undo.index(), steps - 3);
}

void tst_Sheets::anUndoShowsTheSheetItActsOn() {
    run("action actInsertSheet");
    Put("B5", "later");
    // Sheet1 is shown when the undo comes, though the step belongs to Sheet2.
    run("goto 2,5; key Ctrl+PgUp");
    QCOMPARE(Current(), QString("Sheet1"));
    run("key Ctrl+Z");
    QCOMPARE(Current(), QString("Sheet2"));
    QCOMPARE(Shown(2, 5), QString());
    // The block put back is selected.
    QCOMPARE(m_form->edHucre->text(), QString("B5"));
}

QTEST_MAIN(tst_Sheets)
#include "tst_Sheets.moc"
