/*
 * Keeps a recovery journal of a document's unsaved changes by listening to its signals and
 * appending a record for each kind of change. The journal is made at the first change after Based,
 * or at once by StartWith, and is removed when the document is unmodified again or closed. One
 * journal serves the whole workbook: Ready names the sheet that the next records belong to,
 * whenever it differs from the last one named. Every write ends in Commit, and an exception from
 * the writer goes to Fail, after which nothing more is written until Based or StartWith begins
 * anew.
 */
#include "SheetJournal.h"

#include <QDir>
#include <QStandardPaths>
#include <exception>
#include <stdexcept>

#include "JournalCodes.h"
#include "document/SheetDocument.h"
#include "document/SheetStep.h"
#include "grid/ErrorReporter.h"
#include "journal/JournalFiles.h"
#include "journal/JournalWriter.h"
#include "sheet/CellChanges.h"
#include "sheet/CellFormats.h"

TSheetJournal::TSheetJournal(TSheetDocument& document, const QString& folder, int columns, int rows,
                             QObject* parent)
    : QObject(parent), m_document(document), m_folder(folder), m_columns(columns), m_rows(rows) {
    connect(&document, &TSheetDocument::Committed, this,
            [this](const TCellChanges& changes, bool undone, uniFonksiyon::CellBlock) {
                Append(changes, undone);
            });
    connect(&document, &TSheetDocument::FormatsCommitted, this,
            [this](const std::vector<TFormatSpan>& spans) { AppendFormats(spans); });
    connect(&document, &TSheetDocument::StylesCommitted, this,
            [this](const std::vector<TStyleSpan>& spans) { AppendStyles(spans); });
    connect(&document, &TSheetDocument::LayoutCommitted, this,
            [this](const TSheetLayout& layout) { AppendLayout(layout); });
    connect(&document, &TSheetDocument::ChartsCommitted, this,
            [this](const TCharts& charts) { AppendCharts(charts); });
    connect(&document, &TSheetDocument::NamesCommitted, this,
            [this](const TDefinedNames& names) { AppendNames(names); });
    connect(&document, &TSheetDocument::LinesCommitted, this,
            [this](const uniFonksiyon::LineChange& moved, const TCellTexts& written) {
                AppendLines(moved, written);
            });
    connect(&document, &TSheetDocument::SheetStepApplied, this,
            [this](const TSheetStep& step) { AppendSheetStep(step); });
    connect(&document, &TSheetDocument::SheetCellsRewritten, this,
            [this](const TCellTexts& texts) { AppendRewritten(texts); });
    // The insert has to come first, as the cells that follow need a sheet to land on. The content
    // is then written in full, read from the document as it stands now.
    connect(&document, &TSheetDocument::SheetRestored, this, [this](int index) {
        AppendSheetStep({TSheetStep::TKind::Insert, index, 0,
                         std::string(m_document.Workbook().SheetName(index))});
        AppendSheetWhole(index);
    });
    // Undone back to its file, the sheet has nothing to recover.
    connect(&document, &TSheetDocument::ModifiedChanged, this, [this](bool modified) {
        if (!modified) {
            Drop();
        }
    });
}

TSheetJournal::~TSheetJournal() = default;

QString TSheetJournal::DefaultFolder() {
    // The generic folder, so that every gridcalc executable (the program,
    // its tests) agrees on one place whatever its own name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/gridcalc/recovery";
}

// Called for a new base, it discards the old journal and lets writing resume after a failure. No
// new journal is made yet: EnsureStarted does that at the first change. An empty path means the
// sheet has no file beneath it.
void TSheetJournal::Based(const QString& path) {
    Drop();
    m_failed = false;
    m_base = path.isEmpty() ? std::nullopt
                            : journal::StatBase(QDir::toNativeSeparators(path).toStdString());
}

void TSheetJournal::Closed() {
    Drop();
}

QString TSheetJournal::Path() const {
    return m_writer ? QString::fromStdString(m_writer->Path()) : QString();
}

void TSheetJournal::WaitFlushed() {
    if (!m_writer || m_failed) {
        return;
    }
    try {
        m_writer->WaitFlushed();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// Makes the journal on first need, so a sheet that is opened and never changed leaves none. After
// a failure it returns false without trying again, which also keeps the user from being told at
// every edit.
bool TSheetJournal::EnsureStarted() {
    if (m_failed) {
        return false;
    }
    if (m_writer) {
        return true;
    }
    try {
        // The writer's thread flushes each change at once: the edit does
        // not wait for the disk, and a change is on it a few milliseconds
        // later.
        m_writer = journal::StartJournal(m_folder.toStdString(), m_columns, m_rows, m_base,
                                         journal::FlushMode::Background);
        // A journal that names no sheet is on the first.
        m_journaledSheet = 0;
    } catch (const std::exception& error) {
        Fail(error);
        return false;
    }
    return true;
}

// To be called before writing anything that belongs to a sheet. A new journal stands on sheet 0; a
// first edit on sheet 2 writes a Show step for 2 and then the edit, while the next edit on sheet 2
// needs no step.
bool TSheetJournal::Ready() {
    if (!EnsureStarted()) {
        return false;
    }
    const int sheet = m_forcedSheet >= 0 ? m_forcedSheet : m_document.ActiveSheet();
    if (sheet == m_journaledSheet) {
        return true;
    }
    try {
        // The step travels as a format record on cell (1, 1); the mark before its code tells it
        // from a real format. Layout, charts and names are carried the same way, each with its own
        // mark.
        m_writer->AddFormat(
            1, 1, 1,
            std::string(kSheetCodeMark) + SheetStepCode({TSheetStep::TKind::Show, sheet, 0, {}}));
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
        return false;
    }
    m_journaledSheet = sheet;
    return true;
}

void TSheetJournal::AppendSheetStep(const TSheetStep& step) {
    // Not Ready: the step carries its own index and concerns the workbook, so no Show is needed
    // before it.
    if (!EnsureStarted()) {
        return;
    }
    try {
        m_writer->AddFormat(1, 1, 1, std::string(kSheetCodeMark) + SheetStepCode(step));
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
    }
    // The sheets' places may have changed: the next change says its sheet.
    m_journaledSheet = -1;
}

void TSheetJournal::AppendRewritten(const TCellTexts& texts) {
    if (texts.Size() == 0 || !Ready()) {
        return;
    }
    try {
        for (std::size_t i = 0; i < texts.Size(); ++i) {
            m_writer->Add(texts.Col(i), texts.Row(i), texts.Text(i));
        }
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// Writes a sheet that need not be the active one. While m_forcedSheet is set, Ready names this
// index instead of the active sheet, so it must be back at -1 before the next ordinary change, or
// that change would be journalled on the wrong sheet.
void TSheetJournal::AppendSheetWhole(int index) {
    m_forcedSheet = index;
    const TSheet& sheet = m_document.SheetAt(index);
    TCellTexts texts;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        // Row 0 and column 0 hold the headers, which are not part of the content.
        if (col > 0 && row > 0) {
            texts.Add(col, row, text);
        }
    });
    AppendRewritten(texts);
    KeepFormats(sheet.Formats());
    KeepStyles(sheet.Styles(), sheet.Layout());
    KeepCharts(m_document.ChartsAt(index));
    m_forcedSheet = -1;
}

// Writes the whole workbook into the journal. The first sheet exists in any journal, so it is
// renamed, and the others are inserted in rising order, each at the end. Sheets A and B give:
// rename 0 to A, A's content, insert B at 1, B's content. The last Ready leaves the journal on the
// active sheet. Defined names are not included; KeepNames writes those.
void TSheetJournal::KeepWorkbook() {
    const TWorkbook& book = m_document.Workbook();
    for (int index = 0; index < book.SheetCount(); ++index) {
        const std::string name(book.SheetName(index));
        if (index == 0) {
            AppendSheetStep({TSheetStep::TKind::Rename, 0, 0, name});
        } else {
            AppendSheetStep({TSheetStep::TKind::Insert, index, 0, name});
        }
        AppendSheetWhole(index);
    }
    Ready();
}

void TSheetJournal::Append(const TCellChanges& changes, bool undone) {
    if (changes.Empty() || !Ready()) {
        return;
    }
    try {
        // An undo writes the cells' texts from before the step.
        for (std::size_t i = 0; i < changes.Size(); ++i) {
            const TCellState state = undone ? changes.Before(i) : changes.After(i);
            m_writer->Add(changes.Col(i), changes.Row(i), state.Stored);
        }
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// The common path for all that is stored as format records on a sheet: the sheet is named first,
// then what add writes is committed as one change.
void TSheetJournal::AppendFormatWrites(
    const std::function<void(journal::JournalWriter& writer)>& add) {
    if (!Ready()) {
        return;
    }
    try {
        add(*m_writer);
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TSheetJournal::AppendFormats(const std::vector<TFormatSpan>& spans) {
    if (spans.empty()) {
        return;
    }
    AppendFormatWrites([&](journal::JournalWriter& writer) {
        for (const TFormatSpan& span : spans) {
            writer.AddFormat(span.Col, span.First, span.Last, FormatCode(span.Format));
        }
    });
}

void TSheetJournal::AppendStyles(const std::vector<TStyleSpan>& spans) {
    if (spans.empty()) {
        return;
    }
    AppendFormatWrites([&](journal::JournalWriter& writer) {
        for (const TStyleSpan& span : spans) {
            writer.AddFormat(span.Col, span.First, span.Last,
                             std::string(kStyleCodeMark) + StyleCode(span.Style));
        }
    });
}

void TSheetJournal::AppendLayout(const TSheetLayout& layout) {
    AppendFormatWrites([&](journal::JournalWriter& writer) {
        writer.AddFormat(1, 1, 1, std::string(kLayoutCodeMark) + LayoutCode(layout));
    });
}

void TSheetJournal::AppendCharts(const TCharts& charts) {
    AppendFormatWrites([&](journal::JournalWriter& writer) {
        writer.AddFormat(1, 1, 1, std::string(kChartsCodeMark) + ChartsCode(charts));
    });
}

// Skips an empty list because a fresh journal has no charts to replace. AppendCharts does write an
// empty one, as removing the last chart is itself a change to record. KeepNames and AppendNames
// differ in the same way.
void TSheetJournal::KeepCharts(const TCharts& charts) {
    if (!charts.empty()) {
        AppendCharts(charts);
    }
}

void TSheetJournal::AppendNames(const TDefinedNames& names) {
    AppendFormatWrites([&](journal::JournalWriter& writer) {
        writer.AddFormat(1, 1, 1, std::string(kNamesCodeMark) + NamesCode(names));
    });
}

void TSheetJournal::KeepNames(const TDefinedNames& names) {
    if (!names.Empty()) {
        AppendNames(names);
    }
}

void TSheetJournal::AppendLines(const uniFonksiyon::LineChange& moved, const TCellTexts& written) {
    if (!Ready()) {
        return;
    }
    try {
        // The move comes before the texts, whose positions are those after it, and a single commit
        // keeps the two together.
        m_writer->MoveLines({moved.Columns, moved.At, moved.Count});
        for (std::size_t i = 0; i < written.Size(); ++i) {
            m_writer->Add(written.Col(i), written.Row(i), written.Text(i));
        }
        m_writer->Commit();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TSheetJournal::KeepFormats(const TCellFormats& formats) {
    std::vector<TFormatSpan> spans;
    // Gathered first, so that all runs go out in one commit rather than one each.
    formats.ForEachRun([&](const TFormatSpan& span) { spans.push_back(span); });
    AppendFormats(spans);
}

void TSheetJournal::KeepStyles(const TCellStyles& styles, const TSheetLayout& layout) {
    AppendStyles(styles.Runs());
    if (!layout.IsDefault()) {
        AppendLayout(layout);
    }
}

// Unlike Based, it makes the journal at once, even with no texts, and waits until it is flushed,
// so true means the texts have reached the disk. On failure the half-written journal is removed.
bool TSheetJournal::StartWith(const std::optional<journal::BaseFile>& base,
                              const TCellTexts& texts) {
    Drop();
    m_failed = false;
    m_base = base;
    if (!EnsureStarted()) {
        return false;
    }
    try {
        for (std::size_t i = 0; i < texts.Size(); ++i) {
            m_writer->Add(texts.Col(i), texts.Row(i), texts.Text(i));
        }
        m_writer->Commit();
        m_writer->WaitFlushed();
    } catch (const std::exception& error) {
        Fail(error);
        Drop();
        return false;
    }
    return true;
}

// Leaves m_base and m_failed as they are: after an undo back to the file, the next change starts a
// new journal on the same base.
void TSheetJournal::Drop() {
    if (m_writer) {
        m_writer->Remove();
        m_writer.reset();
    }
}

void TSheetJournal::Fail(const std::exception& error) {
    // The writer keeps the changes before the failure, recoverable, until
    // the sheet is saved or closed; it takes no more.
    m_failed = true;
    ReportMessage(std::string("Unsaved changes can no longer be kept for recovery: ") +
                  error.what());
}
