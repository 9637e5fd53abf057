/*
 * Writes a block's number formats and styles as text and reads them back. Places in the text count
 * from the block's top-left cell, so it does not tell where the copy was made; ReadLooks returns
 * runs counted from column 0, row 0, which MoveLooks can then shift to a target. Formats and
 * styles share one form of run, told apart by its first letter. Reading is all or nothing: one bad
 * run gives nullopt, not half a block's looks.
 */
#include "BlockLooks.h"

#include <charconv>
#include <utility>

#include "CellFormat.h"
#include "CellStyle.h"
#include "CodeNumbers.h"

namespace {

// The looks' type; places count from the block's top-left cell:
//   looks = "gridcalc-looks 1" LF *run
//   run   = ("f" / "s") SP col SP first SP last SP length ":" *OCTET LF
// f is a number format's code, s a style's code; length counts its bytes.
constexpr std::string_view kLooksHeader = "gridcalc-looks 1\n";

// The byte count before the colon lets a code hold spaces, colons or line feeds without ending its
// run early. Number(2, true) in the block's first column, rows 1 to 3, gives "f 0 1 3
// 13:Number;2;,;;;".
void AppendRun(std::string& out, char kind, int col, int first, int last, const std::string& code) {
    out += kind;
    out += ' ' + std::to_string(col) + ' ' + std::to_string(first) + ' ' + std::to_string(last) +
           ' ' + std::to_string(code.size()) + ':';
    out += code;
    out += '\n';
}

}  // namespace

std::string LooksText(const TBlockLooks& looks, int left, int top) {
    std::string out(kLooksHeader);
    for (const TFormatSpan& span : looks.Formats) {
        AppendRun(out, 'f', span.Col - left, span.First - top, span.Last - top,
                  FormatCode(span.Format));
    }
    for (const TStyleSpan& span : looks.Styles) {
        AppendRun(out, 's', span.Col - left, span.First - top, span.Last - top,
                  StyleCode(span.Style));
    }
    return out;
}

std::optional<TBlockLooks> ReadLooks(std::string_view in, long long width, long long height) {
    if (in.substr(0, kLooksHeader.size()) != kLooksHeader) {
        return std::nullopt;
    }
    in.remove_prefix(kLooksHeader.size());
    TBlockLooks looks;
    while (!in.empty()) {
        const char kind = in.front();
        if ((kind != 'f' && kind != 's') || in.size() < 2 || in[1] != ' ') {
            return std::nullopt;
        }
        in.remove_prefix(2);
        long long col = 0;
        long long first = 0;
        long long last = 0;
        long long length = 0;
        // length must be less than the bytes left, not equal to them, since the line feed still
        // follows the code. That test stands before in[length] is read and keeps the index inside
        // the text.
        if (!TakeCount(in, ' ', col) || !TakeCount(in, ' ', first) || !TakeCount(in, ' ', last) ||
            !TakeCount(in, ':', length) || col >= width || first > last || last >= height ||
            static_cast<unsigned long long>(length) >= in.size() ||
            in[static_cast<std::size_t>(length)] != '\n') {
            return std::nullopt;
        }
        const std::string_view code = in.substr(0, static_cast<std::size_t>(length));
        in.remove_prefix(static_cast<std::size_t>(length) + 1);
        const int c = static_cast<int>(col);
        const int f = static_cast<int>(first);
        const int l = static_cast<int>(last);
        if (kind == 'f') {
            std::optional<TCellFormat> format = FormatFromCode(code);
            if (!format) {
                return std::nullopt;
            }
            looks.Formats.push_back({c, f, l, std::move(*format)});
        } else {
            std::optional<TCellStyle> style = StyleFromCode(code);
            if (!style) {
                return std::nullopt;
            }
            looks.Styles.push_back({c, f, l, std::move(*style)});
        }
    }
    return looks;
}

// Adds to the places in looks itself; a run at column 1, rows 0 to 2, moved by 4 columns and 9
// rows, ends at column 5, rows 9 to 11.
void MoveLooks(TBlockLooks& looks, int columns, int rows) {
    for (TFormatSpan& span : looks.Formats) {
        span.Col += columns;
        span.First += rows;
        span.Last += rows;
    }
    for (TStyleSpan& span : looks.Styles) {
        span.Col += columns;
        span.First += rows;
        span.Last += rows;
    }
}
