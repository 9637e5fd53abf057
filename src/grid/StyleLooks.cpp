#include "StyleLooks.h"

#include <QString>

QFont StyleFont(const TCellStyle& style, const QFont& viewFont) {
    QFont font = viewFont;
    if (!style.FontFamily.empty()) {
        font.setFamily(QString::fromStdString(style.FontFamily));
    }
    if (style.FontSize > 0) {
        font.setPointSizeF(style.FontSize / 10.0);
    }
    font.setBold(style.Bold || viewFont.bold());
    font.setItalic(style.Italic || viewFont.italic());
    font.setUnderline(style.Underline || viewFont.underline());
    font.setStrikeOut(style.Strike || viewFont.strikeOut());
    return font;
}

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
