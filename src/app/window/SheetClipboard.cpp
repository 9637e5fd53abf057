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

}  // namespace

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
                                     const TCellNumberTest& number) {
    std::string plain;
    std::string table;
    html::AppendTableStart(table);
    std::string cells(kCellsHeader);
    cells += std::to_string(right - left + 1) + ' ' + std::to_string(bottom - top + 1) + ' ' +
             std::to_string(left) + ' ' + std::to_string(top) + '\n';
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
        }
        plain += '\n';
        html::AppendRowEnd(table);
    }
    html::AppendTableEnd(table);
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(plain));
    data->setHtml(QString::fromStdString(table));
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
