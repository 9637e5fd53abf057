// Find and Replace through the bar: Ctrl+F, typing, Enter and F3 jump to each
// match; the options; Replace and Replace All on stored texts, Replace All as
// one undo step that says how many cells it changed.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"

// Drives the find bar with key and mouse events and checks what it leaves in the name box, the
// status label, the cells and the undo stack. Each test, and each row of a data-driven one, starts
// from a new window holding the same five typed cells. Options are checked first, then Find opens
// the bar and types the search text, and Enter or F3 does the jumping. The replace tests go on
// from there with Ctrl+H, which needs a search text already in place.
class tst_Find : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow();
        // A1 pear, A2 Apple, A3 10, B2 =A3*2 (shows 20), B3 apple pie
        for (const auto& [col, row, text] :
             std::initializer_list<std::tuple<int, int, QString>>{{1, 1, "pear"},
                                                                  {1, 2, "Apple"},
                                                                  {1, 3, "10"},
                                                                  {2, 2, "=A3*2"},
                                                                  {2, 3, "apple pie"}}) {
            // The target is set for each cell, so the entries don't depend on where Return leaves
            // the cursor.
            m_form->ExcelGrid->MoveTo(col, row);
            run("type " + text + "; key Return");
        }
        // The expected visits count from A1: it holds "pear", so a search for "apple" first lands
        // on A2.
        m_form->ExcelGrid->MoveTo(1, 1);
    }
    void cleanup() { CloseWindow(); }

    void jumpsToEachMatch_data();
    void jumpsToEachMatch();
    void replaceAllIsOneStep();
    void replaceOneAtATime();

private:
    QLineEdit* Box(const char* name) const { return m_form->findChild<QLineEdit*>(name); }
    void Check(const char* name, bool on) { m_form->findChild<QCheckBox*>(name)->setChecked(on); }
    void Find(const QString& what) {
        run("key Ctrl+F");
        QVERIFY(Box("edFind")->hasFocus());
        QTest::keyClicks(Box("edFind"), what);
    }
};

void tst_Find::jumpsToEachMatch_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("options");     // the boxes checked
    QTest::addColumn<QStringList>("visits");  // the name box after Enter, then each F3
    // After B3 the search wraps round to A2. A row with a single match names its cell twice, since
    // F3 comes back to it.
    QTest::newRow("part, any case, reading order, around") << "apple"
                                                           << "" << QStringList({"A2", "B3", "A2"});
    QTest::newRow("match case") << "Apple"
                                << "chkMatchCase" << QStringList({"A2", "A2"});
    // Case is still ignored here, so "Apple" in A2 matches, while "apple pie" in B3 is more than
    // the whole text.
    QTest::newRow("whole cell") << "apple"
                                << "chkWholeCell" << QStringList({"A2", "A2"});
    // B2 stores =A3*2 and shows 10 * 2 = 20, so only the shown text can match.
    QTest::newRow("shown texts: a formula's result") << "20"
                                                     << "" << QStringList({"B2", "B2"});
    QTest::newRow("stored texts: the formula") << "A3*"
                                               << "chkFormulas" << QStringList({"B2", "B2"});
    QTest::newRow("nothing found: the cell stays") << "plum"
                                                   << "" << QStringList({"A1", "A1"});
}

void tst_Find::jumpsToEachMatch() {
    QFETCH(QString, what);
    QFETCH(QString, options);
    QFETCH(QStringList, visits);
    // Without SkipEmptyParts, a row with no options would yield one empty name to look up as a
    // check box.
    for (const QString& option : options.split(' ', Qt::SkipEmptyParts)) {
        Check(qPrintable(option), true);
    }
    Find(what);
    QTest::keyClick(Box("edFind"), Qt::Key_Return);
    QCOMPARE(m_form->edHucre->text(), visits[0]);
    for (qsizetype i = 1; i < visits.size(); ++i) {
        // F3 is sent to whatever has the focus, so the test holds wherever the jump left it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(m_form->edHucre->text(), visits[i]);
    }
    if (what == "plum") {
        QCOMPARE(m_form->lbStatus->text(), QString("\"plum\" was not found"));
    }
}

void tst_Find::replaceAllIsOneStep() {
    const TSnapshot before = Snapshot();
    // Typing the cells in init has already filled the undo stack, so the count is compared with
    // this one, not with zero.
    const int steps = m_form->Document->UndoStack().count();
    Find("apple");
    run("key Ctrl+H");
    QVERIFY(Box("edReplace")->hasFocus());
    QTest::keyClicks(Box("edReplace"), "quince");
    QTest::mouseClick(m_form->findChild<QPushButton*>("btnReplaceAll"), Qt::LeftButton);
    QCOMPARE(Stored(1, 2), QString("quince"));
    // Only the matching part is replaced; " pie" stays.
    QCOMPARE(Stored(2, 3), QString("quince pie"));
    QCOMPARE(Stored(1, 1), QString("pear"));
    QCOMPARE(m_form->lbStatus->text(), QString("Replaced 2 cells"));
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    m_form->Document->UndoStack().undo();
    QVERIFY(Snapshot() == before);
}

void tst_Find::replaceOneAtATime() {
    // In formulas, the stored text: the formula is rewritten and worked out.
    Check("chkFormulas", true);
    Find("A3");
    QTest::keyClick(Box("edFind"), Qt::Key_Return);
    QCOMPARE(m_form->edHucre->text(), QString("B2"));
    run("key Ctrl+H");
    QTest::keyClicks(Box("edReplace"), "A3+1");
    QTest::keyClick(Box("edReplace"), Qt::Key_Return);
    QCOMPARE(Stored(2, 2), QString("=A3+1*2"));
    // The replacement is plain text, with no brackets added: 10 + 1 * 2 = 12, not (10 + 1) * 2 =
    // 22.
    QCOMPARE(Shown(2, 2), QString("12"));
    QTest::keyClick(Box("edReplace"), Qt::Key_Escape);
    QVERIFY(!m_form->findChild<QWidget*>("FindBar")->isVisible());
    QVERIFY(m_form->ExcelGrid->hasFocus());
}

QTEST_MAIN(tst_Find)
#include "tst_Find.moc"
