// The spreadsheet window: the menu bar; below it the cell-name box, the
// caption "fx=", the formula box and the grid; the status line; the headers
// and the formula store; and the grid's six handlers that keep each cell's
// stored text apart from what the cell shows and evaluate formulas. The
// window's File and Edit commands live in Form1Files.cpp and
// Form1Editing.cpp.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FailureNote.h"
#include "engine/uniFonksiyon.h"
#include "sheet/CellFormat.h"
#include "sheet/CellFormats.h"
#include "sheet/CellStyles.h"
#include "sheet/FormulaStore.h"
#include "sheet/NumberForms.h"

class QHeaderView;
class QLabel;
class QPainter;
class QLineEdit;
class TFormatActions;
enum class TPasteKinds;
class TStyleCommands;
class TMemoryReturn;
class TReadAhead;
struct TPreferences;
class TFindBar;
class TChartLayer;
struct TPrintOptions;
struct TSortKey;
class TSheetActions;
class TSheetTabs;
class TSheetDocument;
class TSheetJournal;
class TTextBlock;
class TStringGrid;
class TTextLine;
struct TFileExtras;
class TFileExtrasMover;
struct TGridDrawState;
namespace journal {
struct JournalHeader;
struct ReplayBase;
}  // namespace journal

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The grid's lines, the header's included: 1,499 columns and rows of cells.
    static constexpr int kGridSize = 1500;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TStringGrid* ExcelGrid = nullptr;
    QLineEdit* edHucre = nullptr;
    TTextLine* edFormul = nullptr;  // holds texts of any length
    QLabel* Label1 = nullptr;
    // The status line under the grid: the current cell's error, if any, else
    // why the latest change's formulas failed.
    QLabel* lbStatus = nullptr;
    // Beside it, how many results are out of date.
    QLabel* lbOutOfDate = nullptr;
    // The sheet the grid shows, with its stored texts' changes, undo history,
    // modified mark and file.
    TSheetDocument* Document = nullptr;
    // The stored texts of this window's sheet: a formula cell's formula, any
    // other cell's text.
    TFormulaStore Formulas;
    TSheetActions* Actions = nullptr;
    // The sheet tabs under the grid and the Sheet menu.
    TSheetTabs* SheetTabs = nullptr;
    TFormatActions* FormatActions = nullptr;
    // Bold, colours, borders, alignment, merges, frozen panes; the
    // formatting tool bar.
    TStyleCommands* StyleCommands = nullptr;
    // The unsaved changes kept on disk for recovery after a kill.
    TSheetJournal* Journal = nullptr;

    // Opens the file at path (CSV, .xlsx or .ods) as the sheet, as File > Open does after its
    // dialog, without asking about unsaved changes; a failure is reported
    // through the error reporter and leaves the sheet as it was.
    // ahead, when given, may hold the file's first half read already.
    bool OpenFile(const QString& path, TReadAhead* ahead = nullptr);
    // Saves the sheet to path in the format its name says (CSV, .tsv, .xlsx,
    // .ods), as File > Save As does after its dialog; a failure is reported
    // and leaves the sheet marked unsaved.
    bool SaveFile(const QString& path);
    // Writes the used area of the sheet, or with selection the selected
    // block, as a PDF at path, paged, with the column letters and row
    // numbers; false, reported, when it cannot be written.
    // The sheet shown, or its selected block, or with workbook every sheet
    // not hidden, one after another.
    bool ExportPdf(const QString& path, bool selection = false, bool workbook = false);
    // At start: offers back each sheet that a gridcalc which died left
    // unsaved, then opens file (when not empty) unless a sheet was recovered,
    // with what ahead read of it meanwhile.
    void OpenAtStart(const QString& file, TReadAhead* ahead = nullptr);
    // Asks about each journal left behind; true when one was recovered into
    // this window.
    bool RecoverLeftBehind();

    // Writes the column labels and row numbers into the headers and makes
    // the formula store a copy of the grid's texts.
    void FormCreate(QObject* Sender);
    void ExcelGridClick(TStringGrid* Sender);
    void ExcelGridSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void ExcelGridGetEditText(TStringGrid* Sender, int ACol, int ARow, std::string& Value);
    void ExcelGridKeyDown(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ExcelGridSetEditText(TStringGrid* Sender, int ACol, int ARow, const std::string& Value);
    void ExcelGridDrawCell(TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                           TGridDrawState State);

    // The decimal separator of the user's locale, as results are written.
    char DecimalSeparator() const { return m_decimalSeparator; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The grid and the formula box grow and shrink with the window, keeping
    // the margins they have at the starting size.
    void resizeEvent(QResizeEvent* event) override;
    void FitControls();

private:
    void setupWindow();
    void setupControls();
    void bindGridEvents();
    void setupMenus();
    void setupStatusLine();
    void bindBoxes();
    void readDecimalSeparator();
    // The name box, the formula box and the status line show the current
    // cell's name, stored text and error.
    void RefreshBoxes();
    // A date cell's stored day number as the date, which the editor and the
    // formula box show (sheet/EditText.h); nullopt for any other cell.
    std::optional<std::string> DatedText(int col, int row, std::string_view stored) const;
    // The status line notes why the edit of (col, row) failed, when it did.
    void NoteFailure(int col, int row);
    // The stored text of the cell being edited as it was when the editor
    // opened; valid until the edit is committed or cancelled.
    std::string_view StoredAtOpen() const;

    // Form1Editing.cpp: the Edit menu and the two boxes.
    void bindEditActions();
    // Calls act on the text box of this window that has the focus (the
    // in-place editor or a box), whose text the clipboard keys and Delete
    // then act on; false when the grid itself has the focus.
    template <class Act>
    bool ActOnFocusedText(Act&& act) const;
    void UndoStep(bool redo);
    void CopyCells();
    void CutCells();
    // Pastes the clipboard's block at the current cell: all of it, or only
    // what is asked for (Paste Special).
    void PasteCells(TPasteKinds parts);
    void DeleteCells();
    // Empties the selected block as one undo step named label.
    void EmptySelection(const QString& label);
    void SelectAllCells();
    void FillCells(bool down);
    // text moved columns and rows away: a formula's references follow,
    // anything else stays as it is.
    std::string Shifted(std::string_view text, int columns, int rows) const;
    void RecalculateAllCells();
    void NameBoxEntered();
    void FormulaBoxEntered();
    // Puts texts into the block from (left, top) as one undo step named
    // label, then reports the formulas that failed in one box.
    void ChangeCells(const TTextBlock& texts, int left, int top, const QString& label);

    // Form1Recalculation.cpp: the count of results out of date, their mark,
    // the automatic setting and the progress of a long recalculation.
    void bindRecalculation();
    void DrawOutOfDate(QPainter& painter, int ACol, int ARow, const QRect& rect) const;

    // Form1Rows.cpp: insert and delete rows and columns.
    void bindLineActions();
    // Inserts as many empty lines before the selection as it spans, or
    // deletes the lines it spans, as one undo step; refuses, changing
    // nothing, what would push a text off the sheet.
    void ChangeLines(bool columns, bool insert);
    // The row or column header's menu at (at in its viewport), on the clicked
    // line.
    void HeaderMenu(QHeaderView& header, const QPoint& at);

    // Form1Sort.cpp: the Data menu's sorts of the selected block's rows.
    void bindSortActions();
    void ShowSortDialog();
    // Sorts the selected block's rows by keys as one undo step; refuses a
    // block of one row.
    void SortSelection(const std::vector<TSortKey>& keys, bool headerRow);

    // Form1Charts.cpp: the charts on the grid and Insert > Chart.
    void bindChartActions();
    // Form1Find.cpp: the Find and Replace bar.
    void bindFindActions();
    // The sheet, or with "In selection" the block selected as the bar opened.
    uniFonksiyon::CellBlock FindScope() const;
    // Makes the next match after the current cell current; the status line
    // says when there is none.
    void FindNextMatch();
    // Replaces in the current cell's stored text, when it matches, then finds
    // the next.
    void ReplaceMatch();
    // Replaces in every matching stored text of the scope as one undo step;
    // the status line says how many cells changed.
    void ReplaceAllMatches();

    // Form1Print.cpp: File > Print... and Export PDF...
    void bindPrintActions();
    // The used area, or with selection the selected block.
    TPrintOptions PrintArea(bool selection) const;
    // Qt's print dialog, then its preview, from which the pages print.
    void PrintSheetAsked();

    // Form1Preferences.cpp: Edit > Preferences.
    void bindPreferences();
    void ApplyPreferences(const TPreferences& preferences);
    void ShowPreferences();

    // Form1Formats.cpp: the Format menu, and texts read as typed.
    void bindFormatActions();
    // The locale's ways of writing numbers, money and dates.
    TNumberForms NumberForms() const;
    // Sets format on the selected block as one undo step.
    void SetSelectionFormat(const TCellFormat& format);
    // One decimal more or fewer than the current cell shows, for the block.
    void StepDecimals(bool more);
    // Reads typed, the text an edit left in cell (col, row), as typed: the
    // store and the cell take its value text; the format it brings, when
    // not the cell's own, is returned for the edit's undo step.
    std::optional<TCellFormat> TakeTyped(int col, int row, const std::string& typed);
    // Widens each column of block that is too narrow for a formatted number
    // in it, as typing a date widens its column elsewhere: a format that
    // never fits would only show "###".
    void WidenToShow(uniFonksiyon::CellBlock block);
    // ChangeCells for typed or pasted texts: each read as typed, the formats
    // they bring set in the same undo step.
    void ChangeTypedCells(const TTextBlock& texts, int left, int top, const QString& label);
    // ChangeCells with the formats and styles as one undo step: the formats
    // first, so that a text is never shown by a format not yet its own.
    void ChangeCellsAndFormats(const TTextBlock& texts, int left, int top,
                               const std::vector<TFormatSpan>& formats, const QString& label,
                               const std::vector<TStyleSpan>& styles = {});

    // Form1Files.cpp: the File menu and the guard against losing changes.
    void bindFileActions();
    void NewSheet();
    void OpenSheet();
    bool SaveSheet();
    bool SaveSheetAs();
    // On a modified sheet asks Save, Discard or Cancel; true when the sheet
    // may now be replaced or closed.
    bool MayDiscardChanges();
    void ShowFileInTitle();
    // Form1OfficeFiles.cpp: what an open file holds beyond the texts.
    void TakeFileExtras(TFileExtras extras);
    // A column resized to pixels: its width is kept for saving.
    void NoteColumnWidth(int col, int pixels);
    // An undo step moved lines: the file's extras go with their cells and
    // columns (TSheetDocument::LinesMoved).
    void FollowLines(const uniFonksiyon::LineChange& moved, const void* step, bool first);
    // Gives the view's columns from col on the widths the extras keep.
    void ShowColumnWidths(int fromCol);
    // Before Save over the open file: asks about the sheets it would drop.
    // nullopt when saving over may go on; else the save's outcome (Save As
    // chosen instead, or false for Cancel).
    std::optional<bool> SaveInsteadOfDroppingSheets();
    // Before a save to CSV path: asks once about the widths and formats it
    // would drop; the path to save to (.ods or .xlsx if chosen), empty to cancel.
    QString AskWhatCsvLoses(const QString& path);
    bool WriteOfficeFile(const QString& path);
    // After a save to path: the sheet is that file's, unmodified. True.
    bool SavedAs(const QString& path);
    // The kept formula's reason at the cell storing stored, for the status line.
    QString KeptReason(int col, int row, std::string_view stored) const;

    // Form1Recovery.cpp: replays the journal at path onto base as this
    // window's sheet; false, the failure reported, when it cannot.
    bool Recover(const std::string& path, const journal::JournalHeader& header,
                 const journal::ReplayBase& base);

    char m_decimalSeparator = '.';
    TFindBar* m_findBar = nullptr;
    TChartLayer* m_chartLayer = nullptr;
    uniFonksiyon::CellBlock m_findScope;
    TMemoryReturn* m_memory = nullptr;
    // The open editor's stored text as it was when the editor opened: Esc
    // puts it back, a commit records it for undo. Kept here only where it
    // differs from the shown text, which the grid keeps (TextAtOpen).
    std::optional<std::string> m_storedAtOpen;
    // What the open file holds beyond the texts; never null.
    std::unique_ptr<TFileExtras> m_fileExtras;
    std::unique_ptr<TFileExtrasMover> m_extrasMover;
    // A save to CSV asked once whether losing widths and formats is wanted.
    bool m_askedAboutCsv = false;
    bool m_applyingWidths = false;  // a file's widths going onto the grid
    TFailureNote m_failureNote;
};

// The window, once created.
extern TForm1* Form1;
// The stored texts of the sheet of Form1, the first window.
extern TFormulaStore Formulas;
