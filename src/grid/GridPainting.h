// How the grid paints. A cell whose text is a number (by the engine's rules,
// the regional separator included) shows it drawn by its format
// (sheet/FormatText.h) at 2 pixels from its right edge, unless the format is
// Text; any other text starts 2 pixels from the left edge, without the
// apostrophe that marks a text, and, when wider than its cell, runs on over
// the empty cells to its right, hiding the grid lines it crosses. A number
// too wide for its cell never runs on: it shows as many digits as fit,
// rounded, or "###" (sheet/NumberFit.h), never its first digits cut.
// A cell's style draws its fill, font, text colour and borders; an alignment
// other than General stands its text there, which then runs on over no cell
// (left aligned, a text still runs on). A text starts 2 pixels from the top,
// in a row taller than the default at its style's place (the bottom unless
// set). A wrapped text goes on over as many lines as the cell holds; a
// turned one (90 or -90 degrees) reads up or down its cell. The draw hook
// comes last.
//
// The painters read the texts through the engine's narrow view of a grid and
// learn the rest through the functions they are given.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/CellFormat.h"
#include "sheet/CellStyle.h"
#include "sheet/NumberForms.h"

class QPainter;
class TCellText;

// How a cell is being drawn.
struct TGridDrawState {
    bool Selected = false;  // inside the selected block, not the current cell
    bool Focused = false;   // the current cell
    bool Fixed = false;     // a header cell
};

// Draws over cell (ACol, ARow), whose rectangle is rect, once it is painted.
using TDrawHook = std::function<void(QPainter& painter, int ACol, int ARow, const QRect& rect,
                                     TGridDrawState state)>;

// What the cell painter needs of its grid besides the texts.
struct TCellPlaces {
    // Whether cell (ACol, ARow) is the current cell.
    std::function<bool(int ACol, int ARow)> IsCurrent;
    // Whether the editor is open over cell (ACol, ARow): its text shows
    // there, so it runs on over no cell beside it.
    std::function<bool(int ACol, int ARow)> IsEdited;
    // The x of column ACol's left edge in the viewport (ACol from 1); for
    // the column count, the last column's right edge.
    std::function<int(int ACol)> ColumnLeft;
    // The width of the viewport; nothing shows beyond it.
    std::function<int()> ViewportWidth;
    // The format cell (ACol, ARow) is drawn by.
    std::function<const TCellFormat&(int ACol, int ARow)> FormatOf;
    // The style cell (ACol, ARow) is drawn in.
    std::function<const TCellStyle&(int ACol, int ARow)> StyleOf;
    // Whether the grid lines show.
    std::function<bool()> GridLines;
    // The view's zoom as a factor, which a style's own font size follows.
    std::function<double()> Zoom;
};

// Paints the cells outside the headers; the view must not draw grid lines
// of its own. cells must outlive the painter.
class TCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    // A text runs on at most this far from its cell's left edge.
    static constexpr int kMaxRunPixels = 4096;

    TCellPainter(const uniFonksiyon::CellGrid& cells, TCellPlaces places, TDrawHook drawn,
                 QObject* parent);
    ~TCellPainter() override;

    // Starts a paint of the view: nothing remembered from the last one holds.
    // forms are the locale's, its decimal separator the point of numbers
    // besides ".".
    void BeginPass(const TNumberForms& forms);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // A text that may run on: where it starts, the part of it that can show
    // and how far that reaches.
    struct Run {
        int row = -1;
        int col = 0;        // the cell the text is in; 0 for none
        int textLeft = 0;   // x where the text starts
        int textRight = 0;  // x just past the part that shows
        int limit = 0;      // x of the first filled cell after it, or as far as it may go
        std::string_view part;
        const TCellText* text = nullptr;  // its cell's font's measurer
        TStyleColor color = kAutomaticColor;
    };
    // The run that covers cell (col, row), which holds text and whose left
    // edge is at x: the one
    // remembered for the cell painted just before in this pass, else found by
    // looking left.
    const Run& RunAt(int col, int row, std::string_view text, int x) const;
    // The run of text, the text of cell (col, row) whose left edge is at left.
    Run MakeRun(int col, int row, std::string_view text, int left) const;
    bool IsNumber(std::string_view text) const;
    // What number cell (col, row), holding text, draws where width pixels
    // are free: its value drawn by its format, fitted; valid until the next
    // call.
    std::string_view DrawnNumber(int col, int row, std::string_view text, int width) const;
    // Whether the cell's text stands at the right: a number not in Text.
    bool StandsRight(int col, int row, std::string_view text) const;
    // Whether text, cell (col, row)'s, may run on: no number does, nor a
    // text the editor shows.
    bool RunsOn(int col, int row, std::string_view text) const;
    // The measurer of cell (col, row)'s font: the view's, or its style's.
    const TCellText& TextOf(int col, int row, const QFont& viewFont) const;
    // Draws text at the place its style aligns it to inside textBox.
    // A wrapped text on as many lines as it takes within the cell, or a text
    // turned a quarter either way; the painter's clip keeps it inside.
    void DrawWrappedOrTurned(QPainter& painter, int col, int row, std::string_view text,
                             const TCellStyle& style, const QRect& cell) const;
    void DrawAligned(QPainter& painter, int col, int row, std::string_view text,
                     const TCellStyle& style, const QRect& textBox, int top,
                     const QRect& area) const;

    const uniFonksiyon::CellGrid& m_cells;
    TCellPlaces m_places;
    TDrawHook m_drawn;

    // What this pass has learnt so far.
    TNumberForms m_forms;
    mutable std::unique_ptr<TCellText> m_text;  // the view's font's
    // The measurers of the styles' fonts met so far; few, and kept.
    mutable std::vector<std::unique_ptr<TCellText>> m_styleTexts;
    mutable QFont m_viewFont;
    mutable QColor m_gridColor;
    mutable bool m_gridColorKnown = false;
    mutable Run m_run;
    mutable std::string m_numberText;  // a formatted or fitted number
    mutable int m_lastCol = 0;         // the cell painted last, whose run m_run is
    mutable int m_lastRow = -1;
};

// The header row or column; its sections are the grid's fixed cells.
class THeaderPainter : public QHeaderView {
    Q_OBJECT
public:
    THeaderPainter(Qt::Orientation orientation, TDrawHook drawn, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TDrawHook m_drawn;
};
