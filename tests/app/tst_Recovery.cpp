// Recovery of unsaved changes: a window left unclosed (as a kill leaves it)
// and a new window offered its journal; a driven window in a child process
// killed with SIGKILL after a known change; journals that cannot be
// recovered; two processes at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <map>
#include <utility>

#include "WindowFixture.h"
#include "app/persistence/SheetJournal.h"
#include "app/persistence/SheetRecovery.h"
#include "app/window/RecoveryQuestion.h"
#include "document/SheetDocument.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"
#include "journal/Recovery.h"
#include "sheet/Chart.h"

namespace {

// A pid that ran and has ended.
int EndedPid() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A child gridcalc window, driven a script at a time.
class TDriven {
public:
    explicit TDriven(const QString& file) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(RECOVERY_DRIVER, {file.isEmpty() ? QString("-") : file});
    }
    ~TDriven() {
        if (m_process.state() != QProcess::NotRunning) {
            Kill();
        }
    }
    // The next line the driver prints; empty when it prints none in time.
    QString Line() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000)) {
                return {};
            }
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString Run(const QString& script) {
        m_process.write(script.toUtf8() + "\n");
        return Line();
    }
    void Kill() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(20000);
    }

private:
    QProcess m_process;
};

}  // namespace

class tst_Recovery : public QObject, public TWindowFixture {
    Q_OBJECT

    // The sheet's formats, run by run: "C1:3 Number;2;,;;;".
    QStringList FormatRuns() const {
        QStringList runs;
        m_form->Document->Sheet().Formats().ForEachRun([&](const TFormatSpan& span) {
            runs << QString("C%1:%2:%3 %4")
                        .arg(span.Col)
                        .arg(span.First)
                        .arg(span.Last)
                        .arg(QString::fromStdString(FormatCode(span.Format)));
        });
        return runs;
    }

private slots:
    void init() {
        m_questions.clear();
        m_answer = TRecoveryAnswer::Recover;
        SetRecoveryPrompt([this](const QString& question) {
            m_questions << question;
            return m_answer;
        });
        OpenWindow();
        m_folder = m_form->Journal->Folder();
        // Each test starts with no journal and no file.
        for (const std::string& path : journal::ListJournals(m_folder.toStdString())) {
            journal::RemoveJournal(path);
        }
        m_file = m_files.filePath("budget.csv");
        QFile::remove(m_file);
    }

    void cleanup() {
        CloseWindow();
        SetRecoveryPrompt({});
    }

    void recoveredSheetEqualsTheKilledOne_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("changes");
        QTest::newRow("typed texts and a formula on a new sheet")
            << QByteArray() << "goto 1,1; type 12; key Return; goto 2,1; type =A1*2; key Return"
            << 2;
        QTest::newRow("paste, Delete and its undo on a file")
            << QByteArray("a,b\r\n1,=A2+1\r\n")
            << "goto 1,1; key Shift+Right; key Ctrl+C; goto 3,3; key Ctrl+V; goto 1,2; "
               "key Delete; goto 2,1; key Delete; key Ctrl+Z"
            << 4;
        QTest::newRow("cut, fill and Backspace")
            << QByteArray("1\r\n2\r\n")
            << "goto 1,1; key Shift+Down; key Ctrl+X; goto 2,2; key Ctrl+V; goto 2,2; "
               "key Shift+Down; key Shift+Down; key Ctrl+D; goto 2,3; key Backspace; key Return"
            << 4;
        // Undone back to its file, the sheet dropped its journal: only the
        // redo is in the new one.
        // A typed format is a change of its own before the text's.
        QTest::newRow("typed formats and the Format keys, one undone")
            << QByteArray()
            << "goto 1,1; type 12%; key Return; goto 2,1; type 2026-12-15; key Return; "
               "click 3,1; shiftclick 3,3; key Ctrl+Shift+4; key Ctrl+Z; key Ctrl+Shift+1"
            << 7;
        // Each insert or delete is one change; the journal then keeps the
        // whole sheet when recovered, the rows having moved.
        QTest::newRow("rows inserted and deleted on a file, a reference lost, one undone")
            << QByteArray("1,=A2+1\r\n2,=SUM(A1:A2)\r\n3,=A1\r\n")
            << "goto 1,2; key Ctrl++; goto 1,1; key Ctrl+-; goto 1,2; key Ctrl+-; key Ctrl+Z; "
               "goto 3,1; type 5; key Return"
            << 5;
        // The charts go into the journal whole after each change of them.
        QTest::newRow("a chart inserted, then a value it draws changed")
            << QByteArray("Sales\r\n4\r\n6\r\n")
            << "goto 1,1; key Shift+Down; key Shift+Down; action actInsertChart; "
               "goto 1,2; type 9; key Return"
            << 2;
        QTest::newRow("a chart moved by rows inserted above it, then another deleted")
            << QByteArray("1,2\r\n3,4\r\n")
            << "goto 1,1; key Shift+Down; action actInsertChart; goto 2,1; key Shift+Down; "
               "action actInsertChart; key Ctrl+Z; goto 1,1; key Ctrl++"
            << 5;
        QTest::newRow("undone back to the file, then redone")
            << QByteArray("x\r\n") << "goto 1,1; type y; key Return; key Ctrl+Z; key Ctrl+Y" << 1;
    }

    // Edits, the window destroyed unclosed, a new window recovering them.
    void recoveredSheetEqualsTheKilledOne() {
        QFETCH(QByteArray, file);
        QFETCH(QString, script);
        QFETCH(int, changes);
        if (!file.isNull()) {
            WriteFile(m_file, file);
            QVERIFY(m_form->OpenFile(m_file));
        }
        run(script);
        const TSnapshot before = Snapshot();
        const QStringList formatsBefore = FormatRuns();
        const TCharts chartsBefore = m_form->Document->Charts();
        LeaveAsKilled();

        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QCOMPARE(m_form->Document->Charts(), chartsBefore);
        QCOMPARE(m_questions.size(), 1);
        const QString name = file.isNull() ? "a sheet that was never saved" : "budget.csv";
        QVERIFY2(
            m_questions[0].startsWith(
                QString("gridcalc was closed with unsaved changes to %1 (%2, last at ")
                    .arg(name, changes == 1 ? "1 change" : QString("%1 changes").arg(changes))),
            qPrintable(m_questions[0]));
        QVERIFY(m_questions[0].endsWith(") Recover them?") ||
                m_questions[0].endsWith("). Recover them?"));
        const TSnapshot after = Snapshot();
        QVERIFY(after == before);
        QCOMPARE(FormatRuns(), formatsBefore);
        QVERIFY(m_form->Document->IsModified());
        QCOMPARE(m_form->Document->FilePath().isEmpty(), file.isNull());
        QCOMPARE(m_form->Document->UndoStack().count(), 0);
        // The recovered sheet has a journal of its own in place of the old.
        const std::vector<std::string> journals = journal::ListJournals(m_folder.toStdString());
        QCOMPARE(journals.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(journals[0]), m_form->Journal->Path());
        QVERIFY(m_reports.isEmpty());

        // Killed again, it comes back the same.
        LeaveAsKilled();
        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QCOMPARE(Snapshot(), before);
        QCOMPARE(FormatRuns(), formatsBefore);
        QCOMPARE(m_form->Document->Charts(), chartsBefore);
    }

    void workbookComesBackSheetBySheet_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("a workbook never saved") << false;
        QTest::newRow("changes since a save as .xlsx") << true;
    }

    // Changes on three sheets, a rename, a delete and its undo, a delete
    // kept: killed, the workbook comes back sheet by sheet, and again after
    // a second kill, from the journal the recovery started.
    void workbookComesBackSheetBySheet() {
        QFETCH(bool, saved);
        run("goto 1,1; type 1; key Return; action actInsertSheet; goto 1,1; type =Sheet1!A1+1; "
            "key Return; action actInsertSheet; goto 2,2; type three; key Return; goto 2,3; "
            "type 3; key Return; goto 2,2; key Shift+Down; action actInsertChart");
        QCOMPARE(m_form->Document->Charts().size(), std::size_t{1});
        if (saved) {
            const QString path = m_files.filePath("book.xlsx");
            QFile::remove(path);
            QVERIFY(m_form->SaveFile(path));
            QVERIFY(m_form->OpenFile(path));
            QCOMPARE(m_form->Document->Workbook().SheetCount(), 3);
        }
        TSheetDocument& document = *m_form->Document;
        QCOMPARE(QString::fromStdString(document.RenameSheet(1, "Rates")), QString());
        run("key Ctrl+PgUp; goto 3,1; type =Rates!A1*10; key Return");
        QCOMPARE(Shown(3, 1), QString("20"));
        QCOMPARE(QString::fromStdString(document.DeleteSheet(2)), QString());
        run("key Ctrl+Z");  // the delete undone: the sheet comes back whole
        QCOMPARE(QString::fromStdString(document.InsertSheet(3, "Gone")), QString());
        run("goto 4,4; type lost; key Return");
        QCOMPARE(QString::fromStdString(document.DeleteSheet(3)), QString());
        QCOMPARE(document.ActiveSheet(), 2);  // the deleted sheet's neighbour
        run("key Ctrl+PgUp; key Ctrl+PgUp; goto 1,1; type 5; key Return; key Ctrl+PgDown");
        const QString before = Workbook();
        QVERIFY2(before.contains("Rates: A1==Sheet1!A1+1>6"), qPrintable(before));
        const TCharts charts = document.ChartsAt(2);
        for (int kill = 0; kill < 2; ++kill) {
            LeaveAsKilled();
            OpenWindow();
            QVERIFY(m_form->RecoverLeftBehind());
            QCOMPARE(Workbook(), before);
            QCOMPARE(m_form->Document->ChartsAt(2), charts);
            // The sheet of the last change is shown: moving to another
            // sheet changes nothing to recover.
            QCOMPARE(m_form->Document->ActiveSheet(), 0);
            QVERIFY(m_form->Document->IsModified());
            QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('|')));
        }
    }

    // Recovered onto an .xlsx file, the sheet has what Open gives: the
    // file's widths, formats and the formulas kept as the file had them,
    // also one whose row was deleted and the delete undone.
    void officeBaseComesBackWithWhatOpenGives() {
        const QString path = m_files.filePath("budget.xlsx");
        QFile::remove(path);
        QVERIFY(QFile::copy(QString(GRIDCALC_OFFICE_FIXTURES) + "/kept-formula.xlsx", path));
        QVERIFY(m_form->OpenFile(path));
        m_reports.clear();
        run("goto 5,12; type 7; key Return; goto 1,4; key Ctrl+-; key Ctrl+Z");
        const TSnapshot before = Snapshot();
        const QStringList formatsBefore = FormatRuns();
        const int widthA = m_form->ExcelGrid->columnWidth(0);
        const int widthB = m_form->ExcelGrid->columnWidth(1);
        LeaveAsKilled();

        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QCOMPARE(Snapshot(), before);
        QCOMPARE(FormatRuns(), formatsBefore);
        QCOMPARE(m_form->ExcelGrid->columnWidth(0), widthA);
        QCOMPARE(m_form->ExcelGrid->columnWidth(1), widthB);
        // The file's division by zero is told as Open tells it, in the
        // status line.
        QVERIFY(m_reports.isEmpty());
        QVERIFY2(m_form->lbStatus->text().contains("B4: Floating point division by zero"),
                 qPrintable(m_form->lbStatus->text()));
        run("goto 3,4");
        QCOMPARE(m_form->lbStatus->text(),
                 QString("a range across sheets: kept as the file had it"));
    }

    // Recovered onto a styled .xlsx file, the sheet has the file's styles
    // and layout, then the style changes made since.
    void styledBaseComesBackWithItsStylesAndTheChangesSince() {
        const QString path = m_files.filePath("styled.xlsx");
        QFile::remove(path);
        QVERIFY(QFile::copy(QString(GRIDCALC_OFFICE_FIXTURES) + "/gnumeric-styles.xlsx", path));
        QVERIFY(m_form->OpenFile(path));
        m_reports.clear();
        run("goto 2,6; type 5; key Return; goto 2,6; key Ctrl+B");
        const TSheet& sheet = m_form->Document->Sheet();
        const std::vector<TStyleSpan> stylesBefore = sheet.Styles().Runs();
        const TSheetLayout layoutBefore = sheet.Layout();
        QVERIFY(sheet.Styles().At(2, 6).Bold);
        QVERIFY(!layoutBefore.Merged.empty());
        LeaveAsKilled();

        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        const TSheet& recovered = m_form->Document->Sheet();
        QVERIFY(recovered.Styles().Runs() == stylesBefore);
        QVERIFY(recovered.Layout() == layoutBefore);
        QCOMPARE(m_form->ExcelGrid->columnSpan(0, 0), 3);  // the file's merge, as the view's span
    }

    void discardRemovesTheJournal() {
        run("goto 1,1; type 5; key Return");
        LeaveAsKilled();
        m_answer = TRecoveryAnswer::Discard;
        OpenWindow();
        QVERIFY(!m_form->RecoverLeftBehind());
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(journal::ListJournals(m_folder.toStdString()).empty());
        QVERIFY(Snapshot().empty());
        QVERIFY(!m_form->Document->IsModified());
    }

    void aFileNamedAtStartWaitsForTheRecoveredSheet() {
        WriteFile(m_file, "9\n");
        run("goto 1,1; type 5; key Return");
        LeaveAsKilled();
        OpenWindow();
        m_form->OpenAtStart(m_file);
        QCOMPARE(Shown(1, 1), QString("5"));
        // Said plainly, as a note that informs: nothing failed.
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(m_notes, QStringList{"The window now holds the recovered sheet, so budget.csv was "
                                      "not opened. Save the recovered sheet, then open "
                                      "budget.csv with File > Open"});
    }

    void laterKeepsTheJournal() {
        run("goto 1,1; type 5; key Return");
        LeaveAsKilled();
        m_answer = TRecoveryAnswer::Later;
        OpenWindow();
        QVERIFY(!m_form->RecoverLeftBehind());
        QCOMPARE(journal::ListJournals(m_folder.toStdString()).size(), std::size_t(1));
        QVERIFY(Snapshot().empty());
    }

    // Killed mid-write: every whole change comes back, and the question says
    // the last could not be read.
    void cutJournalRecoversItsWholeChanges() {
        run("goto 1,1; type 1; key Return; goto 1,2; type 2; key Return");
        const TSnapshot whole = Snapshot();
        const QString path = m_form->Journal->Path();
        const qint64 size = QFileInfo(path).size();
        run("goto 1,3; type 3; key Return");
        const qint64 full = QFileInfo(path).size();
        LeaveAsKilled();
        // Cut before its last byte, then after its first.
        for (const qint64 cut : {full - 1, size + 1}) {
            QVERIFY(QFile::resize(path, cut));
            OpenWindow();
            m_answer = TRecoveryAnswer::Later;
            QVERIFY(!m_form->RecoverLeftBehind());
            QVERIFY2(
                m_questions.last().endsWith("The last change could not be read. Recover them?"),
                qPrintable(m_questions.last()));
            QVERIFY(m_questions.last().contains("(2 changes"));
            m_form.reset();
        }
        m_answer = TRecoveryAnswer::Recover;
        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QCOMPARE(Snapshot(), whole);
    }

    // Cut within its first change (killed as it wrote it), a journal holds
    // nothing to recover: no question, one message that says so, and it is
    // removed. (One whose first change is damaged is reported and left.)
    void journalCutBeforeAWholeChangeIsRemoved_data() {
        QTest::addColumn<int>("kept");  // bytes of the first change kept
        QTest::newRow("cut just after its header") << 1;
        QTest::newRow("cut within its first change") << 12;
    }
    void journalCutBeforeAWholeChangeIsRemoved() {
        QFETCH(int, kept);
        run("goto 1,1; type 5; key Return");
        const QString path = m_form->Journal->Path();
        LeaveAsKilled();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // magic, then the header frame: length, crc, payload
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.constData() + journal::kMagic.size(), 4);
        const qsizetype header =
            static_cast<qsizetype>(journal::kMagic.size() + journal::kFramePrefix + length);
        QVERIFY(bytes.size() > header + kept);
        bytes.truncate(header + kept);
        WriteFile(path, bytes);

        OpenWindow();
        QVERIFY(!m_form->RecoverLeftBehind());
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(
            m_reports[0].contains("there is nothing to recover") && m_reports[0].contains(path),
            qPrintable(m_reports[0]));
        QVERIFY(!QFile::exists(path));
        QVERIFY(Snapshot().empty());
        QVERIFY(!m_form->Document->IsModified());
    }

    void changedFileRecoversOntoTheCopy() {
        WriteFile(m_file, "old,1\r\n");
        QVERIFY(m_form->OpenFile(m_file));
        run("goto 2,1; type 2; key Return");
        const TSnapshot before = Snapshot();
        LeaveAsKilled();
        WriteFile(m_file, "someone else's,text,longer\r\n");
        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QVERIFY2(m_questions[0].contains("budget.csv has changed since"),
                 qPrintable(m_questions[0]));
        QCOMPARE(Snapshot(), before);
        QCOMPARE(m_form->Document->FilePath(), QFileInfo(m_file).absoluteFilePath());
        // The new journal keeps the whole sheet, so a second kill loses nothing.
        LeaveAsKilled();
        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QCOMPARE(Snapshot(), before);
    }

    void unreadableJournalsAreReportedAndLeft_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a journal") << QByteArray("name,amount\r\nrent,700\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a journal's magic and a damaged header")
            << QByteArray("\x89GCJ\r\n\x1a\n\x04\0\0\0\0\0\0\0abcd", 20);
    }

    void unreadableJournalsAreReportedAndLeft() {
        QFETCH(QByteArray, bytes);
        QDir().mkpath(m_folder);
        const QString path = m_folder + QString("/%1-00112233aabbccdd.gcj").arg(EndedPid());
        WriteFile(path, bytes);
        QVERIFY(!m_form->RecoverLeftBehind());
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains(path), qPrintable(m_reports[0]));
        QVERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QVERIFY(!m_form->Document->IsModified());
    }

    void journalGoesWhenTheSheetMatchesAFile_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("saved") << "save";
        QTest::newRow("another file opened") << "open";
        QTest::newRow("undone back to the file") << "undo";
        QTest::newRow("closed, saving") << "close saving";
        QTest::newRow("closed, discarding") << "close discarding";
        QTest::newRow("New, discarding") << "new discarding";
    }

    void journalGoesWhenTheSheetMatchesAFile() {
        QFETCH(QString, step);
        WriteFile(m_file, "1\r\n");
        QVERIFY(m_form->OpenFile(m_file));
        QVERIFY(m_form->Journal->Path().isEmpty());
        run("goto 1,1; type 2; key Return");
        const QString path = m_form->Journal->Path();
        QVERIFY(QFile::exists(path));
        if (step == "save") {
            QVERIFY(m_form->SaveFile(m_file));
        } else if (step == "open") {
            QVERIFY(m_form->OpenFile(m_file));
        } else if (step == "undo") {
            run("key Ctrl+Z");
        } else {
            bool asked = false;
            Answer(step.endsWith("saving") ? QMessageBox::Save : QMessageBox::Discard, &asked);
            if (step.startsWith("close")) {
                QVERIFY(m_form->close());
            } else {
                run("key Ctrl+N");
            }
            QVERIFY(asked);
            m_form->show();
            m_form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(journal::ListJournals(m_folder.toStdString()).empty());
        // The next change starts a journal again, naming the file as it is now.
        run("goto 1,2; type 3; key Return");
        const journal::JournalSummary summary =
            journal::ReadJournal(m_form->Journal->Path().toStdString());
        QCOMPARE(summary.header.base,
                 step.startsWith("new") ? std::nullopt : journal::StatBase(m_file.toStdString()));
        QCOMPARE(summary.changes, std::uint64_t(1));
    }

    // A gridcalc still running keeps its journal: no other recovers it.
    void twoProcessesKeepSeparateJournals() {
        TDriven other({});
        QCOMPARE(other.Line(), QString("ready"));
        QCOMPARE(other.Run("goto 1,1; type theirs; key Return"), QString("done 1"));
        run("goto 1,1; type mine; key Return");
        QCOMPARE(journal::ListJournals(m_folder.toStdString()).size(), std::size_t(2));
        QVERIFY(journal::FindLeftBehind(m_folder.toStdString()).empty());
        other.Kill();
        const std::vector<journal::LeftBehind> left =
            journal::FindLeftBehind(m_folder.toStdString());
        QCOMPARE(left.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(left[0].path) != m_form->Journal->Path());
        QCOMPARE(left[0].summary->changes, std::uint64_t(1));
        QCOMPARE(Stored(1, 1), QString("mine"));
    }

    void killedAfterAKnownChange_data() {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("the first edit") << 1;
        QTest::newRow("a paste") << 3;
        QTest::newRow("an undo") << 4;
        QTest::newRow("a fill, the last") << 5;
    }

    // The driven window opens a file, commits changes and is killed with
    // SIGKILL after one of them; the sheet recovered is the sheet as it was
    // right after that change.
    void killedAfterAKnownChange() {
        QFETCH(int, killAfter);
        const QStringList steps = {
            "goto 1,1; type 7; key Return",
            "goto 2,1; type =A1*6; key Return",
            "goto 1,1; key Shift+Right; key Ctrl+C; goto 1,3; key Ctrl+V",
            "key Ctrl+Z",
            "goto 2,1; key Shift+Down; key Shift+Down; key Ctrl+D",
        };
        WriteFile(m_file, "5,\"a, quoted\"\r\n,=A1*2\r\n");
        // The same steps in this window give the sheet expected.
        QVERIFY(m_form->OpenFile(m_file));
        run(steps.mid(0, killAfter).join("; "));
        const TSnapshot expected = Snapshot();
        m_form->Journal->Closed();
        m_form.reset();

        TDriven driven(m_file);
        QCOMPARE(driven.Line(), QString("ready"));
        for (int i = 0; i < killAfter; ++i) {
            QCOMPARE(driven.Run(steps[i]), QString("done %1").arg(i + 1));
        }
        driven.Kill();

        OpenWindow();
        QVERIFY(m_form->RecoverLeftBehind());
        QVERIFY2(m_questions[0].contains(QString("budget.csv (%1 change").arg(killAfter)),
                 qPrintable(m_questions[0]));
        const TSnapshot after = Snapshot();
        QVERIFY(after == expected);
        QVERIFY(m_form->Document->IsModified());
    }

private:
    // Every sheet, in order: "Name: A1=stored>shown ...", one line a sheet,
    // each sheet's results current as a save makes them.
    QString Workbook() {
        TSheetDocument& document = *m_form->Document;
        document.SettleAllSheets();
        QStringList sheets;
        for (int index = 0; index < document.Workbook().SheetCount(); ++index) {
            const TSheet& sheet = document.SheetAt(index);
            std::map<std::pair<int, int>, QString> cells;
            sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
                if (col > 0 && row > 0) {
                    cells[{col, row}] = ToQString(sheet.Cells(col, 0)) + QString::number(row) +
                                        "=" + ToQString(text) + ">" +
                                        ToQString(sheet.Shown(col, row));
                }
            });
            QStringList line;
            for (const auto& [at, cell] : cells) {
                line << cell;
            }
            sheets << ToQString(document.Workbook().SheetName(index)) + ": " + line.join(' ');
        }
        return sheets.join('\n');
    }

    // Destroys the window without closing it, then makes its journal one a
    // process that has ended left: the writer's lock went with the window,
    // and the writer is named as a pid that no longer runs.
    void LeaveAsKilled() {
        m_form.reset();
        const int pid = EndedPid();
        for (const std::string& path : journal::ListJournals(m_folder.toStdString())) {
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            file.close();
            const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            // magic, then the header frame: length, crc, payload
            const std::size_t start = journal::kMagic.size();
            std::uint32_t length = 0;
            std::memcpy(&length, view.data() + start, 4);
            const std::size_t end = start + journal::kFramePrefix + length;
            std::optional<journal::JournalHeader> header =
                journal::DecodeHeader(view.substr(start + journal::kFramePrefix, length));
            QVERIFY(header.has_value());
            // The same length, so that the changes keep their offsets.
            header->writer.pid = pid;
            const std::string rewritten =
                journal::EncodeHeader(*header) + std::string(view.substr(end));
            WriteFile(QString::fromStdString(path),
                      QByteArray(rewritten.data(), static_cast<qsizetype>(rewritten.size())));
        }
    }

    QString m_folder;
    QTemporaryDir m_files;
    QString m_file;
    QStringList m_questions;
    TRecoveryAnswer m_answer = TRecoveryAnswer::Recover;
};

QTEST_MAIN(tst_Recovery)
#include "tst_Recovery.moc"
