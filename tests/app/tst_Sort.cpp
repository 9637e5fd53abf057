// Sorting through the window: the Data menu's commands on the selected
// block, the Sort box's keys and header row, one undo step, and a block too
// small to sort.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"

// Sorts small two-column lists through the window and compares the cells as text. Each data row
// names what is typed, the keys that select the block, the command and the expected result; the
// test then runs the command directly or fills in the modal Sort box from a timer. The order of
// the keys matters, since the cell they end on gives the column to sort by. One undo must bring
// back the typed rows.
class tst_Sort : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void sortsTheSelectedRows_data();
    void sortsTheSelectedRows();
    void oneRowIsNotSorted();

private:
    // The block from A1 of width columns as shown, in TypeRows' form.
    QString Shown(int width, int height) const {
        QStringList lines;
        for (int row = 1; row <= height; ++row) {
            QStringList cells;
            for (int col = 1; col <= width; ++col) {
                // The qualified name is needed: this class's Shown hides the fixture's and also
                // takes two ints, so a plain call would call itself without end.
                cells << TWindowFixture::Shown(col, row);
            }
            lines << cells.join('|');
        }
        return lines.join(';');
    }
};

void tst_Sort::sortsTheSelectedRows_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("select");   // steps that select the block
    QTest::addColumn<QString>("command");  // an action, or "dialog key1 order1 key2 header"
    QTest::addColumn<QString>("expected");
    const QString list = "pear|3;Apple|10;fig|2;apple|1;10|5";
    const QString block =
        "goto 1,1; key Shift+Right; key Shift+Down; key Shift+Down; "
        "key Shift+Down; key Shift+Down";
    // Shift and an arrow move the current cell, so the block is selected
    // towards the column to sort by.
    QTest::newRow("ascending by the current column, A: numbers, then texts without case")
        << list
        << "goto 2,5; key Shift+Left; key Shift+Up; key Shift+Up; key Shift+Up; key Shift+Up"
        << "actSortAscending"
        << "10|5;Apple|10;apple|1;fig|2;pear|3";
    // The block runs from A1 to B5, so B is current and the order is 10, 5, 3, 2, 1.
    QTest::newRow("descending by the current column, B") << list << block << "actSortDescending"
                                                         << "Apple|10;10|5;pear|3;fig|2;apple|1";
    // The numbers are positions in the box's lists: Name ascending, then Qty descending. The two
    // rows with b tie on the first key, so 3 comes before 1, and the header stays on top.
    QTest::newRow("the box: a header row and a second key")
        << "Name|Qty;b|1;a|2;b|3"
        << "goto 1,1; key Shift+Right; key Shift+Down; key Shift+Down; key Shift+Down"
        << "dialog 0 0 2 1 header"
        << "Name|Qty;a|2;b|3;b|1";
    // The row with 1 moves up and its formula must then read A1, giving 2; left as =A2*2 it would
    // read 3 and show 6.
    QTest::newRow("a formula moves with its row") << "3|=A1*2;1|=A2*2"
                                                  << "goto 1,1; key Shift+Right; key Shift+Down"
                                                  << "actSortAscending"
                                                  << "1|2;3|6";
}

void tst_Sort::sortsTheSelectedRows() {
    QFETCH(QString, typed);
    QFETCH(QString, select);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    TypeRows(typed);
    const int width = 2;
    // Semicolons part the rows, so four of them mean five rows.
    const int height = static_cast<int>(typed.count(';')) + 1;
    const QString before = Shown(width, height);
    // Counted after the typing, so that only the sort can add to it.
    const int steps = m_form->Document->UndoStack().count();
    run(select);
    if (command.startsWith("dialog")) {
        const QStringList choice = command.split(' ');
        bool seen = false;
        // trigger returns only once the modal box has closed, so the timer is set first and fires
        // inside the box's event loop. The locals taken by reference are still alive then.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || box->objectName() != "SortDialog") {
                return;
            }
            seen = true;
            // value gives an empty string when there is no sixth word, so a dialog command without
            // "header" unticks the box.
            box->findChild<QCheckBox*>("chkHeaderRow")->setChecked(choice.value(5) == "header");
            box->findChild<QComboBox*>("cbKey1")->setCurrentIndex(choice[1].toInt());
            box->findChild<QComboBox*>("cbOrder1")->setCurrentIndex(choice[2].toInt());
            box->findChild<QComboBox*>("cbKey2")->setCurrentIndex(choice[3].toInt());
            box->findChild<QComboBox*>("cbOrder2")->setCurrentIndex(choice[4].toInt());
            // Called by name, so the test needs no header for the dialog's class.
            QMetaObject::invokeMethod(box, "accept");
        });
        m_form->findChild<QAction*>("actSort")->trigger();
        QVERIFY(seen);
    } else {
        m_form->findChild<QAction*>(command)->trigger();
    }
    QCOMPARE(Shown(width, height), expected);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    m_form->Document->UndoStack().undo();
    QCOMPARE(Shown(width, height), before);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Sort::oneRowIsNotSorted() {
    TypeRows("b|a");
    // A1:B1 is two cells but one row, so it must be refused with a message and left as typed.
    run("goto 1,1; key Shift+Right");
    m_form->findChild<QAction*>("actSortAscending")->trigger();
    QCOMPARE(Shown(2, 1), QString("b|a"));
    QCOMPARE(m_reports, QStringList({"Select the rows to sort: a block of more than one row"}));
}

QTEST_MAIN(tst_Sort)
#include "tst_Sort.moc"
