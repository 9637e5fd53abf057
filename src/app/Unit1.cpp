#include "Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <exception>
#include <string_view>

#include "ErrorReporter.h"
#include "GridKeys.h"
#include "QtText.h"
#include "StringGrid.h"
#include "TextLine.h"
#include "uniFonksiyon.h"

TForm1* Form1 = nullptr;
TFormulaStore Formulas;

namespace {

constexpr int kGridSize = 1500;
// What the starting layout leaves right of the grid and the formula box, and
// below the grid; and the least either keeps however small the window.
constexpr int kRightMargin = 39;
constexpr int kBottomMargin = 64;
constexpr int kLeastSize = 40;

bool BeginsWithEquals(std::string_view text) {
    return !text.empty() && text.front() == '=';
}

// What a cell shows when its formula fails.
const char* ErrorMarker(const uniFonksiyon::FormulaError& error) {
    using namespace uniFonksiyon;
    if (dynamic_cast<const EZeroDivide*>(&error) != nullptr) {
        return "#DIV/0!";
    }
    if (dynamic_cast<const EInvalidOp*>(&error) != nullptr ||
        dynamic_cast<const EOverflow*>(&error) != nullptr) {
        return "#NUM!";
    }
    if (dynamic_cast<const EInvalidReference*>(&error) != nullptr) {
        return "#REF!";
    }
    return "#VALUE!";
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupWindow();
    setupControls();
    bindGridEvents();
    readDecimalSeparator();
    FormCreate(this);
    if (Form1 == nullptr) {
        Form1 = this;
    }
}

TForm1::~TForm1() {
    // The controls outlive this body; no handler may run on a half-gone window.
    ExcelGrid->OnClick = nullptr;
    ExcelGrid->OnDrawCell = nullptr;
    ExcelGrid->OnGetEditText = nullptr;
    ExcelGrid->OnKeyDown = nullptr;
    ExcelGrid->OnSelectCell = nullptr;
    ExcelGrid->OnSetEditText = nullptr;
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::setupWindow() {
    setObjectName("Form1");
    setWindowTitle("Form1");
    // The window and every box it opens carry gridcalc's icon.
    Q_INIT_RESOURCE(gridcalc_icon);
    QApplication::setWindowIcon(QIcon(":/gridcalc/gridcalc.png"));
    move(239, 156);
    resize(870, 500);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

void TForm1::setupControls() {
    Label1 = new QLabel("fx=", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(175, 15, 14, 13);
    // The caption sizes itself to its text, which the font may make wider.
    Label1->resize(Label1->sizeHint().expandedTo(Label1->size()));

    ExcelGrid = new TStringGrid(kGridSize, kGridSize, this);
    ExcelGrid->setObjectName("ExcelGrid");
    ExcelGrid->setGeometry(20, 35, 811, 401);

    edHucre = new QLineEdit(this);
    edHucre->setObjectName("edHucre");
    edHucre->setGeometry(20, 10, 141, 21);

    edFormul = new TTextLine(this);
    edFormul->setObjectName("edFormul");
    edFormul->setGeometry(195, 10, 636, 21);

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

void TForm1::readDecimalSeparator() {
    m_decimalSeparator = DecimalSeparatorOf(locale());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (ExcelGrid == nullptr) {
        return;
    }
    ExcelGrid->resize(std::max(width() - ExcelGrid->x() - kRightMargin, kLeastSize),
                      std::max(height() - ExcelGrid->y() - kBottomMargin, kLeastSize));
    edFormul->resize(std::max(width() - edFormul->x() - kRightMargin, kLeastSize),
                     edFormul->height());
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::FormCreate(QObject*) {
    ExcelGrid->BeginUpdate();
    // 1. Column labels: each column takes the label, which then counts on.
    std::string label = "A";
    for (int col = 1; col < ExcelGrid->ColCount(); ++col) {
        ExcelGrid->Cols(col).Add(label);
        label = uniFonksiyon::NextColumnLabel(label);
    }
    // 2. Row numbers.
    for (int row = 1; row < ExcelGrid->RowCount(); ++row) {
        ExcelGrid->Rows(row).Add(std::to_string(row));
    }
    ExcelGrid->EndUpdate();
    // 3. The store copies every cell's text. Only the headers hold one, so
    // copying the filled cells is the whole copy.
    Formulas.Reset(ExcelGrid->ColCount(), ExcelGrid->RowCount());
    ExcelGrid->ForEachFilled(
        [](int col, int row, std::string_view text) { Formulas[col][row] = text; });
}

void TForm1::ExcelGridClick(TStringGrid* Sender) {
    const int col = Sender->Col();
    const int row = Sender->Row();
    edFormul->setText(ToQString(Formulas[col][row].View()));
    edHucre->setText(ToQString(Sender->Cells(col, 0)) + ToQString(Sender->Cells(0, row)));
}

void TForm1::ExcelGridSelectCell(TStringGrid*, int ACol, int ARow, bool& CanSelect) {
    if (!CanSelect) {
        return;
    }
    const std::string stored = Formulas[ACol][ARow];
    if (!BeginsWithEquals(stored)) {
        return;
    }
    edFormul->setText(ToQString(stored));
    // A failing formula shows its marker; the move still goes ahead, so the
    // cell can be mended.
    EvaluateInto(ACol, ARow, stored);
}

void TForm1::ExcelGridGetEditText(TStringGrid*, int ACol, int ARow, std::string& Value) {
    // The editor opens on the stored text: a formula, not its result.
    Value = Formulas[ACol][ARow];
    edFormul->setText(ToQString(Value));
    m_storedAtOpen = Value;
}

void TForm1::ExcelGridSetEditText(TStringGrid* Sender, int ACol, int ARow,
                                  const std::string& Value) {
    if (!BeginsWithEquals(Value)) {
        Formulas[ACol][ARow] = Value;
        return;
    }
    // A formula is taken when the editor closes, however it closes; while
    // it is being typed the store keeps what it had.
    if (Sender->EditorMode()) {
        return;
    }
    Formulas[ACol][ARow] = Value;
    EvaluateInto(ACol, ARow, Value);
    edFormul->setText(ToQString(Value));
}

void TForm1::ExcelGridKeyDown(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers) {
    const int col = Sender->Col();
    const int row = Sender->Row();
    if (Key == Qt::Key_Escape && Sender->EditorMode()) {
        // Esc cancels the edit: the store gets back what it held when the
        // editor opened, and the grid puts back the cell's text.
        Formulas[col][row] = m_storedAtOpen;
        return;
    }
    // With the editor open, Enter closes it and the close takes its text.
    if (!IsEnter(Key) || Sender->EditorMode()) {
        return;
    }
    const std::string text(Sender->Cells(col, row));
    const std::string stored = Formulas[col][row];
    if (BeginsWithEquals(text)) {
        // A formula in the cell's text goes into the store and is evaluated.
        Formulas[col][row] = text;
        EvaluateInto(col, row, text);
        edFormul->setText(ToQString(text));
    } else if (BeginsWithEquals(stored)) {
        // The stored formula is evaluated afresh, reading the formula's own
        // text where it references its cell.
        Sender->SetCells(col, row, stored);
        EvaluateInto(col, row, stored);
        edFormul->setText(ToQString(stored));
    } else if (!text.empty()) {
        Formulas[col][row] = text;
    }
}

void TForm1::ExcelGridDrawCell(TStringGrid*, int, int, const QRect&, TGridDrawState) {}

void TForm1::EvaluateInto(int ACol, int ARow, const std::string& formula) {
    std::string shown;
    std::exception_ptr failure;
    try {
        shown = uniFonksiyon::EvaluateFormula(formula, *ExcelGrid, m_decimalSeparator);
    } catch (const uniFonksiyon::FormulaError& error) {
        shown = ErrorMarker(error);
        failure = std::current_exception();
    }
    ExcelGrid->SetCells(ACol, ARow, shown);
    // The cell already shows the marker when the box about it opens.
    ReportError(failure);
}
