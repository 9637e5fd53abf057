/*
 * Turns a cell style into what Qt draws with: a font, alignment flags and border strokes. The
 * three public functions are independent of each other and keep no state, so they can be called in
 * any order. For borders, the line kind first gives a width, the width gives a strip along the
 * inner edge of the section, and the strip is then filled or stroked.
 */
#include "StyleLooks.h"

#include <QPainter>
#include <QString>

namespace {

// The width in pixels of a border's line.
int LineWidth(BorderLine line) {
    switch (line) {
        case BorderLine::None:
            return 0;
        case BorderLine::Medium:
            return 2;
        case BorderLine::Thick:
        case BorderLine::Double:
            return 3;
        // Dashed and Dotted land here too; their one pixel matches the pen they are stroked with.
        default:
            return 1;
    }
}

// Draws a border along one side of section: band is the strip of the
// border's width at that side.
void DrawBorder(QPainter& painter, const TBorder& border, const QRect& band, bool vertical,
                const QColor& automatic) {
    const QColor color = border.Color == kAutomaticColor ? automatic : ToQColor(border.Color);
    if (border.Line == BorderLine::Dashed || border.Line == BorderLine::Dotted) {
        // Stroked rather than filled, since the pattern comes from the pen, which stays set on the
        // painter afterwards.
        painter.setPen(
            QPen(color, 1, border.Line == BorderLine::Dashed ? Qt::DashLine : Qt::DotLine));
        painter.drawLine(band.topLeft(), vertical ? band.bottomLeft() : band.topRight());
        return;
    }
    if (border.Line == BorderLine::Double) {
        // Two lines of a pixel with one between them.
        const QRect first = vertical ? QRect(band.left(), band.top(), 1, band.height())
                                     : QRect(band.left(), band.top(), band.width(), 1);
        painter.fillRect(first, color);
        // Offset 2 relies on the width of 3 that LineWidth gives Double: pixels 0 and 2 are
        // painted, pixel 1 keeps the background.
        painter.fillRect(first.translated(vertical ? 2 : 0, vertical ? 0 : 2), color);
        return;
    }
    painter.fillRect(band, color);
}

}  // namespace

QFont StyleFont(const TCellStyle& style, const QFont& viewFont, double zoom) {
    QFont font = viewFont;
    if (!style.FontFamily.empty()) {
        font.setFamily(QString::fromStdString(style.FontFamily));
    }
    if (style.FontSize > 0) {
        // FontSize is in tenths of a point: 105 at zoom 1.5 gives 15.75 points. With 0 the view's
        // size stays, and zoom is not applied to it here.
        font.setPointSizeF(style.FontSize / 10.0 * zoom);
    }
    // These four only add to the view's font: a style without bold does not undo a bold view font.
    font.setBold(style.Bold || viewFont.bold());
    font.setItalic(style.Italic || viewFont.italic());
    font.setUnderline(style.Underline || viewFont.underline());
    font.setStrikeOut(style.Strike || viewFont.strikeOut());
    return font;
}

// number matters only for General; an explicit horizontal choice overrides it.
Qt::Alignment StyleAlignment(const TCellStyle& style, bool number) {
    Qt::Alignment alignment;
    switch (style.Horizontal) {
        case HorizontalAlign::General:
            alignment = number ? Qt::AlignRight : Qt::AlignLeft;
            break;
        case HorizontalAlign::Left:
            alignment = Qt::AlignLeft;
            break;
        case HorizontalAlign::Center:
            alignment = Qt::AlignHCenter;
            break;
        case HorizontalAlign::Right:
            alignment = Qt::AlignRight;
            break;
    }
    switch (style.Vertical) {
        case VerticalAlign::Top:
            return alignment | Qt::AlignTop;
        case VerticalAlign::Center:
            return alignment | Qt::AlignVCenter;
        case VerticalAlign::Bottom:
            break;
    }
    return alignment | Qt::AlignBottom;
}

void DrawStyleBorders(QPainter& painter, const TCellStyle& style, const QRect& section,
                      const QColor& automatic) {
    const auto band = [&](const TBorder& border, bool vertical, bool far) {
        const int width = LineWidth(border.Line);
        if (vertical) {
            // QRect::right() is the last pixel inside, hence the + 1: a section from 10 to 29 with
            // width 3 gives a strip from 27 to 29.
            return QRect(far ? section.right() + 1 - width : section.left(), section.top(), width,
                         section.height());
        }
        return QRect(section.left(), far ? section.bottom() + 1 - width : section.top(),
                     section.width(), width);
    };
    const struct {
        const TBorder& border;
        bool vertical;
        bool far;
    } sides[] = {{style.Left, true, false},
                 {style.Right, true, true},
                 {style.Top, false, false},
                 {style.Bottom, false, true}};
    // Top and bottom come after left and right, so their colour wins where solid borders meet at a
    // corner.
    for (const auto& side : sides) {
        if (side.border.Line != BorderLine::None) {
            DrawBorder(painter, side.border, band(side.border, side.vertical, side.far),
                       side.vertical, automatic);
        }
    }
}
