/*
 * Turns a cell style into one line of text and back, and carries a set of changes over to another
 * style. StyleCode walks the fields in a fixed order and writes those that differ from the
 * default. StyleFromCode starts from a default style, cuts the line at each ';' and lets ReadItem
 * fill in one field per item. Both directions use the same name, border and flag tables, so an
 * entry changed there changes what is written and what can be read together.
 */
#include "CellStyle.h"

#include <array>
#include <cstdio>
#include <utility>

#include "CodeNumbers.h"

namespace {

// The order is that of BorderLine, because a name's index is cast to the enum and back: "medium"
// at index 2 is BorderLine::Medium. A new line style goes at the same place in both, and the same
// holds for the two alignment tables below.
constexpr std::array<std::string_view, 7> kLineNames{"none",   "thin",   "medium", "thick",
                                                     "double", "dashed", "dotted"};
constexpr std::array<std::string_view, 4> kHorizontalNames{"general", "left", "center", "right"};
constexpr std::array<std::string_view, 3> kVerticalNames{"bottom", "center", "top"};

// Eight digits and the closing zero fill the nine bytes exactly. Leading zeros are kept because
// ColorFrom takes no other length: 0xFF becomes "000000FF".
std::string Hex(TStyleColor color) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color));
    return text;
}

// The length is checked first, so a short form such as "FF00" is refused although its digits are
// hexadecimal.
std::optional<TStyleColor> ColorFrom(std::string_view text) {
    return text.size() == 8 ? CodeNumber<TStyleColor>(text, 16) : std::nullopt;
}

// The index of the matching name becomes the enum's value, so names must list the enum from 0
// without gaps. The match is exact, case included.
template <class Enum, std::size_t N>
std::optional<Enum> NamedIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

// A family name may hold the separators: ';' and '%' are written as %XX.
std::string Escaped(std::string_view text) {
    // '%' has to be escaped along with ';', or a family really named "A%3B" would read back as
    // "A;". '=' can stay, since StyleFromCode cuts an item at its first '=' only. "A;B%" becomes
    // "A%3BB%25".
    std::string escaped;
    for (const char c : text) {
        if (c == ';') {
            escaped += "%3B";
        } else if (c == '%') {
            escaped += "%25";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    // Just the two escapes that Escaped writes are known; a '%' before anything else, or cut short
    // at the end of the text, refuses the whole name. The extra step of 2 and the loop's own 1
    // pass over the three characters of an escape.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
        } else if (text.substr(i, 3) == "%3B") {
            plain += ';';
            i += 2;
        } else if (text.substr(i, 3) == "%25") {
            plain += '%';
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

// Ties a border's key to its member, so that reader and writer loop over the four sides instead of
// naming each one.
struct TBorderSide {
    std::string_view Key;
    TBorder TCellStyle::*Side;
};
constexpr std::array<TBorderSide, 4> kSides{{{"left", &TCellStyle::Left},
                                             {"right", &TCellStyle::Right},
                                             {"top", &TCellStyle::Top},
                                             {"bottom", &TCellStyle::Bottom}}};

// The same for the yes-or-no properties. Their keys stand alone in the line, without '=': being
// there means true.
struct TFlag {
    std::string_view Key;
    bool TCellStyle::*Flag;
};
constexpr std::array<TFlag, 5> kFlags{{{"b", &TCellStyle::Bold},
                                       {"i", &TCellStyle::Italic},
                                       {"u", &TCellStyle::Underline},
                                       {"s", &TCellStyle::Strike},
                                       {"wrap", &TCellStyle::Wrap}}};

// Reads one item into style; false when it names nothing a style holds.
bool ReadItem(std::string_view key, std::optional<std::string_view> value, TCellStyle& style) {
    // A flag must come without a value, so "b=1" is refused. The field is set even then, which
    // does no harm because StyleFromCode drops the whole style on false; the other branches below
    // also write a fallback before they report failure.
    for (const TFlag& flag : kFlags) {
        if (key == flag.Key) {
            style.*flag.Flag = true;
            return !value;
        }
    }
    // Each key from here on needs a value, and the code below reads *value without asking again.
    if (!value) {
        return false;
    }
    if (key == "font") {
        // An empty family is refused too: StyleCode leaves the item out for the sheet's font, so
        // "font=" is nothing it writes.
        const std::optional<std::string> family = Unescaped(*value);
        style.FontFamily = family.value_or("");
        return family.has_value() && !family->empty();
    }
    if (key == "size" || key == "indent" || key == "rot") {
        // The conditional picks the member itself, not a copy of it, so the single assignment
        // lands in the field that the key names.
        const std::optional<int> number = CodeNumber<int>(*value);
        (key == "size"     ? style.FontSize
         : key == "indent" ? style.Indent
                           : style.Rotation) = number.value_or(0);
        return number.has_value();
    }
    if (key == "color" || key == "fill") {
        const std::optional<TStyleColor> color = ColorFrom(*value);
        (key == "color" ? style.TextColor : style.FillColor) = color.value_or(0);
        return color.has_value();
    }
    if (key == "h") {
        const auto align = NamedIn<HorizontalAlign>(kHorizontalNames, *value);
        style.Horizontal = align.value_or(HorizontalAlign::General);
        return align.has_value();
    }
    if (key == "v") {
        const auto align = NamedIn<VerticalAlign>(kVerticalNames, *value);
        style.Vertical = align.value_or(VerticalAlign::Bottom);
        return align.has_value();
    }
    for (const TBorderSide& side : kSides) {
        if (key != side.Key) {
            continue;
        }
        // Without a colon the substr takes the whole value as the line's name and the colour is
        // automatic, so "thin" reads as well as "double:FF000000". With a colon, a colour must
        // follow it.
        const std::size_t colon = value->find(':');
        const auto line = NamedIn<BorderLine>(kLineNames, value->substr(0, colon));
        const auto color = colon == std::string_view::npos
                               ? std::optional<TStyleColor>(kAutomaticColor)
                               : ColorFrom(value->substr(colon + 1));
        if (!line || !color) {
            return false;
        }
        // Assigned once both halves are known to be good, so a bad border leaves the side as it
        // was.
        style.*side.Side = {*line, *color};
        return true;
    }
    return false;
}

}  // namespace

// The order of the items is fixed by the code, so equal styles give equal text. A bold, centred
// cell gives "b;h=center".
std::string StyleCode(const TCellStyle& style) {
    std::string code;
    // The separator goes before an item, and not before the first, so the line neither starts nor
    // ends with ';'.
    const auto add = [&code](std::string_view item) {
        if (!code.empty()) {
            code += ';';
        }
        code += item;
    };
    if (!style.FontFamily.empty()) {
        add("font=" + Escaped(style.FontFamily));
    }
    if (style.FontSize != 0) {
        add("size=" + std::to_string(style.FontSize));
    }
    for (const TFlag& flag : kFlags) {
        if (style.*flag.Flag) {
            add(flag.Key);
        }
    }
    if (style.TextColor != kAutomaticColor) {
        add("color=" + Hex(style.TextColor));
    }
    if (style.FillColor != kAutomaticColor) {
        add("fill=" + Hex(style.FillColor));
    }
    for (const TBorderSide& side : kSides) {
        const TBorder& border = style.*side.Side;
        // The whole border is compared, not just its line: a side with no line but a colour is
        // still written, as "left=none:FF000000", and so reads back equal.
        if (border != TBorder{}) {
            add(std::string(side.Key) + "=" +
                std::string(kLineNames[static_cast<std::size_t>(border.Line)]) + ":" +
                Hex(border.Color));
        }
    }
    if (style.Horizontal != HorizontalAlign::General) {
        add("h=" + std::string(kHorizontalNames[static_cast<std::size_t>(style.Horizontal)]));
    }
    if (style.Vertical != VerticalAlign::Bottom) {
        add("v=" + std::string(kVerticalNames[static_cast<std::size_t>(style.Vertical)]));
    }
    if (style.Indent != 0) {
        add("indent=" + std::to_string(style.Indent));
    }
    if (style.Rotation != 0) {
        add("rot=" + std::to_string(style.Rotation));
    }
    return code;
}

// An empty line gives the default style. One bad item refuses the line as a whole. Items may come
// in any order, and a later one for the same field wins.
std::optional<TCellStyle> StyleFromCode(std::string_view code) {
    TCellStyle style;
    while (!code.empty()) {
        const std::size_t end = code.find(';');
        const std::string_view item = code.substr(0, end);
        // The cut is at the first '=', so "font=A=B" has the key "font" and the value "A=B". An
        // item without one has no value at all, which ReadItem tells apart from an empty value.
        const std::size_t equals = item.find('=');
        const std::optional<std::string_view> value = equals == std::string_view::npos
                                                          ? std::nullopt
                                                          : std::optional(item.substr(equals + 1));
        if (!ReadItem(item.substr(0, equals), value, style)) {
            return std::nullopt;
        }
        // After the last item the rest is empty and the loop ends; a ';' at the very end therefore
        // passes, while an empty item in the middle is refused by ReadItem.
        code = end == std::string_view::npos ? std::string_view() : code.substr(end + 1);
    }
    return style;
}

TCellStyle WithChanges(TCellStyle target, const TCellStyle& from, const TCellStyle& to) {
    // The test is between from and to and never looks at target: if both are bold, a target that
    // is not bold stays so. A field added to TCellStyle needs its own call below, or a change to
    // it is silently lost.
    const auto take = [&](auto TCellStyle::*field) {
        if (!(from.*field == to.*field)) {
            target.*field = to.*field;
        }
    };
    take(&TCellStyle::FontFamily);
    take(&TCellStyle::FontSize);
    take(&TCellStyle::Bold);
    take(&TCellStyle::Italic);
    take(&TCellStyle::Underline);
    take(&TCellStyle::Strike);
    take(&TCellStyle::TextColor);
    take(&TCellStyle::FillColor);
    // A border is taken as a whole: when just its colour was changed, the line of to comes along
    // with it.
    take(&TCellStyle::Left);
    take(&TCellStyle::Right);
    take(&TCellStyle::Top);
    take(&TCellStyle::Bottom);
    take(&TCellStyle::Horizontal);
    take(&TCellStyle::Vertical);
    take(&TCellStyle::Wrap);
    take(&TCellStyle::Indent);
    take(&TCellStyle::Rotation);
    return target;
}
