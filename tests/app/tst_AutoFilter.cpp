// Data > AutoFilter through the window, by keys and the mouse: the header's
// drop-down buttons, the list's choices hiding the rows they do not keep,
// the status line, a sort from the list, one undo step for each change, a
// filtered sheet saved and opened again, and printed without its hidden rows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include "PdfText.h"
#include "WindowFixture.h"
#include "document/SheetDocument.h"

// Drives the AutoFilter through a real window and reads the outcome back from its widgets.
// StartFilter types a fixed table and switches the filter on, OpenList clicks a header button and
// returns the popup, and Choose works the popup's controls and clicks OK. The tests then compare
// the hidden rows, the status line, the cells and the count of undo steps. The order matters: a
// column has a button only while the filter is on, and Choose needs the list that OpenList
// returned.
class tst_AutoFilter : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and each of its data rows, so no
    // filter or undo step carries over from one to the next.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void aChoiceHidesTheRowsItDoesNotKeep_data();
    void aChoiceHidesTheRowsItDoesNotKeep();
    void eachChangeIsOneUndoStep();
    void aSortFromTheListKeepsTheFilter();
    void aFilteredSheetComesBackFromItsFile_data();
    void aFilteredSheetComesBackFromItsFile();
    void noDataNoFilter();
    void theRowsItHidesAreNotPrinted();
    void totalsPassTheRowsItHides();

private:
    // A ';' ends a row and a '|' ends a cell, so the header is row 1 and the data fills rows 2 to
    // 6. North stands in rows 2 and 4, so one unchecked value hides two rows that do not touch.
    // The expected rows, counts and totals below all depend on this table.
    static constexpr const char* kData =
        "Region|Amount|Note;North|10|paid;South|250|unpaid;North|40|due;East|5|part paid;"
        "West|7|paid late";

    // Finds the button by its object name, with columns counted from 1. The result is null when
    // the column has no button, which the tests use to tell that the filter is off.
    QToolButton* Button(int column) const {
        return m_form->ExcelGrid->viewport()->findChild<QToolButton*>(
            QString("btnAutoFilter%1").arg(column));
    }
    // The rows 2..6 hidden now, as "2,4".
    QString HiddenRows() const {
        QStringList rows;
        for (int row = 2; row <= 6; ++row) {
            // The grid's view counts rows from 0, so sheet row 2 is asked for as 1.
            if (m_form->ExcelGrid->isRowHidden(row - 1)) {
                rows << QString::number(row);
            }
        }
        return rows.join(',');
    }
    QString FilterLine() const {
        const auto* line = m_form->findChild<QLabel*>("lbFilterState");
        // A hidden label counts as an empty line, whatever text it still holds.
        return line->isVisible() ? line->text() : QString();
    }
    // Opens column's list by a click on its button.
    QWidget* OpenList(int column) {
        QToolButton* button = Button(column);
        if (button == nullptr || !button->isVisible()) {
            return nullptr;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* list = QApplication::activePopupWidget();
        // Any other popup, or none, gives null, so a test cannot go on with the wrong widget.
        return list != nullptr && list->objectName() == "AutoFilterList" ? list : nullptr;
    }
    // Runs the list's choice: "uncheck N..." (values by their place, the
    // first value 1; space toggles the current one), "contains TEXT",
    // "top10", "all" (the first item unchecks every value).
    void Choose(QWidget* list, const QString& choice) {
        auto* values = list->findChild<QListWidget*>("lstFilterValues");
        if (choice.startsWith("uncheck")) {
            // For "uncheck 2 3", mid(8) leaves "2 3". Item 0 is (Select All), so a value's place
            // is also its row in the list. A place given twice is toggled twice and ends as it
            // began.
            for (const QString& place : choice.mid(8).split(' ')) {
                values->setFocus();
                values->setCurrentRow(place.toInt());
                QTest::keyClick(values, Qt::Key_Space);
            }
        } else if (choice.startsWith("contains")) {
            QTest::keyClicks(list->findChild<QLineEdit*>("edFilterContains"), choice.mid(9));
        } else if (choice == "top10") {
            auto* top = list->findChild<QCheckBox*>("chkFilterTop10");
            top->setFocus();
            QTest::keyClick(top, Qt::Key_Space);
        } else if (choice == "all") {
            values->setFocus();
            values->setCurrentRow(0);
            QTest::keyClick(values, Qt::Key_Space);
        }
        // The choice takes effect through OK; the tests that want to leave a list unchanged click
        // Cancel themselves.
        QTest::mouseClick(list->findChild<QPushButton*>("btnFilterOk"), Qt::LeftButton);
    }
    void StartFilter() {
        TypeRows(kData);
        // The current cell lies inside the data and not on the header, so the filter has to find
        // the table's edges and its header row from there.
        run("goto 2,3");
        QTest::keyClick(m_form->ExcelGrid, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

void tst_AutoFilter::aChoiceHidesTheRowsItDoesNotKeep_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("line");
    // A's values are East, North, South, West; B's 5, 7, 10, 40, 250.
    QTest::newRow("unchecked values hide their rows") << 1 << "uncheck 2 3"
                                                      << "2,3,4"
                                                      << "Filtered: 2 of 5 rows shown";
    QTest::newRow("(Select All) unchecked hides every row") << 1 << "all"
                                                            << "2,3,4,5,6"
                                                            << "Filtered: 0 of 5 rows shown";
    // Only "due" lacks the text. "unpaid", "part paid" and "paid late" match because the text may
    // stand anywhere in the value.
    QTest::newRow("contains, in any case") << 3 << "contains PAID"
                                           << "4"
                                           << "Filtered: 4 of 5 rows shown";
    // The condition hides nothing but is still set, so the status line shows. In the next row no
    // condition is left, and the line is empty.
    QTest::newRow("top 10 keeps every number of five") << 2 << "top10"
                                                       << ""
                                                       << "Filtered: 5 of 5 rows shown";
    // The value 5 is unchecked and checked again before OK.
    QTest::newRow("every value checked filters nothing") << 2 << "uncheck 1 1"
                                                         << ""
                                                         << "";
}

void tst_AutoFilter::aChoiceHidesTheRowsItDoesNotKeep() {
    QFETCH(int, column);
    QFETCH(QString, choice);
    QFETCH(QString, hidden);
    QFETCH(QString, line);
    StartFilter();
    QVERIFY(m_form->findChild<QAction*>("actAutoFilter")->isChecked());
    for (int col = 1; col <= 3; ++col) {
        QVERIFY2(Button(col) != nullptr && Button(col)->isVisible(), "a button on each header");
    }
    // Column 4 lies outside the table, so it gets no button.
    QCOMPARE(Button(4), nullptr);
    QWidget* list = OpenList(column);
    QVERIFY(list != nullptr);
    Choose(list, choice);
    QCOMPARE(HiddenRows(), hidden);
    QCOMPARE(FilterLine(), line);
    QVERIFY(m_reports.isEmpty());
}

void tst_AutoFilter::eachChangeIsOneUndoStep() {
    StartFilter();
    QUndoStack& undo = m_form->Document->UndoStack();
    // Counted after the filter is on, so the switching on is already part of start and the two
    // choices alone must add 2.
    const int start = undo.count();
    Choose(OpenList(1), "uncheck 2");  // North
    Choose(OpenList(2), "uncheck 1");  // 5
    // A row must pass the conditions of both columns: North hides rows 2 and 4, and the amount 5
    // hides row 5.
    QCOMPARE(HiddenRows(), QString("2,4,5"));
    QCOMPARE(undo.count(), start + 2);
    // The list shows the column's condition again: North stays unchecked.
    QWidget* again = OpenList(1);
    QVERIFY(again != nullptr);
    auto* values = again->findChild<QListWidget*>("lstFilterValues");
    QCOMPARE(values->item(2)->checkState(), Qt::Unchecked);
    // With some values checked and others not, (Select All) shows the middle state.
    QCOMPARE(values->item(0)->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(again->findChild<QPushButton*>("btnFilterCancel"), Qt::LeftButton);
    QCOMPARE(undo.count(), start + 2);

    // The steps come back in reverse order: first the amount's condition, then North's, then the
    // filter itself. After the second undo no condition is left, but the buttons are still there.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(HiddenRows(), QString("2,4"));
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(HiddenRows(), QString());
    QCOMPARE(FilterLine(), QString());
    QVERIFY(Button(1) != nullptr);
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Button(1), nullptr);
    QVERIFY(!m_form->findChild<QAction*>("actAutoFilter")->isChecked());
    // Two redos bring back the filter and North's condition; the condition on the amount stays
    // undone.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(HiddenRows(), QString("2,4"));
    // Switching the filter off shows its rows again, as one step.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(HiddenRows(), QString());
    QCOMPARE(Button(1), nullptr);
    // Undoing the switch-off restores the condition with the filter, not just the buttons.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(HiddenRows(), QString("2,4"));
}

void tst_AutoFilter::aSortFromTheListKeepsTheFilter() {
    StartFilter();
    Choose(OpenList(3), "contains paid");  // hides row 4 (due)
    QCOMPARE(HiddenRows(), QString("4"));
    const int steps = m_form->Document->UndoStack().count();
    QWidget* list = OpenList(2);
    QVERIFY(list != nullptr);
    QTest::mouseClick(list->findChild<QPushButton*>("btnFilterSortDescending"), Qt::LeftButton);
    QStringList amounts;
    // Hidden rows are read too, which shows that the sort moved the hidden 40 along with the
    // others and left no row behind.
    for (int row = 2; row <= 6; ++row) {
        amounts << Shown(2, row);
    }
    QCOMPARE(amounts.join(','), QString("250,40,10,7,5"));
    QCOMPARE(Shown(1, 1), QString("Region"));
    // The row of 'due' (40) is now row 3, still hidden.
    QCOMPARE(HiddenRows(), QString("3"));
    // The sort and the change of hidden rows are one step, so the single undo below puts both
    // back.
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Shown(2, 2), QString("10"));
    QCOMPARE(HiddenRows(), QString("4"));
}

void tst_AutoFilter::aFilteredSheetComesBackFromItsFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow(".xlsx") << "filtered.xlsx";
    QTest::newRow(".ods") << "filtered.ods";
}

void tst_AutoFilter::aFilteredSheetComesBackFromItsFile() {
    QFETCH(QString, name);
    StartFilter();
    Choose(OpenList(1), "uncheck 2");  // North
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(m_form->SaveFile(path));
    // A new window holds nothing of the old sheet, so the filter checked below can only come from
    // the file.
    CloseWindow();
    OpenWindow();
    QVERIFY(m_form->OpenFile(path));
    QCOMPARE(HiddenRows(), QString("2,4"));
    // The buttons and the status line follow the layout the file gave when
    // the grid next paints.
    QTRY_COMPARE(FilterLine(), QString("Filtered: 3 of 5 rows shown"));
    QWidget* list = OpenList(1);
    QVERIFY2(list != nullptr, "the buttons come back with the file");
    auto* values = list->findChild<QListWidget*>("lstFilterValues");
    QCOMPARE(values->item(2)->text(), QString("North"));
    QCOMPARE(values->item(2)->checkState(), Qt::Unchecked);
    QCOMPARE(values->item(3)->checkState(), Qt::Checked);
    // Every value checked again shows every row.
    Choose(list, "uncheck 2");
    QCOMPARE(HiddenRows(), QString());
}

void tst_AutoFilter::noDataNoFilter() {
    run("goto 4,4");
    bool told = false;
    // The key press below does not return while the message box is open. The timer must therefore
    // be set first: it fires inside the box's own event loop, notes the box and closes it. Without
    // it the test would hang.
    QTimer::singleShot(0, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            told = true;
            box->close();
        }
    });
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(told);
    QVERIFY(!m_form->findChild<QAction*>("actAutoFilter")->isChecked());
    // A refused filter must leave no step to undo.
    QCOMPARE(m_form->Document->UndoStack().count(), 0);
}

void tst_AutoFilter::theRowsItHidesAreNotPrinted() {
    StartFilter();
    Choose(OpenList(1), "uncheck 2");  // North: rows 2 and 4
    QTemporaryDir folder;
    const QString pdf = folder.filePath("filtered.pdf");
    QVERIFY(m_form->ExportPdf(pdf, false));
    // Whole words are compared, so the "2" of a hidden row is not found inside "250".
    const QStringList words =
        PdfPages(pdf).join(' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // No cell holds 3 or 6, so these look for the row numbers of shown rows, as 2 and 4 below do
    // for hidden ones. "paid" is in neither list, since rows 5 and 6 print it as well as row 2.
    for (const QString shown : {"Region", "South", "250", "East", "West", "3", "5", "6"}) {
        QVERIFY2(words.contains(shown), qPrintable(shown + " is not in: " + words.join(' ')));
    }
    for (const QString hidden : {"North", "10", "40", "due", "2", "4"}) {
        QVERIFY2(!words.contains(hidden), qPrintable(hidden + " is in: " + words.join(' ')));
    }
}

void tst_AutoFilter::totalsPassTheRowsItHides() {
    StartFilter();
    // Typed a key at a time into whatever has the focus: the script's steps
    // part at the formulas' ';'.
    const auto type = [this](int col, const QString& formula) {
        // Row 8 leaves row 7 blank between the table and the totals.
        m_form->ExcelGrid->MoveTo(col, 8);
        for (const QChar c : formula) {
            // The focus is asked for at each key, because the first one can open an editor that
            // takes the rest.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    type(2, "=SUBTOTAL(109;B2:B6)");
    type(3, "=SUBTOTAL(9;B2:B6)");
    type(4, "=SUM(B2:B6)");
    // 10 + 250 + 40 + 5 + 7 = 312 while no row is hidden.
    QCOMPARE(Shown(2, 8), QString("312"));
    Choose(OpenList(1), "uncheck 2");  // North: 10 and 40
    // Without North's 10 and 40, 312 becomes 262. Both function numbers of SUBTOTAL pass over
    // filtered rows, while SUM still counts them.
    QCOMPARE(Shown(2, 8), QString("262"));
    QCOMPARE(Shown(3, 8), QString("262"));
    QCOMPARE(Shown(4, 8), QString("312"));
    // The choice was the last step, so this undo takes back the filter's condition and leaves the
    // typed formulas in place.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Shown(2, 8), QString("312"));
}

QTEST_MAIN(tst_AutoFilter)
#include "tst_AutoFilter.moc"
