// How cells look in an .ods file: a cell style's text, paragraph and cell
// properties, over those of the style it is made from, become a TCellStyle, a row style's height
// set by hand a row height; and back, a TCellStyle as the properties of a
// style of its own. What each property becomes:
//   fo:font-weight bold, fo:font-style italic     Bold, Italic
//   style:text-underline-style, -line-through-    Underline, Strike (any but none)
//   fo:color, fo:background-color                 TextColor, FillColor (transparent: none)
//   fo:font-size, style:font-name (its face's     FontSize, FontFamily (written as both,
//     svg:font-family), fo:font-family              the face declared)
//   fo:border, fo:border-left/right/top/bottom    the sides: "1.76pt solid #1f4e78";
//                                                 solid by width thin/medium/thick
//   fo:wrap-option wrap                           Wrap
//   style:vertical-align top/middle/bottom        Vertical
//   style:rotation-angle 90/270                   Rotation 90/-90
//   fo:text-align start|left, center, end|right   Horizontal (none: general)
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "sheet/CellStyle.h"
#include "sheet/SheetLayout.h"

namespace office {

// "2.258cm", "0.889in", "64.01pt" -> points; nullopt for another unit.
std::optional<double> OdsPoints(std::string_view length);

// Gathers the looks of the cell styles (each from its parent's) and the heights of the row
// styles as their elements are read.
class TOdsLooks {
public:
    // style:font-face: the family a font name stands for.
    void FontFace(const char** attributes);
    // An element inside style:style named style of family.
    void Property(std::string_view element, const std::string& style, std::string_view family,
                  const char** attributes);
    // style begins with the look of parent, a style read before it.
    void Inherit(const std::string& style, std::string_view parent);
    // The look of a cell style; nullptr for the default or an unknown name.
    const TCellStyle* LookOf(std::string_view style) const;
    // The height a row style sets by hand; nullopt for an optimal one.
    std::optional<double> RowHeightOf(std::string_view style) const;

private:
    std::map<std::string, std::string, std::less<>> m_fonts;  // font name -> family
    std::map<std::string, TCellStyle, std::less<>> m_looks;
    std::map<std::string, double, std::less<>> m_rowHeights;
};

// A sheet's view as settings.xml keeps it for the first view, by the
// sheet's name: the frozen lines (a split of mode 2 at a position) and the
// grid lines (ShowGrid).
struct TOdsView {
    int FrozenColumns = 0;
    int FrozenRows = 0;
    bool GridLines = true;
};

class TOdsViews {
public:
    std::map<std::string, TOdsView, std::less<>> Tables;

    void Start(std::string_view name, const char** attributes);
    void End(std::string_view name);
    void Text(std::string_view text);

private:
    bool m_inTables = false;
    bool m_doneTables = false;
    std::string m_table;
    std::string m_item;  // the config item being read
    std::string m_value;
    int m_modes[2] = {0, 0};  // horizontal (columns), vertical (rows)
    int m_positions[2] = {0, 0};
    bool m_grid = true;
};

// The config items of a sheet's view of layout, for its entry in settings.xml.
std::string OdsViewItems(const TSheetLayout& layout);

// The properties of an automatic cell style drawing look; empty for the default.
std::string OdsStyleProperties(const TCellStyle& look);
// The font faces the looks' families name (style:font-name), as
// content.xml declares them before its styles; empty for none.
std::string OdsFontFaces(const std::set<std::string>& families);
// A border as fo:border-* gives it; "none" for none.
std::string OdsBorder(const TBorder& border);

}  // namespace office
