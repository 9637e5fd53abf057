// The window at start: the sheets other gridcalc processes left unsaved when
// they died are offered back before the command line's file is opened.
#include <QFileInfo>
#include <stdexcept>

#include "RecoveryQuestion.h"
#include "Unit1.h"
#include "WorkbookFiles.h"
#include "app/persistence/FileExtrasMoved.h"
#include "app/persistence/SheetFile.h"
#include "app/persistence/SheetJournal.h"
#include "app/persistence/SheetRecovery.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"
#include "journal/JournalFiles.h"

void TForm1::OpenAtStart(const QString& file, TReadAhead* ahead) {
    const bool recovered = RecoverLeftBehind();
    if (file.isEmpty()) {
        return;
    }
    if (recovered) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        ReportNote("The window now holds the recovered sheet, so " + name +
                   " was not opened. Save the recovered sheet, then open " + name +
                   " with File > Open");
        return;
    }
    OpenFile(file, ahead);
}

bool TForm1::RecoverLeftBehind() {
    // One window holds one sheet: once a sheet is recovered, the journals
    // after it stay in place for the next start.
    for (journal::LeftBehind& left : journal::FindLeftBehind(Journal->Folder().toStdString())) {
        if (!left.summary) {
            ReportMessage(
                "A journal of unsaved changes cannot be recovered and is left in place (" +
                left.path + "): " + left.error);
            continue;
        }
        if (left.summary->changes == 0) {
            // Cut or damaged within its first change: no change can come
            // back, so there is nothing to ask.
            journal::RemoveJournal(left.path);
            ReportMessage(
                "A journal of unsaved changes was cut short before its first change "
                "could be read: there is nothing to recover, and it was removed (" +
                left.path + ")");
            continue;
        }
        const journal::JournalHeader& header = left.summary->header;
        const journal::ReplayBase base = journal::ChooseReplayBase(left.path, header);
        if (base.from == journal::ReplayBase::From::Nothing) {
            ReportMessage(base.refusal + " The journal is left in place: " + left.path);
            continue;
        }
        if (header.columns > kMaxSheetColumns || header.rows > kMaxSheetRows) {
            ReportMessage(
                "A journal of unsaved changes is for a larger sheet and is left in place: " +
                left.path);
            continue;
        }
        const TRecoveryAnswer answer = AskRecovery(RecoveryQuestion(*left.summary, base));
        if (answer == TRecoveryAnswer::Discard) {
            journal::RemoveJournal(left.path);
            continue;
        }
        if (answer == TRecoveryAnswer::Recover && Recover(left.path, header, base)) {
            return true;
        }
    }
    return false;
}

bool TForm1::Recover(const std::string& path, const journal::JournalHeader& header,
                     const journal::ReplayBase& base) {
    TSheetTexts texts = Document->EmptySheet();
    TCellFormats formats;
    TFileExtras extras;
    try {
        if (base.from != journal::ReplayBase::From::EmptySheet) {
            // Read as the file itself would be: its name picks the separator.
            (void)ReadSheetFile(QString::fromStdString(base.path),
                                QString::fromStdString(header.base->path), kOpenColumns, kOpenRows,
                                texts, {}, &extras, &formats, NumberForms());
        }
        (void)journal::ReadJournal(path);
    } catch (const std::exception& error) {
        ReportMessage(std::string(error.what()) + " The journal is left in place: " + path);
        return false;
    }
    // 1. The base opens as Open opens a file: its widths, kept formulas and
    // other sheets kept, then its formulas worked out.
    // The texts replace the sheet's styles: the file's come after them.
    TCellStyles styles = std::move(extras.Styles);
    TSheetLayout layout = std::move(extras.Layout);
    const TCharts charts = std::move(extras.Charts);
    extras.Notes.clear();
    TDefinedNames names = std::move(extras.Names);
    TakeFileExtras(std::move(extras));
    TFailures failures = Document->Load(texts, &formats);
    Document->TakeStyles(styles, std::move(layout));
    Document->ReplayCharts(charts);
    if (base.from != journal::ReplayBase::From::EmptySheet &&
        m_fileExtras->Format != office::TFileFormat::Csv) {
        std::vector<std::string> notes;
        OpenLaterSheets(QString::fromStdString(base.path), *m_fileExtras, *Document, *SheetTabs,
                        ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1, DecimalSeparator(),
                        notes);
    }
    if (!names.Empty()) {
        failures = Document->ReplayNames(names);
    }
    // A journal that names no sheet is all on the first; one that does says
    // which before its first change.
    Document->ShowSheet(0);
    // 2. Each change is made again, its formulas worked out as they were
    // then; the changes are not undo steps.
    TReplayedLineMoves lineMoves;
    const std::optional<TCellTexts> written = ReplayJournal(
        path,
        [this, &lineMoves](const TReplayedChange& change) {
            if (change.Lines) {
                Document->ReplayLines(*change.Lines, change.Texts);
                lineMoves.LinesMoved(*m_fileExtras, *change.Lines, ExcelGrid->ColCount() - 1,
                                     ExcelGrid->RowCount() - 1);
            } else {
                Document->Replay(change.Texts);
            }
        },
        [this](const std::vector<TFormatSpan>& spans) { Document->ReplayFormats(spans); },
        {[this](const std::vector<TStyleSpan>& spans) { Document->ReplayStyles(spans); },
         [this](const TSheetLayout& layout) { Document->ReplayLayout(layout); },
         [this](const TCharts& charts) { Document->ReplayCharts(charts); },
         [this](const TSheetStep& step) { (void)Document->ReplaySheetStep(step); },

         [this](const TDefinedNames& names) { (void)Document->ReplayNames(names); }});
    ExcelGrid->Select(1, 1, 1, 1);
    std::optional<journal::BaseFile> newBase;
    if (header.base) {
        Document->SetFilePath(QString::fromStdString(header.base->path));
        if (!base.fileChanged && written) {
            newBase = header.base;
        }
    }
    // 3. The sheet is modified and unsaved, under a new journal of its own;
    // onto a file that changed, or after lines moved, that journal cannot
    // name the file and keeps the whole sheet instead; a workbook of several
    // sheets, the whole workbook.
    const bool workbook = Document->Workbook().SheetCount() > 1;
    if (workbook) {
        newBase.reset();
    }
    TCellTexts sheet;
    if (!newBase && !workbook) {
        Formulas.ForEachFilled([&](int col, int row, std::string_view text) {
            if (col > 0 && row > 0) {
                sheet.Add(col, row, text);
            }
        });
    }
    const bool started = Journal->StartWith(newBase, newBase ? *written : sheet);
    if (started && workbook) {
        Journal->KeepWorkbook();
    } else if (started) {
        Journal->KeepFormats(Document->Sheet().Formats());
        Journal->KeepStyles(Document->Sheet().Styles(), Document->Sheet().Layout());
        Journal->KeepCharts(Document->Charts());
        Journal->KeepNames(Document->Names());
    }
    Document->MarkUnsaved();
    if (started) {
        journal::RemoveJournal(path);
    }
    ShowFileInTitle();
    m_failureNote.Summary(failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
    return true;
}
