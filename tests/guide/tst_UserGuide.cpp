// The Errors section of the README's guide, "Using gridcalc", typed into a
// fresh window as a user would: a failing formula's cell shows its marker
// and a message tells why, whichever way the formula comes to be worked
// out: in a box when the user commits it, in the status line when the cell
// is merely selected. Which marker each error gets is the engine's rule, checked once in
// the engine's tests; here is one row for each way into it.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "WindowFixture.h"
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
    void typedFormats_data();
    void typedFormats();
};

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
    QTest::addColumn<bool>("boxed");  // in a box, else in the status line only
    QTest::addColumn<QString>("current");

    QTest::newRow("committed by Enter: =A1/0 with 2 in A1 shows #DIV/0!")
        << "goto 1,1; type 2; key Return"
        << "goto 3,1; type =A1/0; key Return"
        << "#DIV/0!"
        << "=A1/0"
        << "Floating point division by zero" << true << "3,1";
    QTest::newRow("committed by moving away: =A1500 shows #REF!")
        << ""
        << "goto 3,1; type =A1500; key Down"
        << "#REF!"
        << "=A1500"
        << "Invalid cell reference: A1500" << true << "3,2";
    QTest::newRow("selected: =A1+1, once A1 holds a word, shows #VALUE!")
        << "goto 1,1; type 2; key Return; goto 3,1; type =A1+1; key Return; "
           "goto 1,1; type apple; key Return"
        << "click 3,1"
        << "#VALUE!"
        << "=A1+1"
        << "'apple' is not a number" << false << "3,1";
}

void tst_UserGuide::errorMarkers() {
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, marker);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(bool, boxed);
    QFETCH(QString, current);

    run(before);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(", ")));
    // What the user sees of C1 while the message is up: the marker, no editor.
    QStringList seenUnderBox;
    SetErrorReporter([&](const std::string& report) {
        m_reports << QString::fromStdString(report);
        const QWidget* editor = m_form->ExcelGrid->InplaceEditor();
        seenUnderBox << Shown(3, 1) +
                            (editor != nullptr && editor->isVisible() ? " under the editor" : "");
    });

    run(path);
    QCOMPARE(Shown(3, 1), marker);
    QCOMPARE(Stored(3, 1), stored);
    QCOMPARE(m_reports, boxed ? QStringList{message} : QStringList());
    QCOMPARE(seenUnderBox, boxed ? QStringList{marker} : QStringList());
    // While the cell is current the status line says why.
    if (current == "3,1") {
        QCOMPARE(m_form->lbStatus->text(), message);
    }
    QCOMPARE(QString("%1,%2").arg(m_form->ExcelGrid->Col()).arg(m_form->ExcelGrid->Row()), current);

    // The formula can be mended in place, and the mended one reports nothing.
    run("goto 3,1");
    const qsizetype reported = m_reports.size();
    run("type =2*3; key Return");
    QCOMPARE(Shown(3, 1), QString("6"));
    QCOMPARE(Stored(3, 1), QString("=2*3"));
    QCOMPARE(m_reports.size(), reported);
}

QTEST_MAIN(tst_UserGuide)
#include "tst_UserGuide.moc"
