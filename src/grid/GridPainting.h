// How the grid paints: every cell's text at 2 pixels from its left and top
// edges, cut at the cell's edges, then the draw hook for that cell. The
// painters read the texts through the engine's narrow view of a grid and
// learn the rest (which cell is current, what to draw over a cell) through
// the functions they are given.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <functional>

#include "uniFonksiyon.h"

class QPainter;

// How a cell is being drawn.
struct TGridDrawState {
    bool Selected = false;  // inside the selected block, not the current cell
    bool Focused = false;   // the current cell
    bool Fixed = false;     // a header cell
};

// Draws over cell (ACol, ARow), whose rectangle is rect, once it is painted.
using TDrawHook = std::function<void(QPainter& painter, int ACol, int ARow, const QRect& rect,
                                     TGridDrawState state)>;
// Whether cell (ACol, ARow) is the current cell.
using TIsCurrent = std::function<bool(int ACol, int ARow)>;

// Paints the cells outside the headers. cells must outlive the painter.
class TCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    TCellPainter(const uniFonksiyon::CellGrid& cells, TIsCurrent isCurrent, TDrawHook drawn,
                 QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const uniFonksiyon::CellGrid& m_cells;
    TIsCurrent m_isCurrent;
    TDrawHook m_drawn;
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
