// The workbook's names in the window, driven by real keys and clicks: the
// Names dialog (Ctrl+F3) defines a name over the selection as one undo step,
// refuses a name with a reason, formulas use the names, the name box offers
// them and selects a name's cells, and inserted rows move a name's range.
#include <QAction>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"

class tst_Names : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void theDialogDefinesANameOverTheSelection();
    void theNameBoxSelectsANamesCells();
    void insertedRowsMoveANamesRange();
    void anUnknownNameIsNameError();

private:
    QString Selected() const {
        const uniFonksiyon::CellBlock b = m_form->ExcelGrid->Selection();
        return QString("%1,%2:%3,%4").arg(b.Left).arg(b.Top).arg(b.Right).arg(b.Bottom);
    }
    void Define(const std::vector<TDefinedName>& names) {
        TDefinedNames table;
        for (const TDefinedName& name : names) {
            QCOMPARE(QString::fromStdString(table.Define(name)), QString());
        }
        m_form->Document->ChangeNames(table, "Define Names");
    }
    void TypeIntoNameBox(const QString& text) {
        m_form->edHucre->setFocus();
        m_form->edHucre->selectAll();
        QTest::keyClicks(m_form->edHucre, text);
        QTest::keyClick(m_form->edHucre, Qt::Key_Return);
    }
};

void tst_Names::theDialogDefinesANameOverTheSelection() {
    TypeRows("10;20;30");
    run("goto 1,1; key Shift+Down; key Shift+Down");
    const int steps = m_form->Document->UndoStack().count();
    QString startedWith;
    QString refusal;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || box->objectName() != "NamesDialog") {
            return;
        }
        seen = true;
        auto* name = box->findChild<QLineEdit*>("nameEdit");
        auto* add = box->findChild<QPushButton*>("addButton");
        startedWith = box->findChild<QLineEdit*>("definitionEdit")->text();
        QTest::keyClicks(name, "B2");
        QTest::mouseClick(add, Qt::LeftButton);
        refusal = box->findChild<QLabel*>("namesMessage")->text();
        name->selectAll();
        QTest::keyClicks(name, "Prices");
        QTest::mouseClick(add, Qt::LeftButton);
        // A second name, a value, typed with Return.
        name->selectAll();
        QTest::keyClicks(name, "Rate");
        auto* definition = box->findChild<QLineEdit*>("definitionEdit");
        definition->selectAll();
        QTest::keyClicks(definition, "=0.5");
        QTest::keyClick(definition, Qt::Key_Return);
        QCOMPARE(box->findChild<QTableWidget*>("namesList")->rowCount(), 2);
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(startedWith, QString("Sheet1!$A$1:$A$3"));
    QCOMPARE(refusal, QString("'B2' is a cell's name or a truth value, not a name of one's own"));
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // The offscreen platform gives the window back no activation of its own.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->ExcelGrid));

    m_form->ExcelGrid->MoveTo(2, 1);
    run("type =SUM(prices)*Rate; key Return");
    QCOMPARE(Shown(2, 1), QString("30"));
    m_form->ExcelGrid->MoveTo(1, 2);
    run("type 120; key Return");
    // A change to a named cell reaches the formula.
    QCOMPARE(Shown(2, 1), QString("80"));
    m_form->Document->UndoStack().undo();
    m_form->Document->UndoStack().undo();
    m_form->Document->UndoStack().undo();
    // The dialog's change is one step.
    QCOMPARE(m_form->Document->Names().Empty(), true);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Names::theNameBoxSelectsANamesCells() {
    Define({{"Prices", "Sheet1!$B$2:$C$4", ""}, {"Vat", "0.2", ""}});
    QCompleter* names = m_form->edHucre->completer();
    QVERIFY(names != nullptr);
    names->setCompletionPrefix("pr");
    // The box offers the names.
    QCOMPARE(names->currentCompletion(), QString("Prices"));
    TypeIntoNameBox("prices");
    QCOMPARE(Selected(), QString("2,2:3,4"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->ExcelGrid));
    TypeIntoNameBox("Vat");
    // A value's name selects nothing.
    QCOMPARE(Selected(), QString("2,2:3,4"));
    QCOMPARE(m_reports, QStringList{"'Vat' stands for 0.2, not for cells"});
    TypeIntoNameBox("Costs");
    QCOMPARE(m_reports.last(), QString("There is no cell or name 'Costs'"));
}

void tst_Names::insertedRowsMoveANamesRange() {
    TypeRows("10|=SUM(Prices);20;30");
    Define({{"Prices", "Sheet1!$A$1:$A$3", ""}});
    QCOMPARE(Shown(2, 1), QString("60"));
    run("goto 1,2; action actInsertRows");
    QCOMPARE(QString::fromStdString(m_form->Document->Names().Find("Prices", "")->Definition),
             QString("Sheet1!$A$1:$A$4"));
    m_form->ExcelGrid->MoveTo(1, 2);
    run("type 5; key Return");
    // The inserted row is inside the name's range.
    QCOMPARE(Shown(2, 1), QString("65"));
    m_form->Document->UndoStack().undo();
    m_form->Document->UndoStack().undo();
    QCOMPARE(QString::fromStdString(m_form->Document->Names().Find("Prices", "")->Definition),
             QString("Sheet1!$A$1:$A$3"));
    QCOMPARE(Shown(2, 1), QString("60"));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Names::anUnknownNameIsNameError() {
    TypeRows("=Costs*2");
    QCOMPARE(Shown(1, 1), QString("#NAME?"));
    QVERIFY2(m_form->lbStatus->text().endsWith("Unknown name: Costs"),
             qPrintable(m_form->lbStatus->text()));
    Define({{"Costs", "4", ""}});
    // A name defined later is read at once.
    QCOMPARE(Shown(1, 1), QString("8"));
}

QTEST_MAIN(tst_Names)
#include "tst_Names.moc"
