/*
 * Keeps a sheet's texts, errors, formats, styles, layout and size in step and tells the listener
 * what to redraw. A write of a shown text checks its place, goes to m_texts and ends in Changed,
 * which reports the one cell at once; a change of the whole sheet ends in AllChanged. Inside an
 * update both also leave a mark, from which the outermost EndUpdate sends a single SheetChanged.
 * The header revision is renewed wherever header texts, their labelling or the sheet's size change
 * through these paths, so an index built on the old headers is known to be stale.
 */
#include "Sheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "CellKey.h"
#include "CellNames.h"
#include "FormulaStore.h"
#include "HeaderLabels.h"
#include "SheetLimits.h"

// Smaller counts are raised to 2, the header line and one line of cells.
TSheet::TSheet(int colCount, int rowCount)
    : m_colCount(std::max(colCount, 2)), m_rowCount(std::max(rowCount, 2)) {}

void TSheet::Check(int col, int row) const {
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) {
        throw std::out_of_range("cell outside the sheet");
    }
}

std::string_view TSheet::Label(int col, int row, std::string_view own) {
    return own.empty() ? StandardLabel(col, row) : own;
}

// Writes no text: Stored and Shown supply the label whenever they read an empty header cell.
void TSheet::LabelHeaders() {
    m_labelled = true;
    m_ownHeaders = false;
    m_headerRevision = uniFonksiyon::NewHeaderRevision();
    AllChanged();
}

void TSheet::Grow(int colCount, int rowCount) {
    // The lower bound is the present size, so a sheet never shrinks here. The upper bound is at
    // least that size too, so a sheet made larger than the limit keeps its size and the bounds
    // given to clamp stay in order.
    colCount = std::clamp(colCount, m_colCount, std::max(m_colCount, kMaxSheetColumns));
    rowCount = std::clamp(rowCount, m_rowCount, std::max(m_rowCount, kMaxSheetRows));
    if (colCount == m_colCount && rowCount == m_rowCount) {
        return;
    }
    m_colCount = colCount;
    m_rowCount = rowCount;
    m_headerRevision = uniFonksiyon::NewHeaderRevision();
    if (m_listener != nullptr) {
        m_listener->SizeChanged();
    }
}

bool TSheet::GrowToHold(int lastCol, int lastRow) {
    if (!FitsInSheet(lastCol, lastRow)) {
        return false;
    }
    Grow(GrownLineCount(m_colCount, lastCol, kMaxSheetColumns),
         GrownLineCount(m_rowCount, lastRow, kMaxSheetRows));
    return true;
}

int TSheet::LastCellLine(bool columns) const {
    return columns ? m_texts.LastCellColumn() : m_texts.LastCellRow();
}

bool TSheet::GrowForInsert(const uniFonksiyon::LineChange& change) {
    const bool columns = change.Columns;
    const int last = LastCellLine(columns);
    // A change.At below 1 also passes as needing no growth; MoveLines then refuses it with
    // std::out_of_range.
    if (change.Count <= 0 || change.At < 1 || last < change.At) {
        return true;
    }
    const int needed = last + change.Count;
    return columns ? GrowToHold(needed, 1) : GrowToHold(1, needed);
}

void TSheet::Changed(int col, int row) {
    if (col == 0 || row == 0) {
        m_headerRevision = uniFonksiyon::NewHeaderRevision();
        // On a labelled sheet one header write ends StandardHeaders until LabelHeaders is called
        // again; on an unlabelled one the flag stays false.
        m_ownHeaders = m_labelled;
    }
    if (m_updateDepth > 0) {
        m_changedInUpdate = true;
    }
    if (m_listener != nullptr) {
        m_listener->CellChanged(col, row);
    }
}

void TSheet::SetShown(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetShown(col, row, text);
    Changed(col, row);
}

// The shown text stays as it was, so the listener is not told.
void TSheet::SetStored(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetStored(col, row, text);
}

void TSheet::SetStoredAndShown(int col, int row, std::string_view text) {
    Check(col, row);
    m_texts.SetStoredAndShown(col, row, text);
    Changed(col, row);
}

void TSheet::EndUpdate() {
    // Updates nest, and only the outermost end reports. An EndUpdate without its BeginUpdate does
    // nothing, as the depth never goes below 0.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_changedInUpdate) {
        // Cleared before the call, so that writes the listener makes in an update of its own are
        // marked afresh and not lost.
        m_changedInUpdate = false;
        if (m_listener != nullptr) {
            m_listener->SheetChanged();
        }
    }
}

TSheetTexts TSheet::HeadersOnly() const {
    TSheetTexts sheet;
    if (StandardHeaders()) {
        return sheet;
    }
    // Reads m_texts directly, so a label supplied on reading is not copied as if it were the
    // cell's own text. The first write sets both texts, the second puts right the shown one where
    // they differ, as for a formula.
    const auto copy = [&](int col, int row) {
        sheet.SetStoredAndShown(col, row, m_texts.Stored(col, row));
        sheet.SetShown(col, row, m_texts.Shown(col, row));
    };
    // The header row first, then the row numbers: each column is then
    // filled at its end, as a file's records fill it after.
    for (int col = 0; col < m_colCount; ++col) {
        copy(col, 0);
    }
    for (int row = 1; row < m_rowCount; ++row) {
        copy(0, row);
    }
    return sheet;
}

void TSheet::SwapTexts(TSheetTexts& texts) {
    m_texts.Swap(texts);
    // Errors, formats and styles are kept by place, so any left behind would attach themselves to
    // the new texts.
    m_errors.clear();
    m_formats.Clear();
    m_styles.Clear();
    // A layout that is already the default is left alone, which spares the view a LayoutChanged.
    if (!m_layout.IsDefault()) {
        SetLayout({});
    }
    m_headerRevision = uniFonksiyon::NewHeaderRevision();
    AllChanged();
}

void TSheet::SwapContents(TSheet& other) {
    std::swap(m_colCount, other.m_colCount);
    std::swap(m_rowCount, other.m_rowCount);
    // Each revision goes with its headers, so an index of them stays valid.
    std::swap(m_headerRevision, other.m_headerRevision);
    std::swap(m_labelled, other.m_labelled);
    std::swap(m_ownHeaders, other.m_ownHeaders);
    m_texts.Swap(other.m_texts);
    std::swap(m_formats, other.m_formats);
    std::swap(m_styles, other.m_styles);
    std::swap(m_layout, other.m_layout);
    std::swap(m_errors, other.m_errors);
    const bool resized = m_colCount != other.m_colCount || m_rowCount != other.m_rowCount;
    // Both sheets are fully exchanged before either listener hears of it. The new size is told
    // before the layout and the repaint, which depend on it. Update depth and its mark are not
    // exchanged: they belong to the object, not its contents.
    for (TSheet* sheet : {this, &other}) {
        if (sheet->m_listener != nullptr) {
            if (resized) {
                sheet->m_listener->SizeChanged();
            }
            sheet->m_listener->LayoutChanged();
        }
        sheet->AllChanged();
    }
}

void TSheet::AllChanged() {
    if (m_updateDepth > 0) {
        m_changedInUpdate = true;
    } else if (m_listener != nullptr) {
        m_listener->SheetChanged();
    }
}

void TSheet::SetFormat(uniFonksiyon::CellBlock block, const TCellFormat& format) {
    m_formats.Set(block, format);
    AllChanged();
}

// The caller's object then holds the earlier formats, so a second call with it puts them back.
void TSheet::SwapFormats(TCellFormats& formats) {
    std::swap(m_formats, formats);
    AllChanged();
}

void TSheet::SetStyle(uniFonksiyon::CellBlock block, const TCellStyle& style) {
    m_styles.Set(block, style);
    AllChanged();
}

void TSheet::SetStyles(const std::vector<TStyleSpan>& spans) {
    m_styles.SetSpans(spans);
    AllChanged();
}

void TSheet::SwapStyles(TCellStyles& styles) {
    std::swap(m_styles, styles);
    AllChanged();
}

// LayoutChanged goes out at once even inside an update; only the repaint waits for its end.
void TSheet::SetLayout(TSheetLayout layout) {
    m_layout = std::move(layout);
    if (m_listener != nullptr) {
        m_listener->LayoutChanged();
    }
    AllChanged();
}

// Returned as a copy, so it outlasts a later SetError or ForgetError.
std::string TSheet::ErrorOf(int col, int row) const {
    const auto found = m_errors.find(CellKey(col, row));
    return found == m_errors.end() ? std::string() : found->second;
}

void TSheet::SetError(int col, int row, std::string message) {
    m_errors[CellKey(col, row)] = std::move(message);
}

void TSheet::ForgetError(int col, int row) {
    m_errors.erase(CellKey(col, row));
}

std::string_view TSheet::CellFormula(int col, int row) const {
    const std::string_view stored = m_texts.Stored(col, row);
    return BeginsWithEquals(stored) ? stored : std::string_view();
}

// Goes past Changed, so no CellChanged is sent for each cell; MoveLines reports the whole change
// once at its end.
void TSheet::Empty(int col, int row) {
    m_texts.SetStoredAndShown(col, row, std::string_view());
    m_errors.erase(CellKey(col, row));
    m_formats.SetResultFormat(col, row, TCellFormat::General());
}

// The keys are copied out, so errors may be set or forgotten while the list is gone through.
std::vector<TCellKey> TSheet::CellsWithErrors() const {
    std::vector<TCellKey> cells;
    cells.reserve(m_errors.size());
    for (const auto& entry : m_errors) {
        cells.push_back(entry.first);
    }
    return cells;
}

void TSheet::MoveLines(const uniFonksiyon::LineChange& change) {
    const bool columns = change.Columns;
    // Comes before any other step, so a refused insert leaves the sheet as it was.
    if (!GrowForInsert(change)) {
        throw std::length_error("Inserting " + GroupedNumber(change.Count) +
                                (columns ? " columns" : " rows") +
                                " would push cells past the largest sheet; nothing was inserted.");
    }
    // Read after GrowForInsert, which may have raised the counts.
    const int lines = columns ? m_colCount : m_rowCount;
    const int places = columns ? m_rowCount : m_colCount;
    const int count = change.Count;
    if (count == 0 || change.At < 1 || change.At >= lines ||
        (count < 0 && change.At - count > lines)) {
        throw std::out_of_range("lines outside the sheet");
    }
    const auto empty = [&](int line, int place) {
        columns ? Empty(line, place) : Empty(place, line);
    };
    // 1. The cells that go: the deleted lines, or those an insert pushes
    // past the last line. Each column empties fastest from its last row.
    const int firstGone = count < 0 ? change.At : std::max(change.At, lines - count);
    const int lastGone = count < 0 ? change.At - count - 1 : lines - 1;
    for (int line = lastGone; line >= firstGone; --line) {
        // Stops at 1, as place 0 is a header cell and headers stay.
        for (int place = places - 1; place >= 1; --place) {
            empty(line, place);
        }
    }
    // 2. The rest from the change on moves; a column's label stays with its
    // place, so the labels are set aside and written back.
    const int from = count < 0 ? change.At - count : change.At;
    std::vector<std::pair<std::string, std::string>> labels;
    // Standard labels are worked out from a cell's place when read, so none need setting aside.
    if (columns && StandardHeaders()) {
        m_texts.ShiftColumns(from, count);
    } else if (columns) {
        for (int col = change.At; col < lines; ++col) {
            // Copied into strings of their own, since the views m_texts gives may not outlast the
            // write that empties the cell.
            labels.emplace_back(m_texts.Stored(col, 0), m_texts.Shown(col, 0));
            m_texts.SetStoredAndShown(col, 0, std::string_view());
        }
        m_texts.ShiftColumns(from, count);
        for (int col = change.At; col < lines; ++col) {
            const auto& [stored, shown] = labels[static_cast<std::size_t>(col - change.At)];
            m_texts.SetStoredAndShown(col, 0, stored);
            m_texts.SetShown(col, 0, shown);
        }
    } else {
        m_texts.ShiftRows(1, from, count);
    }
    // Built as a second map, because a key changed in place could meet one not yet moved: row 5's
    // error moving to 6 while row 6's still stands there. The emptied cells have lost their errors
    // already, so none collides with a moved one.
    std::unordered_map<TCellKey, std::string> errors;
    errors.reserve(m_errors.size());
    for (auto& [key, message] : m_errors) {
        errors.emplace(KeyAfterShift(key, columns, from, count), std::move(message));
    }
    m_errors = std::move(errors);
    // Styles and the layout are not moved here.
    m_formats.ShiftResultFormats(columns, from, count);
    m_headerRevision = uniFonksiyon::NewHeaderRevision();
    AllChanged();
}
