// The cells' styles of an .xlsx file, xl/styles.xml: its fonts, fills and
// borders, and the cellXfs entries a cell's s attribute indexes, each naming
// a number format, a font, a fill, a border and an alignment. Colours are
// resolved as they are read: a theme's colour (xl/theme/theme1.xml) with its
// tint, an indexed one from the standard palette, "auto" as automatic.
//   styleSheet = [numFmts] [fonts] [fills] [borders] [cellStyleXfs] cellXfs ...
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Cell.h"
#include "Xml.h"
#include "sheet/CellStyle.h"

namespace office {

// The twelve colours of a theme's colour scheme, as the theme attribute of
// a colour indexes them (light 1 first, then dark 1, light 2, dark 2, the
// accents, the links); empty when the file has no theme.
std::vector<TStyleColor> ReadThemeColors(std::string_view themeXml, const std::string& fileName,
                                         const std::string& part);

class TXlsxStylesReader : public TXmlHandler {
public:
    explicit TXlsxStylesReader(std::vector<TStyleColor> theme = {}) : m_theme(std::move(theme)) {}

    std::map<int, std::string> Codes;    // numFmtId -> code, the file's own
    std::vector<int> CellFormats;        // cellXfs index -> numFmtId
    std::vector<TCellStyle> CellStyles;  // cellXfs index -> its style over the default font's

    void Start(std::string_view name, const char** attributes) override;
    void End(std::string_view name) override;
    void Text(std::string_view) override {}

private:
    struct TFont {
        std::string Family;
        int Size = 0;  // tenths of a point
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        bool Strike = false;
        TStyleColor Color = kAutomaticColor;
    };
    TStyleColor ColorOf(const char** attributes) const;
    // The style of a cellXfs entry, made once the file's parts before it
    // are read.
    TCellStyle StyleOf(int font, int fill, int border) const;

    std::vector<TStyleColor> m_theme;
    std::vector<TFont> m_fonts;
    std::vector<TStyleColor> m_fills;   // automatic for no solid fill
    std::vector<TCellStyle> m_borders;  // only the sides set
    std::string m_section;              // fonts, fills, borders, cellXfs
    std::string m_side;                 // the border side being read
    bool m_solid = false;               // the fill being read is solid
};

// Each distinct pair of a number format and a style once, in order of first
// use; entry 0 is General in the default style.
class TXlsxStyleTable {
public:
    int StyleOf(const TNumberFormat* format, const TCellStyle* style);
    std::string Xml() const;

private:
    int FontOf(const TCellStyle& style);
    int FillOf(const TCellStyle& style);
    int BorderOf(const TCellStyle& style);

    std::map<std::string, int, std::less<>> m_byKey;
    std::map<std::string, int, std::less<>> m_formatIds;  // code -> numFmtId
    std::vector<std::string> m_codes;
    std::map<std::string, int, std::less<>> m_fontIds;
    std::vector<std::string> m_fonts = {"<font><sz val=\"11\"/><name val=\"Calibri\"/></font>"};
    std::map<TStyleColor, int> m_fillIds;
    std::vector<TStyleColor> m_fills;  // after the two every file has
    std::map<std::string, int, std::less<>> m_borderIds;
    std::vector<std::string> m_borders = {
        "<border><left/><right/><top/><bottom/><diagonal/></border>"};
    std::string m_xfs;  // the entries after the first
};

}  // namespace office
