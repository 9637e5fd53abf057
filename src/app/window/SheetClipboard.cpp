/*
 * Turns a block of cells into clipboard data and back. CopyBlock walks the cells once, row by row,
 * and writes the plain, HTML and own forms side by side. PasteBlock tries them from the richest to
 * the plainest, using ReadCells for the own types and ParseTabbed for plain text. The own types
 * hold each text behind its length in bytes, so nothing in a text needs escaping.
 */
#include "SheetClipboard.h"

#include <QMimeData>
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "io/Csv.h"
#include "io/HtmlTable.h"
#include "sheet/BlockLooks.h"
#include "sheet/CodeNumbers.h"

const QString kCellsMimeType = QStringLiteral("application/x-gridcalc-cells");
const QString kValuesMimeType = QStringLiteral("application/x-gridcalc-values");
const QString kLooksMimeType = QStringLiteral("application/x-gridcalc-looks");

namespace {

// gridcalc's type, in grammar form:
//   cells  = "gridcalc-cells 1" LF width SP height SP col SP row LF *cell
//   cell   = length ":" *OCTET     ; length bytes of the stored text
constexpr std::string_view kCellsHeader = "gridcalc-cells 1\n";

// The values' type has the same form, the values in place of the texts.
bool ReadCells(std::string_view in, TPastedBlock& block) {
    // For input shorter than the header substr gives what there is, so the comparison fails
    // without reading past the end.
    if (in.substr(0, kCellsHeader.size()) != kCellsHeader) {
        return false;
    }
    in.remove_prefix(kCellsHeader.size());
    long long width = 0;
    long long height = 0;
    long long col = 0;
    long long row = 0;
    // The bounds are tested before the casts to int below. With both sides at most 1,048,576 the
    // product width * height is at most 2^40, which long long holds.
    if (!TakeCount(in, ' ', width) || !TakeCount(in, ' ', height) || !TakeCount(in, ' ', col) ||
        !TakeCount(in, '\n', row) || width < 1 || height < 1 || width > 1 << 20 ||
        height > 1 << 20) {
        return false;
    }
    TTextBlock texts(static_cast<int>(width), static_cast<int>(height));
    for (long long i = 0; i < width * height; ++i) {
        long long length = 0;
        // The length is held against the bytes left before any are taken, so data cut short is
        // refused. A negative length would turn into a huge unsigned number and be refused as
        // well.
        if (!TakeCount(in, ':', length) || static_cast<unsigned long long>(length) > in.size()) {
            return false;
        }
        // The text is taken by length and not searched: "3:a:b0:" gives the text a:b and then an
        // empty cell.
        texts.Push(in.substr(0, static_cast<std::size_t>(length)));
        in.remove_prefix(static_cast<std::size_t>(length));
    }
    block.Texts = std::move(texts);
    block.FromSheet = true;
    block.OriginCol = static_cast<int>(col);
    block.OriginRow = static_cast<int>(row);
    // Bytes after the last cell make the whole refused, although block has been filled by then; a
    // caller must not use block after false.
    return in.empty();
}

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Only looks into bytes, which must live as long as the view. PasteBlock passes temporaries, which
// last until the end of the full expression and so through the reading call.
std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void AppendTabbedField(std::string& out, std::string_view field) {
    // A quote matters only at the front, where a reader would take it for an opening one: a"b goes
    // out as it stands, while "a becomes """a".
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
                                     const TCellTextSource& drawn, const TCellTextSource& stored,
                                     const TCellNumberTest& number, const TCellTextSource* values,
                                     const TBlockLooks* looks) {
    std::string plain;
    std::string table;
    html::AppendTableStart(table);
    std::string cells(kCellsHeader);
    // Columns 1 to 2 and rows 4 to 6 give the line "2 3 1 4": width, height, then the left column
    // and top row.
    cells += std::to_string(right - left + 1) + ' ' + std::to_string(bottom - top + 1) + ' ' +
             std::to_string(left) + ' ' + std::to_string(top) + '\n';
    // Copied while cells holds nothing but the header and the size line, which the values' form
    // shares; it has to stay ahead of the loop.
    std::string valueCells = values != nullptr ? cells : std::string();
    for (int row = top; row <= bottom; ++row) {
        html::AppendRowStart(table);
        for (int col = left; col <= right; ++col) {
            if (col > left) {
                plain += '\t';
            }
            // shown goes into both the plain and the HTML form before another text is asked for,
            // as the next call of drawn may end its life.
            const std::string_view shown = drawn(col, row);
            AppendTabbedField(plain, shown);
            html::AppendCell(table, shown, number(col, row));
            const std::string_view text = stored(col, row);
            // The length counts bytes, as ReadCells takes them, and not characters: in UTF-8 the €
            // sign alone counts 3.
            cells += std::to_string(text.size());
            cells += ':';
            cells.append(text);
            if (values != nullptr) {
                const std::string_view value = (*values)(col, row);
                valueCells += std::to_string(value.size());
                valueCells += ':';
                valueCells.append(value);
            }
        }
        // The last row gets a line end too; ParseTabbed adds no row for it, so three rows copied
        // come back as three.
        plain += '\n';
        html::AppendRowEnd(table);
    }
    html::AppendTableEnd(table);
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(plain));
    data->setHtml(QString::fromStdString(table));
    data->setData(kCellsMimeType, Bytes(cells));
    if (values != nullptr) {
        data->setData(kValuesMimeType, Bytes(valueCells));
    }
    if (looks != nullptr) {
        data->setData(kLooksMimeType, Bytes(LooksText(*looks, left, top)));
    }
    return data;
}

// Each form that is absent or cannot be used lets the next one have its turn; a refused cells type
// therefore still pastes as HTML or text.
bool PasteBlock(const QMimeData& data, TPastedBlock& block) {
    if (data.hasFormat(kCellsMimeType)) {
        if (ReadCells(View(data.data(kCellsMimeType)), block)) {
            const int width = block.Texts.Width();
            const int height = block.Texts.Height();
            TPastedBlock values;
            // The values are an extra: when they cannot be read or differ in size from the texts,
            // they are left out and the paste goes on without them.
            if (data.hasFormat(kValuesMimeType) &&
                ReadCells(View(data.data(kValuesMimeType)), values) &&
                values.Texts.Width() == width && values.Texts.Height() == height) {
                block.Values = std::move(values.Texts);
            }
            if (data.hasFormat(kLooksMimeType)) {
                block.Looks = ReadLooks(View(data.data(kLooksMimeType)), width, height);
            }
            return true;
        }
    }
    if (data.hasHtml()) {
        const QByteArray text = data.html().toUtf8();
        const auto rows = html::ReadFirstTable(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        std::size_t width = 0;
        for (const auto& cellsOfRow : rows ? *rows : std::vector<std::vector<std::string>>()) {
            width = std::max(width, cellsOfRow.size());
        }
        // A table without any cell has width 0 and is passed over for the plain text. The upper
        // bounds are those of ReadCells.
        if (rows && width > 0 && width <= 1 << 20 && rows->size() <= 1 << 20) {
            // ReadCells may have filled block before it returned false, so block starts afresh;
            // otherwise FromSheet and the origin could remain from the refused data.
            block = TPastedBlock();
            block.Texts = TTextBlock(static_cast<int>(width), static_cast<int>(rows->size()));
            for (const auto& cellsOfRow : *rows) {
                for (std::size_t col = 0; col < width; ++col) {
                    // The block is filled in reading order without places, so a short row is
                    // padded to the full width; without that the next row's texts would slide left
                    // into it.
                    block.Texts.Push(col < cellsOfRow.size() ? std::string_view(cellsOfRow[col])
                                                             : std::string_view());
                }
            }
            return true;
        }
    }
    if (!data.hasText()) {
        return false;
    }
    const QByteArray text = data.text().toUtf8();
    block = TPastedBlock();
    block.Texts =
        ParseTabbed(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return true;
}

TTextBlock ParseTabbed(std::string_view text) {
    csv::TReadOptions options;
    options.Separator = '\t';
    options.Lenient = true;
    // No limit of the sheet is applied here: rows and columns are bounded only by what int can
    // count.
    options.MaxRows = std::numeric_limits<int>::max();
    options.MaxColumns = std::numeric_limits<int>::max();
    // The reader hands over the non-empty fields in reading order; the block
    // takes every cell, so the empty ones between are pushed as they come.
    std::vector<std::pair<int, int>> places;
    // The block's size is known only when the whole text has been read, so the fields wait here;
    // the field at index i belongs to the place at index i.
    TTextArena fields;
    const csv::TReadResult read =
        csv::ReadCsv(text, options, [&](int col, int row, std::string_view field) {
            places.emplace_back(col, row);
            fields.Push(field);
        });
    TTextBlock block(read.Columns, read.Rows);
    const std::size_t width = static_cast<std::size_t>(read.Columns);
    std::size_t next = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The cell's position in reading order. With 3 columns, a field in column 1 of row 2
        // stands at 2 * 3 + 1 = 7; if next is 4, three empty cells are pushed for 4, 5 and 6, then
        // the field, and next becomes 8.
        const std::size_t at = static_cast<std::size_t>(places[i].second) * width +
                               static_cast<std::size_t>(places[i].first);
        for (; next < at; ++next) {
            block.Push({});
        }
        block.Push(fields.At(i));
        ++next;
    }
    return block;
}
