// Copy and paste inside gridcalc by real keys and the real clipboard: a
// paste brings the cells' number formats and styles with their texts, as one
// undo step; Paste Special (Ctrl+Shift+V) brings only what is chosen in
// its dialog, answered by its keys.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>

#include "WindowFixture.h"
#include "app/window/SheetClipboard.h"
#include "document/SheetDocument.h"

class tst_PasteChoice : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void eachChoiceBringsWhatItNames_data();
    void eachChoiceBringsWhatItNames();
    void aPlainCellPastedOverAStyledOneMakesItPlain();
    void aPasteThatChangesNothingIsNoStep();
    void formatsOnlyFromAnotherProgramPastesNothing();
    void theClipboardsLooksAreReadWholeOrNotAtAll_data();
    void theClipboardsLooksAreReadWholeOrNotAtAll();

private:
    QString FormatAt(int col, int row) const {
        return QString::fromStdString(
            FormatCode(m_form->Document->Sheet().Formats().SetFormat(col, row)));
    }
    QString StyleAt(int col, int row) const {
        return QString::fromStdString(StyleCode(m_form->Document->Sheet().Styles().At(col, row)));
    }
    // The offscreen platform gives the window back no activation after a
    // dialog.
    void GiveBackActivation() {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    int Steps() const { return m_form->Document->UndoStack().count(); }
    // A2 a date in bold, B2 a formula reading it on a yellow fill, copied.
    void CopyStyledBlock() {
        run("goto 1,2; type 2027-01-04; key Return; key Ctrl+B; goto 2,2; type =A2+1; "
            "key Return; action actFillColor; goto 1,2; key Shift+Right; key Ctrl+C");
    }
    // Answers the Paste Special dialog by its keys: key picks the choice
    // (the first letter of its caption), then Return.
    void AnswerPasteChoice(const QString& key, bool* asked, int tries = 500) {
        QTimer::singleShot(10, [=, this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->objectName() != "PasteChoiceDialog" ||
                !dialog->isActiveWindow()) {
                if (tries > 0) {
                    AnswerPasteChoice(key, asked, tries - 1);
                }
                return;
            }
            *asked = true;
            const QKeySequence choice(key);
            QTest::keyClick(dialog, choice[0].key(), choice[0].keyboardModifiers());
            // A button's key clicks it a moment later, as a mouse would.
            QTest::qWait(200);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
    }
};

void tst_PasteChoice::eachChoiceBringsWhatItNames_data() {
    QTest::addColumn<QString>("key");  // empty: Ctrl+V; else the dialog's key
    // A4 then B4: stored|format|style; "date" is A2's format.
    QTest::addColumn<QStringList>("cells");

    const QString date = "date";
    QTest::newRow("Ctrl+V: texts, formulas and looks")
        << "" << QStringList{"46391|" + date + "|b", "=A4+1|General|fill=FFFFFF00"};
    QTest::newRow("All") << "Alt+A"
                         << QStringList{"46391|" + date + "|b", "=A4+1|General|fill=FFFFFF00"};
    QTest::newRow("texts and formulas only")
        << "Alt+T" << QStringList{"46391|General|", "=A4+1|General|"};
    QTest::newRow("values only: the formula's result")
        << "Alt+V" << QStringList{"46391|General|", "46392|General|"};
    QTest::newRow("formats only") << "Alt+F"
                                  << QStringList{"|" + date + "|b", "|General|fill=FFFFFF00"};
}

void tst_PasteChoice::eachChoiceBringsWhatItNames() {
    QFETCH(QString, key);
    QFETCH(QStringList, cells);
    CopyStyledBlock();
    const int steps = Steps();
    run("goto 1,4");
    if (key.isEmpty()) {
        run("key Ctrl+V");
    } else {
        bool asked = false;
        AnswerPasteChoice(key, &asked);
        run("key Ctrl+Shift+V");
        QVERIFY(asked);
        GiveBackActivation();
    }
    QVERIFY(FormatAt(1, 2).startsWith("Date"));
    for (int col = 1; col <= 2; ++col) {
        QCOMPARE(Stored(col, 4) + "|" + FormatAt(col, 4) + "|" + StyleAt(col, 4),
                 QString(cells[col - 1]).replace("date", FormatAt(1, 2)));
    }
    QCOMPARE(Steps(), steps + 1);
    run("key Ctrl+Z");
    for (int col = 1; col <= 2; ++col) {
        QCOMPARE(Stored(col, 4) + "|" + FormatAt(col, 4) + "|" + StyleAt(col, 4),
                 QString("|General|"));
    }
    // The copied cells are as they were.
    QCOMPARE(Stored(2, 2) + "|" + StyleAt(1, 2), QString("=A2+1|b"));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_PasteChoice::aPlainCellPastedOverAStyledOneMakesItPlain() {
    CopyStyledBlock();
    run("goto 4,4; key Ctrl+C; goto 1,2; key Ctrl+V");
    QCOMPARE(StyleAt(1, 2), QString());
    QCOMPARE(FormatAt(1, 2), QString("General"));
    QCOMPARE(Stored(1, 2), QString());
    run("key Ctrl+Z");
    QCOMPARE(StyleAt(1, 2), QString("b"));
    QCOMPARE(Stored(1, 2), QString("46391"));
}

// A paste of what is there already makes no step, so that an undo after it
// takes back the step before, as the texts say.
void tst_PasteChoice::aPasteThatChangesNothingIsNoStep() {
    run("goto 1,1; type word; key Return; key Ctrl+B; goto 3,3; type 5; key Return");
    const int steps = Steps();
    run("goto 1,1; key Ctrl+C; key Ctrl+V");
    QCOMPARE(Steps(), steps);
    run("goto 5,5; key Ctrl+C; goto 6,6; key Ctrl+V");
    QCOMPARE(Steps(), steps);
    run("key Ctrl+Z");
    QCOMPARE(Stored(3, 3), QString());
    QCOMPARE(StyleAt(1, 1), QString("b"));
}

void tst_PasteChoice::formatsOnlyFromAnotherProgramPastesNothing() {
    QApplication::clipboard()->setText("12\tfree");
    const int steps = Steps();
    bool asked = false;
    AnswerPasteChoice("Alt+F", &asked);
    run("goto 2,2; key Ctrl+Shift+V");
    QVERIFY(asked);
    GiveBackActivation();
    QCOMPARE(Steps(), steps);
    QCOMPARE(Stored(2, 2), QString());
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains("no formats"), qPrintable(m_reports[0]));
    // Its texts still paste, as typed.
    run("key Ctrl+V");
    QCOMPARE(Stored(3, 2), QString("free"));
}

void tst_PasteChoice::theClipboardsLooksAreReadWholeOrNotAtAll_data() {
    QTest::addColumn<QByteArray>("looks");
    QTest::addColumn<bool>("read");
    QTest::newRow("a format and a style") << QByteArray(
                                                 "gridcalc-looks 1\nf 0 0 1 7:General\n"
                                                 "s 1 0 0 1:b\n")
                                          << true;
    QTest::newRow("a run past the block's rows")
        << QByteArray("gridcalc-looks 1\ns 0 0 2 1:b\n") << false;
    QTest::newRow("a run past its columns")
        << QByteArray("gridcalc-looks 1\ns 2 0 0 1:b\n") << false;
    QTest::newRow("a code cut short") << QByteArray("gridcalc-looks 1\ns 0 0 0 9:b\n") << false;
    QTest::newRow("a code that names no style")
        << QByteArray("gridcalc-looks 1\ns 0 0 0 5:nope!\n") << false;
    QTest::newRow("another header") << QByteArray("gridcalc-looks 2\n") << false;
}

void tst_PasteChoice::theClipboardsLooksAreReadWholeOrNotAtAll() {
    QFETCH(QByteArray, looks);
    QFETCH(bool, read);
    QMimeData data;
    data.setData(kCellsMimeType, "gridcalc-cells 1\n2 2 1 1\n1:a1:b1:c1:d");
    data.setData(kLooksMimeType, looks);
    TPastedBlock block;
    QVERIFY(PasteBlock(data, block));
    QCOMPARE(block.Looks.has_value(), read);
    QCOMPARE(block.Texts.At(1, 1), std::string_view("d"));  // the texts paste either way
}

QTEST_MAIN(tst_PasteChoice)
#include "tst_PasteChoice.moc"
