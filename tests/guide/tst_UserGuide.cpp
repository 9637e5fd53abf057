// The error examples of the README's guide, "Using gridcalc", one row each,
// typed into a fresh window as a user would: the marker the formula's cell
// shows and the message that tells why.
#include <QApplication>
#include <QTest>
#include <string>

#include "ErrorReporter.h"
#include "StringGrid.h"
#include "Unit1.h"

class tst_UserGuide : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void errorMarkers_data();
    void errorMarkers();

private:
    // Goes to cell (col, row), types text and presses Enter.
    void Put(int col, int row, const QString& text);

    TForm1* form = nullptr;
    TErrorReporter previousReporter;
    QStringList reports;
};

void tst_UserGuide::init() {
    reports.clear();
    previousReporter = SetErrorReporter(
        [this](const std::string& message) { reports << QString::fromStdString(message); });
    form = new TForm1;
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void tst_UserGuide::cleanup() {
    delete form;
    form = nullptr;
    SetErrorReporter(previousReporter);
}

void tst_UserGuide::Put(int col, int row, const QString& text) {
    form->ExcelGrid->MoveTo(col, row);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void tst_UserGuide::errorMarkers_data() {
    QTest::addColumn<QString>("a1");  // what A1 holds, typed first
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("message");

    QTest::newRow("#DIV/0!: a number divided by zero") << "2"
                                                       << "=A1/0"
                                                       << "#DIV/0!"
                                                       << "Floating point division by zero";
    QTest::newRow("#NUM!: zero divided by zero") << ""
                                                 << "=0/0"
                                                 << "#NUM!"
                                                 << "Invalid floating point operation";
    QTest::newRow("#NUM!: a number too large to hold") << "1E3000"
                                                       << "=A1*A1"
                                                       << "#NUM!"
                                                       << "Floating point overflow";
    QTest::newRow("#REF!: row 0") << ""
                                  << "=B0"
                                  << "#REF!"
                                  << "Invalid cell reference: B0";
    QTest::newRow("#REF!: past the last row") << ""
                                              << "=A1500"
                                              << "#REF!"
                                              << "Invalid cell reference: A1500";
    QTest::newRow("#REF!: past the last column") << ""
                                                 << "=ZZZ1"
                                                 << "#REF!"
                                                 << "Invalid cell reference: ZZZ1";
    QTest::newRow("#VALUE!: a word") << "apple"
                                     << "=A1+1"
                                     << "#VALUE!"
                                     << "'apple' is not a number";
    QTest::newRow("#VALUE!: an unmatched parenthesis") << "2"
                                                       << "=(A1"
                                                       << "#VALUE!"
                                                       << "Unmatched \"(\"";
    QTest::newRow("#VALUE!: a cell that shows a marker") << "=1/0"
                                                         << "=A1+1"
                                                         << "#VALUE!"
                                                         << "'#DIV' is not a number";
}

void tst_UserGuide::errorMarkers() {
    QFETCH(QString, a1);
    QFETCH(QString, formula);
    QFETCH(QString, marker);
    QFETCH(QString, message);

    if (!a1.isEmpty()) {
        Put(1, 1, a1);
    }
    reports.clear();
    Put(3, 1, formula);
    QCOMPARE(QString::fromStdString(std::string(form->ExcelGrid->Cells(3, 1))), marker);
    QCOMPARE(reports, QStringList{message});
}

QTEST_MAIN(tst_UserGuide)
#include "tst_UserGuide.moc"
