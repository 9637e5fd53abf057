// Inserting and deleting rows and columns through the window: the texts move,
// formulas follow their cells, one undo step puts all back, and a change that
// would push texts off the sheet is refused.
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"
#include "sheet/CellFormat.h"

// Drives a real window with typed steps and key presses, then compares the sheet, flattened to one
// string, with the expected text. Type fills cells through the name box, and Cells turns the
// fixture's snapshot back into text, so a test can compare the whole sheet before a change, after
// it, after undo and after redo. The _data slots feed rows to the test slot of the same name, and
// further checks cover sheet growth, cell formats and the header menus.
class tst_Rows : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well as each test, so no texts or
    // undo steps carry over from one case to the next.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void formulasFollow_data();
    void formulasFollow();
    void insertGrowsTheSheetToHoldItsTexts();
    void formatsGoWithTheirCells();
    void headersOfferTheCommands_data();
    void headersOfferTheCommands();

private:
    // "A1=1 A2==A1*2": each cell's name, "=", its typed text.
    void Type(const QString& cells) {
        // Spaces separate the entries, so a typed text cannot contain one.
        for (const QString& cell : cells.split(' ', Qt::SkipEmptyParts)) {
            // Only the first "=" separates name from text, so "A4==SUM(A1:A3)" puts "=SUM(A1:A3)"
            // into A4.
            const qsizetype equals = cell.indexOf('=');
            m_form->edHucre->setText(cell.left(equals));
            QTest::keyClick(m_form->edHucre, Qt::Key_Return);
            run("type " + cell.mid(equals + 1) + "; key Return");
        }
    }
    // The format codes of column A's first rows, "General" where none.
    QStringList FormatsOfColumnA(int rows) const {
        QStringList codes;
        for (int row = 1; row <= rows; ++row) {
            codes << QString::fromStdString(
                FormatCode(m_form->Document->Sheet().Formats().SetFormat(1, row)));
        }
        return codes;
    }
    // Every filled cell as "A1=stored>shown", in reading order by column.
    QString Cells() const {
        QStringList cells;
        // The key is column then row; the value holds the shown text first and the stored one
        // second, the reverse of the order written out. Row 0 of the grid supplies the column
        // letters.
        for (const auto& [at, texts] : Snapshot()) {
            cells << ToQString(m_form->ExcelGrid->Cells(at.first, 0)) + QString::number(at.second) +
                         "=" + QString::fromStdString(texts.second) + ">" +
                         QString::fromStdString(texts.first);
        }
        return cells.join(' ');
    }
};

void tst_Rows::formulasFollow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");
    const QString list = "A1=1 A2=2 A3=3 A4==SUM(A1:A3) B1==A3*10";
    // A2 to A4 move down by one and the range grows over the new empty row, so the sum stays
    // 1+2+3=6.
    QTest::newRow("Ctrl++ inserts a row above the current one")
        << list << "goto 1,2; key Ctrl++"
        << "A1=1>1 A3=2>2 A4=3>3 A5==SUM(A1:A4)>6 B1==A4*10>30";
    // Rows 3 and 4 are selected, so two rows go in above row 3 and A3 lands in A5.
    QTest::newRow("two rows for a selection of two")
        << list << "goto 1,3; key Shift+Down; key Ctrl++"
        << "A1=1>1 A2=2>2 A5=3>3 A6==SUM(A1:A5)>6 B1==A5*10>30";
    // The range merely shrinks and sums 1+2=3, while the single reference to A3 has nothing left
    // to point at.
    QTest::newRow("Ctrl+- deletes; a reference to the deleted cell is lost")
        << list << "goto 1,3; key Ctrl+-"
        << "A1=1>1 A2=2>2 A3==SUM(A1:A2)>3 B1==#REF!*10>#REF!";
    // Absolute references shift too: $B$1 becomes $C$1, and 5+7 is still 12.
    QTest::newRow("a column inserted left of B") << "A1=5 B1=7 C1==$A$1+$B$1"
                                                 << "goto 2,1; action actInsertColumns"
                                                 << "A1=5>5 C1=7>7 D1==$A$1+$C$1>12";
    QTest::newRow("columns deleted") << "A1=5 B1=6 C1=7 D1==A1+C1"
                                     << "goto 2,1; action actDeleteColumns"
                                     << "A1=5>5 B1=7>7 C1==A1+B1>12";
}

void tst_Rows::formulasFollow() {
    QFETCH(QString, typed);
    QFETCH(QString, steps);
    QFETCH(QString, expected);
    Type(typed);
    const QString before = Cells();
    // Counted after typing, so only what the steps themselves add is measured.
    const int undoSteps = m_form->Document->UndoStack().count();
    run(steps);
    QCOMPARE(Cells(), expected);
    QCOMPARE(m_form->Document->UndoStack().count(), undoSteps + 1);
    run("key Ctrl+Z");
    QCOMPARE(Cells(), before);
    run("key Ctrl+Shift+Z");
    QCOMPARE(Cells(), expected);
    // Reports are tolerated only where the expected result contains #REF!.
    QVERIFY2(m_reports.isEmpty() || expected.contains("#REF!"), qPrintable(m_reports.join('\n')));
}

void tst_Rows::insertGrowsTheSheetToHoldItsTexts() {
    // A1499 sits in the last row and BEQ is column 1499 (2*676+5*26+17), the last one, so both
    // edges are occupied.
    Type("A1499=last B1=1 BEQ2=edge");
    run("goto 1,1; key Ctrl++");
    QCOMPARE(Cells(), QString("A1500=last>last B2=1>1 BEQ3=edge>edge"));
    QVERIFY(m_reports.isEmpty());
    // RowCount includes the label row, which the model leaves out, hence 1600 against 1599.
    QCOMPARE(m_form->ExcelGrid->RowCount(), 1600);
    QCOMPARE(m_form->ExcelGrid->model()->rowCount(), 1599);
    // The labels go on past the old end; the view and the name box reach
    // the new rows.
    QCOMPARE(Shown(0, 1499), QString("1499"));
    QCOMPARE(Shown(0, 1599), QString("1599"));
    run("goto 1,1599; type deep; key Return");
    QCOMPARE(Stored(1, 1599), QString("deep"));
    // The first undo takes back "deep", the second the inserted row.
    run("key Ctrl+Z; key Ctrl+Z");
    QCOMPARE(Cells(), QString("A1499=last>last B1=1>1 BEQ2=edge>edge"));
    // Columns likewise: BEQ's text moves on to BER.
    m_form->ExcelGrid->Select(1, 1, 1, 1);
    run("action actInsertColumns");
    // Column 1500 did not exist before the insert; its label follows BEQ.
    QCOMPARE(Shown(1500, 0), QString("BER"));
    QVERIFY2(Cells().contains("BER2=edge"), qPrintable(Cells()));
}

void tst_Rows::formatsGoWithTheirCells() {
    Type("A1=12% A2=2026-12-15 A3=5");
    const QStringList typed = {"Percent;0;;;;", "Date;0;;;;", "General", "General"};
    QCOMPARE(FormatsOfColumnA(4), typed);
    run("goto 1,1; key Ctrl++");
    // The new first row starts as "General" and the other formats each move down by one.
    QCOMPARE(FormatsOfColumnA(4),
             QStringList({"General", "Percent;0;;;;", "Date;0;;;;", "General"}));
    run("key Ctrl+Z");
    QCOMPARE(FormatsOfColumnA(4), typed);
    QCOMPARE(Stored(1, 1), QString("0.12"));
    // Sorted descending, the date (46371) comes first and keeps its format.
    run("click 2,1; click 1,1; key Shift+Down; key Shift+Down");
    // The selection is A1:A3, so the stored values sort as 46371, 5, 0.12 and the formats must
    // take that same order.
    m_form->findChild<QAction*>("actSortDescending")->trigger();
    QCOMPARE(Stored(1, 1), QString("46371"));
    QCOMPARE(FormatsOfColumnA(4),
             QStringList({"Date;0;;;;", "General", "Percent;0;;;;", "General"}));
    run("key Ctrl+Z");
    QCOMPARE(FormatsOfColumnA(4), typed);
}

void tst_Rows::headersOfferTheCommands_data() {
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("selection");  // after the click on the fifth line
    QTest::newRow("row headers") << true
                                 << QStringList({"actInsertRows", "actDeleteRows", "actRowHeight",
                                                 "actHideRows", "actShowRows"})
                                 << "1,5,1499,5";
    QTest::newRow("column headers")
        << false
        << QStringList({"actInsertColumns", "actDeleteColumns", "actColumnWidth", "actHideColumns",
                        "actShowColumns"})
        << "5,1,5,1499";
}

void tst_Rows::headersOfferTheCommands() {
    QFETCH(bool, rows);
    QFETCH(QStringList, names);
    QFETCH(QString, selection);
    QStringList shown;
    // Queued before the event is sent, because an open menu may hold up sendEvent; the timer then
    // reads the actions and closes the menu. With no popup, the list stays empty and the
    // comparison below fails.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            shown << action->objectName();
        }
        menu->close();
    });
    QHeaderView* header =
        rows ? m_form->ExcelGrid->verticalHeader() : m_form->ExcelGrid->horizontalHeader();
    // Header sections count from 0 and cells from 1, so section 4 is row or column 5. Half its
    // size is added to hit the middle, away from the borders.
    const int middle = header->sectionViewportPosition(4) + header->sectionSize(4) / 2;
    const QPoint at =
        rows ? QPoint(header->width() / 2, middle) : QPoint(middle, header->height() / 2);
    // The position is relative to the viewport, which is also the receiver of the event.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    QCOMPARE(shown, names);
    const uniFonksiyon::CellBlock block = m_form->ExcelGrid->Selection();
    // Order is left, top, right, bottom: "1,5,1499,5" is the whole of row 5.
    QCOMPARE(
        QString("%1,%2,%3,%4").arg(block.Left).arg(block.Top).arg(block.Right).arg(block.Bottom),
        selection);
}

QTEST_MAIN(tst_Rows)
#include "tst_Rows.moc"
