// How a cell shows its value: the format is drawn over the value text (the
// text a formula reading the cell substitutes), which it never changes. A
// cell with no format, General, draws its value text as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class FormatKind : std::uint8_t {
    General,   // the value text as it stands
    Number,    // fixed decimals, optional thousands separator
    Percent,   // the value times 100, fixed decimals, "%"
    Currency,  // fixed decimals, thousands separator, a symbol before or after
    Date,      // a day number as a date
    Time,      // a day's fraction as a time
    DateTime,  // both
    Text,      // typed texts stay texts
};

struct TCellFormat {
    static constexpr int kMostDecimals = 15;

    FormatKind Kind = FormatKind::General;
    int Decimals = 0;  // 0..kMostDecimals; Number, Percent, Currency
    bool Thousands = false;
    std::string Symbol;  // Currency: "€", "$", "£"...
    bool SymbolAfter = false;
    // Date, Time, DateTime: the date pattern (engine/Dates.h); empty for
    // ISO 8601 (2026-12-15, 14:30:00, 2026-12-15 14:30:00).
    std::string Pattern;

    bool operator==(const TCellFormat&) const = default;
    bool IsGeneral() const { return Kind == FormatKind::General; }
    bool IsDateOrTime() const {
        return Kind == FormatKind::Date || Kind == FormatKind::Time || Kind == FormatKind::DateTime;
    }

    static TCellFormat General() { return {}; }
    static TCellFormat Number(int decimals, bool thousands = false) {
        return {FormatKind::Number, decimals, thousands, {}, false, {}};
    }
    static TCellFormat Percent(int decimals) {
        return {FormatKind::Percent, decimals, false, {}, false, {}};
    }
    static TCellFormat Currency(int decimals, std::string symbol, bool after) {
        return {FormatKind::Currency, decimals, true, std::move(symbol), after, {}};
    }
    static TCellFormat Dated(FormatKind kind, std::string pattern = {}) {
        return {kind, 0, false, {}, false, std::move(pattern)};
    }
    static TCellFormat Text() { return {FormatKind::Text, 0, false, {}, false, {}}; }
};

// The format as one line of text, for the journal: "General", "Number;2;,",
// "Currency;2;,;€;after", "Date;;;;;dd/mm/yyyy"; and back. nullopt for a line
// that names no format.
std::string FormatCode(const TCellFormat& format);
std::optional<TCellFormat> FormatFromCode(std::string_view code);

// The format with one decimal more (more true) or fewer, kept in 0..15; a
// General format becomes Number.
TCellFormat WithDecimals(const TCellFormat& format, int decimalsOfValue, bool more);
