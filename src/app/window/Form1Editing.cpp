// The window's Edit commands: undo and redo, the clipboard, Delete, Select
// All, fill, Recalculate all, and the name and formula boxes. Each change of
// stored texts goes to the document as one undo step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <stdexcept>

#include "NameCommands.h"
#include "PasteChoice.h"
#include "SheetActions.h"
#include "SheetClipboard.h"
#include "Unit1.h"
#include "app/charts/ChartLayer.h"
#include "document/SheetDocument.h"
#include "engine/uniFonksiyon.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "grid/TextLine.h"
#include "sheet/CellNames.h"
#include "sheet/DataRegion.h"
#include "sheet/FormatText.h"
#include "sheet/TextBlock.h"

void TForm1::bindEditActions() {
    connect(Actions->Undo, &QAction::triggered, this, [this] { UndoStep(false); });
    connect(Actions->Redo, &QAction::triggered, this, [this] { UndoStep(true); });
    connect(Actions->Copy, &QAction::triggered, this, &TForm1::CopyCells);
    connect(Actions->Cut, &QAction::triggered, this, &TForm1::CutCells);
    connect(Actions->Paste, &QAction::triggered, this, [this] { PasteCells(TPasteKinds::All); });
    connect(Actions->PasteChoice, &QAction::triggered, this, [this] {
        if (ActOnFocusedText([](auto& box) { box.paste(); })) {
            return;
        }
        if (const std::optional<TPasteKinds> parts = AskPasteKinds(this)) {
            PasteCells(*parts);
        }
    });
    connect(Actions->Delete, &QAction::triggered, this, &TForm1::DeleteCells);
    connect(Actions->SelectAll, &QAction::triggered, this, &TForm1::SelectAllCells);
    connect(Actions->FillDown, &QAction::triggered, this, [this] { FillCells(true); });
    connect(Actions->FillRight, &QAction::triggered, this, [this] { FillCells(false); });
    connect(Actions->RecalculateAll, &QAction::triggered, this, &TForm1::RecalculateAllCells);
}

// Lets a command act on the text box with the focus before it falls back to the cells. True means
// a box took the command, even if its text did not change, and the caller must then leave the
// cells alone. The ancestor test leaves out widgets of other windows. act is called with either of
// two types, so it has to be a generic lambda and both types need the method it uses.
template <class Act>
bool TForm1::ActOnFocusedText(Act&& act) const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus)) {
        return false;
    }
    if (auto* box = qobject_cast<QLineEdit*>(focus)) {
        act(*box);
        return true;
    }
    if (auto* line = qobject_cast<TTextLine*>(focus)) {
        act(*line);
        return true;
    }
    return false;
}

void TForm1::UndoStep(bool redo) {
    // A step taken from the menu while a cell is being edited follows the
    // edit's commit, so the edit is undone first.
    ExcelGrid->CommitEditor();
    if (redo) {
        Document->UndoStack().redo();
    } else {
        Document->UndoStack().undo();
    }
}

void TForm1::CopyCells() {
    if (ActOnFocusedText([](auto& box) { box.copy(); }) || m_chartLayer->CopySelected()) {
        return;
    }
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    // Other programs get the texts as the cells draw them; a cell of no
    // format and no text mark draws its value as it stands.
    const TNumberForms forms = NumberForms();
    const TCellFormats& formats = Document->Sheet().Formats();
    std::string drawn;
    // gridcalc itself gets the looks too, for a paste that looks as the
    // cells did, and the values where a formula's result is not its text.
    const TCellTextSource values = [this](int col, int row) -> std::string_view {
        return ExcelGrid->Cells(col, row);
    };
    bool anyFormula = false;
    for (int col = block.Left; col <= block.Right && !anyFormula; ++col) {
        for (int row = block.Top; row <= block.Bottom && !anyFormula; ++row) {
            anyFormula = BeginsWithEquals(Formulas[col][row].View());
        }
    }
    const TBlockLooks looks{formats.Spans(block), Document->Sheet().Styles().Spans(block)};
    std::unique_ptr<QMimeData> data = CopyBlock(
        block.Left, block.Top, block.Right, block.Bottom,
        [&](int col, int row) -> std::string_view {
            const std::string_view value = ExcelGrid->Cells(col, row);
            const TCellFormat& format = formats.Shown(col, row);
            if (format.IsGeneral() && (value.empty() || value.front() != '\'')) {
                return value;
            }
            drawn = FormatValue(value, format, forms);
            return drawn;
        },
        [this](int col, int row) { return Formulas[col][row].View(); },
        [&](int col, int row) {
            return formats.Shown(col, row).Kind != FormatKind::Text &&
                   uniFonksiyon::IsNumberText(ExcelGrid->Cells(col, row), m_decimalSeparator);
        },
        anyFormula ? &values : nullptr, &looks);
    QApplication::clipboard()->setMimeData(data.release());
}

void TForm1::CutCells() {
    if (ActOnFocusedText([](auto& box) { box.cut(); }) || m_chartLayer->CutSelected()) {
        return;
    }
    // The block is copied and emptied at once, as one undo step.
    CopyCells();
    EmptySelection(tr("Cut"));
}

void TForm1::DeleteCells() {
    if (ActOnFocusedText([](auto& box) { box.del(); })) {
        return;
    }
    EmptySelection(tr("Delete"));
}

// Emptying is a change like any other: a block of empty texts the size of the selection. Columns 2
// to 3 and rows 2 to 4 make 2 by 3, so six empty texts are pushed.
void TForm1::EmptySelection(const QString& label) {
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    TTextBlock empty(block.Right - block.Left + 1, block.Bottom - block.Top + 1);
    empty.Reserve(0);
    // Counted in long long because width times height may not fit an int.
    for (long long i = 0; i < static_cast<long long>(empty.Width()) * empty.Height(); ++i) {
        empty.Push({});
    }
    ChangeCells(empty, block.Left, block.Top, label);
}

void TForm1::PasteCells(TPasteKinds parts) {
    if (ActOnFocusedText([](auto& box) { box.paste(); })) {
        return;
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A chart copied in gridcalc stands on the current cell.
    if (data != nullptr && parts == TPasteKinds::All &&
        m_chartLayer->Paste(*data, ExcelGrid->Col(), ExcelGrid->Row())) {
        return;
    }
    TPastedBlock pasted;
    if (data == nullptr || !PasteBlock(*data, pasted) || pasted.Texts.Width() == 0) {
        return;
    }
    if (parts == TPasteKinds::Formats && !pasted.Looks) {
        ReportMessage("The clipboard holds no formats copied in gridcalc; nothing was pasted");
        return;
    }
    const int left = ExcelGrid->Col();
    const int top = ExcelGrid->Row();
    const long long right = static_cast<long long>(left) + pasted.Texts.Width() - 1;
    const long long bottom = static_cast<long long>(top) + pasted.Texts.Height() - 1;
    // A block past the sheet's end grows it, up to the largest sheet.
    if (right >= kMaxSheetColumns || bottom >= kMaxSheetRows) {
        // Nothing changes; the message says how far the block would reach.
        constexpr int lastCol = kMaxSheetColumns - 1;
        constexpr int lastRow = kMaxSheetRows - 1;
        std::string reach;
        if (right > lastCol) {
            reach = "column " + uniFonksiyon::ColumnLabel(static_cast<int>(right));
        }
        if (bottom > lastRow) {
            reach += (reach.empty() ? "row " : " and row ") + GroupedNumber(bottom);
        }
        ReportMessage("The pasted block of " + GroupedNumber(pasted.Texts.Width()) + " by " +
                      GroupedNumber(pasted.Texts.Height()) + " cells would reach " + reach +
                      ", past the last column a sheet has, " + uniFonksiyon::ColumnLabel(lastCol) +
                      ", and its last row, " + GroupedNumber(lastRow) + "; nothing was pasted");
        return;
    }
    (void)Document->Sheet().GrowToHold(static_cast<int>(right), static_cast<int>(bottom));
    const int columns = left - pasted.OriginCol;
    const int rows = top - pasted.OriginRow;
    if (parts == TPasteKinds::Values && pasted.Values) {
        // A value that would read as a formula stays a text.
        TTextBlock values(pasted.Values->Width(), pasted.Values->Height());
        for (int row = 0; row < values.Height(); ++row) {
            for (int col = 0; col < values.Width(); ++col) {
                const std::string_view value = pasted.Values->At(col, row);
                values.Push(BeginsWithEquals(value) ? "'" + std::string(value)
                                                    : std::string(value));
            }
        }
        pasted.Texts = std::move(values);
    } else if (pasted.FromSheet && (columns != 0 || rows != 0)) {
        // Formulas copied inside gridcalc follow the block: their references
        // move by the distance from where they were copied.
        TTextBlock shifted(pasted.Texts.Width(), pasted.Texts.Height());
        for (int row = 0; row < pasted.Texts.Height(); ++row) {
            for (int col = 0; col < pasted.Texts.Width(); ++col) {
                shifted.Push(Shifted(pasted.Texts.At(col, row), columns, rows));
            }
        }
        pasted.Texts = std::move(shifted);
    }
    const QString label = parts == TPasteKinds::All ? tr("Paste") : tr("Paste Special");
    if (pasted.Looks && (parts == TPasteKinds::All || parts == TPasteKinds::Formats)) {
        // The stored texts as they were, with the formats and styles they
        // were drawn by, as one step.
        MoveLooks(*pasted.Looks, left, top);
        ChangeCellsAndFormats(parts == TPasteKinds::Formats ? TTextBlock() : pasted.Texts, left,
                              top, pasted.Looks->Formats, label, pasted.Looks->Styles);
    } else {
        ChangeTypedCells(pasted.Texts, left, top, label);
    }
    ExcelGrid->Select(left, top, static_cast<int>(right), static_cast<int>(bottom));
    RefreshBoxes();
}

void TForm1::SelectAllCells() {
    if (ActOnFocusedText([](auto& box) { box.selectAll(); })) {
        return;
    }
    // First the block of data around the current cell, then the sheet.
    const uniFonksiyon::CellBlock around =
        DataRegion::Around(*ExcelGrid, ExcelGrid->Col(), ExcelGrid->Row());
    const bool one = around.Left == around.Right && around.Top == around.Bottom;
    if (!one && ExcelGrid->Selection() != around) {
        ExcelGrid->Select(around.Left, around.Top, around.Right, around.Bottom);
    } else {
        ExcelGrid->Select(1, 1, ExcelGrid->ColCount() - 1, ExcelGrid->RowCount() - 1);
    }
    RefreshBoxes();
}

// The editor is committed before the texts are read; the commit in ChangeCells would come too late
// for a source cell still being typed in.
void TForm1::FillCells(bool down) {
    ExcelGrid->CommitEditor();
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    const int width = block.Right - block.Left + 1;
    const int height = block.Bottom - block.Top + 1;
    if ((down && height < 2) || (!down && width < 2)) {
        return;
    }
    // Down copies the top row into the rows below; right, the left column
    // into the columns beside it; formulas shift as a paste's do.
    TTextBlock texts(width, height);
    // Texts are pushed row by row, source cells included; those shift by 0 and keep their text.
    // Filling down three rows, the third has row 2 and fromRow 0, so its formulas move by 2 rows
    // and 0 columns.
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int fromCol = down ? col : 0;
            const int fromRow = down ? 0 : row;
            texts.Push(Shifted(Formulas[block.Left + fromCol][block.Top + fromRow].View(),
                               col - fromCol, row - fromRow));
        }
    }
    ChangeCells(texts, block.Left, block.Top, down ? tr("Fill Down") : tr("Fill Right"));
}

std::string TForm1::Shifted(std::string_view text, int columns, int rows) const {
    if (text.empty() || text.front() != '=' || (columns == 0 && rows == 0)) {
        return std::string(text);
    }
    return uniFonksiyon::ShiftFormula(text, columns, rows, Document->Book(), 0, m_decimalSeparator);
}

void TForm1::RecalculateAllCells() {
    ExcelGrid->CommitEditor();
    const TFailures failures = Document->RecalculateOutOfDate();
    m_failureNote.Summary(failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
}

void TForm1::ChangeCells(const TTextBlock& texts, int left, int top, const QString& label) {
    ExcelGrid->CommitEditor();
    TFailures failures;
    try {
        failures = Document->Change(texts, left, top, label);
    } catch (const std::exception&) {
        ReportError(std::current_exception());
    }
    m_failureNote.Summary(failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
}

void TForm1::NameBoxEntered() {
    int col = 0;
    int row = 0;
    const std::string name = edHucre->text().toStdString();
    // A range (E2:F16) selects its block, its first cell current.
    if (const size_t colon = name.find(':'); colon != std::string::npos) {
        int lastCol = 0;
        int lastRow = 0;
        if (FindCell(name.substr(0, colon), *ExcelGrid, col, row) &&
            FindCell(name.substr(colon + 1), *ExcelGrid, lastCol, lastRow)) {
            ExcelGrid->Select(std::min(col, lastCol), std::min(row, lastRow),
                              std::max(col, lastCol), std::max(row, lastRow));
            RefreshBoxes();
            ExcelGrid->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!FindCell(name, *ExcelGrid, col, row)) {
        // A name the workbook defines selects its cells.
        if (auto* names = findChild<TNameCommands*>();
            names != nullptr && names->SelectNamed(name)) {
            RefreshBoxes();
            ExcelGrid->setFocus(Qt::OtherFocusReason);
            return;
        }
        ReportMessage("There is no cell or name '" + name + "'");
        edHucre->selectAll();
        return;
    }
    ExcelGrid->MoveTo(col, row);
    RefreshBoxes();
    ExcelGrid->setFocus(Qt::OtherFocusReason);
}

// The typed text takes the same route as a paste, as a block of one cell, with the cell's name in
// the undo label.
void TForm1::FormulaBoxEntered() {
    const int col = ExcelGrid->Col();
    const int row = ExcelGrid->Row();
    const std::string text = edFormul->text().toStdString();
    TTextBlock texts(1, 1);
    texts.Push(text);
    ChangeTypedCells(texts, col, row, tr("Edit %1").arg(ToQString(CellName(*ExcelGrid, col, row))));
    ExcelGrid->setFocus(Qt::OtherFocusReason);
}
