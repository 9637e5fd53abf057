#include "SheetRecovery.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grid/ErrorReporter.h"
#include "sheet/CellKey.h"
#include "sheet/CellNames.h"

namespace {

TRecoveryPrompt& CurrentPrompt() {
    static TRecoveryPrompt prompt;
    return prompt;
}

// "14:03" today, "2026-12-14 14:03" another day.
QString TimeOf(std::int64_t ms) {
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms);
    return when.date() == QDate::currentDate() ? when.toString("HH:mm")
                                               : when.toString("yyyy-MM-dd HH:mm");
}

}  // namespace

TRecoveryPrompt SetRecoveryPrompt(TRecoveryPrompt prompt) {
    return std::exchange(CurrentPrompt(), std::move(prompt));
}

TRecoveryAnswer AskRecovery(const QString& question) {
    return CurrentPrompt() ? CurrentPrompt()(question) : AskInBox(question);
}

TRecoveryAnswer AskInBox(const QString& question) {
    QMessageBox box(QMessageBox::Question,
                    ApplicationTitle(QCoreApplication::applicationFilePath()), question,
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName("RecoveryBox");
    QPushButton* recover = box.addButton(QObject::tr("Recover"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QObject::tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QObject::tr("Keep for later"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == recover) {
        return TRecoveryAnswer::Recover;
    }
    return box.clickedButton() == discard ? TRecoveryAnswer::Discard : TRecoveryAnswer::Later;
}

QString RecoveryQuestion(const journal::JournalSummary& summary, const journal::ReplayBase& base) {
    const auto& file = summary.header.base;
    const QString name = file ? QFileInfo(QString::fromStdString(file->path)).fileName()
                              : QObject::tr("a sheet that was never saved");
    const QString count = summary.changes == 1 ? QObject::tr("1 change")
                                               : QObject::tr("%1 changes")
                                                     .arg(QString::fromStdString(GroupedNumber(
                                                         static_cast<long long>(summary.changes))));
    QString question =
        QObject::tr("gridcalc was closed with unsaved changes to %1 (%2, last at %3).")
            .arg(name, count, TimeOf(summary.lastChangeMs));
    if (base.fileChanged) {
        question += ' ' + QObject::tr(
                              "%1 has changed since; they would be recovered onto the copy "
                              "of it kept when it was opened.")
                              .arg(name);
    }
    if (summary.tail == journal::Tail::Cut) {
        question += ' ' + QObject::tr("The last change could not be read.");
    } else if (summary.tail == journal::Tail::Damaged) {
        question += ' ' + QObject::tr(
                              "The journal is damaged after these changes; what follows "
                              "could not be read.");
    }
    return question + ' ' + QObject::tr("Recover them?");
}

TCellTexts ReplayJournal(const std::string& path,
                         const std::function<void(const TCellTexts&)>& apply) {
    std::unordered_map<std::uint32_t, std::string> written;
    journal::ReadJournal(path, [&](const journal::Change& change) {
        TCellTexts texts;
        for (const journal::CellWrite& write : change.writes) {
            texts.Add(write.col, write.row, write.text);
            written[CellKey(write.col, write.row)] = write.text;
        }
        apply(texts);
    });
    std::vector<std::uint32_t> keys;
    keys.reserve(written.size());
    for (const auto& entry : written) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    TCellTexts cells;
    for (const std::uint32_t key : keys) {
        cells.Add(KeyColumn(key), KeyRow(key), written[key]);
    }
    return cells;
}
