// Results out of date and automatic recalculation as a user meets them: the
// count on the status line, the mark on out-of-date cells, F9, the setting
// kept across a restart, undo with automatic on, and random edits that never
// leave a wrong result on screen with automatic on.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <random>

#include "WindowFixture.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"
#include "engine/uniFonksiyon.h"
#include "sheet/FormulaStore.h"
#include "sheet/Sheet.h"

namespace {

// Products in D2 and D3, their total in D5 and half of it in E5.
const char* const kBudget =
    "goto 2,2; type 2; key Return; goto 3,2; type 10; key Return; goto 2,3; type 3; key Return; "
    "goto 3,3; type 100; key Return; goto 4,2; type =B2*C2; key Return; goto 4,3; type =B3*C3; "
    "key Return; goto 4,5; type =SUM(D2:D4); key Return; goto 5,5; type =D5/2; key Return; "
    "goto 1,9";

}  // namespace

// Enters a small budget or a circle of formulas by keys, changes what the formulas read, and
// compares the results shown, the status labels and the cells' marks with values worked out by
// hand. The last test replaces hand-made values with a second sheet that it calculates from
// scratch after each step. Tests start with automatic recalculation off; those that want it on
// trigger the action before they type the cells it should keep current. Selecting a formula cell
// can itself work it out, so scripts that count stale results end on an empty cell.
class tst_Recalculation : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Most rows are of recalculation by F9, chosen off the default.
    void init() {
        OpenWindow();
        // Starting from a known state matters because trigger() flips the action: the tests that
        // call it once rely on that turning automatic on.
        m_form->Actions->AutoRecalc->setChecked(false);
    }
    void cleanup() { CloseWindow(); }

    void statusLineCountsResultsOutOfDate_data();
    void statusLineCountsResultsOutOfDate();
    void outOfDateCellsAreMarked();
    void automaticIsKeptAcrossARestart();
    void undoAndPasteWithAutomaticOn_data();
    void undoAndPasteWithAutomaticOn();
    void randomEditsWithAutomaticOnShowNoWrongResult();
    void aCircleSaysTheSameEveryTime_data();
    void aCircleSaysTheSameEveryTime();

private:
    QString OutOfDateLine() const { return m_form->lbOutOfDate->text(); }
    // The colour of the pixel just inside cell (col, row)'s top-left corner.
    QColor CornerOf(int col, int row) const {
        TStringGrid& grid = *m_form->ExcelGrid;
        // Cells count from 1 and the model from 0, so D5, cell (4, 5), is index (4, 3). The
        // rectangle is in the viewport's coordinates, which is why the viewport is grabbed and not
        // the whole grid; the cell must be in view.
        const QRect rect = grid.visualRect(grid.model()->index(row - 1, col - 1));
        const QImage image = grid.viewport()->grab().toImage();
        return image.pixelColor(rect.topLeft() + QPoint(1, 1));
    }
};

void tst_Recalculation::statusLineCountsResultsOutOfDate_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("total");
    // The budget gives D2 = 2*10 = 20, D3 = 3*100 = 300, D5 = 320 and E5 = 160. Its inputs are
    // typed before the formulas that read them, so nothing is stale even with automatic off.
    QTest::newRow("nothing changed since each was worked out") << ""
                                                               << ""
                                                               << "320";
    // C2 is read by D2, D2 by D5 and D5 by E5: three results, while D5 still shows the old 320.
    QTest::newRow("a price puts its product, the total and its half out of date")
        << "goto 3,2; type 20; key Return; goto 1,9"
        << "3 results out of date: F9 recalculates"
        << "320";
    // Going to D2 brings that cell up to date and leaves D5 and E5 stale, so the total does not
    // move yet.
    QTest::newRow("selecting the product works it out alone")
        << "goto 3,2; type 20; key Return; goto 4,2; goto 1,9"
        << "2 results out of date: F9 recalculates"
        << "320";
    // C3 = 20 makes D3 = 60. Visiting D3 and then D5 gives 20 + 60 = 80 and leaves E5 alone, which
    // also tests the singular wording.
    QTest::newRow("one result") << "goto 3,3; type 20; key Return; goto 4,3; goto 4,5; goto 1,9"
                                << "1 result out of date: F9 recalculates"
                                << "80";
    // D2 becomes 2*20 = 40, so the total is 40 + 300 = 340.
    QTest::newRow("F9 works out every one") << "goto 3,2; type 20; key Return; key F9"
                                            << ""
                                            << "340";
    // Undo brings back the price of 10 but not the results, so D5 keeps the 340 from F9 and the
    // three cells count as stale.
    QTest::newRow("undo puts them out of date again")
        << "goto 3,2; type 20; key Return; key F9; key Ctrl+Z"
        << "3 results out of date: F9 recalculates"
        << "340";
    // An emptied input counts as a change: B3 is read by D3, and through it by D5 and E5.
    QTest::newRow("Delete of a price") << "goto 2,3; key Delete"
                                       << "3 results out of date: F9 recalculates"
                                       << "320";
}

void tst_Recalculation::statusLineCountsResultsOutOfDate() {
    QFETCH(QString, script);
    QFETCH(QString, line);
    QFETCH(QString, total);
    run(kBudget);
    run(script);
    QCOMPARE(OutOfDateLine(), line);
    // Shown reads the cell without selecting it; a goto to D5 here would work the total out and
    // hide the stale value the rows expect.
    QCOMPARE(Shown(4, 5), total);
}

void tst_Recalculation::outOfDateCellsAreMarked() {
    run(kBudget);
    // Taken from the window while the result is current, so the comparison does not depend on the
    // colours of the theme.
    const QColor fresh = CornerOf(4, 5);
    run("goto 3,2; type 20; key Return; goto 1,9");
    QCOMPARE(CornerOf(4, 5), QColor(128, 128, 128));
    // D3 reads B3 and C3, not the changed C2, so it must stay unmarked.
    QCOMPARE(CornerOf(4, 3), fresh);
    run("key F9");
    QCOMPARE(CornerOf(4, 5), fresh);
}

void tst_Recalculation::automaticIsKeptAcrossARestart() {
    QVERIFY(!m_form->Actions->AutoRecalc->isChecked());
    run(kBudget);
    run("goto 3,2; type 20; key Return");
    // Turning automatic on works out what is already stale at once: the total is 340 without F9 or
    // another edit.
    m_form->Actions->AutoRecalc->trigger();
    QCOMPARE(Shown(4, 5), QString("340"));
    QCOMPARE(OutOfDateLine(), QString());
    CloseWindow();
    // AsLeft opens the window with the settings the closed one left, which is what this test is
    // about.
    OpenWindow(TKeys::AsLeft);
    QVERIFY(m_form->Actions->AutoRecalc->isChecked());
    run(kBudget);
    run("goto 3,2; type 20; key Return");
    QCOMPARE(Shown(5, 5), QString("170"));
    m_form->Actions->AutoRecalc->trigger();
    run("goto 3,2; type 30; key Return");
    // With C2 = 30 a current E5 would show (60 + 300)/2 = 180; the 170 from before shows that
    // automatic is off again.
    QCOMPARE(Shown(5, 5), QString("170"));
    QCOMPARE(OutOfDateLine(), QString("3 results out of date: F9 recalculates"));
    // Manual is kept too.
    CloseWindow();
    OpenWindow(TKeys::AsLeft);
    QVERIFY(!m_form->Actions->AutoRecalc->isChecked());
}

void tst_Recalculation::undoAndPasteWithAutomaticOn_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("status");
    QTest::newRow("an edit") << "goto 3,2; type 20; key Return"
                             << "340"
                             << "170"
                             << "";
    QTest::newRow("its undo") << "goto 3,2; type 20; key Return; key Ctrl+Z"
                              << "320"
                              << "160"
                              << "";
    QTest::newRow("its redo") << "goto 3,2; type 20; key Return; key Ctrl+Z; key Ctrl+Y"
                              << "340"
                              << "170"
                              << "";
    // C3's 100 replaces C2, so D2 = 2*100 = 200 and the total is 200 + 300 = 500.
    QTest::newRow("a copied price pasted over another")
        << "goto 3,3; key Ctrl+C; goto 3,2; key Ctrl+V"
        << "500"
        << "250"
        << "";
    // B2's 2 is filled into B3, so D3 = 2*100 = 200 and the total is 20 + 200 = 220.
    QTest::newRow("fill down over the second product") << "goto 2,2; shiftclick 2,3; key Ctrl+D"
                                                       << "220"
                                                       << "110"
                                                       << "";
    QTest::newRow("undo of the fill") << "goto 2,2; shiftclick 2,3; key Ctrl+D; key Ctrl+Z"
                                      << "320"
                                      << "160"
                                      << "";
    // D5 sums D2:D4, so with D3 emptied just the 20 of D2 is left.
    QTest::newRow("a product deleted") << "goto 4,3; key Delete"
                                       << "20"
                                       << "10"
                                       << "";
    // B2 now reads E5, which reads D5, then D2, then B2 again. D2 is the cell selected at the end,
    // yet the circle is told from B2.
    QTest::newRow("a cycle through the total")
        << "goto 2,2; type =E5; key Return; goto 4,2"
        << "#REF!"
        << "#REF!"
        << "Circular reference: B2 \u2192 E5 \u2192 D5 \u2192 D2 \u2192 B2";
    // B2 = 1 gives D2 = 10, so the total is 310 and the error is gone from the cells and the
    // status line alike.
    QTest::newRow("a cycle through the total, then broken")
        << "goto 2,2; type =E5; key Return; goto 2,2; type 1; key Return"
        << "310"
        << "155"
        << "";
}

void tst_Recalculation::undoAndPasteWithAutomaticOn() {
    QFETCH(QString, script);
    QFETCH(QString, total);
    QFETCH(QString, half);
    // Turned on before the budget is typed, so that its own formulas are entered with automatic on
    // too.
    m_form->Actions->AutoRecalc->trigger();
    run(kBudget);
    run(script);
    QCOMPARE(Shown(4, 5), total);
    QCOMPARE(Shown(5, 5), half);
    QCOMPARE(OutOfDateLine(), QString());
    // QTEST fetches the "status" column by itself, which is why no QFETCH names it above.
    QTEST(m_form->lbStatus->text(), "status");
}

// A1 =B1 and B1 =A1+1: however a cell of the circle is reached or committed
// again, the status line names the same circle, each commit of one of its
// cells too, never another error, and never in a box.
void tst_Recalculation::aCircleSaysTheSameEveryTime_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("script");  // each ends where the status line is read
    // Both settings run the same scripts; the suffix on the names keeps the rows apart in the
    // test's output.
    for (const bool automatic : {false, true}) {
        const char* setting = automatic ? ", automatic on" : "";
        QTest::addRow("made%s", setting) << automatic << "goto 1,1";
        QTest::addRow("A1 committed again with F2 Enter%s", setting)
            << automatic << "goto 1,1; key F2; key Return";
        QTest::addRow("B1 committed again with F2 Enter%s", setting)
            << automatic << "goto 2,1; key F2; key Return";
        QTest::addRow("A1 committed again twice%s", setting)
            << automatic << "goto 1,1; key F2; key Return; goto 1,1; key F2; key Return";
        // Enter commits the cell as it stands, then opens its editor.
        QTest::addRow("Enter on A1 with no editor%s", setting)
            << automatic << "goto 1,1; key Return; key Escape";
        QTest::addRow("A1 typed again%s", setting) << automatic << "goto 1,1; type =B1; key Return";
        // The undo takes back B1's formula, which breaks the circle, and the redo closes it again
        // without anything being typed.
        QTest::addRow("undone and redone%s", setting)
            << automatic << "key Ctrl+Z; key Ctrl+Y; goto 1,1";
    }
}

void tst_Recalculation::aCircleSaysTheSameEveryTime() {
    QFETCH(bool, automatic);
    QFETCH(QString, script);
    const QString circle("Circular reference: A1 \u2192 B1 \u2192 A1");
    if (automatic) {
        m_form->Actions->AutoRecalc->trigger();
    }
    run("goto 1,1; type =B1; key Return; goto 2,1; type =A1+1; key Return");
    // B1 was committed last, yet the circle starts from A1; the checks after the script ask for
    // exactly this text again.
    QCOMPARE(m_form->lbStatus->text(), circle);
    run(script);
    QCOMPARE(m_form->lbStatus->text(), circle);
    QCOMPARE(Shown(1, 1), QString("#REF!"));
    QCOMPARE(Shown(2, 1), QString("#REF!"));
    // Said on the status line only: no box.
    QVERIFY(m_reports.isEmpty());
    // Selecting the other cell of the circle must not turn the text round to start at B1.
    run("goto 2,1");
    QCOMPARE(m_form->lbStatus->text(), circle);
    // Broken, the circle's cells are worked out again and say nothing.
    run("goto 2,1; type 5; key Return; goto 1,1");
    QCOMPARE(Shown(1, 1), QString("5"));
    QCOMPARE(m_form->lbStatus->text(), QString());
    QVERIFY(m_reports.isEmpty());
}

// Keys in a 5 by 5 corner: numbers and formulas reading cells to their left,
// undo and redo. After each step every cell shows what working every formula
// out again gives.
void tst_Recalculation::randomEditsWithAutomaticOnShowNoWrongResult() {
    m_form->Actions->AutoRecalc->trigger();
    // The constant seed makes a run repeatable, so the step named in a failure message can be
    // reached again.
    std::mt19937 random(2121);
    // Both ends are included: pick(0, 9) takes the remainder by 10. The range must not be empty,
    // since to = from - 1 would divide by zero.
    const auto pick = [&](int from, int to) {
        return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
    };
    const auto name = [&](int col, int row) {
        return QString(QChar('A' + col - 1)) + QString::number(row);
    };
    for (int step = 0; step < 120; ++step) {
        // Of the ten values, 0 to 2 type a number, 3 to 5 the sum of two cells, 6 and 7 a SUM over
        // a block, 8 undoes and 9 redoes.
        const int op = pick(0, 9);
        if (op == 8) {
            run("key Ctrl+Z");
        } else if (op == 9) {
            run("key Ctrl+Y");
        } else {
            const int col = pick(1, 5);
            QString text = QString::number(pick(0, 9));
            // Column A always gets a number: it has nothing to its left, and pick(1, 0) would be
            // an empty range. As formulas read only columns to their left, no circle can arise. In
            // column C a text may be =A2+B5 or =SUM(A2:B5).
            if (col > 1 && op >= 3) {
                text = op < 6 ? "=" + name(pick(1, col - 1), pick(1, 5)) + "+" +
                                    name(pick(1, col - 1), pick(1, 5))
                              : "=SUM(" + name(1, pick(1, 5)) + ":" + name(col - 1, 5) + ")";
            }
            run(QString("goto %1,%2; type %3; key Return").arg(col).arg(pick(1, 5)).arg(text));
        }
        // The oracle works each column out from the left.
        const ::TSheet& sheet = m_form->Document->Sheet();
        ::TSheet fresh(sheet.ColCount(), sheet.RowCount());
        // The second sheet takes over the size and headers but no cells, so a wrong result in the
        // window cannot find its way into the expected values.
        TSheetTexts headers = sheet.HeadersOnly();
        fresh.SwapTexts(headers);
        if (sheet.StandardHeaders()) {
            fresh.LabelHeaders();
        }
        // Columns must be the outer loop: by the time a formula is evaluated, each cell it can
        // read has its final value in fresh, whatever the order of rows.
        for (int col = 1; col <= 5; ++col) {
            for (int row = 1; row <= 5; ++row) {
                const std::string stored(sheet.Stored(col, row));
                std::string shown = stored;
                // Numbers typed here are single digits, so their stored text is also what the cell
                // should show.
                if (BeginsWithEquals(stored)) {
                    try {
                        shown = uniFonksiyon::EvaluateFormula(
                            stored, fresh, m_form->DecimalSeparator(), {col, row});
                    } catch (const uniFonksiyon::FormulaError& error) {
                        // A formula that fails is expected to show its error's marker, so failures
                        // are compared like results and do not end the test.
                        shown = error.Marker();
                    }
                }
                fresh.SetStoredAndShown(col, row, stored);
                // The result replaces the stored text as what is shown, ready for the formulas in
                // the columns to the right.
                fresh.SetShown(col, row, shown);
                QVERIFY2(Shown(col, row) == ToQString(shown),
                         qPrintable(QString("step %1: %2 = %3 shows %4, not %5")
                                        .arg(step)
                                        .arg(name(col, row), Stored(col, row), Shown(col, row),
                                             ToQString(shown))));
            }
        }
        // Correct values are not enough: after edits, undo and redo alike, no result may still be
        // counted as stale.
        QCOMPARE(OutOfDateLine(), QString());
    }
}

QTEST_MAIN(tst_Recalculation)
#include "tst_Recalculation.moc"
