#include "GridPainting.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <string_view>
#include <utility>

#include "CellText.h"
#include "GridSizes.h"
#include "QtText.h"
#include "StyleLooks.h"
#include "engine/uniFonksiyon.h"
#include "sheet/FormatText.h"
#include "sheet/NumberFit.h"

namespace {

constexpr int kTextInset = kCellTextInset;  // from the cell's left, right and top edges
constexpr int kIndentPixels = 9;            // one step of a style's indent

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
    const TCellText& measurer = TextOf(col, row, m_viewFont);
    if (measurer.Width(drawn) <= width) {
        return drawn;
    }
    m_numberText = FitNumber(text, drawn, format, m_forms, [&](std::string_view candidate) {
        return measurer.Width(candidate) <= width;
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
    run.text = &TextOf(col, row, m_viewFont);
    run.color = m_places.StyleOf(col, row).TextColor;
    run.part = text.substr(0, run.text->PartLength(text, run.limit - run.textLeft));
    run.textRight = run.textLeft + run.text->Width(run.part);
    return run;
}

bool TCellPainter::RunsOn(int col, int row, std::string_view text) const {
    const TCellStyle& style = m_places.StyleOf(col, row);
    const bool leftSide =
        style.Horizontal == HorizontalAlign::General || style.Horizontal == HorizontalAlign::Left;
    return leftSide && !style.Wrap && style.Indent == 0 && style.Rotation == 0 &&
           !StandsRight(col, row, text) && !m_places.IsEdited(col, row);
}

const TCellText& TCellPainter::TextOf(int col, int row, const QFont& viewFont) const {
    const TCellStyle& style = m_places.StyleOf(col, row);
    if (!HasOwnFont(style)) {
        return *m_text;
    }
    const QFont font = StyleFont(style, viewFont, m_places.Zoom ? m_places.Zoom() : 1.0);
    for (const std::unique_ptr<TCellText>& text : m_styleTexts) {
        if (text->Font() == font) {
            return *text;
        }
    }
    // A sheet names few fonts; a pathological one is measured afresh past
    // the first few.
    constexpr std::size_t kMostKept = 32;
    if (m_styleTexts.size() == kMostKept) {
        m_styleTexts.erase(m_styleTexts.begin());
    }
    m_styleTexts.push_back(std::make_unique<TCellText>(font));
    return *m_styleTexts.back();
}

void TCellPainter::DrawWrappedOrTurned(QPainter& painter, int col, int row, std::string_view text,
                                       const TCellStyle& style, const QRect& cell) const {
    // Only what a cell can show is laid out: a cell of megabytes paints as
    // fast as a paragraph.
    constexpr std::size_t kMostShown = 4096;
    const bool number = StandsRight(col, row, text);
    const QRect box = cell.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
    const QString shown = number ? ToQString(DrawnNumber(col, row, text, box.width()))
                                 : ToQString(WithoutTextMark(text.substr(0, kMostShown)));
    painter.save();
    painter.setFont(TextOf(col, row, m_viewFont).Font());
    int flags = static_cast<int>(StyleAlignment(style, number));
    if (style.Rotation == 0) {
        painter.drawText(box, flags | Qt::TextWordWrap, shown);
        painter.restore();
        return;
    }
    // Turned, the cell's height is the line's room.
    painter.translate(box.center());
    painter.rotate(-style.Rotation);
    const QRect turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    if (!style.Wrap) {
        flags &= ~Qt::AlignVertical_Mask;
        flags |= Qt::AlignVCenter;
    }
    painter.drawText(turned, flags | (style.Wrap ? Qt::TextWordWrap : 0), shown);
    painter.restore();
}

void TCellPainter::DrawAligned(QPainter& painter, int col, int row, std::string_view text,
                               const TCellStyle& style, const QRect& textBox, int top,
                               const QRect& area) const {
    const TCellText& measurer = TextOf(col, row, m_viewFont);
    const int indent = style.Indent * kIndentPixels;
    const QRect box = style.Horizontal == HorizontalAlign::Right
                          ? textBox.adjusted(0, 0, -indent, 0)
                          : textBox.adjusted(indent, 0, 0, 0);
    const std::string_view shown = StandsRight(col, row, text)
                                       ? DrawnNumber(col, row, text, box.width())
                                       : WithoutTextMark(text);
    const std::string_view part = shown.substr(0, measurer.PartLength(shown, box.width()));
    const int width = measurer.Width(part);
    int x = box.left();
    if (style.Horizontal == HorizontalAlign::Right ||
        (style.Horizontal == HorizontalAlign::General && StandsRight(col, row, text))) {
        x = box.right() + 1 - width;
    } else if (style.Horizontal == HorizontalAlign::Center) {
        x = box.left() + (box.width() - width) / 2;
    }
    measurer.Draw(painter, x, top, part, area.left(), area.right());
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
        m_styleTexts.clear();
    }
    m_viewFont = option.font;
    if (!m_gridColorKnown) {
        const QStyle* style = option.widget != nullptr ? option.widget->style() : qApp->style();
        m_gridColor = QColor::fromRgba(static_cast<QRgb>(
            style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
        m_gridColorKnown = true;
    }
    const TCellStyle& style = m_places.StyleOf(col, row);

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
    const bool gridLines = m_places.GridLines();
    const QBrush background = state.Selected ? palette.highlight()
                              : style.FillColor != kAutomaticColor
                                  ? QBrush(ToQColor(style.FillColor))
                                  : palette.base();
    // Without grid lines the cell's background takes their pixels too.
    painter->fillRect(gridLines ? area : section, background);
    if (gridLines) {
        // Filled rather than stroked: a one-pixel fill is the cheaper.
        painter->fillRect(QRect(section.left(), section.bottom(), section.width(), 1), m_gridColor);
        if (!goesOn) {
            painter->fillRect(QRect(section.right(), section.top(), 1, section.height()),
                              m_gridColor);
        }
    }

    // 2. The text: a number at the right, drawn by its format and fitted;
    //    any other text, this cell's or one running on, from its start; a
    //    text aligned otherwise at its place.
    painter->setClipRect(area);
    const auto penOf = [&](TStyleColor color) {
        return state.Selected             ? palette.color(QPalette::HighlightedText)
               : color == kAutomaticColor ? palette.color(QPalette::Text)
                                          : ToQColor(color);
    };
    const QRect textBox = cell.adjusted(kTextInset, kTextInset, -kTextInset, 0);
    const TCellText& measurer = TextOf(col, row, option.font);
    // In a row of the default height a text keeps to the top; in a taller
    // one it stands where its style says.
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    const bool tall =
        view != nullptr && section.height() > view->verticalHeader()->defaultSectionSize();
    int top = textBox.top();
    if (tall && style.Vertical == VerticalAlign::Center) {
        top = cell.top() + (cell.height() - measurer.Height()) / 2;
    } else if (tall && style.Vertical == VerticalAlign::Bottom) {
        top = std::max(textBox.top(), cell.bottom() + 1 - kTextInset - measurer.Height());
    }
    if (covered) {
        painter->setPen(penOf(run.color));
        run.text->Draw(*painter, run.textLeft, run.col == col ? top : textBox.top(), run.part,
                       area.left(), area.right());
    } else if (!text.empty()) {
        painter->setPen(penOf(style.TextColor));
        if (style.Wrap || style.Rotation != 0) {
            DrawWrappedOrTurned(*painter, col, row, text, style, cell);
        } else if (style.Horizontal != HorizontalAlign::General || style.Indent != 0) {
            DrawAligned(*painter, col, row, text, style, textBox, top, area);
        } else if (StandsRight(col, row, text)) {
            const std::string_view drawn = DrawnNumber(col, row, text, textBox.width());
            measurer.Draw(*painter, textBox.right() + 1 - measurer.Width(drawn), top, drawn,
                          area.left(), area.right());
        } else {
            const std::string_view part =
                text.substr(0, measurer.PartLength(text, textBox.width()));
            const int width = measurer.Width(part);
            const bool fits = part.size() == text.size() && width <= textBox.width();
            measurer.Draw(*painter, fits ? textBox.right() + 1 - width : textBox.left(), top, part,
                          area.left(), area.right());
        }
    }
    painter->setClipping(false);

    // 3. The borders, over the grid lines at the right and bottom.
    if (style.HasBorders()) {
        DrawStyleBorders(*painter, style, section, palette.color(QPalette::Text));
    }

    // 4. The focus frame of the current cell.
    if (state.Focused && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(1, 1, -2, -2));
    }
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
