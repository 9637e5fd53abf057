// Keeps the sheet's unsaved changes in a journal on disk, so that a sheet
// whose program was killed can be recovered at the next start (see
// SheetRecovery.h). A journal starts with the first committed change after
// an open, a save or New, and is removed when the sheet is saved, replaced,
// closed on purpose, or undone back to its file.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "journal/JournalFormat.h"
#include "sheet/CellStyles.h"
#include "sheet/Chart.h"
#include "sheet/DefinedNames.h"
#include "sheet/SheetLayout.h"
#include "sheet/TextBlock.h"

class TCellChanges;
class TCellFormats;
struct TFormatSpan;
class TSheetDocument;
struct TSheetStep;

namespace journal {
class JournalWriter;
}

class TSheetJournal : public QObject {
    Q_OBJECT
public:
    // Journals document's committed changes in folder (made when the first
    // journal starts) for a grid of columns by rows, headers included.
    TSheetJournal(TSheetDocument& document, const QString& folder, int columns, int rows,
                  QObject* parent = nullptr);
    // Leaves the journal in place, as a kill would: the sheet was not closed.
    ~TSheetJournal() override;

    // The recovery folder: "recovery" in gridcalc's folder of the user's
    // data (XDG_DATA_HOME/gridcalc, ~/.local/share/gridcalc by default).
    static QString DefaultFolder();
    const QString& Folder() const { return m_folder; }

    // The sheet now matches the file at path as it is on disk (empty path:
    // no file, as after New): any journal is removed, and the next one will
    // name this file, its size and modification time.
    void Based(const QString& path);
    // The sheet was closed on purpose, saved or discarded: the journal goes.
    void Closed();
    // Starts a journal for a recovered sheet: it names base (nullopt: no
    // file) and holds one change writing texts. False, with the failure
    // reported, when it cannot be written.
    bool StartWith(const std::optional<journal::BaseFile>& base, const TCellTexts& texts);
    // Journals every format set in formats, after StartWith: a recovered
    // sheet's formats go on into its new journal.
    void KeepFormats(const TCellFormats& formats);
    // Journals every style and the layout likewise.
    void KeepStyles(const TCellStyles& styles, const TSheetLayout& layout);
    // The sheet's charts into a journal just started; nothing when none.
    void KeepCharts(const TCharts& charts);
    // Journals every sheet of the document whole, after StartWith with no
    // base and no texts: each sheet named, its cells, formats, styles,
    // layout and charts, then the one shown.
    void KeepWorkbook();
    // The workbook's names likewise.
    void KeepNames(const TDefinedNames& names);
    // The journal being written; empty when there is none.
    QString Path() const;
    // Blocks until every change journaled so far is on the disk.
    void WaitFlushed();

private:
    void Append(const TCellChanges& changes, bool undone);
    void AppendFormats(const std::vector<TFormatSpan>& spans);
    void AppendStyles(const std::vector<TStyleSpan>& spans);
    void AppendLayout(const TSheetLayout& layout);
    void AppendCharts(const TCharts& charts);
    void AppendNames(const TDefinedNames& names);
    // Journals one change of formats, each write made by add.
    void AppendFormatWrites(const std::function<void(journal::JournalWriter& writer)>& add);
    void AppendLines(const uniFonksiyon::LineChange& moved, const TCellTexts& written);
    // Starts the journal when there is none; false when it cannot be.
    bool EnsureStarted();
    // EnsureStarted, and the changes that follow journaled as made on the
    // sheet shown (or at m_forcedSheet), a record saying so first.
    bool Ready();
    void AppendSheetStep(const TSheetStep& step);
    void AppendRewritten(const TCellTexts& texts);
    // Journals the sheet at index whole: its cells, formats, styles, layout
    // and charts.
    void AppendSheetWhole(int index);
    void Drop();
    void Fail(const std::exception& error);

    TSheetDocument& m_document;
    QString m_folder;
    int m_columns;
    int m_rows;
    std::optional<journal::BaseFile> m_base;
    std::unique_ptr<journal::JournalWriter> m_writer;
    // A journal that failed takes no more changes until the sheet is next
    // based on a file, so one fault gives one message, not one per keystroke.
    bool m_failed = false;
    // The sheet the journal's changes are on now; -1: to be said.
    int m_journaledSheet = -1;
    // The sheet a whole sheet being journaled is; -1: the sheet shown.
    int m_forcedSheet = -1;
};
