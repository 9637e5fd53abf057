// Bad input in the window: whatever is typed or pasted into a cell, that cell
// shows a value or an error marker, and every other cell keeps what it shows
// and what it stores.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "WindowFixture.h"

class tst_BadInput : public QObject, private TWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { CloseWindow(); }
    void otherCellsAreUntouched_data();
    void otherCellsAreUntouched();
};

void tst_BadInput::init() {
    OpenWindow();
    // A1 = 2, B1 = 3, C1 = =A1+B1 (showing 5), D1 = apple, E1 = 1E3000.
    run("goto 1,1; type 2; key Return; goto 2,1; type 3; key Return; "
        "goto 3,1; type =A1+B1; key Return; goto 4,1; type apple; key Return; "
        "goto 5,1; type 1E3000; key Return; goto 1,2");
    QCOMPARE(Shown(3, 1), QString("5"));
    m_reports.clear();
}

void tst_BadInput::otherCellsAreUntouched_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shownInF3");
    QTest::addColumn<QString>("storedInF3");
    // What the status line says at the end; no box is ever shown.
    QTest::addColumn<QString>("status");

    const QString megabyte(1 << 20, u'7');
    QTest::newRow("a 1 MB text pasted into a cell is kept whole")
        << megabyte << "goto 6,3; key F2; key Ctrl+V; key Return; key Up; key Down" << megabyte
        << megabyte << "";
    QTest::newRow("a formula that references its own cell")
        << ""
        << "goto 6,3; type =F3+1; key Return; key Up; key Down"
        << "#REF!"
        << "=F3+1"
        << "Circular reference: F3";
    QTest::newRow("a cell showing a marker, referenced by another")
        << ""
        << "goto 6,2; type =1/0; key Return; goto 6,3; type =F2+1; key Return; key Up"
        << "#DIV/0!"
        << "=F2+1"
        << "Floating point division by zero";
}

void tst_BadInput::otherCellsAreUntouched() {
    QFETCH(QString, clipboard);
    QFETCH(QString, script);
    QFETCH(QString, shownInF3);
    QFETCH(QString, storedInF3);
    QFETCH(QString, status);

    TSnapshot before = Snapshot(true);
    if (!clipboard.isEmpty()) {
        QApplication::clipboard()->setText(clipboard);
    }
    run(script);

    QCOMPARE(Shown(6, 3), shownInF3);
    QCOMPARE(Stored(6, 3), storedInF3);
    QCOMPARE(m_reports, QStringList());
    QCOMPARE(m_form->lbStatus->text(), status);
    if (m_form->ExcelGrid->Col() == 6 && m_form->ExcelGrid->Row() == 3) {
        QCOMPARE(m_form->edFormul->text(), storedInF3);
    }

    // F2 takes part in the last row; everything else is as it was.
    TSnapshot after = Snapshot(true);
    for (const auto& cell : {std::pair{6, 2}, std::pair{6, 3}}) {
        before.erase(cell);
        after.erase(cell);
    }
    QVERIFY(before == after);
}

QTEST_MAIN(tst_BadInput)
#include "tst_BadInput.moc"
