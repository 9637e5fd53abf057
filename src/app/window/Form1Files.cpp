// The window's File commands: New, Open, Save, Save As and Quit, their
// dialogs, and the guard that asks before unsaved changes are lost.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "SheetActions.h"
#include "Unit1.h"
#include "WorkbookFiles.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/SheetFile.h"
#include "app/persistence/SheetJournal.h"
#include "app/persistence/WholeFileSave.h"
#include "app/startup/MemoryReturn.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"
#include "io/Csv.h"
#include "sheet/TextBlock.h"

namespace {

const QString kFileFilter = QObject::tr(
    "Spreadsheets (*.csv *.tsv *.tab *.xlsx *.ods);;CSV files (*.csv);;Tab-separated files (*.tsv "
    "*.tab);;Office Open XML spreadsheets (*.xlsx);;OpenDocument spreadsheets (*.ods);;All files "
    "(*)");

}  // namespace

void TForm1::bindFileActions() {
    connect(Actions->New, &QAction::triggered, this, &TForm1::NewSheet);
    connect(Actions->Open, &QAction::triggered, this, &TForm1::OpenSheet);
    connect(Actions->Save, &QAction::triggered, this, &TForm1::SaveSheet);
    connect(Actions->SaveAs, &QAction::triggered, this, &TForm1::SaveSheetAs);
    connect(Actions->Quit, &QAction::triggered, this, &QWidget::close);
    connect(Document, &TSheetDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(ExcelGrid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int pixels) { NoteColumnWidth(section + 1, pixels); });
    connect(Document, &TSheetDocument::LinesMoved, this, &TForm1::FollowLines);
    ShowFileInTitle();
}

void TForm1::ShowFileInTitle() {
    // With a file, Qt makes the title of its name and the modified mark;
    // without one it stays Form1, marked the same way.
    const QString& path = Document->FilePath();
    setWindowTitle(path.isEmpty() ? QStringLiteral("Form1[*]") : QString());
    setWindowFilePath(path);
    setWindowModified(Document->IsModified());
}

bool TForm1::MayDiscardChanges() {
    ExcelGrid->CommitEditor();
    if (!Document->IsModified()) {
        return true;
    }
    const QString name = Document->FilePath().isEmpty()
                             ? tr("The sheet")
                             : QFileInfo(Document->FilePath()).fileName();
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    tr("%1 has changes that are not saved. Save them?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("SaveChangesBox");
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveSheet();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (MayDiscardChanges()) {
        Journal->Closed();
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::NewSheet() {
    if (!MayDiscardChanges()) {
        return;
    }
    Document->Clear();
    TakeFileExtras({});
    Journal->Based({});
    ExcelGrid->Select(1, 1, 1, 1);
    ShowFileInTitle();
    RefreshBoxes();
}

void TForm1::OpenSheet() {
    if (!MayDiscardChanges()) {
        return;
    }
    QFileDialog dialog(this, tr("Open"), QFileInfo(Document->FilePath()).path(), kFileFilter);
    dialog.setObjectName("OpenDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    OpenFile(dialog.selectedFiles().constFirst());
}

bool TForm1::SaveSheet() {
    ExcelGrid->CommitEditor();
    if (Document->FilePath().isEmpty()) {
        return SaveSheetAs();
    }
    if (const std::optional<bool> saved = SaveInsteadOfDroppingSheets()) {
        return *saved;
    }
    return SaveFile(Document->FilePath());
}

bool TForm1::SaveSheetAs() {
    ExcelGrid->CommitEditor();
    QFileDialog dialog(this, tr("Save As"), Document->FilePath(), kFileFilter);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    // A name without an extension takes the chosen filter's.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const int star = filter.indexOf("*.");
        if (star >= 0) {
            dialog.setDefaultSuffix(filter.mid(star + 2).section(QRegularExpression("[ )]"), 0, 0));
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveFile(dialog.selectedFiles().constFirst());
}

namespace {

// A progress dialog that shows itself once an open or a save has taken half a
// second; Cancel stops the work.
class TFileProgress {
public:
    TFileProgress(QWidget* parent, const QString& label)
        : m_focus(QApplication::focusWidget()),
          m_dialog(
              std::make_unique<QProgressDialog>(label, QObject::tr("Cancel"), 0, kSteps, parent)) {
        m_dialog->setObjectName("FileProgress");
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(500);
        m_dialog->setAutoReset(false);
        m_dialog->setValue(0);
    }
    ~TFileProgress() { Close(); }

    // Gone before any message about the work, so the message is not hidden
    // behind it or parented to it.
    void Close() {
        if (m_dialog == nullptr) {
            return;
        }
        m_dialog.reset();
        // The dialog took the focus while it showed; typing goes on where it was.
        if (m_focus != nullptr) {
            m_focus->activateWindow();
            m_focus->setFocus(Qt::OtherFocusReason);
        }
    }

    // For csv::TProgress: false once the user has cancelled.
    bool Report(std::size_t done, std::size_t total) {
        const int step = total == 0 ? kSteps : static_cast<int>(done * kSteps / total);
        // A modal dialog's setValue also lets the events (Cancel) through.
        m_dialog->setValue(std::min(step, kSteps - 1));
        return !m_dialog->wasCanceled();
    }
    csv::TProgress Callback() {
        return [this](std::size_t done, std::size_t total) { return Report(done, total); };
    }

private:
    static constexpr int kSteps = 1000;
    QPointer<QWidget> m_focus;
    std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace

bool TForm1::OpenFile(const QString& path, TReadAhead* ahead) {
    // 1. Read the whole file aside; the sheet is untouched until it is whole.
    TFileProgress progress(this, tr("Opening %1...").arg(QFileInfo(path).fileName()));
    TSheetTexts sheet = Document->EmptySheet();
    TFileExtras extras;
    TCellFormats formats;
    try {
        if (!ReadSheetFile(path, {}, kOpenColumns, kOpenRows, sheet, progress.Callback(), &extras,
                           &formats, NumberForms(), ahead)) {
            return false;
        }
    } catch (const std::exception&) {
        progress.Close();
        ReportError(std::current_exception());
        return false;
    }
    progress.Close();
    // 2. Only now the sheet takes it, and every formula is worked out once.
    ExcelGrid->CommitEditor();
    // The file's other sheets first: the formulas may read them.
    // The texts replace the sheet's styles: the file's come after them.
    TCellStyles styles = std::move(extras.Styles);
    TSheetLayout layout = std::move(extras.Layout);
    const TCharts charts = std::move(extras.Charts);
    std::vector<std::string> notes = std::move(extras.Notes);
    TDefinedNames names = std::move(extras.Names);
    TakeFileExtras(std::move(extras));
    TFailures failures = Document->Load(sheet, &formats);
    Document->TakeStyles(styles, std::move(layout));
    Document->ReplayCharts(charts);  // the file's, no undo step
    if (m_fileExtras->Format != office::TFileFormat::Csv) {
        OpenLaterSheets(path, *m_fileExtras, *Document, *SheetTabs, ExcelGrid->ColCount() - 1,
                        ExcelGrid->RowCount() - 1, DecimalSeparator(), notes);
    }
    if (!names.Empty()) {
        failures = Document->ReplayNames(names);
    }
    Document->SetFilePath(QFileInfo(path).absoluteFilePath());
    Journal->Based(Document->FilePath());
    if (Document->ActiveSheet() == 0) {
        ExcelGrid->Select(1, 1, 1, 1);
    }
    ShowFileInTitle();
    RefreshBoxes();
    // The sheet that was open and the file's bytes are gone.
    m_memory->ReturnNow();
    // The formulas that failed go to the status line; what the open says of
    // the file only informs, in one note.
    m_failureNote.Summary(failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
    std::string said;
    for (const std::string& note : notes) {
        said += (said.empty() ? "" : ". ") + note;
    }
    ReportNote(said);
    return true;
}

bool TForm1::SaveFile(const QString& asked) {
    ExcelGrid->CommitEditor();
    const QString path = AskWhatCsvLoses(asked);
    if (path.isEmpty()) {
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    if (office::FormatToWrite(name.toStdString()) != office::TFileFormat::Csv) {
        return WriteOfficeFile(path) && SavedAs(path);
    }
    // The user hears it rather than finds it out on the next open.
    if (!Document->Charts().empty()) {
        ReportNote(name.toStdString() + " is saved without its charts: CSV keeps only the cells");
    }
    // The sheet's extent: up to its last row and column holding a text.
    int columns = 0;
    int rows = 0;
    Formulas.ForEachFilled([&](int col, int row, std::string_view) {
        if (col > 0 && row > 0) {
            columns = std::max(columns, col);
            rows = std::max(rows, row);
        }
    });
    // The file is written beside the old one and renamed over it at the
    // end: a failed or killed save leaves the previous file whole.
    TWholeFileSave file(path);
    if (!file.Open()) {
        ReportMessage(name.toStdString() + " cannot be saved: " + file.Error());
        return false;
    }
    TFileProgress progress(this, tr("Saving %1...").arg(name));
    const bool written = WriteSheetFile(
        Document->Sheet(), columns, rows, csv::WriteSeparatorFor(name.toStdString()), NumberForms(),
        [&file](std::string_view chunk) { return file.Write(chunk); }, progress.Callback());
    const bool saved = written && file.Commit();
    // No message may show behind the progress box.
    progress.Close();
    if (!saved) {
        file.Cancel();
        if (!file.Error().empty()) {
            ReportMessage(name.toStdString() + " cannot be saved: " + file.Error());
        }
        return false;
    }
    return SavedAs(path);
}

bool TForm1::SavedAs(const QString& path) {
    Document->SetFilePath(QFileInfo(path).absoluteFilePath());
    Document->MarkSaved();
    Journal->Based(Document->FilePath());
    ShowFileInTitle();
    return true;
}
