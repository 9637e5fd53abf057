#include "GridPainting.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <string_view>
#include <utility>

#include "CellText.h"
#include "QtText.h"
#include "engine/uniFonksiyon.h"
#include "sheet/FormatText.h"
#include "sheet/NumberFit.h"

namespace {

constexpr int kTextInset = 2;  // from the cell's left, right and top edges

}  // namespace

TCellPainter::TCellPainter(const uniFonksiyon::CellGrid& cells, TCellPlaces places, TDrawHook drawn,
                           QObject* parent)
    : QStyledItemDelegate(parent),
      m_cells(cells),
      m_places(std::move(places)),
      m_drawn(std::move(drawn)) {}

TCellPainter::~TCellPainter() = default;

void TCellPainter::BeginPass(const TNumberForms& forms) {
    m_forms = forms;
    m_gridColorKnown = false;
    m_lastRow = -1;
    m_run = Run{};
}

bool TCellPainter::IsNumber(std::string_view text) const {
    return uniFonksiyon::IsNumberText(text, m_forms.DecimalSeparator);
}

bool TCellPainter::StandsRight(int col, int row, std::string_view text) const {
    return IsNumber(text) && m_places.FormatOf(col, row).Kind != FormatKind::Text;
}

std::string_view TCellPainter::DrawnNumber(int col, int row, std::string_view text,
                                           int width) const {
    const TCellFormat& format = m_places.FormatOf(col, row);
    std::string_view drawn = text;
    if (!format.IsGeneral()) {
        m_numberText = FormatValue(text, format, m_forms);
        drawn = m_numberText;
    }
    if (m_text->Width(drawn) <= width) {
        return drawn;
    }
    m_numberText = FitNumber(text, drawn, format, m_forms, [&](std::string_view candidate) {
        return m_text->Width(candidate) <= width;
    });
    return m_numberText;
}

TCellPainter::Run TCellPainter::MakeRun(int col, int row, std::string_view text, int left) const {
    Run run;
    run.row = row;
    run.col = col;
    run.textLeft = left + kTextInset;
    // The text may run on up to the first filled cell after it, as far as
    // it may go and no further than the viewport shows.
    const int reach = std::min(left + kMaxRunPixels, m_places.ViewportWidth());
    run.limit = reach;
    for (int next = col + 1; next <= m_cells.ColCount(); ++next) {
        const int x = m_places.ColumnLeft(next);
        if (x >= reach || next == m_cells.ColCount()) {
            run.limit = std::min(x, reach);
            break;
        }
        if (!m_cells.Cells(next, row).empty()) {
            run.limit = x;
            break;
        }
    }
    run.part = text.substr(0, m_text->PartLength(text, run.limit - run.textLeft));
    run.textRight = run.textLeft + m_text->Width(run.part);
    return run;
}

bool TCellPainter::RunsOn(int col, int row, std::string_view text) const {
    return !StandsRight(col, row, text) && !m_places.IsEdited(col, row);
}

const TCellPainter::Run& TCellPainter::RunAt(int col, int row, std::string_view text, int x) const {
    const bool afterLast = row == m_lastRow && col == m_lastCol + 1;
    m_lastRow = row;
    m_lastCol = col;
    if (!text.empty()) {
        m_run = RunsOn(col, row, text) ? MakeRun(col, row, WithoutTextMark(text), x) : Run{};
        return m_run;
    }
    // An empty cell is covered by the run of the cell painted just before
    // it; otherwise by that of the nearest filled cell to its left, if
    // that is a text that may reach this far.
    if (afterLast) {
        return m_run;
    }
    m_run = Run{};
    for (int before = col - 1; before >= 1; --before) {
        const int left = m_places.ColumnLeft(before);
        if (x - left > kMaxRunPixels) {
            break;
        }
        const std::string_view filled = m_cells.Cells(before, row);
        if (!filled.empty()) {
            if (RunsOn(before, row, filled)) {
                m_run = MakeRun(before, row, WithoutTextMark(filled), left);
            }
            break;
        }
    }
    return m_run;
}

void TCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    TGridDrawState state;
    state.Focused = m_places.IsCurrent(col, row);
    // The current cell keeps the normal colours inside a selected block.
    state.Selected = !state.Focused && (option.state & QStyle::State_Selected);

    if (m_text == nullptr || m_text->Font() != option.font) {
        m_text = std::make_unique<TCellText>(option.font);
    }
    if (!m_gridColorKnown) {
        const QStyle* style = option.widget != nullptr ? option.widget->style() : qApp->style();
        m_gridColor = QColor::fromRgba(static_cast<QRgb>(
            style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
        m_gridColorKnown = true;
    }

    // 1. The section holds the cell and, on its right and bottom, its grid
    //    lines; a run going on to the next cell hides the line on the right.
    const QRect section = option.rect;
    const QRect cell = section.adjusted(0, 0, -1, -1);
    const std::string_view text = m_cells.Cells(col, row);
    const Run& run = RunAt(col, row, text, section.left());
    const bool covered = run.col != 0 && run.textRight > section.left();
    const bool goesOn =
        covered && run.textRight > section.right() && run.limit > section.right() + 1;
    const QRect area = goesOn ? section.adjusted(0, 0, 0, -1) : cell;

    const QPalette& palette = option.palette;
    painter->fillRect(area, state.Selected ? palette.highlight() : palette.base());
    // Filled rather than stroked: a one-pixel fill is the cheaper.
    painter->fillRect(QRect(section.left(), section.bottom(), section.width(), 1), m_gridColor);
    if (!goesOn) {
        painter->fillRect(QRect(section.right(), section.top(), 1, section.height()), m_gridColor);
    }

    // 2. The text: a number at the right, drawn by its format and fitted;
    //    any other text, this cell's or one running on, from its start.
    painter->setClipRect(area);
    painter->setPen(state.Selected ? palette.color(QPalette::HighlightedText)
                                   : palette.color(QPalette::Text));
    const QRect textBox = cell.adjusted(kTextInset, kTextInset, -kTextInset, 0);
    if (covered) {
        m_text->Draw(*painter, run.textLeft, textBox.top(), run.part, area.left(), area.right());
    } else if (!text.empty() && StandsRight(col, row, text)) {
        const std::string_view drawn = DrawnNumber(col, row, text, textBox.width());
        m_text->Draw(*painter, textBox.right() + 1 - m_text->Width(drawn), textBox.top(), drawn,
                     area.left(), area.right());
    } else if (!text.empty()) {
        const std::string_view part = text.substr(0, m_text->PartLength(text, textBox.width()));
        const int width = m_text->Width(part);
        const bool fits = part.size() == text.size() && width <= textBox.width();
        m_text->Draw(*painter, fits ? textBox.right() + 1 - width : textBox.left(), textBox.top(),
                     part, area.left(), area.right());
    }

    // 3. The focus frame of the current cell.
    if (state.Focused && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(1, 1, -2, -2));
    }
    // What this cell set, the next one sets afresh; only the clip would stay.
    painter->setClipping(false);
    m_drawn(*painter, col, row, cell, state);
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
