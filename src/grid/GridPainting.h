// How the grid paints: every cell's text at 2 pixels from its left and top
// edges, cut at the cell's edges, then OnDrawCell for that cell.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

class TStringGrid;

// Paints the cells outside the headers.
class TCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TCellPainter(TStringGrid& grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TStringGrid& m_grid;
};

// The header row or column; its sections are the grid's fixed cells.
class THeaderPainter : public QHeaderView {
    Q_OBJECT
public:
    THeaderPainter(Qt::Orientation orientation, TStringGrid& grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TStringGrid& m_grid;
};
