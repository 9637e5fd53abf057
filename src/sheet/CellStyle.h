// How a cell looks besides its number format: its font, colours, borders and
// alignment. The default style draws the cell as a plain one: the sheet's
// font, the automatic colours, no borders, general alignment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colour as 0xAARRGGBB; 0 (transparent black) is the automatic colour,
// so every colour a file or the user picks has its alpha set.
using TStyleColor = std::uint32_t;
inline constexpr TStyleColor kAutomaticColor = 0;
constexpr TStyleColor OpaqueColor(std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

enum class BorderLine : std::uint8_t { None, Thin, Medium, Thick, Double, Dashed, Dotted };

struct TBorder {
    BorderLine Line = BorderLine::None;
    TStyleColor Color = kAutomaticColor;
    bool operator==(const TBorder&) const = default;
};

// General: a number at the right, any other text at the left.
enum class HorizontalAlign : std::uint8_t { General, Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Bottom, Center, Top };

struct TCellStyle {
    std::string FontFamily;  // empty for the sheet's
    int FontSize = 0;        // tenths of a point; 0 for the sheet's
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    TStyleColor TextColor = kAutomaticColor;
    TStyleColor FillColor = kAutomaticColor;  // automatic: no fill
    TBorder Left;
    TBorder Right;
    TBorder Top;
    TBorder Bottom;
    HorizontalAlign Horizontal = HorizontalAlign::General;
    VerticalAlign Vertical = VerticalAlign::Bottom;
    bool Wrap = false;
    int Indent = 0;    // steps of indentation from the aligned side
    int Rotation = 0;  // degrees: 0, 90 (reads upwards) or -90

    bool operator==(const TCellStyle&) const = default;
    bool IsDefault() const { return *this == TCellStyle{}; }
    bool HasBorders() const {
        return Left.Line != BorderLine::None || Right.Line != BorderLine::None ||
               Top.Line != BorderLine::None || Bottom.Line != BorderLine::None;
    }
};

// target with each property that differs between from and to set as in to:
// a dialog's changes, made from one cell's style, applied to a block whose
// cells keep what the dialog left as it was.
TCellStyle WithChanges(TCellStyle target, const TCellStyle& from, const TCellStyle& to);

// The style as one line of text, for the journal: what differs from the
// default as "key=value" or "key" items joined by ';' ("b;fill=FFFFFF00;
// h=center"), the default as ""; and back. nullopt for a line that names no
// style.
std::string StyleCode(const TCellStyle& style);
std::optional<TCellStyle> StyleFromCode(std::string_view code);
