// A cell's style in Qt's terms, for the model's roles and the painters alike:
// its font over the view's, its colours, where its text stands, its borders.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <Qt>

class QPainter;

#include "sheet/CellStyle.h"

// Whether the style names anything of the font.
inline bool HasOwnFont(const TCellStyle& style) {
    return !style.FontFamily.empty() || style.FontSize != 0 || style.Bold || style.Italic ||
           style.Underline || style.Strike;
}

// The style's font: the view's, with what the style names set over it; a
// size the style names grows with zoom, as the view's own font does.
QFont StyleFont(const TCellStyle& style, const QFont& viewFont, double zoom = 1.0);

inline QColor ToQColor(TStyleColor color) {
    return QColor::fromRgba(color);
}

// Where the text of a cell in style stands; number tells whether it is a
// number drawn at the right (a number in General alignment).
Qt::Alignment StyleAlignment(const TCellStyle& style, bool number);

// Draws style's borders along the sides of section, each inside it, in the
// automatic colour where the border names none; the screen's and the page's
// painters alike.
void DrawStyleBorders(QPainter& painter, const TCellStyle& style, const QRect& section,
                      const QColor& automatic);
