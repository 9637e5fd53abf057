#include "GridPainting.h"

#include <QPainter>
#include <algorithm>
#include <string_view>
#include <utility>

#include "QtText.h"

namespace {

// The start of a cell's text that can show in a cell width pixels wide: no
// character is narrower than a pixel, nor longer than four bytes. Laying
// out only that much keeps a cell holding a megabyte as quick to paint as
// any other.
QString VisiblePart(std::string_view text, int width) {
    const size_t bytes = std::min(text.size(), 4 * static_cast<size_t>(std::max(width, 0) + 1));
    return ToQString(text.substr(0, bytes));
}

}  // namespace

TCellPainter::TCellPainter(const uniFonksiyon::CellGrid& cells, TIsCurrent isCurrent,
                           TDrawHook drawn, QObject* parent)
    : QStyledItemDelegate(parent),
      m_cells(cells),
      m_isCurrent(std::move(isCurrent)),
      m_drawn(std::move(drawn)) {}

void TCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    TGridDrawState state;
    state.Focused = m_isCurrent(col, row);
    // The current cell keeps the normal colours inside a selected block.
    state.Selected = !state.Focused && (option.state & QStyle::State_Selected);

    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, state.Selected ? palette.highlight() : palette.base());
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(state.Selected ? palette.color(QPalette::HighlightedText)
                                   : palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(2, 2, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      VisiblePart(m_cells.Cells(col, row), option.rect.width()));
    if (state.Focused && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
    m_drawn(*painter, col, row, option.rect, state);
}

THeaderPainter::THeaderPainter(Qt::Orientation orientation, TDrawHook drawn, QWidget* parent)
    : QHeaderView(orientation, parent), m_drawn(std::move(drawn)) {}

void THeaderPainter::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    TGridDrawState state;
    state.Fixed = true;
    if (orientation() == Qt::Horizontal) {
        m_drawn(*painter, logicalIndex + 1, 0, rect, state);
    } else {
        m_drawn(*painter, 0, logicalIndex + 1, rect, state);
    }
}
