#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "AutoFilterCommands.h"
#include "BoxKeys.h"
#include "FormatActions.h"
#include "HelpActions.h"
#include "LineCommands.h"
#include "NameCommands.h"
#include "RowHeightFit.h"
#include "SelectionSums.h"
#include "SheetActions.h"
#include "SheetTabs.h"
#include "StyleCommands.h"
#include "ZoomActions.h"
#include "app/persistence/FileExtrasMoved.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/SheetJournal.h"
#include "app/startup/MemoryReturn.h"
#include "document/SheetDocument.h"
#include "engine/uniFonksiyon.h"
#include "grid/ErrorReporter.h"
#include "grid/GridKeys.h"
#include "grid/GridSizes.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "grid/TextLine.h"
#include "sheet/CellNames.h"
#include "sheet/EditText.h"

TForm1* Form1 = nullptr;
// A conversion opens the same sheet as the window.
static_assert(TForm1::kGridSize == kSheetLines);

TFormulaStore Formulas;

namespace {

// The window's, the grid's and the formula box's starting sizes, from which
// the grid and the box follow the window; and the least either keeps however
// small the window.
constexpr QSize kStartSize(870, 500);
constexpr QSize kGridStartSize(811, 401);
constexpr int kFormulaBoxStartWidth = 636;
constexpr int kLeastSize = 40;

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      m_fileExtras(std::make_unique<TFileExtras>()),
      m_extrasMover(std::make_unique<TFileExtrasMover>()) {
    m_memory = new TMemoryReturn(this);
    Document = new TSheetDocument(kGridSize, kGridSize, this);
    setupWindow();
    setupControls();
    bindGridEvents();
    // The journal holds a cell anywhere the sheet may grow to.
    Journal = new TSheetJournal(*Document, TSheetJournal::DefaultFolder(), kMaxSheetColumns,
                                kMaxSheetRows, this);
    readDecimalSeparator();
    setupMenus();
    setupStatusLine();
    bindBoxes();
    bindEditActions();
    bindFileActions();
    bindRecalculation();
    bindLineActions();
    bindSortActions();
    bindFindActions();
    bindPrintActions();
    bindPreferences();
    bindFormatActions();
    bindChartActions();
    new TBoxKeys(*this, *ExcelGrid, *edHucre, *edFormul);
    new TSelectionSums(*ExcelGrid, *Document, *statusBar());
    (new TAutoFilterCommands(
         *this, *Document, *ExcelGrid, *statusBar(),
         [this](const std::vector<TSortKey>& keys) { SortSelection(keys, true); }))
        ->AddTo(*menuBar());
    FormCreate(this);
    // The name box names the current cell from the start.
    RefreshBoxes();
    if (Form1 == nullptr) {
        Form1 = this;
    }
}

TForm1::~TForm1() {
    // Gone before the document, whose undo stack clears itself as it goes:
    // a window destroyed unclosed leaves its journal, as a kill would.
    delete Journal;
    Journal = nullptr;
    // The controls outlive this body; no handler may run on a half-gone window.
    ExcelGrid->OnClick = nullptr;
    ExcelGrid->OnDrawCell = nullptr;
    ExcelGrid->OnGetEditText = nullptr;
    ExcelGrid->OnKeyDown = nullptr;
    ExcelGrid->OnSelectCell = nullptr;
    ExcelGrid->OnSetEditText = nullptr;
    if (Form1 == this) {
        ::Formulas.Unbind(Document->Sheet().Texts());
        Form1 = nullptr;
    }
    // The grid shows the document's sheet, so it goes first.
    delete ExcelGrid;
    ExcelGrid = nullptr;
}

void TForm1::setupWindow() {
    setObjectName("Form1");
    setWindowTitle("Form1");
    // The window and every box it opens carry gridcalc's icon.
    Q_INIT_RESOURCE(gridcalc_icon);
    QApplication::setWindowIcon(QIcon(":/gridcalc/gridcalc.png"));
    move(239, 156);
    resize(kStartSize);
    QFont small = font();
    small.setPointSize(kGridFontPoints);
    setFont(small);
}

void TForm1::setupControls() {
    // The controls sit in the area below the menu bar, where they keep their
    // places.
    auto* area = new QWidget(this);
    area->setObjectName("ClientArea");
    setCentralWidget(area);

    Label1 = new QLabel("fx=", area);
    Label1->setObjectName("Label1");
    Label1->setGeometry(175, 15, 14, 13);
    // The caption sizes itself to its text, which the font may make wider.
    Label1->resize(Label1->sizeHint().expandedTo(Label1->size()));

    ExcelGrid = new TStringGrid(Document->Sheet(), area);
    ExcelGrid->setObjectName("ExcelGrid");
    ExcelGrid->setGeometry(QRect(QPoint(20, 35), kGridStartSize));

    edHucre = new QLineEdit(area);
    edHucre->setObjectName("edHucre");
    edHucre->setGeometry(20, 10, 141, 21);

    edFormul = new TTextLine(area);
    edFormul->setObjectName("edFormul");
    edFormul->setGeometry(195, 10, kFormulaBoxStartWidth, 21);

    setTabOrder(ExcelGrid, edHucre);
    setTabOrder(edHucre, edFormul);
    ExcelGrid->setFocus();
}

void TForm1::bindGridEvents() {
    ExcelGrid->OnClick = [this](TStringGrid* Sender) { ExcelGridClick(Sender); };
    ExcelGrid->OnDrawCell = [this](TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                                   TGridDrawState State) {
        ExcelGridDrawCell(Sender, ACol, ARow, Rect, State);
    };
    // ExcelGridDrawCell draws only the marks of results out of date: while
    // none is, the painters skip it (bindRecalculation keeps this in step).
    ExcelGrid->DrawCellHandlerDraws = false;
    ExcelGrid->OnGetEditText = [this](TStringGrid* Sender, int ACol, int ARow, std::string& Value) {
        ExcelGridGetEditText(Sender, ACol, ARow, Value);
    };
    ExcelGrid->OnKeyDown = [this](TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        ExcelGridKeyDown(Sender, Key, Shift);
    };
    ExcelGrid->OnSelectCell = [this](TStringGrid* Sender, int ACol, int ARow, bool& CanSelect) {
        ExcelGridSelectCell(Sender, ACol, ARow, CanSelect);
    };
    ExcelGrid->OnSetEditText = [this](TStringGrid* Sender, int ACol, int ARow,
                                      const std::string& Value) {
        ExcelGridSetEditText(Sender, ACol, ARow, Value);
    };
}

void TForm1::setupMenus() {
    Actions = new TSheetActions(*this, Document->UndoStack());
    menuBar()->setObjectName("MenuBar");
    Actions->AddMenus(*menuBar());
    FormatActions = new TFormatActions(*this);
    FormatActions->AddMenu(*menuBar());
    SheetTabs = new TSheetTabs(*this, *centralWidget(), *Document, *ExcelGrid, m_fileExtras);
    SheetTabs->AddMenu(*menuBar());
    connect(SheetTabs, &TSheetTabs::SheetShown, this, [this] {
        ShowColumnWidths(1);
        RefreshBoxes();
    });
    StyleCommands = new TStyleCommands(*this, *Document, *ExcelGrid);
    StyleCommands->AddTo(*FormatActions->ContextEntry()->menu());
    new TRowHeightFit(*Document, *ExcelGrid, this);
    auto* lines = new TLineCommands(*this, *Document, *ExcelGrid);
    lines->AddTo(*FormatActions->ContextEntry()->menu());
    Actions->AddHeaderActions(lines->RowActions(), lines->ColumnActions());
    (new TNameCommands(*this, *Document, *ExcelGrid, *edHucre))->AddTo(*menuBar());
    (new TZoomActions(*this, *ExcelGrid, *statusBar()))->AddMenu(*menuBar());
    StyleCommands->AddToolBarTo(*menuBar()->findChild<QMenu*>("menuView"));
    // A tool bar shown or hidden changes the area below the menu bar, not
    // the window: once it is laid out, the grid fits again.
    connect(
        StyleCommands->ToolBar(), &QToolBar::visibilityChanged, this, [this] { FitControls(); },
        Qt::QueuedConnection);
    (new THelpActions(*this))->AddMenu(*menuBar());
    ExcelGrid->addActions(Actions->ContextActions());
    auto* line = new QAction(this);
    line->setSeparator(true);
    ExcelGrid->addActions({line, FormatActions->ContextEntry()});
    ExcelGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::setupStatusLine() {
    lbStatus = new QLabel(this);
    lbStatus->setObjectName("lbStatus");
    lbStatus->setTextFormat(Qt::PlainText);
    statusBar()->setObjectName("StatusBar");
    statusBar()->addWidget(lbStatus, 1);
}

void TForm1::bindBoxes() {
    // An undo or a redo selects the block it wrote back.
    connect(Document, &TSheetDocument::StepApplied, this, [this](uniFonksiyon::CellBlock block) {
        ExcelGrid->Select(block.Left, block.Top, block.Right, block.Bottom);
    });
    // A change ends the note of the one before; the change's own failures
    // are noted after it.
    connect(Document, &TSheetDocument::Committed, this, [this] {
        m_failureNote.Clear();
        RefreshBoxes();
    });
    connect(Document, &TSheetDocument::LinesCommitted, this, [this] { RefreshBoxes(); });
    // The box shows what the editor opens on, sharing its characters rather
    // than converting a long text once more.
    connect(ExcelGrid, &TStringGrid::EditorLoaded, edFormul, &TTextLine::setText);
    connect(edHucre, &QLineEdit::returnPressed, this, &TForm1::NameBoxEntered);
    connect(edFormul, &TTextLine::returnPressed, this, &TForm1::FormulaBoxEntered);
    // Esc in either box puts back what it showed and returns to the grid.
    edHucre->installEventFilter(this);
    edFormul->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edHucre || watched == edFormul) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        RefreshBoxes();
        ExcelGrid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::RefreshBoxes() {
    const int col = ExcelGrid->Col();
    const int row = ExcelGrid->Row();
    // A text the box shows already is not converted again: comparing costs
    // far less than a fresh copy of a long text.
    const std::string_view stored = Formulas[col][row].View();
    const QString shown = edFormul->text();
    if (const auto dated = DatedText(col, row, stored)) {
        edFormul->setText(ToQString(*dated));
    } else {
        edFormul->setText(ToQString(stored, shown));
    }
    edHucre->setText(ToQString(CellName(*ExcelGrid, col, row)));
    // The cell's own error, else why its formula is kept, else the latest
    // change's failures.
    QString status = QString::fromStdString(Document->ErrorOf(col, row));
    if (status.isEmpty()) {
        status = KeptReason(col, row, stored);
    }
    if (status.isEmpty()) {
        status = QString::fromStdString(m_failureNote.Text([this](int failedCol, int failedRow) {
            return !Document->ErrorOf(failedCol, failedRow).empty();
        }));
    }
    lbStatus->setText(status);
    // A commit, an undo or a move may have let go of the long text the box
    // showed.
    m_memory->Freed(static_cast<std::size_t>(shown.size()) * sizeof(QChar));
}

std::optional<std::string> TForm1::DatedText(int col, int row, std::string_view stored) const {
    const TCellFormat& format = Document->Sheet().Formats().Shown(col, row);
    // Most cells are no dates: the locale's forms are not read for them.
    return format.IsDateOrTime() ? DatedEditText(stored, format, NumberForms()) : std::nullopt;
}

void TForm1::NoteFailure(int col, int row) {
    // What the cell says once its edit and the pass after it are done, as
    // the status line says it on the cell: a circle is named the same way
    // every time.
    const std::string error = Document->ErrorOf(col, row);
    if (!error.empty()) {
        m_failureNote.Cell(col, row, CellName(*ExcelGrid, col, row), error,
                           ExcelGrid->InputCount());
        RefreshBoxes();
    }
}

void TForm1::readDecimalSeparator() {
    m_decimalSeparator = DecimalSeparatorOf(locale());
    Document->SetDecimalSeparator(m_decimalSeparator);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitControls();
}

void TForm1::FitControls() {
    if (ExcelGrid == nullptr) {
        return;
    }
    // The grid and the formula box take what the window gains or loses
    // against its starting size, so their margins stay as they start; a tool
    // bar shown above or below takes its height from the grid's.
    int bars = 0;
    for (const QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        const Qt::ToolBarArea area = toolBarArea(bar);
        if (bar->isVisible() && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)) {
            bars += bar->height();
        }
    }
    const QSize grown = size() - kStartSize;
    ExcelGrid->resize(std::max(kGridStartSize.width() + grown.width(), kLeastSize),
                      std::max(kGridStartSize.height() + grown.height() - bars, kLeastSize));
    edFormul->resize(std::max(kFormulaBoxStartWidth + grown.width(), kLeastSize),
                     edFormul->height());
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    }
    QMainWindow::changeEvent(event);
}

void TForm1::FormCreate(QObject*) {
    // 1. and 2. Column labels and row numbers, written by the document
    // into the sheet the grid shows.
    Document->LabelHeaders();
    // 3. The store copies every cell's text. Only the headers hold one, so
    // copying the filled cells is the whole copy; kept beside the grid's own
    // texts, a copy of a text that shows as it stands costs nothing.
    const auto sizeStore = [this] {
        Formulas.Reset(Document->Sheet().Texts(), ExcelGrid->ColCount(), ExcelGrid->RowCount());
        if (Form1 == nullptr || Form1 == this) {
            ::Formulas.Reset(Document->Sheet().Texts(), ExcelGrid->ColCount(),
                             ExcelGrid->RowCount());
        }
    };
    sizeStore();
    // The store reaches every cell of a sheet that grew.
    connect(ExcelGrid, &TStringGrid::Grew, this, sizeStore);
    // Listed first: the grid's table may not change while it is visited.
    std::vector<std::tuple<int, int, std::string>> filled;
    ExcelGrid->ForEachFilled(
        [&](int col, int row, std::string_view text) { filled.emplace_back(col, row, text); });
    for (const auto& [col, row, text] : filled) {
        Formulas[col][row] = text;
    }
}

void TForm1::ExcelGridClick(TStringGrid*) {
    RefreshBoxes();
}

void TForm1::ExcelGridSelectCell(TStringGrid*, int ACol, int ARow, bool& CanSelect) {
    if (!CanSelect) {
        return;
    }
    m_failureNote.Moving(ExcelGrid->InputCount());
    if (!BeginsWithEquals(Formulas[ACol][ARow].View())) {
        return;
    }
    const std::string stored = Formulas[ACol][ARow];
    edFormul->setText(ToQString(stored));
    // A failing formula shows its marker and its message goes to the status
    // line, with no box: moving over it must not stop the user's keys.
    Document->WorkOut(ACol, ARow);
}

void TForm1::ExcelGridGetEditText(TStringGrid* Sender, int ACol, int ARow, std::string& Value) {
    // Opened afresh, not reloaded by a write: what a commit or Esc goes back
    // to. The grid keeps the shown text; the stored text is kept apart only
    // where it differs, as a formula's does.
    const std::string_view stored = Formulas[ACol][ARow].View();
    if (!Sender->EditorMode()) {
        m_storedAtOpen.reset();
        if (stored != Value) {
            m_storedAtOpen.emplace(stored);
        }
    }
    // The editor opens on the stored text: a formula, not its result. The
    // box most often shows it already, and the editor shares its characters;
    // the box then follows through the grid's EditorLoaded.
    // A date is edited as the date it is, not its day number.
    if (auto dated = DatedText(ACol, ARow, stored)) {
        Value = std::move(*dated);
        return;
    }
    Value = stored;
    Sender->OfferEditorText(edFormul->text());
}

std::string_view TForm1::StoredAtOpen() const {
    return m_storedAtOpen ? std::string_view(*m_storedAtOpen) : ExcelGrid->TextAtOpen();
}

void TForm1::ExcelGridSetEditText(TStringGrid* Sender, int ACol, int ARow,
                                  const std::string& Value) {
    const bool formula = BeginsWithEquals(Value);
    // Each key writes a plain text; the close finds it there already, and
    // the store passes over the same text again.
    if (!formula) {
        Formulas[ACol][ARow] = Value;
    }
    // A formula is taken when the editor closes, however it closes; while
    // it is being typed the store keeps what it had.
    if (Sender->EditorMode()) {
        return;
    }
    std::optional<TCellFormat> typedFormat;
    if (formula) {
        Formulas[ACol][ARow] = Value;
        (void)Document->EvaluateInto(ACol, ARow, Value);
    } else {
        typedFormat = TakeTyped(ACol, ARow, Value);
    }
    // The store took the editor's text: the formula box takes the editor's
    // characters, which the boxes' refresh then finds already shown.
    if (ACol == Sender->Col() && ARow == Sender->Row()) {
        edFormul->setText(Sender->EditorText());
    }
    // The edit is committed: one undo step, with the format the text brought,
    // then the box about its error.
    const QString label = tr("Edit %1").arg(ToQString(CellName(*Sender, ACol, ARow)));
    if (typedFormat) {
        Document->UndoStack().beginMacro(label);
        Document->ChangeFormats({{ACol, ARow, ARow, *typedFormat}}, label);
    }
    Document->RecordEdit(ACol, ARow, StoredAtOpen(), Sender->TextAtOpen());
    if (typedFormat) {
        Document->UndoStack().endMacro();
    }
    // A formatted value, typed or a formula's date, shows whole.
    WidenToShow({ACol, ARow, ACol, ARow});
    m_storedAtOpen.reset();
    RefreshBoxes();
    // The cell shows its marker and the status line says why; a box would
    // take the keys typed next.
    NoteFailure(ACol, ARow);
}

void TForm1::ExcelGridKeyDown(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers) {
    const int col = Sender->Col();
    const int row = Sender->Row();
    if (Key == Qt::Key_Escape && Sender->EditorMode()) {
        // Esc cancels the edit: the store gets back what it held when the
        // editor opened, and the grid puts back the cell's text.
        Formulas[col][row] = StoredAtOpen();
        m_storedAtOpen.reset();
        m_memory->Freed(static_cast<std::size_t>(Sender->EditorText().size()) * sizeof(QChar));
        return;
    }
    // With the editor open, Enter closes it and the close takes its text.
    if (!IsEnter(Key) || Sender->EditorMode()) {
        return;
    }
    // A plain value that the store holds as the cell shows it changes
    // nothing: a long one is not copied for it.
    const std::string_view shownNow = Sender->Cells(col, row);
    const std::string_view storedNow = Formulas[col][row].View();
    if (!BeginsWithEquals(shownNow) && !BeginsWithEquals(storedNow) &&
        (shownNow.empty() || shownNow == storedNow)) {
        RefreshBoxes();
        return;
    }
    const std::string text(Sender->Cells(col, row));
    const std::string stored = Formulas[col][row];
    if (BeginsWithEquals(text)) {
        // A formula in the cell's text goes into the store and is evaluated.
        Formulas[col][row] = text;
        (void)Document->EvaluateInto(col, row, text);
    } else if (BeginsWithEquals(stored)) {
        // The stored formula is evaluated afresh, reading the formula's own
        // text where it references its cell.
        Sender->SetCells(col, row, stored);
        (void)Document->WorkOut(col, row);
    } else if (!text.empty()) {
        Formulas[col][row] = text;
    }
    Document->RecordEdit(col, row, stored, text);
    RefreshBoxes();
    NoteFailure(col, row);
}

void TForm1::ExcelGridDrawCell(TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                               TGridDrawState State) {
    if (!State.Fixed) {
        DrawOutOfDate(*Sender->Canvas(), ACol, ARow, Rect);
    }
}
