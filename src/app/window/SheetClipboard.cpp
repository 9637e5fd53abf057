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

const QString kCellsMimeType = QStringLiteral("application/x-gridcalc-cells");
const QString kValuesMimeType = QStringLiteral("application/x-gridcalc-values");
const QString kLooksMimeType = QStringLiteral("application/x-gridcalc-looks");

namespace {

// gridcalc's type, in grammar form:
//   cells  = "gridcalc-cells 1" LF width SP height SP col SP row LF *cell
//   cell   = length ":" *OCTET     ; length bytes of the stored text
constexpr std::string_view kCellsHeader = "gridcalc-cells 1\n";

bool ReadNumber(std::string_view& in, char end, long long& value) {
    const auto [ptr, ec] = std::from_chars(in.data(), in.data() + in.size(), value);
    if (ec != std::errc() || ptr == in.data() + in.size() || *ptr != end || value < 0) {
        return false;
    }
    in.remove_prefix(static_cast<std::size_t>(ptr - in.data()) + 1);
    return true;
}

// The values' type has the same form, the values in place of the texts.
bool ReadCells(std::string_view in, TPastedBlock& block) {
    if (in.substr(0, kCellsHeader.size()) != kCellsHeader) {
        return false;
    }
    in.remove_prefix(kCellsHeader.size());
    long long width = 0;
    long long height = 0;
    long long col = 0;
    long long row = 0;
    if (!ReadNumber(in, ' ', width) || !ReadNumber(in, ' ', height) || !ReadNumber(in, ' ', col) ||
        !ReadNumber(in, '\n', row) || width < 1 || height < 1 || width > 1 << 20 ||
        height > 1 << 20) {
        return false;
    }
    TTextBlock texts(static_cast<int>(width), static_cast<int>(height));
    for (long long i = 0; i < width * height; ++i) {
        long long length = 0;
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

// The looks' type; places count from the block's top-left cell:
//   looks = "gridcalc-looks 1" LF *run
//   run   = ("f" / "s") SP col SP first SP last SP length ":" *OCTET LF
// f is a number format's code, s a style's code; length counts its bytes.
constexpr std::string_view kLooksHeader = "gridcalc-looks 1\n";

void AppendRun(std::string& out, char kind, int col, int first, int last, const std::string& code) {
    out += kind;
    out += ' ' + std::to_string(col) + ' ' + std::to_string(first) + ' ' + std::to_string(last) +
           ' ' + std::to_string(code.size()) + ':';
    out += code;
    out += '\n';
}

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

// The looks in, for a block of width by height cells; nullopt when any run
// is not whole or reaches out of the block.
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
        if (!ReadNumber(in, ' ', col) || !ReadNumber(in, ' ', first) ||
            !ReadNumber(in, ' ', last) || !ReadNumber(in, ':', length) || col >= width ||
            first > last || last >= height ||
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

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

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

void AppendTabbedField(std::string& out, std::string_view field) {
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
    cells += std::to_string(right - left + 1) + ' ' + std::to_string(bottom - top + 1) + ' ' +
             std::to_string(left) + ' ' + std::to_string(top) + '\n';
    std::string valueCells = values != nullptr ? cells : std::string();
    for (int row = top; row <= bottom; ++row) {
        html::AppendRowStart(table);
        for (int col = left; col <= right; ++col) {
            if (col > left) {
                plain += '\t';
            }
            const std::string_view shown = drawn(col, row);
            AppendTabbedField(plain, shown);
            html::AppendCell(table, shown, number(col, row));
            const std::string_view text = stored(col, row);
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

bool PasteBlock(const QMimeData& data, TPastedBlock& block) {
    if (data.hasFormat(kCellsMimeType)) {
        if (ReadCells(View(data.data(kCellsMimeType)), block)) {
            const int width = block.Texts.Width();
            const int height = block.Texts.Height();
            TPastedBlock values;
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
        if (rows && width > 0 && width <= 1 << 20 && rows->size() <= 1 << 20) {
            block = TPastedBlock();
            block.Texts = TTextBlock(static_cast<int>(width), static_cast<int>(rows->size()));
            for (const auto& cellsOfRow : *rows) {
                for (std::size_t col = 0; col < width; ++col) {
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
    options.MaxRows = std::numeric_limits<int>::max();
    options.MaxColumns = std::numeric_limits<int>::max();
    // The reader hands over the non-empty fields in reading order; the block
    // takes every cell, so the empty ones between are pushed as they come.
    std::vector<std::pair<int, int>> places;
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
