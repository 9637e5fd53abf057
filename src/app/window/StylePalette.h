// The colours the style commands and the Format Cells dialog offer, by name,
// "Automatic" first (the sheet's text colour, or no fill).
#pragma once

#include <QIcon>
#include <QPixmap>

#include "grid/StyleLooks.h"
#include "sheet/CellStyle.h"

struct TPaletteColor {
    const char* Name;
    TStyleColor Color;
};

inline constexpr TPaletteColor kPalette[] = {
    {"Automatic", kAutomaticColor},         {"Black", OpaqueColor(0x000000)},
    {"Dark Red", OpaqueColor(0xC00000)},    {"Red", OpaqueColor(0xFF0000)},
    {"Orange", OpaqueColor(0xFFC000)},      {"Yellow", OpaqueColor(0xFFFF00)},
    {"Light Green", OpaqueColor(0x92D050)}, {"Green", OpaqueColor(0x00B050)},
    {"Light Blue", OpaqueColor(0xDDEBF7)},  {"Blue", OpaqueColor(0x0070C0)},
    {"Dark Blue", OpaqueColor(0x002060)},   {"Grey", OpaqueColor(0xD9D9D9)},
};

// A small square of color, empty for the automatic colour.
inline QIcon Swatch(TStyleColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color == kAutomaticColor ? QColor(Qt::transparent) : ToQColor(color));
    return QIcon(pixmap);
}
