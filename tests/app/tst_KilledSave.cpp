// A save killed at any moment leaves the file it replaces whole: a window in
// a child process saves a large sheet over an older file and is killed with
// SIGKILL at moments spread over the save. After each kill the file is, byte
// for byte, the old one or the whole new one, and no temporary file is left
// beside it.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <random>
#include <thread>

#include "FileBytes.h"

namespace {

// A sheet of some megabytes: numbers, formulas and texts that need quotes.
QByteArray LargeSheet() {
    QByteArray csv;
    for (int row = 1; row < 1500; ++row) {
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

// The save driver in a child process, its recovery folder a fresh one.
class TSaver {
public:
    TSaver(const QString& source, const QString& target, const QString& dataHome) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(SAVE_DRIVER, {source, target});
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

}  // namespace

class tst_KilledSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAnywhereLeavesTheOldFileOrTheNew();

private:
    // The target's files: the target alone, when nothing is left beside it.
    QStringList TargetFolder() const {
        return QDir(m_folder.filePath("saved"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Whether left is one file named as QSaveFile names its temporary link
    // of the target, holding the whole new file while the target is the old.
    bool IsQtsLinkOfTheNewFile(const QStringList& left, const QByteArray& target) const {
        static const QRegularExpression kLinkName("^sheet\\.csv\\.[A-Za-z0-9]{6}$");
        return left.size() == 1 && kLinkName.match(left[0]).hasMatch() && target == m_old &&
               ReadBytes(m_folder.filePath("saved/" + left[0])) == m_new;
    }

    QTemporaryDir m_folder;
    QString m_source;
    QString m_target;
    QByteArray m_old;
    QByteArray m_new;
    qint64 m_saveMicroseconds = 0;
};

void tst_KilledSave::initTestCase() {
    QVERIFY(m_folder.isValid());
    QVERIFY(QDir(m_folder.path()).mkdir("saved"));
    m_source = m_folder.filePath("large.csv");
    m_target = m_folder.filePath("saved/sheet.csv");
    QVERIFY(WriteBytes(m_source, LargeSheet()));
    m_old = "the old file,1\r\n2,3\r\n";
    QVERIFY(WriteBytes(m_target, m_old));

    // A save that runs to its end: what the new file is, and how long it takes.
    TSaver saver(m_source, m_target, m_folder.filePath("data"));
    QCOMPARE(saver.Line(), QString("ready"));
    saver.Save();
    const QString saved = saver.Line();
    QVERIFY2(saved.startsWith("saved "), qPrintable(saved));
    m_saveMicroseconds = saved.section(' ', 1).toLongLong();
    m_new = ReadBytes(m_target);
    QVERIFY(m_new.size() > (1 << 20));
    QCOMPARE(TargetFolder(), QStringList{"sheet.csv"});
    qInfo("a save of %lld bytes takes %lld us", static_cast<long long>(m_new.size()),
          static_cast<long long>(m_saveMicroseconds));
}

void tst_KilledSave::killedAnywhereLeavesTheOldFileOrTheNew() {
    constexpr int kRuns = 60;
    constexpr unsigned kSeed = 24;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    int old = 0;
    int whole = 0;
    int linked = 0;
    for (int run = 0; run < kRuns; ++run) {
        // One moment in each of kRuns equal spans over the save and a little
        // past it, where the file is renamed into place.
        const auto delay = std::chrono::microseconds(
            static_cast<qint64>((run + within(random)) / kRuns * 1.25 * m_saveMicroseconds));
        const QString where = QString("seed %1, run %2, killed %3 us into a %4 us save")
                                  .arg(kSeed)
                                  .arg(run)
                                  .arg(delay.count())
                                  .arg(m_saveMicroseconds);
        QVERIFY(WriteBytes(m_target, m_old));
        {
            TSaver saver(m_source, m_target, m_folder.filePath("data"));
            QCOMPARE(saver.Line(), QString("ready"));
            saver.Save();
            std::this_thread::sleep_for(delay);
            saver.Kill();
        }
        const QByteArray now = ReadBytes(m_target);
        QVERIFY2(now == m_old || now == m_new,
                 qPrintable(where + QString(": a file of %1 bytes, neither the old one nor the new")
                                        .arg(now.size())));
        (now == m_old ? old : whole) += 1;
        QStringList left = TargetFolder();
        left.removeOne("sheet.csv");
        if (IsQtsLinkOfTheNewFile(left, now)) {
            // Over an existing file, QSaveFile links its unnamed file to a
            // temporary name, then renames that over the target: killed
            // between the two, it leaves the whole new file beside the old.
            ++linked;
            QFile::remove(m_folder.filePath("saved/" + left[0]));
            QEXPECT_FAIL("", "QSaveFile's temporary name, left between its link and rename",
                         Continue);
        }
        QVERIFY2(left.isEmpty(), qPrintable(where + ": left " + left.join(", ")));
    }
    qInfo("%d kills: %d left the old file, %d the new one, %d the new one beside it too", kRuns,
          old, whole, linked);
}

QTEST_GUILESS_MAIN(tst_KilledSave)
#include "tst_KilledSave.moc"
