/*
 * Translates cell looks between the styles part of a workbook and the program's TCellStyle, in
 * both directions. For reading, the theme's colours are parsed first, because ColorOf looks theme
 * indexes up in them; the styles reader then collects fonts, fills and borders from XML events and
 * joins them into one finished style for each xf of cellXfs. Those joins go by position, so the
 * three lists must be filled before cellXfs begins. For writing, the style table gives each
 * distinct pair of number format and look an index, sharing equal fonts, fills and borders. Xml()
 * then prints what has been gathered, so it has to follow the last StyleOf call whose index is
 * used.
 */
#include "XlsxStyles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "NumberFormat.h"
#include "NumberText.h"
#include "XmlWriting.h"

namespace office {
namespace {

// An attribute's value; "" when it is absent.
const char* AttributeOr(const char** attributes, std::string_view name) {
    // Callers hand the result straight to atoi, strcmp or a string_view, none of which takes a
    // null pointer. With "" a missing number reads as 0 and a missing word matches no keyword.
    const char* value = Attribute(attributes, name);
    return value != nullptr ? value : "";
}

// The first id of a format of the file's own; lower ids are built in.
constexpr int kFirstOwnFormat = 164;

// The standard palette an indexed colour names; 64 and beyond are the
// system's foreground and background: automatic.
constexpr std::array<std::uint32_t, 64> kIndexed{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// The colour with its lightness moved by tint (-1..1): darker towards black,
// lighter towards white, in the hue, lightness and saturation space.
TStyleColor Tinted(TStyleColor color, double tint) {
    // Worked example: red 0xFF0000 with tint -0.5 has lightness 0.5, hue 0 and saturation 1. The
    // lightness drops to 0.25, so q is 0.5 and p is 0; red becomes 0.5 * 255 rounded to 128, green
    // and blue become 0, and the result is 0x800000.
    double r = ((color >> 16) & 0xFF) / 255.0;
    double g = ((color >> 8) & 0xFF) / 255.0;
    double b = (color & 0xFF) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    double lightness = (high + low) / 2;
    double hue = 0;
    double saturation = 0;
    // A grey has equal channels, so range would be 0 and the divisions below undefined. Hue and
    // saturation then stay 0.
    if (high != low) {
        const double range = high - low;
        saturation = lightness > 0.5 ? range / (2 - high - low) : range / (high + low);
        // The hue is counted in sixths of the circle from the strongest channel: red at 0, green
        // at 2, blue at 4. Adding 6 when g < b keeps it from going negative: for magenta, (0 - 1)
        // / 1 + 6 gives 5, which is 5/6 after the division.
        hue = high == r   ? (g - b) / range + (g < b ? 6 : 0)
              : high == g ? (b - r) / range + 2
                          : (r - g) / range + 4;
        hue /= 6;
    }
    // A negative tint scales the lightness towards 0, a positive one moves it towards 1. From 0.5,
    // a tint of -0.5 gives 0.25 and a tint of 0.5 gives 0.75.
    lightness = tint < 0 ? lightness * (1 + tint) : lightness * (1 - tint) + tint;
    // Turns a position on the hue circle back into one channel's strength, between p, the weakest,
    // and q, the strongest. It captures by reference, so it sees the lightness already moved by
    // the tint together with the original saturation.
    const auto channel = [&](double t) {
        const double q = lightness < 0.5 ? lightness * (1 + saturation)
                                         : lightness + saturation - lightness * saturation;
        const double p = 2 * lightness - q;
        // The callers shift the hue by at most a third, so t lies between -1/3 and 4/3 and one
        // step brings it back into 0..1.
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t < 1.0 / 6) {
            return p + (q - p) * 6 * t;
        }
        if (t < 0.5) {
            return q;
        }
        if (t < 2.0 / 3) {
            return p + (q - p) * (2.0 / 3 - t) * 6;
        }
        return p;
    };
    if (saturation == 0) {
        r = g = b = lightness;
    } else {
        r = channel(hue + 1.0 / 3);
        g = channel(hue);
        b = channel(hue - 1.0 / 3);
    }
    const auto byte = [](double v) {
        // The clamp keeps a small floating-point overshoot from spilling into the neighbouring
        // byte when the channels are joined.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return OpaqueColor(byte(r) << 16 | byte(g) << 8 | byte(b));
}

// The hexadecimal RRGGBB or AARRGGBB of text; nullopt for another text.
std::optional<std::uint32_t> Rgb(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = std::strlen(text);
    if (length != 6 && length != 8) {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    // strtoul stops at the first character that is no hexadecimal digit, so "12345G" ends one
    // short of the length and is refused instead of being read as 0x12345.
    if (end != text + length) {
        return std::nullopt;
    }
    // The mask drops the alpha byte of the eight-digit form: "80FF0000" and "FF0000" both give
    // 0xFF0000.
    return static_cast<std::uint32_t>(value & 0xFFFFFF);
}

// The state of a switch element such as <b/>: its mere presence means on, and only a val of "0" or
// "false" turns it off.
bool On(const char** attributes) {
    const char* value = Attribute(attributes, "val");
    return value == nullptr || (std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0);
}

// Folds the file's line styles into the fewer kinds BorderLine has. Hair counts as thin, an empty
// name as no line, and a name not listed here, such as dashDot, becomes dashed so that the border
// still shows.
BorderLine LineOf(std::string_view style) {
    if (style == "thin" || style == "hair") {
        return BorderLine::Thin;
    }
    if (style == "medium") {
        return BorderLine::Medium;
    }
    if (style == "thick") {
        return BorderLine::Thick;
    }
    if (style == "double") {
        return BorderLine::Double;
    }
    if (style == "dotted") {
        return BorderLine::Dotted;
    }
    return style.empty() || style == "none" ? BorderLine::None : BorderLine::Dashed;
}

// The counterpart of LineOf for writing. Kinds that LineOf folded together come out under one
// name, so a line read as "hair" is written as "thin". A BorderLine value without a case here
// would be written as "none".
const char* LineName(BorderLine line) {
    switch (line) {
        case BorderLine::Thin:
            return "thin";
        case BorderLine::Medium:
            return "medium";
        case BorderLine::Thick:
            return "thick";
        case BorderLine::Double:
            return "double";
        case BorderLine::Dashed:
            return "dashed";
        case BorderLine::Dotted:
            return "dotted";
        case BorderLine::None:
            break;
    }
    return "none";
}

// Picks the border member an element name stands for, so that one piece of code can set the line
// or colour of whichever side is open. Other names, such as diagonal, give nullptr, which callers
// must test before using it.
TBorder TCellStyle::*SideOf(std::string_view side) {
    if (side == "left" || side == "start") {
        return &TCellStyle::Left;
    }
    if (side == "right" || side == "end") {
        return &TCellStyle::Right;
    }
    if (side == "top") {
        return &TCellStyle::Top;
    }
    return side == "bottom" ? &TCellStyle::Bottom : nullptr;
}

std::string ArgbOf(TStyleColor color) {
    // Eight digits and the terminating zero. The mask below keeps the colour part to six digits,
    // so the text fits exactly.
    char text[9];
    std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(color & 0xFFFFFF));
    return text;
}

// Collects the colours of a theme's clrScheme in document order. Colours elsewhere in the theme
// are passed over, since they would shift the positions that cells refer to.
class TThemeReader : public TXmlHandler {
public:
    std::vector<TStyleColor> Colors;  // in the scheme's order: dk1, lt1, dk2, lt2, ...

    void Start(std::string_view name, const char** attributes) override {
        const std::string_view local = LocalName(name);
        if (local == "clrScheme") {
            m_inScheme = true;
        } else if (m_inScheme && (local == "srgbClr" || local == "sysClr")) {
            // A system colour has a name in val, so its last known RGB value is taken from lastClr
            // instead. A value that does not parse is entered as black, not skipped, because each
            // later colour must keep its index.
            const auto rgb = Rgb(Attribute(attributes, local == "srgbClr" ? "val" : "lastClr"));
            Colors.push_back(OpaqueColor(rgb.value_or(0)));
        }
    }
    void End(std::string_view name) override {
        if (LocalName(name) == "clrScheme") {
            m_inScheme = false;
        }
    }
    void Text(std::string_view) override {}

private:
    bool m_inScheme = false;
};

}  // namespace

std::vector<TStyleColor> ReadThemeColors(std::string_view themeXml, const std::string& fileName,
                                         const std::string& part) {
    TThemeReader reader;
    TXmlParser parser(reader, fileName, part);
    parser.ParseAll(themeXml);
    std::vector<TStyleColor> colors = std::move(reader.Colors);
    // Both swaps touch the first four entries, so a shorter list is returned in the order it was
    // read. In a full one dk1, lt1, dk2, lt2 becomes lt1, dk1, lt2, dk2, and theme="0" then finds
    // lt1.
    if (colors.size() >= 4) {
        // A colour's theme index counts light 1, dark 1, light 2, dark 2.
        std::swap(colors[0], colors[1]);
        std::swap(colors[2], colors[3]);
    }
    return colors;
}

// Resolves a colour element by the first source that applies: an rgb that parses, then theme, then
// indexed. An index outside its table leaves the colour automatic; a theme attribute out of range
// does not fall through to indexed.
TStyleColor TXlsxStylesReader::ColorOf(const char** attributes) const {
    TStyleColor color = kAutomaticColor;
    if (const auto rgb = Rgb(Attribute(attributes, "rgb"))) {
        color = OpaqueColor(*rgb);
    } else if (const char* theme = Attribute(attributes, "theme")) {
        const int index = std::atoi(theme);
        if (index >= 0 && index < static_cast<int>(m_theme.size())) {
            color = m_theme[static_cast<std::size_t>(index)];
        }
    } else if (const char* indexed = Attribute(attributes, "indexed")) {
        const int index = std::atoi(indexed);
        if (index >= 0 && index < static_cast<int>(kIndexed.size())) {
            color = OpaqueColor(kIndexed[static_cast<std::size_t>(index)]);
        }
    }
    if (const char* tint = Attribute(attributes, "tint"); tint != nullptr && color != 0) {
        if (const std::optional<double> amount = ParseNumber(tint); amount && *amount != 0) {
            // Tinted expects -1..1; a larger amount would push the lightness outside 0..1. A tint
            // that does not parse, or is 0, leaves the colour as it is.
            color = Tinted(color, std::clamp(*amount, -1.0, 1.0));
        }
    }
    return color;
}

// Handles an opening tag according to the section it stands in, since names such as color mean
// different things in fonts and in borders. A list element such as font or xf adds an entry, and
// the elements nested in it then change the last entry.
void TXlsxStylesReader::Start(std::string_view name, const char** attributes) {
    const std::string_view local = LocalName(name);
    // cellStyleXfs and dxfs have no branch below, yet they must be tracked: the xf, font, fill and
    // border elements inside them would otherwise be at risk of being counted into the lists that
    // cells index.
    if (local == "fonts" || local == "fills" || local == "borders" || local == "cellXfs" ||
        local == "cellStyleXfs" || local == "dxfs") {
        m_section = local;
        return;
    }
    // The numFmts list is not among the tracked sections, so its entries are recognised by their
    // name alone. An entry lacking its id or its code is dropped.
    if (local == "numFmt") {
        const char* id = Attribute(attributes, "numFmtId");
        const char* code = Attribute(attributes, "formatCode");
        if (id != nullptr && code != nullptr) {
            Codes[std::atoi(id)] = code;
        }
    } else if (m_section == "fonts") {
        if (local == "font") {
            m_fonts.emplace_back();
        } else if (!m_fonts.empty()) {
            TFont& font = m_fonts.back();
            if (local == "b") {
                font.Bold = On(attributes);
            } else if (local == "i") {
                font.Italic = On(attributes);
            } else if (local == "strike") {
                font.Strike = On(attributes);
            } else if (local == "u") {
                const char* value = Attribute(attributes, "val");
                // A bare <u/> means a single underline. Other kinds, such as double, are reduced
                // to plain underlining.
                font.Underline = value == nullptr || std::strcmp(value, "none") != 0;
            } else if (local == "sz") {
                const std::optional<double> size = ParseNumber(AttributeOr(attributes, "val"));
                // Sizes are held in tenths of a point: "10.5" becomes 105. Text that is no number,
                // or a size outside the range, gives 0.
                font.Size = size && *size > 0 && *size < 1000
                                ? static_cast<int>(std::lround(*size * 10))
                                : 0;
            } else if (local == "name") {
                font.Family = AttributeOr(attributes, "val");
            } else if (local == "color") {
                font.Color = ColorOf(attributes);
            }
        }
    } else if (m_section == "fills") {
        if (local == "fill") {
            // An entry is added for every fill, even one that shows nothing, because xf elements
            // refer to fills by position. The colour stays automatic unless a solid pattern's
            // fgColor replaces it.
            m_fills.push_back(kAutomaticColor);
        } else if (local == "patternFill") {
            // Only a solid fill shows; a pattern is read as none.
            m_solid = std::strcmp(AttributeOr(attributes, "patternType"), "solid") == 0;
        } else if (local == "fgColor" && m_solid && !m_fills.empty()) {
            m_fills.back() = ColorOf(attributes);
        }
    } else if (m_section == "borders") {
        if (local == "border") {
            m_borders.emplace_back();
        } else if (local == "color" && !m_side.empty() && !m_borders.empty()) {
            // A color element does not say which side it belongs to; m_side holds the side still
            // open. It stays empty inside a diagonal, whose colour is therefore ignored.
            if (TBorder TCellStyle::*side = SideOf(m_side)) {
                (m_borders.back().*side).Color = ColorOf(attributes);
            }
        } else if (TBorder TCellStyle::*side = SideOf(local);
                   side != nullptr && !m_borders.empty()) {
            // Remembered for the color element nested in this side, until End clears it.
            m_side = local;
            (m_borders.back().*side).Line = LineOf(AttributeOr(attributes, "style"));
        }
    } else if (m_section == "cellXfs") {
        if (local == "xf") {
            const char* id = Attribute(attributes, "numFmtId");
            // CellFormats and CellStyles each gain one entry per xf, so a cell's style index is
            // valid for both. Skipping either push would misalign all later cells.
            CellFormats.push_back(id != nullptr ? std::atoi(id) : 0);
            // The ids are resolved at once, which relies on fonts, fills and borders standing
            // before cellXfs. An id with no entry yet would leave that part of the style at its
            // default.
            CellStyles.push_back(StyleOf(std::atoi(AttributeOr(attributes, "fontId")),
                                         std::atoi(AttributeOr(attributes, "fillId")),
                                         std::atoi(AttributeOr(attributes, "borderId"))));
        } else if (local == "alignment" && !CellStyles.empty()) {
            TCellStyle& style = CellStyles.back();
            const std::string_view horizontal = AttributeOr(attributes, "horizontal");
            // Justified and filled text is shown as left, the centred variants as centre. An
            // absent or unknown value is General.
            style.Horizontal =
                horizontal == "left" || horizontal == "fill" || horizontal == "justify"
                    ? HorizontalAlign::Left
                : horizontal == "center" || horizontal == "centerContinuous" ||
                        horizontal == "distributed"
                    ? HorizontalAlign::Center
                : horizontal == "right" ? HorizontalAlign::Right
                                        : HorizontalAlign::General;
            const std::string_view vertical = AttributeOr(attributes, "vertical");
            // Bottom is the format's default, so it also covers a missing attribute.
            style.Vertical =
                vertical == "top" ? VerticalAlign::Top
                : vertical == "center" || vertical == "justify" || vertical == "distributed"
                    ? VerticalAlign::Center
                    : VerticalAlign::Bottom;
            const std::string_view wrap = AttributeOr(attributes, "wrapText");
            style.Wrap = wrap == "1" || wrap == "true";
            style.Indent = std::clamp(std::atoi(AttributeOr(attributes, "indent")), 0, 250);
            // Angles are rounded to the nearest of the three positions supported: 60 becomes 90,
            // 30 and 120 become 0, and 170 becomes -90.
            const int rotation = std::atoi(AttributeOr(attributes, "textRotation"));
            // 1..90 turn upwards, 91..180 downwards; the rest stays flat.
            style.Rotation = rotation >= 45 && rotation <= 90     ? 90
                             : rotation >= 135 && rotation <= 180 ? -90
                                                                  : 0;
        }
    }
}

// Leaves the section or border side when its own tag closes. The closing tags of elements nested
// inside match neither name and change nothing.
void TXlsxStylesReader::End(std::string_view name) {
    const std::string_view local = LocalName(name);
    if (local == m_section) {
        m_section.clear();
    } else if (local == m_side) {
        m_side.clear();
    }
}

// Joins the entries with these positions into one style. An index that is negative or past the end
// of its list is ignored, so a damaged reference costs only that part of the look.
TCellStyle TXlsxStylesReader::StyleOf(int font, int fill, int border) const {
    TCellStyle style;
    if (border > 0 && border < static_cast<int>(m_borders.size())) {
        // This replaces the whole style, as a border entry is itself a TCellStyle with its sides
        // set. It must come first, or it would wipe out the fill and font values.
        style = m_borders[static_cast<std::size_t>(border)];
    }
    if (fill > 0 && fill < static_cast<int>(m_fills.size())) {
        style.FillColor = m_fills[static_cast<std::size_t>(fill)];
    }
    // What the first font, the file's default, says is the sheet's font.
    if (font > 0 && font < static_cast<int>(m_fonts.size())) {
        // Family, size and colour are kept only where they differ from the first font. With a base
        // of Calibri 110 and an own font of Arial 110, the style gets the family Arial and size 0,
        // meaning the sheet's size.
        const TFont& base = m_fonts.front();
        const TFont& own = m_fonts[static_cast<std::size_t>(font)];
        style.FontFamily = own.Family != base.Family ? own.Family : std::string();
        style.FontSize = own.Size != base.Size ? own.Size : 0;
        style.Bold = own.Bold;
        style.Italic = own.Italic;
        style.Underline = own.Underline;
        style.Strike = own.Strike;
        style.TextColor = own.Color != base.Color ? own.Color : kAutomaticColor;
    } else if (font == 0 && !m_fonts.empty()) {
        // The first font has no difference from itself to record, but its bold and italic still
        // have to reach the cell.
        const TFont& base = m_fonts.front();
        style.Bold = base.Bold;
        style.Italic = base.Italic;
    }
    return style;
}

// Returns the position in cellXfs for a format and look, adding an xf on first use. Null stands
// for the general format or the plain look; when both are plain the answer is 0, the entry Xml()
// writes by itself.
int TXlsxStyleTable::StyleOf(const TNumberFormat* format, const TCellStyle* style) {
    const bool general = format == nullptr || format->Kind == TFormatKind::General;
    if (general && (style == nullptr || style->IsDefault())) {
        return 0;
    }
    const std::string code = general ? std::string() : FormatCodeOf(*format);
    const std::string look = style != nullptr ? StyleCode(*style) : std::string();
    const std::string key = code + '\n' + look;
    // A pair seen before returns here, before any font, fill or border is looked up, so each pair
    // adds just one xf.
    const auto known = m_byKey.find(key);
    if (known != m_byKey.end()) {
        return known->second;
    }
    int formatId = 0;
    if (!general) {
        // Ids follow the position in m_codes: the first code gets 164, the second 165. Xml()
        // computes them again in the same way, so codes must only be appended. Formats shared by
        // several looks reuse one id.
        const auto [found, added] =
            m_formatIds.try_emplace(code, kFirstOwnFormat + static_cast<int>(m_codes.size()));
        if (added) {
            m_codes.push_back(code);
        }
        formatId = found->second;
    }
    const TCellStyle plain;
    const TCellStyle& shown = style != nullptr ? *style : plain;
    std::string xf = "<xf numFmtId=\"" + std::to_string(formatId) + "\" fontId=\"" +
                     std::to_string(FontOf(shown)) + "\" fillId=\"" +
                     std::to_string(FillOf(shown)) + "\" borderId=\"" +
                     std::to_string(BorderOf(shown)) + "\" xfId=\"0\"";
    if (!general) {
        xf += " applyNumberFormat=\"1\"";
    }
    const bool aligned = shown.Horizontal != HorizontalAlign::General ||
                         shown.Vertical != VerticalAlign::Bottom || shown.Wrap ||
                         shown.Indent != 0 || shown.Rotation != 0;
    if (!aligned) {
        xf += "/>";
    } else {
        xf += " applyAlignment=\"1\"><alignment";
        // Indexed by the enumerator's value, so the order must match that of HorizontalAlign.
        constexpr std::array<const char*, 4> kHorizontal{"general", "left", "center", "right"};
        if (shown.Horizontal != HorizontalAlign::General) {
            xf += std::string(" horizontal=\"") +
                  kHorizontal[static_cast<std::size_t>(shown.Horizontal)] + "\"";
        }
        if (shown.Vertical != VerticalAlign::Bottom) {
            xf +=
                shown.Vertical == VerticalAlign::Top ? " vertical=\"top\"" : " vertical=\"center\"";
        }
        if (shown.Wrap) {
            xf += " wrapText=\"1\"";
        }
        if (shown.Indent != 0) {
            xf += " indent=\"" + std::to_string(shown.Indent) + "\"";
        }
        if (shown.Rotation != 0) {
            // The file counts downward angles from 90 up to 180, so -90 is written as 180, which
            // the reader turns back into -90.
            xf += shown.Rotation > 0 ? " textRotation=\"90\"" : " textRotation=\"180\"";
        }
        xf += "/></xf>";
    }
    m_xfs += xf;
    // Taken before the key is inserted; the 1 makes room for the default xf at index 0. The first
    // pair thus gets 1, the second 2, matching the order in which their text was appended to
    // m_xfs.
    const int index = static_cast<int>(m_byKey.size()) + 1;
    m_byKey.emplace(key, index);
    return index;
}

// Returns the position of the style's font in m_fonts, 0 being the default font. The finished XML
// text serves as the key, so two styles share a font exactly when they would be written alike.
int TXlsxStyleTable::FontOf(const TCellStyle& style) {
    if (!style.Bold && !style.Italic && !style.Underline && !style.Strike &&
        style.FontFamily.empty() && style.FontSize == 0 && style.TextColor == kAutomaticColor) {
        return 0;
    }
    std::string font = "<font>";
    font += style.Bold ? "<b/>" : "";
    font += style.Italic ? "<i/>" : "";
    font += style.Strike ? "<strike/>" : "";
    font += style.Underline ? "<u/>" : "";
    // Turns tenths back into points: 105 is written as 10.5. A size of 0 means the default, which
    // has to be spelled out because each font element stands alone.
    font +=
        "<sz val=\"" + (style.FontSize > 0 ? ShortestNumber(style.FontSize / 10.0) : "11") + "\"/>";
    if (style.TextColor != kAutomaticColor) {
        font += "<color rgb=\"" + ArgbOf(style.TextColor) + "\"/>";
    }
    font += "<name val=\"";
    AppendXml(font, style.FontFamily.empty() ? std::string_view("Calibri")
                                             : std::string_view(style.FontFamily));
    font += "\"/></font>";
    const auto [found, added] = m_fontIds.try_emplace(font, static_cast<int>(m_fonts.size()));
    if (added) {
        m_fonts.push_back(font);
    }
    return found->second;
}

// Returns the fill id for a background colour. Xml() puts two fixed fills, none and gray125, ahead
// of the table's own, so the first colour gets id 2.
int TXlsxStyleTable::FillOf(const TCellStyle& style) {
    if (style.FillColor == kAutomaticColor) {
        return 0;
    }
    const auto [found, added] =
        m_fillIds.try_emplace(style.FillColor, static_cast<int>(m_fills.size()) + 2);
    if (added) {
        m_fills.push_back(style.FillColor);
    }
    return found->second;
}

// Returns the position of the style's border in m_borders, keyed by its XML text just as fonts
// are; 0 is the entry for no border.
int TXlsxStyleTable::BorderOf(const TCellStyle& style) {
    if (!style.HasBorders()) {
        return 0;
    }
    std::string border = "<border>";
    const std::array<std::pair<const char*, const TBorder*>, 4> sides{{{"left", &style.Left},
                                                                       {"right", &style.Right},
                                                                       {"top", &style.Top},
                                                                       {"bottom", &style.Bottom}}};
    for (const auto& [name, side] : sides) {
        // A side without a line is still written, as an empty element, so every border names its
        // four sides in the same order.
        if (side->Line == BorderLine::None) {
            border += std::string("<") + name + "/>";
            continue;
        }
        border += std::string("<") + name + " style=\"" + LineName(side->Line) + "\">";
        border += side->Color == kAutomaticColor ? "<color auto=\"1\"/>"
                                                 : "<color rgb=\"" + ArgbOf(side->Color) + "\"/>";
        border += std::string("</") + name + ">";
    }
    border += "<diagonal/></border>";
    const auto [found, added] = m_borderIds.try_emplace(border, static_cast<int>(m_borders.size()));
    if (added) {
        m_borders.push_back(border);
    }
    return found->second;
}

// Prints the whole part without changing the table. Each list is written in the order its ids were
// given out, since the xf elements refer to entries by position.
std::string TXlsxStyleTable::Xml() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    xml += "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // The element is left out altogether when no cell needed a number format of its own.
    if (!m_codes.empty()) {
        xml += "<numFmts count=\"" + std::to_string(m_codes.size()) + "\">";
        for (std::size_t i = 0; i < m_codes.size(); ++i) {
            xml += "<numFmt numFmtId=\"" + std::to_string(kFirstOwnFormat + i) + "\" formatCode=\"";
            AppendXml(xml, m_codes[i]);
            xml += "\"/>";
        }
        xml += "</numFmts>";
    }
    xml += "<fonts count=\"" + std::to_string(m_fonts.size()) + "\">";
    for (const std::string& font : m_fonts) {
        xml += font;
    }
    // The count includes the two fixed fills written here. Their number must agree with the offset
    // in FillOf, or cells would show a neighbour's fill.
    xml += "</fonts><fills count=\"" + std::to_string(m_fills.size() + 2) +
           "\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>";
    for (const TStyleColor fill : m_fills) {
        // In a solid fill the visible colour is the foreground one; the background is left
        // automatic.
        xml += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + ArgbOf(fill) +
               "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    }
    xml += "</fills><borders count=\"" + std::to_string(m_borders.size()) + "\">";
    for (const std::string& border : m_borders) {
        xml += border;
    }
    xml +=
        "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>";
    // One more than the known pairs, for the default xf on the next line. That entry must stay
    // first, as StyleOf returns 0 for plain cells.
    xml += "<cellXfs count=\"" + std::to_string(m_byKey.size() + 1) + "\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    xml += m_xfs;
    xml +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles></styleSheet>";
    return xml;
}

}  // namespace office
