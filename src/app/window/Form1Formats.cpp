// The window's formats: the Format menu and its keys on the selected block,
// and typed or pasted texts read into a value and the format they bring
// (sheet/TypedText.h), each change one undo step with the texts it came with.
#include <QAction>
#include <QFontMetrics>
#include <QUndoStack>
#include <algorithm>
#include <string>
#include <vector>

#include "FormatActions.h"
#include "Unit1.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/NumberFormsOf.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "sheet/FileText.h"
#include "sheet/FormatText.h"
#include "sheet/TextBlock.h"
#include "sheet/TypedText.h"

// Puts formats on blocks of cells and turns typed texts into a stored value plus the format they
// bring. A chosen format and a decimals step both end in SetSelectionFormat, the step first
// deriving its format from the current cell. Blocks of typed or pasted texts enter at
// ChangeTypedCells, which hands them to ChangeCells when no text needs reading and to
// ChangeCellsAndFormats otherwise. Texts are read against the format already set on their cell, so
// the document's formats steer the reading as well as the drawing. Columns are widened only after
// the document has taken the change, because the measuring reads the new values and formats back.
void TForm1::bindFormatActions() {
    connect(FormatActions, &TFormatActions::FormatChosen, this, &TForm1::SetSelectionFormat);
    connect(FormatActions, &TFormatActions::DecimalsStepped, this, &TForm1::StepDecimals);
}

TNumberForms TForm1::NumberForms() const {
    return NumberFormsOf(locale());
}

void TForm1::SetSelectionFormat(const TCellFormat& format) {
    ExcelGrid->CommitEditor();
    const uniFonksiyon::CellBlock block = ExcelGrid->Selection();
    std::vector<TFormatSpan> spans;
    for (int col = block.Left; col <= block.Right; ++col) {
        // One span per column, rows inclusive: columns 2 to 4 over rows 2 to 10 give three spans,
        // each from 2 to 10.
        spans.push_back({col, block.Top, block.Bottom, format});
    }
    Document->ChangeFormats(spans, tr("Format"));
    WidenToShow(block);
    RefreshBoxes();
}

void TForm1::WidenToShow(uniFonksiyon::CellBlock block) {
    // A larger block keeps its widths: measuring it would cost more than
    // the widths are worth.
    constexpr long long kMostCells = 100000;
    // The cast comes before the multiplication, so the cell count of a very large block does not
    // overflow an int.
    if (static_cast<long long>(block.Right - block.Left + 1) * (block.Bottom - block.Top + 1) >
        kMostCells) {
        return;
    }
    const TNumberForms forms = NumberForms();
    const TCellFormats& formats = Document->Sheet().Formats();
    const QFontMetrics metrics(ExcelGrid->font());
    for (int col = block.Left; col <= block.Right; ++col) {
        int widest = 0;
        for (int row = block.Top; row <= block.Bottom; ++row) {
            const std::string_view value = ExcelGrid->Cells(col, row);
            const TCellFormat& format = formats.Shown(col, row);
            // Only numbers under a format other than General are measured; a column without one
            // keeps widest at 0 and so its width.
            if (format.IsGeneral() || !uniFonksiyon::IsNumberText(value, forms.DecimalSeparator)) {
                continue;
            }
            widest = std::max(
                widest, metrics.horizontalAdvance(ToQString(FormatValue(value, format, forms))));
        }
        // The text stands 2 pixels in from either edge, the grid line after.
        const int needed = widest + 6;
        // Header sections count from 0 and sheet columns from 1, hence col - 1. Columns only grow:
        // a widest text of 60 needs 66, so a width of 50 becomes 66 and one of 80 stays.
        if (widest > 0 && needed > ExcelGrid->columnWidth(col - 1)) {
            ExcelGrid->setColumnWidth(col - 1, needed);
        }
    }
}

void TForm1::StepDecimals(bool more) {
    const int col = ExcelGrid->Col();
    const int row = ExcelGrid->Row();
    // General shows all the decimals of the value: one more or fewer counts
    // from those.
    const std::string_view value = ExcelGrid->Cells(col, row);
    const size_t point = value.find_first_of(std::string{'.', m_decimalSeparator});
    const size_t end = value.find_first_of("Ee");
    // The decimals end at the exponent or, without one, at the end of the text: 12.345 gives 6 - 2
    // - 1 = 3, and 1.25E+07 gives 4 - 1 - 1 = 2.
    const int decimals = point == std::string_view::npos
                             ? 0
                             : static_cast<int>(std::min(end, value.size()) - point - 1);
    // The current cell's format is the base, yet the result goes to the whole selection, which
    // then shares one format.
    SetSelectionFormat(
        WithDecimals(Document->Sheet().Formats().SetFormat(col, row), decimals, more));
}

// Stores the value read from one typed text but does not apply the format: the caller gets it
// back, or nullopt when the cell's set format already fits.
std::optional<TCellFormat> TForm1::TakeTyped(int col, int row, const std::string& typed) {
    const TCellFormat& set = Document->Sheet().Formats().SetFormat(col, row);
    TTypedValue read = ReadTyped(typed, set, NumberForms());
    if (read.Value != typed) {
        Formulas[col][row] = read.Value;
        ExcelGrid->SetCells(col, row, read.Value);
    }
    if (read.Format && *read.Format != set) {
        return read.Format;
    }
    return std::nullopt;
}

void TForm1::ChangeTypedCells(const TTextBlock& texts, int left, int top, const QString& label) {
    const TNumberForms forms = NumberForms();
    const TCellFormats& formats = Document->Sheet().Formats();
    // Words and plain numbers, most of a large paste, go in unread; a block
    // of nothing else goes in as it is, with no copy.
    const auto unread = [&](int col, int row) {
        // col and row count from 0 inside the block, so left and top are added to reach the
        // sheet's cell. In a cell set to Text even a plain number has to be read.
        const std::string_view text = texts.At(col, row);
        return formats.SetFormat(left + col, top + row).Kind != FormatKind::Text &&
               (!MayReadAsTyped(text) || uniFonksiyon::IsNumberText(text, forms.DecimalSeparator));
    };
    bool anyRead = false;
    for (int row = 0; row < texts.Height() && !anyRead; ++row) {
        for (int col = 0; col < texts.Width() && !anyRead; ++col) {
            anyRead = !unread(col, row);
        }
    }
    if (!anyRead) {
        ChangeCells(texts, left, top, label);
        return;
    }
    TTextBlock values(texts.Width(), texts.Height());
    std::vector<TFormatSpan> spans;
    for (int row = 0; row < texts.Height(); ++row) {
        for (int col = 0; col < texts.Width(); ++col) {
            if (unread(col, row)) {
                // The block is filled row by row through Push, so unread texts must be pushed too;
                // skipping one would shift all that follow.
                values.Push(texts.At(col, row));
                continue;
            }
            const TCellFormat& set = formats.SetFormat(left + col, top + row);
            TTypedValue read = ReadTyped(texts.At(col, row), set, forms);
            values.Push(read.Value);
            if (read.Format && *read.Format != set) {
                spans.push_back({left + col, top + row, top + row, std::move(*read.Format)});
            }
        }
    }
    ChangeCellsAndFormats(values, left, top, spans, label);
    if (!spans.empty()) {
        WidenToShow({left, top, left + texts.Width() - 1, top + texts.Height() - 1});
    }
}

void TForm1::ChangeCellsAndFormats(const TTextBlock& texts, int left, int top,
                                   const std::vector<TFormatSpan>& formats, const QString& label,
                                   const std::vector<TStyleSpan>& styles) {
    if (formats.empty() && styles.empty()) {
        // A block of width 0 carries no texts, as when only formats are pasted; without spans
        // either, nothing changes and no undo step is made.
        if (texts.Width() > 0) {
            ChangeCells(texts, left, top, label);
        }
        return;
    }
    ExcelGrid->CommitEditor();
    TFailures failures;
    try {
        failures = Document->ChangeWithLooks(texts, left, top, formats, styles, label);
    } catch (const std::exception&) {
        ReportError(std::current_exception());
    }
    // After an exception failures is still empty, and the note and the boxes are brought up to
    // date all the same.
    m_failureNote.Summary(failures.Summary(), ExcelGrid->InputCount());
    RefreshBoxes();
}
