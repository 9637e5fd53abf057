// The window's File commands: New, Open, Save, Save As and Quit, their
// dialogs, and the guard that asks before unsaved changes are lost.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

#include "ErrorReporter.h"
#include "SheetActions.h"
#include "SheetDocument.h"
#include "SheetFile.h"
#include "SheetJournal.h"
#include "StringGrid.h"
#include "Unit1.h"

namespace {

const QString kFileFilter =
    QObject::tr("CSV files (*.csv);;Tab-separated files (*.tsv *.tab);;All files (*)");

}  // namespace

void TForm1::bindFileActions() {
    connect(Actions->New, &QAction::triggered, this, &TForm1::NewSheet);
    connect(Actions->Open, &QAction::triggered, this, &TForm1::OpenSheet);
    connect(Actions->Save, &QAction::triggered, this, &TForm1::SaveSheet);
    connect(Actions->SaveAs, &QAction::triggered, this, &TForm1::SaveSheetAs);
    // Quit only closes the window, so closeEvent asks about unsaved changes here too.
    connect(Actions->Quit, &QAction::triggered, this, &QWidget::close);
    connect(Document, &TSheetDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    ShowFileInTitle();
}

void TForm1::ShowFileInTitle() {
    // With a file, Qt makes the title of its name and the modified mark;
    // without one it stays Form1, marked the same way.
    const QString& path = Document->FilePath();
    // Qt shows the modified mark in place of [*]. The title must be empty for Qt to use the file
    // path set next, since a title of its own would win.
    setWindowTitle(path.isEmpty() ? QStringLiteral("Form1[*]") : QString());
    setWindowFilePath(path);
    setWindowModified(Document->IsModified());
}

// True means the caller may drop the sheet: nothing was unsaved, the user chose Discard, or the
// save succeeded. A failed save or a cancelled Save As dialog gives false, so the changes stay.
bool TForm1::MayDiscardChanges() {
    // Comes before IsModified is asked, so that an edit still open in a cell counts as a change.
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
        // Cancel, which is also what Escape gives.
        default:
            return false;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (MayDiscardChanges()) {
        // Told only once the window is sure to close; after a refusal the sheet stays open and the
        // journal hears nothing.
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
    // Nothing has been cleared yet, so cancelling here keeps the sheet and its changes, even after
    // Discard was chosen.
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
    return SaveFile(Document->FilePath());
}

bool TForm1::SaveSheetAs() {
    ExcelGrid->CommitEditor();
    QFileDialog dialog(this, tr("Save As"), Document->FilePath(), kFileFilter);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one: "budget" becomes "budget.csv".
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // MayDiscardChanges passes this false on, which stops the close, New or Open that asked.
        return false;
    }
    return SaveFile(dialog.selectedFiles().constFirst());
}

// The file is read into texts before the document is touched, so a failed read leaves the sheet,
// its path and the journal as they were. Failures that Load counts do not undo the opening: the
// sheet is kept and the result is still true.
bool TForm1::OpenFile(const QString& path) {
    TCellTexts texts;
    try {
        texts = ReadSheetFile(path);
    } catch (const std::exception&) {
        ReportError(std::current_exception());
        return false;
    }
    const TFailures failures = Document->Load(texts);
    Document->SetFilePath(QFileInfo(path).absoluteFilePath());
    // Reads the path back from the document, so it has to follow SetFilePath.
    Journal->Based(Document->FilePath());
    ExcelGrid->Select(1, 1, 1, 1);
    ShowFileInTitle();
    RefreshBoxes();
    if (failures.Count > 0) {
        // ReportError takes an exception pointer, so the summary is wrapped in one. It comes last,
        // when the window already shows the new sheet.
        ReportError(std::make_exception_ptr(std::runtime_error(failures.Summary())));
    }
    return true;
}

// The path, the saved mark and the journal move on only after the write has succeeded. A failed
// Save As therefore leaves the sheet with its old file and still modified.
bool TForm1::SaveFile(const QString& path) {
    try {
        WriteSheetFile(path, Formulas, ExcelGrid->ColCount(), ExcelGrid->RowCount());
    } catch (const std::exception&) {
        ReportError(std::current_exception());
        return false;
    }
    Document->SetFilePath(QFileInfo(path).absoluteFilePath());
    Document->MarkSaved();
    Journal->Based(Document->FilePath());
    ShowFileInTitle();
    return true;
}
