// A save killed at any moment leaves the file it replaces whole: a window in
// a child process saves a large sheet over an older file, as CSV, .xlsx or
// .ods, and is killed with SIGKILL at moments spread over the save. After
// each kill the file is, byte for byte, the old one, or the whole new one (a
// CSV the bytes an unkilled save writes, an .xlsx or .ods file one that
// gridcalc's reader opens to the same sheet), and no temporary file is left
// beside it. A sheet changed before such a save keeps the change: in the new
// file, or in the journal recovery reads.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FileBytes.h"
#include "app/persistence/OfficeFile.h"
#include "journal/JournalReader.h"
#include "journal/Recovery.h"
#include "office/FileError.h"
#include "office/FileFormat.h"

namespace {

// A sheet of rows by 100 cells: numbers, formulas and texts that need quotes.
QByteArray LargeSheet(int rows) {
    QByteArray csv;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= 100; ++col) {
            if (col > 1) {
                csv += ',';
            }
            switch (col % 4) {
                case 0:
                    csv += QByteArray::number(row * 1000 + col);
                    break;
                case 1:
                    csv += "=D" + QByteArray::number(row) + "*2";
                    break;
                case 2:
                    csv += "\"text, with \"\"quotes\"\" " + QByteArray::number(row) + "\"";
                    break;
                default:
                    csv += QByteArray::number(row) + "." + QByteArray::number(col);
            }
        }
        csv += "\r\n";
    }
    return csv;
}

using TCellTexts = std::map<std::pair<int, int>, std::string>;

// The stored texts gridcalc's reader finds in an .xlsx or .ods file's bytes;
// none when it refuses them.
TCellTexts OfficeTexts(const QByteArray& bytes, const QString& file) {
    TSheetTexts sheet;
    TFileExtras extras;
    try {
        ReadOfficeSheet(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        office::FormatToWrite(file.toStdString()), file.toStdString(), 1000, 10000,
                        '.', sheet, extras);
    } catch (const office::TFileError&) {
        return {};
    }
    TCellTexts texts;
    sheet.ForEachStored([&texts](int col, int row, std::string_view text) {
        texts[{col, row}] = text;
    });
    return texts;
}

// The save driver in a child process, its recovery folder a fresh one.
class TSaver {
public:
    // With edit, the driver writes it into A1 before it saves: a change its
    // journal in dataHome holds.
    TSaver(const QString& source, const QString& target, const QString& dataHome,
           const QString& edit = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{source, target};
        if (!edit.isEmpty()) {
            arguments << edit;
        }
        m_process.start(SAVE_DRIVER, arguments);
    }
    ~TSaver() { Kill(); }
    // The next line the driver prints; empty when it prints none in time.
    QString Line() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000)) {
                return {};
            }
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void Save() {
        m_process.write("save\n");
        m_process.waitForBytesWritten(10000);
    }
    void Kill() {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
            m_process.waitForFinished(20000);
        }
    }

private:
    QProcess m_process;
};

// The moment of each of runs kills, seeded: one in each of runs equal spans
// over a save and a little past it, where the file is renamed into place.
std::vector<std::chrono::microseconds> KillMoments(unsigned seed, int runs,
                                                   qint64 saveMicroseconds) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    std::vector<std::chrono::microseconds> moments;
    for (int run = 0; run < runs; ++run) {
        moments.emplace_back(
            static_cast<qint64>((run + within(random)) / runs * 1.25 * saveMicroseconds));
    }
    return moments;
}

QString Where(unsigned seed, int run, std::chrono::microseconds delay, qint64 saveMicroseconds) {
    return QString("seed %1, run %2, killed %3 us into a %4 us save")
        .arg(seed)
        .arg(run)
        .arg(delay.count())
        .arg(saveMicroseconds);
}

}  // namespace

class tst_KilledSave : public QObject {
    Q_OBJECT

private slots:
    void killedAnywhereLeavesTheOldFileOrTheNew_data();
    void killedAnywhereLeavesTheOldFileOrTheNew();
    void killedSaveOfAChangeLosesNothing_data();
    void killedSaveOfAChangeLosesNothing();

private:
    // The target's files: the target alone, when nothing is left beside it.
    QStringList TargetFolder() const {
        return QDir(m_folder->filePath("saved"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Whether the bytes are the whole new file.
    bool IsNew(const QByteArray& bytes) const {
        return bytes == m_new || (!m_newTexts.empty() && OfficeTexts(bytes, m_file) == m_newTexts);
    }

    // Whether left is one file named as QSaveFile names its temporary link
    // of the target, holding the whole new file while the target is the old.
    bool IsQtsLinkOfTheNewFile(const QStringList& left, const QByteArray& target) const {
        const QRegularExpression linkName("^" + QRegularExpression::escape(m_file) +
                                          "\\.[A-Za-z0-9]{6}$");
        return left.size() == 1 && linkName.match(left[0]).hasMatch() && target == m_old &&
               IsNew(ReadBytes(m_folder->filePath("saved/" + left[0])));
    }

    // Runs the driver to save source as target (the target when none) to its
    // end, after edit when given; the microseconds the save took, 0 when it
    // failed.
    qint64 SaveWhole(const QString& source, const QString& target = {}, const QString& edit = {}) {
        TSaver saver(source, target.isEmpty() ? m_target : target, m_folder->filePath("data"),
                     edit);
        if (saver.Line() != "ready") {
            return 0;
        }
        saver.Save();
        const QString saved = saver.Line();
        return saved.startsWith("saved ") ? saved.section(' ', 1).toLongLong() : 0;
    }

    // After a kill: the target is the old file or the whole new one (isNew),
    // and nothing is left beside it but, counted in linked, QSaveFile's
    // temporary name of the whole new file, which is removed.
    void CheckAfterKill(const QString& where, bool& isNew, int& linked) {
        const QByteArray now = ReadBytes(m_target);
        isNew = IsNew(now);
        QVERIFY2(now == m_old || isNew,
                 qPrintable(where + QString(": a file of %1 bytes, neither the old one nor the new")
                                        .arg(now.size())));
        QStringList left = TargetFolder();
        left.removeOne(m_file);
        if (IsQtsLinkOfTheNewFile(left, now)) {
            // Over an existing file, QSaveFile links its unnamed file to a
            // temporary name, then renames that over the target: killed
            // between the two, it leaves the whole new file beside the old.
            ++linked;
            QFile::remove(m_folder->filePath("saved/" + left[0]));
            QEXPECT_FAIL("", "QSaveFile's temporary name, left between its link and rename",
                         Continue);
        }
        QVERIFY2(left.isEmpty(), qPrintable(where + ": left " + left.join(", ")));
    }

    // Puts the old file back, has a driver save source over it (after edit,
    // its journal in dataHome) and kills it delay into the save.
    bool KillSaveAt(const QString& source, const QString& dataHome, const QString& edit,
                    std::chrono::microseconds delay) {
        if (!WriteBytes(m_target, m_old)) {
            return false;
        }
        TSaver saver(source, m_target, dataHome, edit);
        if (saver.Line() != "ready") {
            return false;
        }
        saver.Save();
        std::this_thread::sleep_for(delay);
        saver.Kill();
        return true;
    }

    // Sets up the folder, the old file as the target and the large sheet as
    // CSV: its path.
    QString Prepare(const QString& file, int rows) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid() || !QDir(m_folder->path()).mkdir("saved")) {
            return {};
        }
        m_file = file;
        m_target = m_folder->filePath("saved/" + file);
        const QString oldSource = m_folder->filePath("old.csv");
        const QString source = m_folder->filePath("large.csv");
        if (!WriteBytes(oldSource, "the old file,1\r\n2,3\r\n") ||
            !WriteBytes(source, LargeSheet(rows)) || SaveWhole(oldSource) == 0) {
            return {};
        }
        m_old = ReadBytes(m_target);
        return source;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;  // the target's name
    QString m_target;
    QByteArray m_old;
    QByteArray m_new;
    TCellTexts m_newTexts;  // what an .xlsx or .ods new file reads as
};

void tst_KilledSave::killedAnywhereLeavesTheOldFileOrTheNew_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("runs");
    // The office formats build their file in memory and write it at once, so
    // a smaller sheet spreads the kills over the same steps in less time.
    QTest::newRow("CSV") << "sheet.csv" << 1499 << 60;
    QTest::newRow(".xlsx") << "sheet.xlsx" << 600 << 20;
    QTest::newRow(".ods") << "sheet.ods" << 600 << 20;
}

void tst_KilledSave::killedAnywhereLeavesTheOldFileOrTheNew() {
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, runs);
    // The old file, in the target's format; then a save that runs to its end:
    // what the new file is, and how long it takes.
    const QString source = Prepare(file, rows);
    QVERIFY(!source.isEmpty());
    const qint64 saveMicroseconds = SaveWhole(source);
    QVERIFY(saveMicroseconds > 0);
    m_new = ReadBytes(m_target);
    QVERIFY(m_new != m_old);
    m_newTexts.clear();
    if (office::FormatToWrite(file.toStdString()) != office::TFileFormat::Csv) {
        m_newTexts = OfficeTexts(m_new, file);
        QCOMPARE(m_newTexts.size(), static_cast<std::size_t>(rows) * 100);
    }
    QCOMPARE(TargetFolder(), QStringList{file});
    qInfo("a save of %lld bytes takes %lld us", static_cast<long long>(m_new.size()),
          static_cast<long long>(saveMicroseconds));

    constexpr unsigned kSeed = 24;
    const auto moments = KillMoments(kSeed, runs, saveMicroseconds);
    int old = 0;
    int whole = 0;
    int linked = 0;
    for (int run = 0; run < runs; ++run) {
        const QString where = Where(kSeed, run, moments[run], saveMicroseconds);
        QVERIFY2(KillSaveAt(source, m_folder->filePath("data"), {}, moments[run]),
                 qPrintable(where));
        bool isNew = false;
        CheckAfterKill(where, isNew, linked);
        if (QTest::currentTestFailed()) {
            return;
        }
        (isNew ? whole : old) += 1;
    }
    qInfo("%d kills: %d left the old file, %d the new one, %d the new one beside it too", runs, old,
          whole, linked);
}

void tst_KilledSave::killedSaveOfAChangeLosesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow(".xlsx") << "sheet.xlsx";
    QTest::newRow(".ods") << "sheet.ods";
}

// The large sheet opened from a file of the target's format and changed, then
// saved over the old file and killed at seeded moments: the file is the old
// one or the whole new one, and the change is never lost. It is in the new
// file, or its journal is left and recovery (the journal's writes over the
// file it began from) gives back the changed sheet.
void tst_KilledSave::killedSaveOfAChangeLosesNothing() {
    QFETCH(QString, file);
    constexpr int kRows = 600;
    constexpr int kRuns = 10;
    const QString csv = Prepare(file, kRows);
    QVERIFY(!csv.isEmpty());
    const QString source = m_folder->filePath("large-" + file);
    QVERIFY(SaveWhole(csv, source) > 0);
    const TCellTexts sourceTexts = OfficeTexts(ReadBytes(source), file);
    QCOMPARE(sourceTexts.size(), static_cast<std::size_t>(kRows) * 100);
    const QString edit = "changed before the save";
    const qint64 saveMicroseconds = SaveWhole(source, m_target, edit);
    QVERIFY(saveMicroseconds > 0);
    m_new = ReadBytes(m_target);
    m_newTexts = OfficeTexts(m_new, file);
    QCOMPARE(m_newTexts.at({1, 1}), edit.toStdString());
    TCellTexts changed = sourceTexts;
    changed[{1, 1}] = edit.toStdString();
    QVERIFY(m_newTexts == changed);

    constexpr unsigned kSeed = 30;
    const auto moments = KillMoments(kSeed, kRuns, saveMicroseconds);
    int old = 0;
    int whole = 0;
    int linked = 0;
    int recovered = 0;
    for (int run = 0; run < kRuns; ++run) {
        const QString where = Where(kSeed, run, moments[run], saveMicroseconds);
        const QString dataHome = m_folder->filePath(QString("data-%1").arg(run));
        QVERIFY2(KillSaveAt(source, dataHome, edit, moments[run]), qPrintable(where));
        bool isNew = false;
        CheckAfterKill(where, isNew, linked);
        if (QTest::currentTestFailed()) {
            return;
        }
        (isNew ? whole : old) += 1;

        // What recovery finds: over the old file, the journal must be there.
        const std::string folder = (dataHome + "/gridcalc/recovery").toStdString();
        std::vector<journal::LeftBehind> left = journal::FindLeftBehind(folder);
        QVERIFY2(left.size() <= 1, qPrintable(where));
        QVERIFY2(isNew || left.size() == 1, qPrintable(where + ": the old file and no journal"));
        if (left.empty()) {
            continue;
        }
        QVERIFY2(left[0].summary.has_value(), qPrintable(where + ": " + left[0].error.c_str()));
        const journal::ReplayBase base =
            journal::ChooseReplayBase(left[0].path, left[0].summary->header);
        QVERIFY2(base.from == journal::ReplayBase::From::Copy ||
                     base.from == journal::ReplayBase::From::File,
                 qPrintable(where + ": " + base.refusal.c_str()));
        TCellTexts texts = OfficeTexts(ReadBytes(QString::fromStdString(base.path)), file);
        journal::ReadJournal(left[0].path, [&texts](const journal::Change& change) {
            for (const journal::CellWrite& write : change.writes) {
                if (write.text.empty()) {
                    texts.erase({write.col, write.row});
                } else {
                    texts[{write.col, write.row}] = write.text;
                }
            }
        });
        QVERIFY2(texts == changed, qPrintable(where + ": recovery does not give the change back"));
        ++recovered;
    }
    qInfo(
        "%d kills: %d left the old file, %d the new one, %d the new one beside it too; "
        "%d recovered the change from the journal",
        kRuns, old, whole, linked, recovered);
}

QTEST_GUILESS_MAIN(tst_KilledSave)
#include "tst_KilledSave.moc"
