// A sheet: each cell's stored text (what was typed, a formula as written)
// and shown text (what the cell shows, a formula's result), the header
// labels in row 0 and column 0, and the messages of the cells whose formula
// last failed. The engine reads it as a CellGrid; a view shows it and learns
// of every change of a shown text through its listener.
//
// Cells are addressed (column, row), zero-based; column 0 and row 0 are the
// headers. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CellFormats.h"
#include "CellKey.h"
#include "CellStyles.h"
#include "SheetLayout.h"
#include "SheetTexts.h"
#include "engine/uniFonksiyon.h"

// What a view of a sheet is told.
class TSheetListener {
public:
    virtual ~TSheetListener() = default;
    // Cell (col, row)'s shown text was written; inside an update too.
    virtual void CellChanged(int col, int row) = 0;
    // Any shown text may have changed: an update that wrote cells has ended,
    // or the sheet took other texts in place of its own.
    virtual void SheetChanged() = 0;
    // The sheet's layout (heights, hidden lines, merges, frozen lines) was
    // set afresh.
    virtual void LayoutChanged() {}
    // The sheet has other counts of columns or rows than before: it grew, or
    // took another sheet's contents.
    virtual void SizeChanged() {}
};

class TSheet : public uniFonksiyon::CellGrid {
public:
    // A sheet of colCount by rowCount cells, headers included (at least 2 by
    // 2), every cell empty.
    TSheet(int colCount, int rowCount);

    int ColCount() const override { return m_colCount; }
    int RowCount() const override { return m_rowCount; }
    std::string_view Cells(int col, int row) const override { return Shown(col, row); }
    // Renewed by every write to a header cell, so the engine's index of the
    // headers serves as long as they stay as they are.
    std::uint64_t HeaderRevision() const override { return m_headerRevision; }
    bool StandardHeaders() const override { return m_labelled && !m_ownHeaders; }
    std::uint64_t CellsRevision(int col, int top, int bottom) const override {
        return m_texts.ShownRevision(col, top, bottom);
    }
    // The cell's stored text when it is a formula (begins with "="), else empty.
    std::string_view CellFormula(int col, int row) const override;
    bool RowHidden(int row) const override { return m_layout.HiddenRows.count(row) != 0; }
    bool RowFiltered(int row) const override { return m_layout.FilteredRows.count(row) != 0; }

    // Empty for a cell never written; valid until the texts next change.
    // A header cell of a labelled sheet that holds no text of its own
    // reads as its label, both texts.
    std::string_view Stored(int col, int row) const {
        return IsLabel(col, row) ? Label(col, row, m_texts.Stored(col, row))
                                 : m_texts.Stored(col, row);
    }
    std::string_view Shown(int col, int row) const {
        return IsLabel(col, row) ? Label(col, row, m_texts.Shown(col, row))
                                 : m_texts.Shown(col, row);
    }

    // From now on the headers show the standard labels (HeaderLabels.h),
    // which cost the sheet nothing; a header cell written afterwards shows
    // its own text instead.
    void LabelHeaders();
    // Makes the sheet at least colCount by rowCount cells, never more than
    // the largest sheet (SheetLimits.h), telling the listener when it grew.
    void Grow(int colCount, int rowCount);
    // Grows the sheet, by a margin, so that it holds cell (lastCol, lastRow);
    // false, changing nothing, when no sheet can.
    bool GrowToHold(int lastCol, int lastRow);
    // The highest column, or row, holding a text, headers aside; 0 for none.
    int LastCellLine(bool columns) const;
    // Grows the sheet so that inserting change's lines pushes no text past
    // its end; false, changing nothing, when even the largest sheet cannot
    // hold them. A delete or an insert past every text needs no growth.
    bool GrowForInsert(const uniFonksiyon::LineChange& change);
    // Each writes one of the cell's texts and leaves the other. Throw
    // std::out_of_range outside the sheet.
    void SetShown(int col, int row, std::string_view text);
    void SetStored(int col, int row, std::string_view text);
    // Makes text both texts of the cell: a text shown as it stands.
    void SetStoredAndShown(int col, int row, std::string_view text);

    // Inserts or deletes lines (LineChange's rules; throws std::out_of_range
    // for lines outside the sheet): every cell from the change on moves with
    // its texts, error and result's format, the cells deleted are emptied,
    // and the headers stay. An insert grows the sheet first (GrowForInsert),
    // throwing std::length_error, changing nothing, when it cannot. Formulas are moved as
    // they are written: their references are the caller's to rewrite.
    void MoveLines(const uniFonksiyon::LineChange& change);
    // The cells holding an error, in no order.
    std::vector<TCellKey> CellsWithErrors() const;

    // Writes between BeginUpdate and the matching EndUpdate end with one
    // SheetChanged for the listener's repaint.
    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate();
    bool Updating() const { return m_updateDepth > 0; }

    // The cells' texts, for the stored texts' store and for visits.
    TSheetTexts& Texts() { return m_texts; }
    const TSheetTexts& Texts() const { return m_texts; }
    // A sheet's texts holding this one's headers and no cells: where a sheet
    // is made aside (a file read) before SwapTexts takes it.
    TSheetTexts HeadersOnly() const;
    // Takes texts in exchange for the sheet's own, which texts then holds,
    // and forgets every cell's error, format and style and the layout.
    void SwapTexts(TSheetTexts& texts);
    // Exchanges everything the sheet holds (texts, errors, formats, styles,
    // layout) with other's, each keeping its own listener, which is told:
    // one object stays the sheet a view shows while the sheets it shows take
    // turns in it.
    void SwapContents(TSheet& other);

    // How the cells are drawn (CellFormats.h). SetFormat repaints the view;
    // a result's format is set before the result is written, which repaints.
    const TCellFormats& Formats() const { return m_formats; }
    void SetFormat(uniFonksiyon::CellBlock block, const TCellFormat& format);
    void SetResultFormat(int col, int row, const TCellFormat& format) {
        m_formats.SetResultFormat(col, row, format);
    }
    // Takes formats in exchange for the sheet's own, as SwapTexts does texts.
    void SwapFormats(TCellFormats& formats);

    // How the cells look besides their formats (CellStyles.h), and how the
    // lines are laid out (SheetLayout.h). Each setter repaints the view;
    // SetLayout also tells it to lay its lines out afresh.
    const TCellStyles& Styles() const { return m_styles; }
    void SetStyle(uniFonksiyon::CellBlock block, const TCellStyle& style);
    // Sets each span's style (CellStyles::SetSpans), repainting once.
    void SetStyles(const std::vector<TStyleSpan>& spans);
    void SwapStyles(TCellStyles& styles);
    const TSheetLayout& Layout() const { return m_layout; }
    void SetLayout(TSheetLayout layout);

    // The message of the cell's last failed evaluation; empty if none.
    std::string ErrorOf(int col, int row) const;
    void SetError(int col, int row, std::string message);
    void ForgetError(int col, int row);

    // The view told of changes; null for none. It must outlive the sheet or
    // be taken back first.
    void SetListener(TSheetListener* listener) { m_listener = listener; }

private:
    bool IsLabel(int col, int row) const { return (col == 0 || row == 0) && m_labelled; }
    static std::string_view Label(int col, int row, std::string_view own);
    void Check(int col, int row) const;
    // Empties the cell's texts, error and result's format.
    void Empty(int col, int row);
    void Changed(int col, int row);
    // Any cell may draw otherwise: the view repaints, at the update's end.
    void AllChanged();

    int m_colCount;
    int m_rowCount;
    std::uint64_t m_headerRevision = uniFonksiyon::NewHeaderRevision();
    bool m_labelled = false;
    bool m_ownHeaders = false;  // a header cell was written since LabelHeaders
    TSheetTexts m_texts;
    TCellFormats m_formats;
    TCellStyles m_styles;
    TSheetLayout m_layout;
    // Messages of the cells whose last evaluation failed, by CellKey.
    std::unordered_map<TCellKey, std::string> m_errors;
    TSheetListener* m_listener = nullptr;
    int m_updateDepth = 0;
    bool m_changedInUpdate = false;
};
