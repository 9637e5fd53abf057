// Writes that fail at any disk call. A save whose N-th call fails, for every
// N until the save runs through and for each format gridcalc writes (CSV,
// .xlsx, .ods): the old file stays byte for byte, the
// window names the file and says why in a person's words, the sheet stays
// modified and its journal still gives back every committed change. A
// journal whose N-th call fails mid-session: the user is told once, every
// change committed before the failure is still in it, and the sheet saves.
#include <QDir>
#include <QFile>
#include <algorithm>

#include "FileBytes.h"
#include "JournalFaultPlan.h"
#include "StoredTexts.h"
#include "WindowFixture.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/SheetJournal.h"
#include "document/SheetDocument.h"
#include "faults/SystemCallFaults.h"
#include "journal/JournalReader.h"
#include "office/FileFormat.h"
#include "sheet/TextBlock.h"

namespace {

using faults::Fault;
using faults::FaultAction;

// What recovery would rebuild: base with the journal's whole changes on it.
TStoredTexts Recovered(const QString& journalPath, TStoredTexts base) {
    journal::ReadJournal(journalPath.toStdString(), [&base](const journal::Change& change) {
        for (const journal::CellWrite& write : change.writes) {
            if (write.text.empty()) {
                base.erase({write.col, write.row});
            } else {
                base[{write.col, write.row}] = write.text;
            }
        }
    });
    return base;
}

const QByteArray kOldFile = "old,1\r\n2,3\r\n";

// The old file as the format fileName names writes it: kOldFile's cells.
QByteArray OldFile(const QString& fileName) {
    const office::TFileFormat format = office::FormatToWrite(fileName.toStdString());
    if (format == office::TFileFormat::Csv) {
        return kOldFile;
    }
    const std::string_view cells[2][2] = {{"old", "1"}, {"2", "3"}};
    TSheetToWrite sheet;
    sheet.Columns = 2;
    sheet.Rows = 2;
    sheet.Stored = [&cells](int col, int row) { return cells[row - 1][col - 1]; };
    sheet.Shown = sheet.Stored;
    sheet.Width = [](int) { return 0.0; };
    std::vector<std::string> leftOut;
    return QByteArray::fromStdString(WriteOfficeSheet(format, sheet, {}, '.', leftOut));
}

// Each fault, for each file the test saves (a journal test saves CSV alone).
// CSV meets every fault; .xlsx and .ods, whose saves make the same calls
// through the same code, a full disk and a disk error, which keeps the test
// within its time under the sanitizers.
void AddFaultRows(const QStringList& files) {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("lasting");
    QTest::addColumn<QString>("words");
    for (const QString& file : files) {
        const auto row = [&file](const char* name, int error, FaultAction action, bool lasting,
                                 const char* words) {
            QTest::addRow("%s, %s", qPrintable(file), name)
                << file << error << static_cast<int>(action) << lasting << QString(words);
        };
        const bool every = file.endsWith(".csv");
        row("a full disk", ENOSPC, FaultAction::Fail, false, "the disk is full");
        if (every) {
            row("a full disk that stays full", ENOSPC, FaultAction::Fail, true, "the disk is full");
            row("a write cut short by a full disk", ENOSPC, FaultAction::FailAfterHalf, false,
                "the disk is full");
            row("a used-up quota", EDQUOT, FaultAction::Fail, false, "the disk quota is used up");
        }
        row("a disk error", EIO, FaultAction::Fail, false, "the disk reported an error");
    }
}

}  // namespace

class tst_DiskFaults : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        OpenWindow();
    }
    void cleanup() {
        CloseWindow();
        // Each row starts from an empty folder.
        for (const QString& name : Folder()) {
            QFile::remove(m_dir.filePath(name));
        }
    }

    void failedSaveKeepsTheOldFile_data() {
        AddFaultRows({"sheet.csv", "sheet.xlsx", "sheet.ods"});
    }
    void failedSaveKeepsTheOldFile();
    void failedJournalIsToldOnce_data() { AddFaultRows({"sheet.csv"}); }
    void failedJournalIsToldOnce();

private:
    QString Target() const { return m_dir.filePath(m_file); }
    // The files beside the target, the target included.
    QStringList Folder() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Opens the old file, old, and changes it as a user does, typing and
    // pasting; the sheet's stored texts just after the open.
    TStoredTexts OpenAndChange(const QByteArray& old) {
        if (!WriteBytes(Target(), old) || !m_form->OpenFile(Target())) {
            return {};
        }
        const TStoredTexts base = StoredTexts();
        run("goto 1,1; type new; key Return; goto 3,2; type =B2*2; key Return");
        // Some megabytes, so that the save takes several writes.
        TTextBlock block(100, 800);
        for (int row = 0; row < 800; ++row) {
            for (int col = 0; col < 100; ++col) {
                block.Push("row " + std::to_string(row) + ", \"col\" " + std::to_string(col));
            }
        }
        m_form->Document->Change(block, 2, 5, "paste");
        run("goto 1,3; key Delete");
        return base;
    }

    QTemporaryDir m_dir;
    QString m_file = "sheet.csv";  // the target's name in m_dir
};

void tst_DiskFaults::failedSaveKeepsTheOldFile() {
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(int, action);
    QFETCH(bool, lasting);
    QFETCH(QString, words);

    m_file = file;
    const QByteArray old = OldFile(file);
    std::vector<faults::DiskCall> calls;
    // A failed save leaves the sheet as it was for the next call's; one that
    // succeeds makes the changes afresh.
    TStoredTexts base;
    TStoredTexts changed;
    QString journal;
    uint64_t at = 1;
    for (bool struck = true; struck; ++at) {
        QVERIFY2(at < 1000, "the save never ran to its end");
        if (base.empty()) {
            base = OpenAndChange(old);
            QVERIFY(!base.empty());
            m_form->Journal->WaitFlushed();
            changed = StoredTexts();
            journal = m_form->Journal->Path();
            QVERIFY(!journal.isEmpty());
        }
        m_reports.clear();
        bool saved = false;
        {
            faults::SystemCallFaults faults(m_dir.path().toStdString(),
                                            {at, {}, error, FaultAction(action), lasting});
            saved = m_form->SaveFile(Target());
            struck = faults.Struck();
            calls = faults.Log();
        }
        const QString where = struck ? QString("call %1 of the save, a %2: ")
                                           .arg(at)
                                           .arg(faults::CallName(calls[at - 1]))
                                     : QString("a save with no fault: ");
        QVERIFY2(Folder() == QStringList{file}, qPrintable(where + Folder().join(", ")));
        if (saved) {
            // A call may fail unheeded only once the new file is on the disk:
            // QSaveFile's own flush after the save's, a link it tries again.
            const auto struckCall = calls.begin() + static_cast<std::ptrdiff_t>(at - 1);
            QVERIFY2(!struck ||
                         std::find(calls.begin(), struckCall, faults::DiskCall::Sync) != struckCall,
                     qPrintable(where + "the save said it succeeded"));
            QVERIFY2(m_reports.isEmpty(), qPrintable(where + m_reports.join(" / ")));
            QVERIFY(!m_form->isWindowModified());
            QVERIFY(m_form->Journal->Path().isEmpty());
            QVERIFY(m_form->OpenFile(Target()));
            QVERIFY2(StoredTexts() == changed, qPrintable(where + "the new file is not whole"));
            base.clear();
            continue;
        }
        QVERIFY2(ReadBytes(Target()) == old, qPrintable(where + "the old file changed"));
        QVERIFY2(m_reports.size() == 1, qPrintable(where + m_reports.join(" / ")));
        QVERIFY2(m_reports[0] == file + " cannot be saved: " + words,
                 qPrintable(where + m_reports[0]));
        QVERIFY2(m_form->isWindowModified(), qPrintable(where + "the sheet is marked saved"));
        QVERIFY2(StoredTexts() == changed, qPrintable(where + "the sheet changed"));
        QVERIFY2(m_form->Journal->Path() == journal && Recovered(journal, base) == changed,
                 qPrintable(where + "the journal lost changes"));
    }
    QString kinds;
    for (faults::DiskCall call : calls) {
        kinds += QString(" ") + faults::CallName(call);
    }
    qInfo("%llu calls failed in turn:%s", static_cast<unsigned long long>(at - 2),
          qPrintable(kinds));
}

void tst_DiskFaults::failedJournalIsToldOnce() {
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(int, action);
    QFETCH(bool, lasting);
    QFETCH(QString, words);

    m_file = file;
    // A session of user steps, each a committed change.
    const QStringList steps = {
        "goto 1,1; type first; key Return",
        "goto 2,2; type =A2+1; key Return",
        "goto 1,1; key Delete",
        "key Ctrl+Z",
        "key Ctrl+Y",
        "goto 4,4; type #DIV/0!; key Return",
        "goto 1,5; type " + QString(300, u'x') + "; key Return",
    };
    uint64_t at = 1;
    for (;; ++at) {
        QVERIFY2(at < 200, "the session never ran to its end");
        CloseWindow();
        OpenWindow();
        QVERIFY(WriteBytes(Target(), kOldFile) && m_form->OpenFile(Target()));
        // The sheet after each step, the first before any.
        std::vector<TStoredTexts> states{StoredTexts()};
        int toldAt = -1;
        journal_test::FaultPlan plan({at, {}, error, FaultAction(action), lasting});
        for (int step = 0; step < steps.size(); ++step) {
            run(steps[step]);
            m_form->Journal->WaitFlushed();
            states.push_back(StoredTexts());
            if (toldAt < 0 && !m_reports.isEmpty()) {
                toldAt = step;
            }
        }
        if (!plan.Struck()) {
            QVERIFY(m_reports.isEmpty());
            break;
        }
        const QString where = QString("call %1 of the journal, a %2: ")
                                  .arg(at)
                                  .arg(faults::CallName(plan.Log()[at - 1]));
        QVERIFY2(m_reports.size() == 1, qPrintable(where + m_reports.join(" / ")));
        QVERIFY2(m_reports[0].startsWith("Unsaved changes can no longer be kept for recovery: ") &&
                     m_reports[0].contains(words),
                 qPrintable(where + m_reports[0]));
        // Every change committed before the failing one is in the journal;
        // the change whose flush failed may be there too, whole, as written.
        const QString journal = m_form->Journal->Path();
        if (journal.isEmpty()) {
            QVERIFY2(toldAt == 0, qPrintable(where + "no journal"));
        } else {
            const TStoredTexts recovered = Recovered(journal, states[0]);
            QVERIFY2(recovered == states[toldAt] || recovered == states[toldAt + 1],
                     qPrintable(where + QString("the journal does not hold the %1 changes "
                                                "before the failure")
                                            .arg(toldAt)));
        }
        // The sheet still saves, and the journal starts afresh after it.
        QVERIFY2(m_form->SaveFile(Target()), qPrintable(where + m_reports.join(" / ")));
        QVERIFY(!m_form->isWindowModified());
        run("goto 6,6; type after the save; key Return");
        m_form->Journal->WaitFlushed();
        if (!lasting) {
            QVERIFY2(m_reports.size() == 1, qPrintable(where + m_reports.join(" / ")));
            QVERIFY(Recovered(m_form->Journal->Path(), states.back()) == StoredTexts());
        }
    }
    qInfo("%llu calls failed in turn", static_cast<unsigned long long>(at - 1));
}

QTEST_MAIN(tst_DiskFaults)
#include "tst_DiskFaults.moc"
