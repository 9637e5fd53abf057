/*
 * Converts a chart's ranges between the kept form and the notations of .xlsx and .ods, and counts
 * a kept range's cells. An .xlsx or kept range names its sheet once, so the sheet is split off
 * first and the rest then cut at the colon. An .ods range names it at each end, so there the cut
 * comes first. Both readers finish in Kept, which decides whether the sheet's name stays. The
 * pieces passed between the helpers are views into the caller's text, which has to outlive them.
 */
#include "ChartRanges.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/uniFonksiyon.h"

namespace office {
namespace {

struct TEnd {
    std::string Sheet;  // unquoted; empty when the end names none
    bool HasSheet = false;
    std::string Cell;  // "$B$2"
};

// The sheet name at text's start, quoted ('My notes') or plain up to stop,
// and the rest after stop; false when text holds no stop outside quotes.
bool SplitSheet(std::string_view text, char stop, std::string& sheet, std::string_view& rest) {
    sheet.clear();
    std::size_t i = 0;
    if (!text.empty() && text[0] == '\'') {
        for (i = 1; i < text.size(); ++i) {
            // A doubled apostrophe stands for one in the name; a single one closes it and leaves i
            // on that quote.
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    sheet += '\'';
                    ++i;
                } else {
                    break;
                }
            } else {
                sheet += text[i];
            }
        }
        // The stop has to follow the closing quote directly: in "'My notes'!$B$2" the quote is at
        // 9, the "!" at 10 and the rest starts at 11. A quote never closed leaves i at the end and
        // fails here too.
        if (i + 1 >= text.size() || text[i + 1] != stop) {
            return false;
        }
        rest = text.substr(i + 2);
        return true;
    }
    // Searched from the end, because a plain name may hold the stop itself: "Q1.2024.$B$2" splits
    // into "Q1.2024" and "$B$2".
    const std::size_t at = text.rfind(stop);
    if (at == std::string_view::npos) {
        return false;
    }
    sheet = text.substr(0, at);
    rest = text.substr(at + 1);
    return true;
}

// "B2", "$B$2" -> "$B$2"; a text that is no cell stays as it is.
std::string Absolute(std::string_view cell) {
    std::string letters;
    std::string digits;
    for (const char c : cell) {
        if (c == '$') {
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) && digits.empty()) {
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (std::isdigit(static_cast<unsigned char>(c)) && !letters.empty()) {
            digits += c;
        } else {
            // Letters have to come before digits, so "2B" or "B2C" is handed back whole rather
            // than half converted.
            return std::string(cell);
        }
    }
    // A whole column such as "$B" has no digits and is left as it was.
    if (letters.empty() || digits.empty()) {
        return std::string(cell);
    }
    return "$" + letters + "$" + digits;
}

// The range's two ends (or one), split at the ":" outside quotes.
std::vector<std::string_view> Ends(std::string_view range) {
    bool quoted = false;
    for (std::size_t i = 0; i < range.size(); ++i) {
        if (range[i] == '\'') {
            // A doubled apostrophe inside a name flips this twice, so the scan is still within the
            // quotes after it.
            quoted = !quoted;
        } else if (range[i] == ':' && !quoted) {
            return {range.substr(0, i), range.substr(i + 1)};
        }
    }
    return {range};
}

// A kept range's sheet (empty: the chart's own) and its cells.
void SplitKept(std::string_view range, std::string& sheet, std::string_view& cells) {
    if (!SplitSheet(range, '!', sheet, cells)) {
        // A failed split may have left part of a name in sheet, and callers take an empty one to
        // mean the chart's own.
        sheet.clear();
        cells = range;
    }
}

// Expects cells made absolute already, since the two ends are compared as plain text. A fileSheet
// that is empty, or the chart's own, is left out of the result.
std::string Kept(const std::string& fileSheet, std::string_view sheet, std::string cells) {
    // "$B$1:$B$1", as a peer writes a name cell, is the one cell.
    if (const std::size_t colon = cells.find(':');
        colon != std::string::npos && cells.compare(0, colon, cells, colon + 1) == 0) {
        cells.resize(colon);
    }
    if (fileSheet.empty() || uniFonksiyon::SameSheetName(fileSheet, sheet)) {
        return cells;
    }
    return uniFonksiyon::SheetPart(fileSheet) + cells;
}

// "$B$2" -> column 2, row 2; false for no cell.
bool CellOf(std::string_view cell, long long& column, long long& row) {
    column = 0;
    row = 0;
    for (const char c : cell) {
        if (c == '$') {
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) && row == 0) {
            // The letters count in base 26 from A = 1, so "AB" is 1 * 26 + 2 = 28. The cap keeps a
            // long run of letters or digits from overflowing, here and in the product RangeCells
            // makes.
            column = std::min<long long>(
                column * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1), 1 << 24);
        } else if (std::isdigit(static_cast<unsigned char>(c)) && column > 0) {
            row = std::min<long long>(row * 10 + (c - '0'), 1 << 24);
        } else {
            return false;
        }
    }
    // Row 0 is no cell, nor are letters or digits alone.
    return column > 0 && row > 0;
}

}  // namespace

long long RangeCells(std::string_view range) {
    std::string sheet;
    std::string_view cells;
    SplitKept(range, sheet, cells);
    const std::vector<std::string_view> ends = Ends(cells);
    long long column[2] = {0, 0};
    long long row[2] = {0, 0};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (!CellOf(ends[i], column[i], row[i])) {
            return 0;
        }
    }
    if (ends.size() == 1) {
        return 1;
    }
    // The ends may come in either order: "$B$5:$B$2" is (0 + 1) * (3 + 1) = 4 cells.
    return (std::abs(column[1] - column[0]) + 1) * (std::abs(row[1] - row[0]) + 1);
}

std::string XlsxRange(std::string_view range, std::string_view sheet) {
    if (range.empty()) {
        return {};
    }
    std::string own;
    std::string_view cells;
    SplitKept(range, own, cells);
    // The range's own sheet goes before the chart's; sheet fills in only where the kept range
    // names none.
    return uniFonksiyon::SheetPart(own.empty() ? sheet : std::string_view(own)) +
           std::string(cells);
}

std::string RangeFromXlsx(std::string_view range, std::string_view sheet) {
    std::string fileSheet;
    std::string_view cells;
    SplitKept(range, fileSheet, cells);
    std::string absolute;
    for (const std::string_view end : Ends(cells)) {
        absolute += (absolute.empty() ? "" : ":") + Absolute(end);
    }
    return Kept(fileSheet, sheet, absolute);
}

std::string OdsRange(std::string_view range, std::string_view sheet) {
    if (range.empty()) {
        return {};
    }
    std::string own;
    std::string_view cells;
    SplitKept(range, own, cells);
    // A name is quoted in .ods when it holds more than letters and digits.
    const std::string name = own.empty() ? std::string(sheet) : own;
    // An underscore counts as plain too, while a space, a dot or an empty name brings the quotes:
    // "My notes" gives "'My notes'.$B$2".
    bool plain = !name.empty();
    for (const char c : name) {
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    }
    std::string part;
    if (plain) {
        part = name;
    } else {
        part = "'";
        for (const char c : name) {
            part += c == '\'' ? std::string("''") : std::string(1, c);
        }
        part += "'";
    }
    std::string text;
    for (const std::string_view end : Ends(cells)) {
        text += (text.empty() ? "" : ":") + part + "." + Absolute(end);
    }
    return text;
}

std::string RangeFromOds(std::string_view range, std::string_view sheet) {
    std::string fileSheet;
    std::string absolute;
    for (std::string_view end : Ends(range)) {
        if (!end.empty() && end[0] == '$') {
            end.remove_prefix(1);  // "$Sheet1.$B$2": the sheet part kept absolute
        }
        std::string endSheet;
        std::string_view cell;
        if (!SplitSheet(end, '.', endSheet, cell)) {
            // An end without a sheet may have lost its leading "$" above; Absolute puts it back.
            cell = end;
        }
        // The first end decides the sheet. What the second one names is dropped, so
        // "Sheet1.$B$2:.$B$5" reads as Sheet1's.
        if (absolute.empty()) {
            fileSheet = endSheet;
        }
        absolute += (absolute.empty() ? "" : ":") + Absolute(cell);
    }
    return Kept(fileSheet, sheet, absolute);
}

}  // namespace office
