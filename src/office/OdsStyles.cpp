/*
 * Translates between the style attributes of an .ods file and TCellStyle in both directions, and
 * does the same for each sheet's frozen lines and grid setting. On reading, TOdsLooks gathers
 * styles by name in the order the elements arrive: a font face has to come before the properties
 * that name it, and Inherit before the style's own properties, because later calls write over what
 * is there. TOdsViews follows settings.xml through Start, Text and End, holding one entry's values
 * until that entry closes. The writing side is made of plain functions that turn a look, a border
 * or a layout into XML text and keep no state.
 */
#include "OdsStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "NumberText.h"
#include "Xml.h"
#include "XmlWriting.h"

namespace office {
namespace {

// An indent's step as the peers' margins measure it (0.13325 in), and the
// most steps a cell takes.
constexpr double kIndentPoints = 9.594;
constexpr int kMostIndent = 15;

// "#1f4e78" -> opaque; nullopt for anything else ("transparent").
std::optional<TStyleColor> Color(std::string_view text) {
    // Seven characters are the # and six digits, so the short form "#fff" is refused here as well.
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoul needs a terminated string, which a string_view doesn't promise, hence the copy.
    const std::string digits(text.substr(1));
    const unsigned long rgb = std::strtoul(digits.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit: "#12g456" ends at the g, short of
    // the end, and gives nullopt.
    if (end != digits.c_str() + digits.size()) {
        return std::nullopt;
    }
    return OpaqueColor(static_cast<std::uint32_t>(rgb));
}

// "1.76pt solid #1f4e78", its parts in any order.
TBorder Border(std::string_view text) {
    // A border that names no width counts as 0.75pt, which makes a solid one thin.
    TBorder border;
    double width = 0.75;
    std::string_view style;
    // Each part is tried as a colour, then as a length, and what is neither is taken for the
    // line's style; a later part of the same sort replaces an earlier one. "1.76pt solid #1f4e78"
    // gives width 1.76 and style solid, and as 1.76 lies between 1.2 and 2.1 the line is Medium.
    // Doubled spaces give empty parts, which are passed over.
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view part = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (const std::optional<TStyleColor> color = Color(part)) {
            border.Color = *color;
        } else if (const std::optional<double> points = OdsPoints(part)) {
            width = *points;
        } else if (!part.empty()) {
            style = part;
        }
    }
    // The peers draw thin at 0.74pt and less, medium at 1.76pt, thick at 2.5pt.
    border.Line = style == "solid"    ? width < 1.2   ? BorderLine::Thin
                                        : width < 2.1 ? BorderLine::Medium
                                                      : BorderLine::Thick
                  : style == "double" ? BorderLine::Double
                  : style == "dashed" ? BorderLine::Dashed
                  : style == "dotted" ? BorderLine::Dotted
                                      : BorderLine::None;
    // "none", an empty text and an unknown style end here alike; dropping the colour makes "none
    // #ff0000" come out the same as "none".
    if (border.Line == BorderLine::None) {
        border.Color = kAutomaticColor;
    }
    return border;
}

// The mask drops the bits above the 24 of the colour, so the text is exactly seven characters and
// fits the buffer with its terminator.
std::string Hex(TStyleColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & 0xFFFFFFu));
    return text;
}

// Takes off one pair of quotes, and only where both ends carry the same one: "'Liberation Sans'"
// loses them, a lone quote stays as it is.
std::string Unquoted(std::string_view family) {
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') &&
        family.back() == family.front()) {
        family = family.substr(1, family.size() - 2);
    }
    return std::string(family);
}

}  // namespace

// Every unit in the table is two letters long, which is why two characters are cut whichever one
// matched. "2.54cm" gives 2.54 * 72 / 2.54 = 72 points. A bare number has no unit and gives
// nullopt, as does a unit after something that is no number.
std::optional<double> OdsPoints(std::string_view length) {
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pt", 1}, {"pc", 12}, {"px", 0.75}};
    for (const auto& [unit, points] : kUnits) {
        if (length.ends_with(unit)) {
            if (const std::optional<double> n = ParseNumber(length.substr(0, length.size() - 2))) {
                return *n * points;
            }
        }
    }
    return std::nullopt;
}

// Faces are kept without their quotes; a second face of the same name replaces the first.
void TOdsLooks::FontFace(const char** attributes) {
    const char* name = Attribute(attributes, "style:name");
    const char* family = Attribute(attributes, "svg:font-family");
    if (name != nullptr && family != nullptr) {
        m_fonts[name] = Unquoted(family);
    }
}

// The style's family picks what is read: a row style gives a height, a cell style gives parts of a
// look, and any other pair of family and element is ignored.
void TOdsLooks::Property(std::string_view element, const std::string& style,
                         std::string_view family, const char** attributes) {
    if (family == "table-row" && element == "style:table-row-properties") {
        const char* height = Attribute(attributes, "style:row-height");
        const char* optimal = Attribute(attributes, "style:use-optimal-row-height");
        // A missing optimal attribute counts as a height set by hand; with "true" the height is
        // merely what the content needed, and nothing is stored.
        if (height != nullptr && (optimal == nullptr || std::string_view(optimal) != "true")) {
            if (const std::optional<double> points = OdsPoints(height)) {
                m_rowHeights[style] = *points;
            }
        }
        return;
    }
    if (family != "table-cell" ||
        (element != "style:text-properties" && element != "style:table-cell-properties" &&
         element != "style:paragraph-properties")) {
        return;
    }
    // This continues the look Inherit may have put there, or begins a default one. Attributes that
    // don't appear leave their fields alone, which is how a parent's values last.
    TCellStyle& look = m_looks[style];
    // Names and values alternate in the array and a null name ends it, so the step is two.
    for (const char** a = attributes; *a != nullptr; a += 2) {
        const std::string_view n = a[0];
        const std::string_view v = a[1];
        if (n == "fo:font-weight") {
            // Weights are compared as text. The length test matters: "normal" sorts after "600"
            // and would otherwise count as bold.
            look.Bold = v == "bold" || (v.size() == 3 && v >= "600");
        } else if (n == "fo:font-style") {
            look.Italic = v == "italic" || v == "oblique";
        } else if (n == "style:text-underline-style") {
            look.Underline = v != "none";
        } else if (n == "style:text-line-through-style") {
            look.Strike = v != "none";
        } else if (n == "fo:color") {
            // "transparent" and unreadable colours become the automatic colour, which also clears
            // a colour taken from the parent.
            look.TextColor = Color(v).value_or(kAutomaticColor);
        } else if (n == "fo:background-color") {
            look.FillColor = Color(v).value_or(kAutomaticColor);
        } else if (n == "fo:font-size") {
            // Sizes are held in tenths of a point, so "10.5pt" becomes 105. The cap of 1000 points
            // is applied before rounding to keep the result well inside an int. A size in another
            // unit, such as a percentage, leaves the inherited one.
            if (const std::optional<double> points = OdsPoints(v); points && *points > 0) {
                look.FontSize = static_cast<int>(std::lround(std::min(*points, 1000.0) * 10));
            }
        } else if (n == "style:font-name") {
            // The lookup happens now, so a face read later has no effect on this style. A name
            // without a face stands for itself.
            const auto found = m_fonts.find(v);
            look.FontFamily = found != m_fonts.end() ? found->second : std::string(v);
        } else if (n == "fo:font-family") {
            look.FontFamily = Unquoted(v);
        } else if (n == "fo:border") {
            // Attributes apply in the order they are given, so a single side that follows
            // fo:border replaces its part of it.
            look.Left = look.Right = look.Top = look.Bottom = Border(v);
        } else if (n == "fo:border-left") {
            look.Left = Border(v);
        } else if (n == "fo:border-right") {
            look.Right = Border(v);
        } else if (n == "fo:border-top") {
            look.Top = Border(v);
        } else if (n == "fo:border-bottom") {
            look.Bottom = Border(v);
        } else if (n == "fo:wrap-option") {
            look.Wrap = v == "wrap";
        } else if (n == "style:vertical-align") {
            look.Vertical = v == "top"      ? VerticalAlign::Top
                            : v == "middle" ? VerticalAlign::Center
                                            : VerticalAlign::Bottom;
        } else if (n == "style:rotation-angle") {
            const std::optional<double> angle = ParseNumber(v.substr(0, v.find_first_of("dgr")));
            // fmod keeps the sign, so 360 is added and the remainder taken again: -90 becomes 270,
            // and 450 becomes 90 + 360 = 450, then 90. Only the two upright angles are kept, with
            // 270 held as -90; any other becomes 0.
            const long degrees = angle ? std::lround(std::fmod(*angle, 360) + 360) % 360 : 0;
            look.Rotation = degrees == 90 ? 90 : degrees == 270 ? -90 : 0;
        } else if (n == "fo:margin-left" && element == "style:paragraph-properties") {
            // The peers write an indent's steps as a margin: about 9.6 points
            // a step, or a point; any margin is at least one step.
            if (const std::optional<double> points = OdsPoints(v); points && *points > 0) {
                // "19.2pt" is 2.001 steps and gives 2, "1pt" rounds to 0 and is raised to 1, and a
                // very wide margin stops at kMostIndent.
                look.Indent = static_cast<int>(
                    std::clamp(std::lround(*points / kIndentPoints), 1L, long{kMostIndent}));
            } else {
                look.Indent = 0;
            }
        } else if (n == "fo:text-align") {
            look.Horizontal = v == "start" || v == "left"  ? HorizontalAlign::Left
                              : v == "center"              ? HorizontalAlign::Center
                              : v == "end" || v == "right" ? HorizontalAlign::Right
                                                           : HorizontalAlign::General;
        }
    }
}

// The parent's whole look replaces whatever the style had, so this must run before the style's
// first Property call. It is a copy as of now: later changes to the parent don't reach the style.
// An unknown parent changes nothing.
void TOdsLooks::Inherit(const std::string& style, std::string_view parent) {
    if (const auto found = m_looks.find(parent); found != m_looks.end()) {
        const TCellStyle look = found->second;
        m_looks[style] = look;
    }
}

// The pointer leads into m_looks, whose nodes stay in place as other styles are added, so it holds
// as long as this object does.
const TCellStyle* TOdsLooks::LookOf(std::string_view style) const {
    const auto found = m_looks.find(style);
    return found != m_looks.end() && !found->second.IsDefault() ? &found->second : nullptr;
}

std::optional<double> TOdsLooks::RowHeightOf(std::string_view style) const {
    const auto found = m_rowHeights.find(style);
    return found != m_rowHeights.end() ? std::optional<double>(found->second) : std::nullopt;
}

std::string OdsBorder(const TBorder& border) {
    // The border's enumerator is the index, so this list must keep the order of BorderLine. The
    // solid widths fall on the right side of the limits in Border: 0.74 is below 1.2, 1.76 below
    // 2.1, and 2.5 above both.
    static constexpr std::string_view kLines[] = {"none",         "0.74pt solid", "1.76pt solid",
                                                  "2.5pt solid",  "2.6pt double", "0.74pt dashed",
                                                  "0.74pt dotted"};
    std::string text(kLines[static_cast<std::size_t>(border.Line)]);
    // No colour for the automatic one, which the reader draws as it likes.
    if (border.Line != BorderLine::None && border.Color != kAutomaticColor) {
        text += ' ' + Hex(border.Color);
    }
    return text;
}

// A face's name and its family are the same escaped text, which lets the style:font-name written
// by OdsStyleProperties find its face. The set gives each family once.
std::string OdsFontFaces(const std::set<std::string>& families) {
    if (families.empty()) {
        return {};
    }
    std::string xml = "<office:font-face-decls>";
    for (const std::string& family : families) {
        std::string name;
        AppendXml(name, family);
        xml += "<style:font-face style:name=\"" + name + "\" svg:font-family=\"" + name + "\"/>";
    }
    return xml + "</office:font-face-decls>";
}

// Attributes are gathered apart for the cell, the paragraph and the text, and an element is
// written only if its part has something to say. What equals the default is left out, so a default
// look gives an empty string.
std::string OdsStyleProperties(const TCellStyle& look) {
    std::string cell;
    if (look.FillColor != kAutomaticColor) {
        cell += " fo:background-color=\"" + Hex(look.FillColor) + "\"";
    }
    const std::pair<const char*, const TBorder*> sides[] = {
        {"left", &look.Left}, {"right", &look.Right}, {"top", &look.Top}, {"bottom", &look.Bottom}};
    for (const auto& [side, border] : sides) {
        if (border->Line != BorderLine::None) {
            cell += std::string(" fo:border-") + side + "=\"" + OdsBorder(*border) + "\"";
        }
    }
    if (look.Wrap) {
        cell += " fo:wrap-option=\"wrap\"";
    }
    if (look.Vertical != VerticalAlign::Bottom) {
        cell += look.Vertical == VerticalAlign::Top ? " style:vertical-align=\"top\""
                                                    : " style:vertical-align=\"middle\"";
    }
    if (look.Rotation != 0) {
        cell +=
            look.Rotation > 0 ? " style:rotation-angle=\"90\"" : " style:rotation-angle=\"270\"";
    }
    std::string paragraph;
    if (look.Horizontal != HorizontalAlign::General) {
        // Without "fix" a reader aligns by the kind of value and disregards the paragraph's
        // fo:text-align.
        cell += " style:text-align-source=\"fix\"";
        paragraph = look.Horizontal == HorizontalAlign::Left     ? "start"
                    : look.Horizontal == HorizontalAlign::Center ? "center"
                                                                 : "end";
    }
    std::string text;
    if (!look.FontFamily.empty()) {
        // The font's name, declared by OdsFontFaces, is what the peers read;
        // the family is said too.
        std::string family;
        AppendXml(family, look.FontFamily);
        text += " style:font-name=\"" + family + "\" fo:font-family=\"" + family + "\"";
    }
    if (look.FontSize > 0) {
        // Back from tenths to points: 105 is written as 10.5pt. A size of 0 means none was set.
        text += " fo:font-size=\"" + ShortestNumber(look.FontSize / 10.0) + "pt\"";
    }
    if (look.Bold) {
        text += " fo:font-weight=\"bold\"";
    }
    if (look.Italic) {
        text += " fo:font-style=\"italic\"";
    }
    if (look.Underline) {
        text +=
            " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
            "style:text-underline-color=\"font-color\"";
    }
    if (look.Strike) {
        text += " style:text-line-through-style=\"solid\"";
    }
    if (look.TextColor != kAutomaticColor) {
        text += " fo:color=\"" + Hex(look.TextColor) + "\"";
    }
    std::string xml;
    if (!cell.empty()) {
        xml += "<style:table-cell-properties" + cell + "/>";
    }
    if (!paragraph.empty() || look.Indent > 0) {
        xml += "<style:paragraph-properties";
        if (!paragraph.empty()) {
            xml += " fo:text-align=\"" + paragraph + "\"";
        }
        // Two steps are written as 19.188pt, which divided by kIndentPoints reads back as 2. The
        // indent goes out even where no alignment is set.
        if (look.Indent > 0) {
            xml += " fo:margin-left=\"" + ShortestNumber(look.Indent * kIndentPoints) + "pt\"";
        }
        xml += "/>";
    }
    if (!text.empty()) {
        xml += "<style:text-properties" + text + "/>";
    }
    return xml;
}

// Opening tags drive the state: the first map named "Tables" switches reading on, an entry in it
// names the sheet, and an item in an entry begins to gather its text. Further maps of that name,
// as later views have, are ignored through m_doneTables.
void TOdsViews::Start(std::string_view name, const char** attributes) {
    const char* named = Attribute(attributes, "config:name");
    const std::string_view item = named != nullptr ? named : "";
    if (name == "config:config-item-map-named" && item == "Tables" && !m_doneTables) {
        m_inTables = true;
    } else if (m_inTables && name == "config:config-item-map-entry") {
        m_table = item;
        // Each sheet starts from the defaults, so an entry that leaves out its splits doesn't take
        // those of the sheet before.
        m_modes[0] = m_modes[1] = m_positions[0] = m_positions[1] = 0;
        m_grid = true;
    } else if (m_inTables && name == "config:config-item") {
        m_item = item;
        m_value.clear();
    }
}

void TOdsViews::Text(std::string_view text) {
    // A parser may hand over one text in several pieces, so they are joined. Outside an item
    // m_item is empty, and the white space between elements is dropped.
    if (!m_item.empty()) {
        m_value.append(text);
    }
}

void TOdsViews::End(std::string_view name) {
    if (!m_inTables) {
        return;
    }
    if (name == "config:config-item") {
        // Text that is no number gives 0, and the clamp to 0..1048576 keeps the value within an
        // int. Items that aren't numeric pass through here too, but their number isn't used.
        const int number =
            static_cast<int>(std::clamp(std::strtol(m_value.c_str(), nullptr, 10), 0L, 1L << 20));
        if (m_item == "HorizontalSplitMode") {
            m_modes[0] = number;
        } else if (m_item == "VerticalSplitMode") {
            m_modes[1] = number;
        } else if (m_item == "HorizontalSplitPosition") {
            m_positions[0] = number;
        } else if (m_item == "VerticalSplitPosition") {
            m_positions[1] = number;
        } else if (m_item == "ShowGrid") {
            m_grid = m_value != "false";
        }
        // An empty name stops Text from gathering until the next item starts.
        m_item.clear();
    } else if (name == "config:config-item-map-entry") {
        // Mode and position may come in either order, so they are combined only when the entry
        // ends. Mode 2 with position 1 freezes one line; under any other mode the position is
        // disregarded.
        TOdsView& view = Tables[m_table];
        view.FrozenColumns = m_modes[0] == 2 ? m_positions[0] : 0;
        view.FrozenRows = m_modes[1] == 2 ? m_positions[1] : 0;
        view.GridLines = m_grid;
    } else if (name == "config:config-item-map-named") {
        m_inTables = false;
        m_doneTables = true;
    }
}

std::string OdsViewItems(const TSheetLayout& layout) {
    const auto item = [](const char* name, const char* type, const std::string& value) {
        return std::string("<config:config-item config:name=\"") + name + "\" config:type=\"" +
               type + "\">" + value + "</config:config-item>";
    };
    std::string xml = item("ShowGrid", "boolean", layout.GridLines ? "true" : "false");
    const std::pair<const char*, int> splits[] = {{"Horizontal", layout.FrozenColumns},
                                                  {"Vertical", layout.FrozenRows}};
    for (const auto& [direction, lines] : splits) {
        if (lines > 0) {
            // The c_str() of the joined name is good until the call returns, which is all the
            // lambda needs. Mode 2 is the value TOdsViews::End takes for frozen.
            xml += item((std::string(direction) + "SplitMode").c_str(), "short", "2");
            xml += item((std::string(direction) + "SplitPosition").c_str(), "int",
                        std::to_string(lines));
        }
    }
    // Where the panes past the frozen lines begin scrolled.
    if (layout.FrozenColumns > 0) {
        xml += item("PositionRight", "int", std::to_string(layout.FrozenColumns));
    }
    if (layout.FrozenRows > 0) {
        xml += item("PositionBottom", "int", std::to_string(layout.FrozenRows));
    }
    return xml;
}

}  // namespace office
