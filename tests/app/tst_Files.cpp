// Keeping work in files: save and open round trips, files that cannot be
// opened or saved leave the sheet as it was, the guard's three answers, the
// title, and Recalculate all over chains and cycles.
#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "WindowFixture.h"
#include "app/persistence/ReadAhead.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"
#include "grid/NumberFormsOf.h"
#include "sheet/CellFormat.h"
#include "sheet/TextBlock.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Picks path in the next file dialog named name (or cancels it when path is
// empty), and notes that it showed. Looks for it until it shows; after ten
// seconds any other dialog is cancelled, so that the test fails, not hangs.
void Pick(const QString& name, const QString& path, bool* shown, int tries = 1000) {
    QTimer::singleShot(10, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || dialog->objectName() != name) {
            if (tries > 0) {
                Pick(name, path, shown, tries - 1);
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
            return;
        }
        if (path.isEmpty()) {
            *shown = true;
            dialog->reject();
            return;
        }
        // Typed as a user does: the dialog's own selectFile leaves alone a
        // name box that has the focus.
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (nameBox == nullptr) {
            return;
        }
        nameBox->setText(path);
        *shown = true;
        static_cast<QDialog*>(dialog)->accept();
    });
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_Files : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        OpenWindow();
    }
    void cleanup() { CloseWindow(); }

    void roundTrip_data();
    void roundTrip();
    void fileOfAnotherSpreadsheet();
    void largeFileReadWhole_data();
    void largeFileReadWhole();
    void fileLargerThanTheSheetGrowsIt();
    void readAheadOfAnotherFileIsLeft();
    void failingOpenChangesNothing_data();
    void failingOpenChangesNothing();
    void failingSaveKeepsTheSheetUnsaved();
    void titleAndModifiedMark();
    void guard_data();
    void guard();
    void unchangedSheetClosesAtOnce();
    void recalculateAllFollowsChains();
    void recalculateAllKeepsACycleAtRef();
    void failingFormulasGetOneLine();
    void dialogsNameTheFile();

private:
    TNumberForms Forms() const { return NumberFormsOf(m_form->locale()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Puts texts into the sheet from (col, row) as a paste would.
    void Put(int col, int row, const QStringList& texts) {
        TTextBlock block(static_cast<int>(texts.size()), 1);
        for (const QString& text : texts) {
            block.Push(text.toStdString());
        }
        m_form->Document->Change(block, col, row, "put");
    }
    QTemporaryDir m_dir;
};

void tst_Files::roundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    QTest::newRow("a comma") << "a.csv"
                             << "1,5" << 2 << 2;
    QTest::newRow("quotes") << "a.csv"
                            << "say \"hi\"" << 1 << 1;
    QTest::newRow("a line break inside") << "a.csv"
                                         << "two\nlines" << 3 << 1;
    QTest::newRow("CR LF inside") << "a.csv"
                                  << "two\r\nlines" << 3 << 1;
    QTest::newRow("leading and trailing blanks") << "a.csv"
                                                 << "  padded  " << 1 << 3;
    QTest::newRow("a formula, kept as typed") << "a.csv"
                                              << "=A1*2" << 2 << 1;
    QTest::newRow("a text that begins like a quote") << "a.csv"
                                                     << "\"quoted\" on" << 1 << 1;
    QTest::newRow("UTF-8 beyond ASCII") << "a.csv"
                                        << "Grüße, 日本 €" << 4 << 4;
    QTest::newRow("a 1 MB cell") << "a.csv" << QString(1 << 20, u'x') << 2 << 2;
    QTest::newRow("the last cell, BEQ1499") << "a.csv"
                                            << "last" << 1499 << 1499;
    QTest::newRow("a tab in a .tsv file") << "a.tsv"
                                          << "tab\there" << 2 << 2;
    QTest::newRow("a semicolon") << "a.csv"
                                 << "a;b" << 1 << 1;
}

void tst_Files::roundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, col);
    QFETCH(int, row);

    Put(1, 1, {"4"});
    Put(col, row, {text});
    Put(col, 1499, {"end of column"});
    const TSnapshot saved = Snapshot();
    QVERIFY(m_form->isWindowModified());
    QVERIFY(m_form->SaveFile(Path(name)));
    QVERIFY(!m_form->isWindowModified());

    // A window shortcut acts only in the active window: under load the new
    // window may take a moment to become it.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->ExcelGrid->setFocus();
    run("key Ctrl+N");
    QVERIFY(Snapshot().empty());
    QVERIFY(m_form->OpenFile(Path(name)));
    QVERIFY(Snapshot() == saved);
    QVERIFY(!m_form->isWindowModified());
    QVERIFY(!m_form->Document->UndoStack().canUndo());
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join("; ")));
}

void tst_Files::fileOfAnotherSpreadsheet() {
    // As a spreadsheet that writes commas as decimal separators saves: ";"
    // between fields, CRLF, a byte order mark, quoted fields, short rows.
    WriteFile(Path("other.csv"), "\xEF\xBB\xBFname;amount\r\n\"Smith; J.\";\"1,5\"\r\nx\r\n");
    QVERIFY(m_form->OpenFile(Path("other.csv")));
    QCOMPARE(Stored(1, 1), QString("name"));
    QCOMPARE(Stored(2, 1), QString("amount"));
    QCOMPARE(Stored(1, 2), QString("Smith; J."));
    QCOMPARE(Stored(2, 2), QString("1,5"));
    QCOMPARE(Stored(1, 3), QString("x"));
    QVERIFY(Stored(2, 3).isEmpty());
}

// A CSV of some MiB gives its bytes back as its cells go in: every cell must
// still come from bytes not yet given back, whatever leads the file and
// however it is encoded.
void tst_Files::largeFileReadWhole_data() {
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("read");

    QTest::newRow("UTF-8") << QByteArray() << QByteArray("caf\xC3\xA9") << QString("café");
    QTest::newRow("UTF-8 after a byte order mark")
        << QByteArray("\xEF\xBB\xBF") << QByteArray("caf\xC3\xA9") << QString("café");
    QTest::newRow("Windows-1252") << QByteArray() << QByteArray("caf\xE9") << QString("café");
}

void tst_Files::largeFileReadWhole() {
    QFETCH(QByteArray, lead);
    QFETCH(QByteArray, word);
    QFETCH(QString, read);

    constexpr int kRows = 800;
    constexpr int kColumns = 500;
    // A typed value on each side of the middle column, where a large file's
    // columns are split between two threads.
    const auto typed = [](int col, int row) {
        return (col == 2 && row == 3) || (col == kColumns - 1 && row == 4);
    };
    QByteArray bytes = lead;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            bytes += col > 1 ? "," : "";
            bytes += col == kColumns && row == 5 ? QByteArray("CHF 5")
                     : typed(col, row)           ? QByteArray("12%")
                     : col == row % kColumns + 1
                         ? "\"" + word + ", " + QByteArray::number(row) + "\""
                         : QByteArray::number(row * 1000 + col) + ".5";
        }
        bytes += "\r\n";
    }
    QVERIFY(bytes.size() > 3 << 20);
    WriteFile(Path("large.csv"), bytes);
    WriteFile(Path("small.csv"), "x\r\n");
    // Opened as File > Open does, then as at start, read ahead while the
    // window is made, in the window's forms or in others (then read again:
    // "CHF 5" would be an amount).
    TNumberForms other = Forms();
    other.CurrencySymbol = "CHF";
    for (const int readAhead : {0, 1, 2}) {
        QVERIFY(m_form->OpenFile(Path("small.csv")));
        TReadAhead ahead(readAhead > 0 ? Path("large.csv") : QString(), kOpenColumns, kOpenRows,
                         readAhead == 1 ? Forms() : other);
        QVERIFY(m_form->OpenFile(Path("large.csv"), &ahead));
        QCOMPARE(ahead.Reads(Path("large.csv"), {}, kOpenColumns, kOpenRows), false);
        for (int row = 1; row <= kRows; ++row) {
            for (int col = 1; col <= kColumns; ++col) {
                const QString expected = col == kColumns && row == 5 ? QString("CHF 5")
                                         : typed(col, row)           ? QString("0.12")
                                         : col == row % kColumns + 1
                                             ? read + ", " + QString::number(row)
                                             : QString::number(row * 1000 + col) + ".5";
                if (Stored(col, row) != expected) {
                    QFAIL(qPrintable(QString("%1,%2: %3").arg(col).arg(row).arg(Stored(col, row))));
                }
            }
        }
        const TCellFormats& formats = m_form->Document->Sheet().Formats();
        QCOMPARE(FormatCode(formats.SetFormat(2, 3)), std::string("Percent;0;;;;"));
        QCOMPARE(FormatCode(formats.SetFormat(kColumns - 1, 4)), std::string("Percent;0;;;;"));
        // The column headers stay above the cells read apart.
        QCOMPARE(Shown(kColumns, 0), QString("SF"));
    }
}

void tst_Files::failingOpenChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<QString>("message");   // a part of the one report

    QTest::newRow("no such file") << QByteArray() << "bad.csv does not exist";
    QTest::newRow("UTF-16 cut in the middle of a character") << QByteArray(
                                                                    "\xFF\xFE"
                                                                    "a\0,\0b",
                                                                    7)
                                                             << "is not valid UTF-16";
    QTest::newRow("a NUL byte") << QByteArray("a,b\nc,\0d\n", 10) << "NUL";
    QTest::newRow("a quote never closed") << QByteArray("a,b\n\"open,c\nd\n") << "quote";
    // Past the largest sheet; a file up to it grows the sheet.
    QTest::newRow("16,385 columns") << QByteArray(16384, ',') + "x\n"
                                    << "bad.csv has 16,385 columns; gridcalc holds 16,384";
    QTest::newRow("1,048,577 rows") << QByteArray(1048577 * 2, '\n').replace("\n\n", "1\n")
                                    << "bad.csv has 1,048,577 rows; gridcalc holds 1,048,576";
}

void tst_Files::failingOpenChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const QString path = Path("bad.csv");
    if (!bytes.isEmpty()) {
        WriteFile(path, bytes);
    }
    QVERIFY(m_form->SaveFile(Path("good.csv")));
    run("goto 2,2; type 7; key Return; goto 3,3; type =B2*2; key Return");
    const TSnapshot before = Snapshot();
    const int steps = m_form->Document->UndoStack().count();
    m_reports.clear();

    QVERIFY(!m_form->OpenFile(path));
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(message), qPrintable(m_reports[0]));
    QVERIFY(Snapshot() == before);
    QCOMPARE(m_form->Document->UndoStack().count(), steps);
    QVERIFY(m_form->isWindowModified());
    QCOMPARE(QFileInfo(m_form->windowFilePath()).fileName(), QString("good.csv"));

    // Read ahead, as at start: the same one report, and nothing changes.
    TReadAhead ahead(path, kOpenColumns, kOpenRows, Forms());
    QVERIFY(!m_form->OpenFile(path, &ahead));
    QCOMPARE(m_reports.size(), 2);
    QCOMPARE(m_reports[1], m_reports[0]);
    QVERIFY(Snapshot() == before);
    QCOMPARE(m_form->Document->UndoStack().count(), steps);
}

// A file larger than a new sheet grows it to hold every cell, whichever
// format: the CSV as opened, then saved as .xlsx and .ods and opened again
// in a new window.
void tst_Files::fileLargerThanTheSheetGrowsIt() {
    constexpr int kRows = 5000;
    QByteArray csv;
    for (int row = 1; row <= kRows; ++row) {
        csv += QByteArray::number(row) + ",r" + QByteArray::number(row) + "\r\n";
    }
    // One wide row reaches column BXX, past BEQ.
    csv += QByteArray(1999, ',') + "far\r\n";
    WriteFile(Path("big.csv"), csv);
    for (const QString name : {"big.csv", "big.xlsx", "big.ods"}) {
        if (name != "big.csv") {
            CloseWindow();
            OpenWindow();
        }
        QVERIFY2(m_form->OpenFile(Path(name)), qPrintable(name));
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        QCOMPARE(Stored(1, kRows), QString::number(kRows));
        QCOMPARE(Stored(2, kRows), QString("r%1").arg(kRows));
        QCOMPARE(Stored(2000, kRows + 1), QString("far"));
        QVERIFY(m_form->ExcelGrid->RowCount() > kRows + 1);
        QVERIFY(m_form->ExcelGrid->ColCount() > 2000);
        QCOMPARE(Shown(2000, 0), QString("BXX"));
        // A formula reaches the rows past the old end.
        run(QString("goto 3,1; type =SUM(A1:A%1); key Down").arg(kRows));
        QCOMPARE(Shown(3, 1), QString::number(kRows * (kRows + 1) / 2));
        run("goto 3,1; key Delete");
        if (name == "big.csv") {
            QVERIFY(m_form->SaveFile(Path("big.xlsx")));
            QVERIFY(m_form->SaveFile(Path("big.ods")));
        }
    }
}

// What was read ahead is used only for the file and the limits it was read
// for; another open reads its own file.
void tst_Files::readAheadOfAnotherFileIsLeft() {
    WriteFile(Path("a.csv"), "from a\r\n");
    WriteFile(Path("b.csv"), "from b\r\n");
    TReadAhead ahead(Path("a.csv"), kOpenColumns, kOpenRows, Forms());
    QVERIFY(!ahead.Reads(Path("b.csv"), {}, kOpenColumns, kOpenRows));
    QVERIFY(!ahead.Reads(Path("a.csv"), "other.csv", kOpenColumns, kOpenRows));
    QVERIFY(!ahead.Reads(Path("a.csv"), {}, kOpenColumns, 10));
    QVERIFY(m_form->OpenFile(Path("b.csv"), &ahead));
    QCOMPARE(Stored(1, 1), QString("from b"));
    QVERIFY(ahead.Reads(Path("a.csv"), {}, kOpenColumns, kOpenRows));
    QVERIFY(m_form->OpenFile(Path("a.csv"), &ahead));
    QCOMPARE(Stored(1, 1), QString("from a"));
    QVERIFY(!ahead.Reads(Path("a.csv"), {}, kOpenColumns, kOpenRows));
    // Nothing is read ahead from what is not a file.
    const TReadAhead folder(m_dir.path(), kOpenColumns, kOpenRows, Forms());
    QVERIFY(!folder.Reads(m_dir.path(), {}, kOpenColumns, kOpenRows));
}

void tst_Files::failingSaveKeepsTheSheetUnsaved() {
    WriteFile(Path("kept.csv"), "old\r\n");
    run("goto 1,1; type new; key Return");
    // A folder stands where the file would go; then a folder that is not there.
    QVERIFY(QDir(m_dir.path()).mkdir("folder.csv"));
    for (const QString& path : {Path("folder.csv"), Path("missing/x.csv")}) {
        m_reports.clear();
        QVERIFY(!m_form->SaveFile(path));
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains("cannot be saved"), qPrintable(m_reports[0]));
        QVERIFY(m_form->isWindowModified());
        QVERIFY(m_form->windowFilePath().isEmpty());
    }
    QCOMPARE(ReadFile(Path("kept.csv")), QByteArray("old\r\n"));
}

void tst_Files::titleAndModifiedMark() {
    QCOMPARE(m_form->windowHandle()->title(), QString("Form1"));
    run("type 5; key Return");
    QVERIFY(m_form->isWindowModified());
    QCOMPARE(m_form->windowHandle()->title(), QString("Form1*"));
    QVERIFY(m_form->SaveFile(Path("budget.csv")));
    QCOMPARE(m_form->windowHandle()->title(), QString("budget.csv"));
    run("key Down; type 6; key Return");
    QCOMPARE(m_form->windowHandle()->title(), QString("budget.csv*"));
    // Undoing back to the save clears the mark; redoing sets it again.
    run("key Ctrl+Z");
    QVERIFY(!m_form->isWindowModified());
    run("key Ctrl+Y");
    QVERIFY(m_form->isWindowModified());
    // Save on a sheet with a file writes it without asking.
    run("key Ctrl+S");
    QVERIFY(!m_form->isWindowModified());
    QCOMPARE(ReadFile(Path("budget.csv")), QByteArray("5\r\n6\r\n"));
}

void tst_Files::guard_data() {
    QTest::addColumn<QString>("action");  // close or new
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesAhead");
    QTest::addColumn<QByteArray>("file");  // what budget.csv holds afterwards

    QTest::newRow("close, Save: saved, then closed")
        << "close" << int(QMessageBox::Save) << true << QByteArray("1\r\n2\r\n");
    QTest::newRow("close, Discard: closed, the file as it was")
        << "close" << int(QMessageBox::Discard) << true << QByteArray("1\r\n");
    QTest::newRow("close, Cancel: nothing changes")
        << "close" << int(QMessageBox::Cancel) << false << QByteArray("1\r\n");
    QTest::newRow("New, Save: saved, then emptied")
        << "new" << int(QMessageBox::Save) << true << QByteArray("1\r\n2\r\n");
    QTest::newRow("New, Discard: emptied, the file as it was")
        << "new" << int(QMessageBox::Discard) << true << QByteArray("1\r\n");
    QTest::newRow("New, Cancel: nothing changes")
        << "new" << int(QMessageBox::Cancel) << false << QByteArray("1\r\n");
    QTest::newRow("Quit, Cancel: nothing changes")
        << "quit" << int(QMessageBox::Cancel) << false << QByteArray("1\r\n");
}

void tst_Files::guard() {
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, goesAhead);
    QFETCH(QByteArray, file);

    run("type 1; key Return");
    QVERIFY(m_form->SaveFile(Path("budget.csv")));
    // An edit still open is committed before the question.
    run("key Down; type 2");
    const TSnapshot edited = {{{1, 1}, {"1", "1"}}, {{1, 2}, {"2", "2"}}};

    bool asked = false;
    Answer(static_cast<QMessageBox::StandardButton>(answer), &asked);
    if (action == "close") {
        m_form->close();
        QCOMPARE(m_form->isVisible(), !goesAhead);
    } else if (action == "quit") {
        m_form->Actions->Quit->trigger();
        QCOMPARE(m_form->isVisible(), !goesAhead);
    } else {
        run("key Ctrl+N");
        QVERIFY(Snapshot() == (goesAhead ? TSnapshot() : edited));
    }
    QVERIFY(asked);
    QCOMPARE(ReadFile(Path("budget.csv")), file);
    if (!goesAhead) {
        QVERIFY(Snapshot() == edited);
        QVERIFY(m_form->isWindowModified());
    }
}

void tst_Files::unchangedSheetClosesAtOnce() {
    bool asked = false;
    Answer(QMessageBox::Cancel, &asked);
    run("goto 3,3");
    m_form->close();
    QVERIFY(!m_form->isVisible());
    QVERIFY(!asked);
}

void tst_Files::recalculateAllFollowsChains() {
    // Chains against reading order: C1 reads D1, A3 reads A4 reads A5.
    run("goto 1,1; type 1; key Return; goto 4,1; type =A1*2; key Return; "
        "goto 3,1; type =D1+1; key Return; goto 1,5; type =A1; key Return; "
        "goto 1,4; type =A5+1; key Return; goto 1,3; type =A4+1; key Return");
    run("goto 1,1; type 5; key Return; key F9");
    QCOMPARE(Shown(4, 1), QString("10"));
    QCOMPARE(Shown(3, 1), QString("11"));
    QCOMPARE(Shown(1, 5), QString("5"));
    QCOMPARE(Shown(1, 4), QString("6"));
    QCOMPARE(Shown(1, 3), QString("7"));
    QVERIFY(m_reports.isEmpty());
    // Worked out, not changed: nothing to undo or save.
    QCOMPARE(m_form->Document->UndoStack().count(), 7);
}

void tst_Files::recalculateAllKeepsACycleAtRef() {
    // E1 and F1 read each other: neither can be worked out, F9 or not.
    run("goto 5,1; type =F1+1; key Return; goto 6,1; type =E1+1; key Return");
    QCOMPARE(Shown(5, 1), QString("#REF!"));
    QCOMPARE(Shown(6, 1), QString("#REF!"));
    run("key F9");
    QCOMPARE(Shown(5, 1), QString("#REF!"));
    QCOMPARE(Shown(6, 1), QString("#REF!"));
    run("goto 5,1");
    QCOMPARE(m_form->lbStatus->text(), QString("Circular reference: E1 \u2192 F1 \u2192 E1"));
}

void tst_Files::failingFormulasGetOneLine() {
    WriteFile(Path("fails.csv"), "1,0\n,,,=B1/B1\n,,,\n,,,\n,,,\n,,,\n,,=A1/B1,=1/0\n,=C7+1\n");
    m_form->Actions->AutoRecalc->setChecked(false);
    QVERIFY(m_form->OpenFile(Path("fails.csv")));
    QCOMPARE(Shown(3, 7), QString("#DIV/0!"));
    QCOMPARE(Shown(2, 8), QString("#DIV/0!"));
    // No box: the status line sums them up.
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_form->lbStatus->text(), QString("4 formulas could not be worked out. The first: D2: "
                                               "Invalid floating point operation"));
    // F9 works out what is out of date: B1's three readers, not D7.
    run("key F9");
    QVERIFY(m_form->lbStatus->text().isEmpty());
    run("goto 2,1; type 00; key Return; key F9");
    QVERIFY(m_reports.isEmpty());
    QVERIFY2(
        m_form->lbStatus->text().startsWith("3 formulas could not be worked out. The first: D2:"),
        qPrintable(m_form->lbStatus->text()));
}

void tst_Files::dialogsNameTheFile() {
    // Each shortcut goes through a file dialog named dialog, which picks path
    // or is cancelled.
    const auto through = [this](const QString& keys, const QString& dialog, const QString& path) {
        // Once a dialog closes the window manager makes the window active
        // again; the offscreen platform has none.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        bool shown = false;
        Pick(dialog, path, &shown);
        run("key " + keys);
        QVERIFY(shown);
    };
    // Save on a sheet with no file asks for a name; cancelled, nothing is
    // written and the sheet stays unsaved.
    run("type 12; key Return");
    through("Ctrl+S", "SaveDialog", {});
    QVERIFY(m_form->isWindowModified());
    QVERIFY(m_form->windowFilePath().isEmpty());
    through("Ctrl+S", "SaveDialog", Path("chosen.csv"));
    QCOMPARE(ReadFile(Path("chosen.csv")), QByteArray("12\r\n"));
    QCOMPARE(m_form->windowFilePath(), Path("chosen.csv"));
    QVERIFY(!m_form->isWindowModified());

    // Open through its dialog: cancelled, the sheet stays; picked, it opens.
    WriteFile(Path("other.csv"), "a,b\n");
    through("Ctrl+O", "OpenDialog", {});
    QCOMPARE(Shown(1, 1), QString("12"));
    through("Ctrl+O", "OpenDialog", Path("other.csv"));
    QCOMPARE(Shown(1, 1), QString("a"));
    QCOMPARE(Shown(2, 1), QString("b"));
    QCOMPARE(m_form->windowFilePath(), Path("other.csv"));
    QVERIFY(m_reports.isEmpty());
}

QTEST_MAIN(tst_Files)
#include "tst_Files.moc"
