// The Errors section of the README's guide, "Using gridcalc", typed into a
// fresh window as a user would: a failing formula's cell shows its marker
// and the status line tells why, whichever way the formula comes to be
// worked out, with never a box that would take the keys typed next. Which marker each error gets is
// the engine's rule, checked once in the engine's tests; here is one row for each way into it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "WindowFixture.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"
#include "grid/NumberFormsOf.h"
#include "sheet/FormatText.h"

class tst_UserGuide : public QObject, private TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }
    void errorMarkers_data();
    void errorMarkers();
    void whenAFormulaIsWorkedOut_data();
    void whenAFormulaIsWorkedOut();
    void typedFormats_data();
    void typedFormats();
    void sheetsAsTheGuideSays();
};

// The Sheets section's examples, in its order.
void tst_UserGuide::sheetsAsTheGuideSays() {
    TSheetDocument& document = *m_form->Document;
    const auto names = [&document] {
        QStringList names;
        for (int index = 0; index < document.Workbook().SheetCount(); ++index) {
            names << QString::fromStdString(std::string(document.Workbook().SheetName(index)));
        }
        return names.join(',');
    };
    QCOMPARE(names(), QString("Sheet1"));
    run("action actInsertSheet");
    QCOMPARE(names(), QString("Sheet1,Sheet2"));
    QCOMPARE(document.ActiveSheet(), 1);
    QCOMPARE(QString::fromStdString(document.RenameSheet(1, "Rates")), QString());
    run("goto 2,2; type 0.2; key Return; key Ctrl+PgUp; goto 3,4; type 50; key Return; "
        "goto 4,4; type =Rates!B2*C4; key Return");
    QCOMPARE(Shown(4, 4), QString("10"));
    QCOMPARE(QString::fromStdString(document.InsertSheet(2, "My notes")), QString());
    run("goto 1,1; type 1; key Return; goto 2,3; type 2; key Return; key Ctrl+PgUp; "
        "key Ctrl+PgUp; goto 4,5; type =SUM('My notes'!A1:B3); key Return");
    QCOMPARE(Shown(4, 5), QString("3"));
    // Its own name in another case is no other sheet's.
    QCOMPARE(QString::fromStdString(document.RenameSheet(1, "rates")), QString());
    QCOMPARE(QString::fromStdString(document.RenameSheet(2, "RATES")),
             QString("A sheet is already named rates"));
    QCOMPARE(QString::fromStdString(document.RenameSheet(1, "My rates")), QString());
    run("key Ctrl+PgUp");  // the renamed sheet was shown
    QCOMPARE(Stored(4, 4), QString("='My rates'!B2*C4"));
    QCOMPARE(QString::fromStdString(document.DeleteSheet(2)), QString());
    run("key Ctrl+PgUp");  // its neighbour was shown
    QCOMPARE(Stored(4, 5), QString("=SUM(#REF!)"));
    QCOMPARE(Shown(4, 5), QString("#REF!"));
    run("key Ctrl+Z");
    QCOMPARE(names(), QString("Sheet1,My rates,My notes"));
    run("key Ctrl+PgUp; key Ctrl+PgUp; action actDuplicateSheet");
    QCOMPARE(names(), QString("Sheet1,Sheet1 (2),My rates,My notes"));
}

// The guide's table of typed texts (all but the one typed keys cannot
// type), each typed into B2: the value the cell keeps and what it draws.
void tst_UserGuide::typedFormats_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("12%") << "12%"
                         << "0.12"
                         << "12%";
    QTest::newRow("$12.00") << "$12.00"
                            << "12"
                            << "$12.00";
    QTest::newRow("1,234.50") << "1,234.50"
                              << "1234.5"
                              << "1,234.50";
    QTest::newRow("2026-12-15") << "2026-12-15"
                                << "46371"
                                << "2026-12-15";
    QTest::newRow("14:30") << "14:30"
                           << "0.604166666666667"
                           << "14:30:00";
    QTest::newRow("555-1234") << "555-1234"
                              << "555-1234"
                              << "555-1234";
    QTest::newRow("'2024-03-05") << "'2024-03-05"
                                 << "'2024-03-05"
                                 << "2024-03-05";
}

void tst_UserGuide::typedFormats() {
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, drawn);
    run("goto 2,2; type " + typed + "; key Return");
    const std::string kept(m_form->ExcelGrid->Cells(2, 2));
    QCOMPARE(QString::fromStdString(kept), value);
    const TCellFormat& format = m_form->Document->Sheet().Formats().Shown(2, 2);
    QCOMPARE(QString::fromStdString(FormatValue(kept, format, NumberFormsOf(m_form->locale()))),
             drawn);
}

void tst_UserGuide::errorMarkers_data() {
    QTest::addColumn<QString>("before");  // steps that end with no error reported
    QTest::addColumn<QString>("path");    // the steps that work the failing formula out
    QTest::addColumn<QString>("marker");  // what C1 shows
    QTest::addColumn<QString>("stored");  // what C1 keeps
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");  // the status line's, with no box
    QTest::addColumn<QString>("current");

    QTest::newRow("committed by Enter: =A1/0 with 2 in A1 shows #DIV/0!")
        << "goto 1,1; type 2; key Return"
        << "goto 3,1; type =A1/0; key Return"
        << "#DIV/0!"
        << "=A1/0"
        << "Floating point division by zero"
        << "Floating point division by zero"
        << "3,1";
    QTest::newRow("committed by moving away: =A1500 shows #REF!")
        << ""
        << "goto 3,1; type =A1500; key Down"
        << "#REF!"
        << "=A1500"
        << "Invalid cell reference: A1500"
        << "C1: Invalid cell reference: A1500"
        << "3,2";
    QTest::newRow("selected: =A1+1, once A1 holds a word, shows #VALUE!")
        << "goto 1,1; type 2; key Return; goto 3,1; type =A1+1; key Return; "
           "goto 1,1; type apple; key Return"
        << "click 3,1"
        << "#VALUE!"
        << "=A1+1"
        << "'apple' is not a number"
        << "'apple' is not a number"
        << "3,1";
}

void tst_UserGuide::errorMarkers() {
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, marker);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(QString, status);
    QFETCH(QString, current);

    // Under the manual recalculation the selected row shows.
    m_form->Actions->AutoRecalc->setChecked(false);
    run(before);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(", ")));
    run(path);
    QCOMPARE(Shown(3, 1), marker);
    QCOMPARE(Stored(3, 1), stored);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(", ")));
    QCOMPARE(m_form->lbStatus->text(), status);
    QCOMPARE(ToQString(m_form->Document->ErrorOf(3, 1)), message);
    QCOMPARE(QString("%1,%2").arg(m_form->ExcelGrid->Col()).arg(m_form->ExcelGrid->Row()), current);

    // The formula can be mended in place, and the mended one reports nothing.
    run("goto 3,1");
    const qsizetype reported = m_reports.size();
    run("type =2*3; key Return");
    QCOMPARE(Shown(3, 1), QString("6"));
    QCOMPARE(Stored(3, 1), QString("=2*3"));
    QCOMPARE(m_reports.size(), reported);
}

// The examples of "When a formula is worked out": C1 =A1+B1 and D1 =C1*2
// over 2 in A1 and 3 in B1, then 10 typed into A1; and a circle.
void tst_UserGuide::whenAFormulaIsWorkedOut_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("shown");  // A1, B1, C1, D1
    QTest::addColumn<QString>("line");       // the count of results out of date
    QTest::addColumn<QString>("status");     // the current cell's message

    const QString sheet =
        "goto 1,1; type 2; key Return; goto 2,1; type 3; key Return; "
        "goto 3,1; type =A1+B1; key Return; goto 4,1; type =C1*2; key Return; ";
    const QString change = "goto 1,1; type 10; key Return; goto 1,5";
    QTest::newRow("off: a change marks and counts what reads it")
        << false << sheet + change << QStringList{"10", "3", "5", "10"}
        << "2 results out of date: F9 recalculates"
        << "";
    QTest::newRow("off: clicking C1 works it out alone")
        << false << sheet + change + "; click 3,1" << QStringList{"10", "3", "13", "10"}
        << "1 result out of date: F9 recalculates"
        << "";
    QTest::newRow("off: F9 settles the chain in one step")
        << false << sheet + change + "; key F9" << QStringList{"10", "3", "13", "26"} << ""
        << "";
    QTest::newRow("on: every change works out what reads it")
        << true << sheet + change << QStringList{"10", "3", "13", "26"} << ""
        << "";
    QTest::newRow("a circle shows #REF! and is named")
        << false << "goto 1,1; type =B1; key Return; goto 2,1; type =A1+1; key Return; goto 1,1"
        << QStringList{"#REF!", "#REF!", "", ""} << ""
        << "Circular reference: A1 \u2192 B1 \u2192 A1";
    QTest::newRow("a circle broken is worked out again")
        << false
        << "goto 1,1; type =B1; key Return; goto 2,1; type =A1+1; key Return; "
           "goto 2,1; type 5; key Return; goto 1,1"
        << QStringList{"5", "5", "", ""} << ""
        << "";
}

void tst_UserGuide::whenAFormulaIsWorkedOut() {
    QFETCH(bool, automatic);
    QFETCH(QString, script);
    QFETCH(QStringList, shown);
    m_form->Actions->AutoRecalc->setChecked(automatic);
    run(script);
    m_form->Actions->AutoRecalc->setChecked(false);
    QCOMPARE((QStringList{Shown(1, 1), Shown(2, 1), Shown(3, 1), Shown(4, 1)}), shown);
    QTEST(m_form->lbOutOfDate->text(), "line");
    QTEST(m_form->lbStatus->text(), "status");
}

QTEST_MAIN(tst_UserGuide)
#include "tst_UserGuide.moc"
