/*
 * Turns a block of cells into clipboard data and back. CopyBlock writes two forms side by side:
 * tab-separated text of what is shown, and a length-prefixed form of the stored texts together
 * with the block's position. PasteBlock tries the second form first, through ReadCells, and falls
 * back on ParseTabbed when it is absent or malformed. AppendTabbedField and ParseTabbed share one
 * quoting rule, so a change to either has to be matched in the other.
 */
#include "SheetClipboard.h"

#include <QMimeData>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

const QString kCellsMimeType = QStringLiteral("application/x-gridcalc-cells");

namespace {

// gridcalc's type, in grammar form:
//   cells  = "gridcalc-cells 1" LF width SP height SP col SP row LF *cell
//   cell   = length ":" *OCTET     ; length bytes of the stored text
constexpr std::string_view kCellsHeader = "gridcalc-cells 1\n";

// Reads a number that must be followed by end, then drops both from in: "12 5" with a space as end
// gives 12 and leaves "5". A negative, missing or overflowing number, or one that ends the input,
// fails and leaves in as it was.
bool ReadNumber(std::string_view& in, char end, long long& value) {
    const auto [ptr, ec] = std::from_chars(in.data(), in.data() + in.size(), value);
    if (ec != std::errc() || ptr == in.data() + in.size() || *ptr != end || value < 0) {
        return false;
    }
    in.remove_prefix(static_cast<std::size_t>(ptr - in.data()) + 1);
    return true;
}

bool ReadCells(std::string_view in, TPastedBlock& block) {
    if (in.substr(0, kCellsHeader.size()) != kCellsHeader) {
        return false;
    }
    in.remove_prefix(kCellsHeader.size());
    long long width = 0;
    long long height = 0;
    long long col = 0;
    long long row = 0;
    // Both sizes are capped at 1048576, which keeps width * height within long long and their
    // casts to int lossless.
    if (!ReadNumber(in, ' ', width) || !ReadNumber(in, ' ', height) || !ReadNumber(in, ' ', col) ||
        !ReadNumber(in, '\n', row) || width < 1 || height < 1 || width > 1 << 20 ||
        height > 1 << 20) {
        return false;
    }
    TTextBlock texts(static_cast<int>(width), static_cast<int>(height));
    for (long long i = 0; i < width * height; ++i) {
        long long length = 0;
        // The length is checked against the bytes left, so a cell cannot claim more than the input
        // holds.
        if (!ReadNumber(in, ':', length) || static_cast<unsigned long long>(length) > in.size()) {
            return false;
        }
        texts.Push(in.substr(0, static_cast<std::size_t>(length)));
        in.remove_prefix(static_cast<std::size_t>(length));
    }
    block.Texts = std::move(texts);
    block.FromSheet = true;
    block.OriginCol = static_cast<int>(col);
    block.OriginRow = static_cast<int>(row);
    return in.empty();
}

}  // namespace

void AppendTabbedField(std::string& out, std::string_view field) {
    // Quotes are needed when the field holds a separator or starts with a quote; a quote further
    // in is plain text to ParseTabbed. So say "hi" is written as it is, while "hi" becomes
    // """hi""".
    const bool quote = field.find_first_of("\t\r\n") != std::string_view::npos ||
                       (!field.empty() && field.front() == '"');
    if (!quote) {
        out.append(field);
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

std::unique_ptr<QMimeData> CopyBlock(int left, int top, int right, int bottom,
                                     const TCellTextSource& shown, const TCellTextSource& stored) {
    std::string plain;
    std::string cells(kCellsHeader);
    cells += std::to_string(right - left + 1) + ' ' + std::to_string(bottom - top + 1) + ' ' +
             std::to_string(left) + ' ' + std::to_string(top) + '\n';
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            if (col > left) {
                plain += '\t';
            }
            AppendTabbedField(plain, shown(col, row));
            const std::string_view text = stored(col, row);
            // The size counts bytes, so a stored text may contain tabs, line ends or colons
            // without escaping.
            cells += std::to_string(text.size());
            cells += ':';
            cells.append(text);
        }
        plain += '\n';
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(plain));
    data->setData(kCellsMimeType, QByteArray(cells.data(), static_cast<qsizetype>(cells.size())));
    return data;
}

bool PasteBlock(const QMimeData& data, TPastedBlock& block) {
    if (data.hasFormat(kCellsMimeType)) {
        const QByteArray cells = data.data(kCellsMimeType);
        if (ReadCells(std::string_view(cells.constData(), static_cast<std::size_t>(cells.size())),
                      block)) {
            return true;
        }
    }
    if (!data.hasText()) {
        return false;
    }
    const QByteArray text = data.text().toUtf8();
    // ReadCells fills block before it finds leftover bytes and fails, so block is reset before the
    // text form is used.
    block = TPastedBlock();
    block.Texts =
        ParseTabbed(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return true;
}

TTextBlock ParseTabbed(std::string_view text) {
    // line  = field *(TAB field)
    // field = DQUOTE *(any but DQUOTE / 2DQUOTE) DQUOTE *plain / *plain
    // plain = any but TAB, CR, LF
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t at = 0;
    bool lineOpen = false;
    while (at < text.size()) {
        lineOpen = true;
        if (field.empty() && text[at] == '"') {
            const std::size_t start = at++;
            bool closed = false;
            while (at < text.size()) {
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                field += text[at++];
            }
            // Without a closing quote, reading starts again just after the opening one. The field
            // is no longer empty then, so the same quote is not tried twice: "ab ends up as those
            // three characters.
            if (!closed) {
                // Not a quoted field after all: the quote is a character.
                field = '"';
                at = start + 1;
            }
            continue;
        }
        const char c = text[at++];
        if (c == '\t') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && at < text.size() && text[at] == '\n') {
                ++at;
            }
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            // Text that ends with a line end yields no extra empty row, while a last line without
            // one is still added after the loop.
            lineOpen = false;
        } else {
            field += c;
        }
    }
    if (lineOpen) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    std::size_t width = 0;
    for (const auto& r : rows) {
        width = std::max(width, r.size());
    }
    TTextBlock block(static_cast<int>(width), static_cast<int>(rows.size()));
    for (const auto& r : rows) {
        // The block takes its cells row by row, so short rows are padded with empty texts to the
        // widest row: after a line of 3 fields, a line of 1 field gets two empty ones.
        for (std::size_t i = 0; i < width; ++i) {
            block.Push(i < r.size() ? std::string_view(r[i]) : std::string_view());
        }
    }
    return block;
}
