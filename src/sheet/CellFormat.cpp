// The one-line form of a format:
//   code = kind [";" decimals [";" thousands [";" symbol [";" place [";" pattern]]]]]
//   thousands = "," / ""      place = "after" / "before" / ""
// The pattern comes last, so it may hold ";".
#include "CellFormat.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Indexed by FormatKind's value, in FormatCode and back in FormatFromCode, so the order here must
// stay that of the enum. The names are part of the written codes: renaming one makes codes written
// earlier unreadable.
constexpr std::array<std::string_view, 8> kKindNames = {"General", "Number", "Percent",  "Currency",
                                                        "Date",    "Time",   "DateTime", "Text"};

}  // namespace

std::string FormatCode(const TCellFormat& format) {
    std::string code(kKindNames[static_cast<size_t>(format.Kind)]);
    if (format.IsGeneral() || format.Kind == FormatKind::Text) {
        return code;
    }
    // All six fields are written, empty ones too, so that each keeps its place: two decimals with
    // "€" after give "Currency;2;,;€;after;".
    code += ';' + std::to_string(format.Decimals) + ';' + (format.Thousands ? "," : "") + ';' +
            format.Symbol + ';' + (format.SymbolAfter ? "after" : "") + ';' + format.Pattern;
    return code;
}

std::optional<TCellFormat> FormatFromCode(std::string_view code) {
    std::vector<std::string_view> fields;
    for (size_t from = 0; fields.size() < 5;) {
        const size_t end = code.find(';', from);
        fields.push_back(code.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) {
            from = code.size() + 1;
            break;
        }
        from = end + 1;
        // After the fifth ';' the rest is one field, whatever it holds: "Date;0;;;;d;m" has the
        // pattern "d;m".
        if (fields.size() == 5) {
            fields.push_back(code.substr(from));
        }
    }
    const auto kind = std::find(kKindNames.begin(), kKindNames.end(), fields[0]);
    if (kind == kKindNames.end()) {
        return std::nullopt;
    }
    TCellFormat format;
    format.Kind = static_cast<FormatKind>(kind - kKindNames.begin());
    if (format.IsGeneral() || format.Kind == FormatKind::Text) {
        return format;  // their code is the name alone: anything after is not theirs
    }
    // A code may stop after any field; those left out read as empty, so "Number;2" has no
    // thousands separator.
    const auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view{}; };
    int decimals = 0;
    for (const char c : field(1)) {
        // Testing the value so far before each digit keeps it from overflowing, however long the
        // field. "160" fails here at its last digit, while "16" passes the loop and is caught by
        // the test after it.
        if (c < '0' || c > '9' || decimals > TCellFormat::kMostDecimals) {
            return std::nullopt;
        }
        decimals = decimals * 10 + (c - '0');
    }
    if (decimals > TCellFormat::kMostDecimals) {
        return std::nullopt;
    }
    format.Decimals = decimals;
    format.Thousands = field(2) == ",";
    format.Symbol = std::string(field(3));
    format.SymbolAfter = field(4) == "after";
    format.Pattern = std::string(field(5));
    return format;
}

// General, Text, dates and times have no decimals to change, so they first become a Number with
// decimalsOfValue: from General with 2, one more gives Number with 3. At 0 or 15 a further step
// changes nothing.
TCellFormat WithDecimals(const TCellFormat& format, int decimalsOfValue, bool more) {
    TCellFormat changed = format;
    if (format.IsGeneral() || format.Kind == FormatKind::Text || format.IsDateOrTime()) {
        changed = TCellFormat::Number(decimalsOfValue);
    }
    changed.Decimals =
        std::clamp(changed.Decimals + (more ? 1 : -1), 0, TCellFormat::kMostDecimals);
    return changed;
}
