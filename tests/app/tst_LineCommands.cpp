// Row Height..., Column Width... and Hide and Show of rows and columns on
// the selected block, driven by real keys, the dialogs answered by typing;
// heights and hidden lines are one undo step each.
#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <QUndoStack>
#include <cmath>
#include <set>

#include "WindowFixture.h"
#include "document/SheetDocument.h"

// Drives the line commands through a real window, opened anew for each test. A test selects a
// block with a script, arms Answer when a dialog is due, and only then calls Trigger, since the
// open dialog holds Trigger until it is answered. The outcome is read in three places: the sheet's
// layout, what the grid shows, and the count of undo steps.
class tst_LineCommands : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void rowHeightIsSetOnTheSelectedRows();
    void columnWidthIsSetOnTheSelectedColumns();
    void aCancelledDialogChangesNothing();
    void hideAndShowTheBlocksLines_data();
    void hideAndShowTheBlocksLines();

private:
    const TSheetLayout& Layout() const { return m_form->Document->Sheet().Layout(); }
    int Steps() const { return m_form->Document->UndoStack().count(); }
    void Trigger(const char* name) {
        QAction* action = m_form->findChild<QAction*>(name);
        QVERIFY2(action != nullptr, name);
        action->trigger();
    }
    // Types typed into the next dialog named name, then Return; empty
    // typed: Escape.
    void Answer(const QString& name, const QString& typed, bool* asked, int tries = 500) {
        // The copies matter: Answer has returned long before the timer fires. The flag behind
        // asked is the test's own and must outlive the dialog.
        QTimer::singleShot(10, [=, this] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Until the dialog is up and active, each miss arms another try 10 ms later, so 500
            // tries wait about 5 seconds. When they run out, asked stays false and the test's
            // check on it fails.
            if (dialog == nullptr || dialog->objectName() != name || !dialog->isActiveWindow()) {
                if (tries > 0) {
                    Answer(name, typed, asked, tries - 1);
                }
                return;
            }
            *asked = true;
            // The keys go to whichever field the dialog gives focus at its opening.
            QWidget* box = dialog->focusWidget();
            if (typed.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Selects the value already in the field, so that the typed one replaces it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }
    // The offscreen platform gives the window back no activation after a
    // dialog.
    void GiveBackActivation() {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    int Pixels(double points, int dpi) const {
        // A point is 1/72 inch: 30 points at 96 dpi are 30 * 96 / 72 = 40 pixels.
        return static_cast<int>(std::lround(points * dpi / 72.0));
    }
};

void tst_LineCommands::rowHeightIsSetOnTheSelectedRows() {
    run("click 2,2; shiftclick 3,3");
    const int plain = m_form->ExcelGrid->rowHeight(3);
    bool asked = false;
    Answer("RowHeightDialog", "30", &asked);
    Trigger("actRowHeight");
    QVERIFY(asked);
    // The layout counts rows from 1, the grid from 0: rows 2 and 3 here are rowHeight(1) and
    // rowHeight(2) below.
    QCOMPARE(Layout().RowHeights, (std::map<int, double>{{2, 30.0}, {3, 30.0}}));
    const int dpi = m_form->ExcelGrid->logicalDpiY();
    QCOMPARE(m_form->ExcelGrid->rowHeight(1), Pixels(30, dpi));
    QCOMPARE(m_form->ExcelGrid->rowHeight(2), Pixels(30, dpi));
    QCOMPARE(m_form->ExcelGrid->rowHeight(3), plain);  // row 4, outside the block
    QCOMPARE(Steps(), 1);
    // Ctrl+Z is a real key and needs the window active again.
    GiveBackActivation();
    run("key Ctrl+Z");
    QVERIFY(Layout().RowHeights.empty());
    QCOMPARE(m_form->ExcelGrid->rowHeight(1), plain);
}

void tst_LineCommands::columnWidthIsSetOnTheSelectedColumns() {
    // Column comes before row in a script, so this block is columns 2 and 3 of row 2.
    run("click 2,2; shiftclick 3,2");
    const int plain = m_form->ExcelGrid->columnWidth(3);
    bool asked = false;
    Answer("ColumnWidthDialog", "120", &asked);
    Trigger("actColumnWidth");
    QVERIFY(asked);
    const int dpi = m_form->ExcelGrid->logicalDpiX();
    QCOMPARE(m_form->ExcelGrid->columnWidth(1), Pixels(120, dpi));
    QCOMPARE(m_form->ExcelGrid->columnWidth(2), Pixels(120, dpi));
    QCOMPARE(m_form->ExcelGrid->columnWidth(3), plain);
}

void tst_LineCommands::aCancelledDialogChangesNothing() {
    run("click 2,2");
    bool asked = false;
    Answer("RowHeightDialog", "", &asked);
    Trigger("actRowHeight");
    QVERIFY(asked);
    QVERIFY(Layout().RowHeights.empty());
    QCOMPARE(Steps(), 0);
}

void tst_LineCommands::hideAndShowTheBlocksLines_data() {
    QTest::addColumn<bool>("columns");
    QTest::newRow("rows") << false;
    QTest::newRow("columns") << true;
}

void tst_LineCommands::hideAndShowTheBlocksLines() {
    QFETCH(bool, columns);
    // Returns a copy of the set as it is at each call, so it can be asked again after every step.
    const auto hidden = [&] { return columns ? Layout().HiddenColumns : Layout().HiddenRows; };
    const auto viewHides = [&](int line) {
        return columns ? m_form->ExcelGrid->isColumnHidden(line - 1)
                       : m_form->ExcelGrid->isRowHidden(line - 1);
    };
    run("click 3,3; shiftclick 4,4");
    Trigger(columns ? "actHideColumns" : "actHideRows");
    QCOMPARE(hidden(), (std::set<int>{3, 4}));
    QVERIFY(viewHides(3) && viewHides(4) && !viewHides(2) && !viewHides(5));
    // A block across the hidden lines shows them again.
    run("click 2,2; shiftclick 5,5");
    Trigger(columns ? "actShowColumns" : "actShowRows");
    QVERIFY(hidden().empty());
    QVERIFY(!viewHides(3) && !viewHides(4));
    QCOMPARE(Steps(), 2);
    // The first undo takes back the Show, so 3 and 4 are hidden again; the second takes back the
    // Hide.
    run("key Ctrl+Z");
    QCOMPARE(hidden(), (std::set<int>{3, 4}));
    run("key Ctrl+Z");
    QVERIFY(hidden().empty());
    QVERIFY(!viewHides(3));
}

QTEST_MAIN(tst_LineCommands)
#include "tst_LineCommands.moc"
