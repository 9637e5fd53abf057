// The pages: the area's columns are cut into runs that fit a page's width and
// its rows into runs that fit its height (the headers, when printed, taking
// their share of each page); every pair of runs is one page, down first.
#include "SheetPrinter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/QtText.h"
#include "sheet/FormatText.h"
#include "sheet/NumberFit.h"

namespace {

constexpr int kPadding = 2;

// The lines of the area (first to last) as runs that each fit room, each run
// at least one line however wide.
std::vector<std::pair<int, int>> Runs(int first, int last, double room,
                                      const std::function<double(int)>& size) {
    std::vector<std::pair<int, int>> runs;
    int start = first;
    double used = 0;
    for (int line = first; line <= last; ++line) {
        if (line > start && used + size(line) > room) {
            runs.emplace_back(start, line - 1);
            start = line;
            used = 0;
        }
        used += size(line);
    }
    runs.emplace_back(start, last);
    return runs;
}

// A number as the grid draws it: by its format, and fitted to its cell
// (rounded, or ###) rather than cut.
QString DrawnNumber(std::string_view text, const TCellFormat& format, const TNumberForms& forms,
                    const QFontMetrics& metrics, int width) {
    const std::string drawn =
        format.IsGeneral() ? std::string(text) : FormatValue(text, format, forms);
    const auto fits = [&](std::string_view candidate) {
        return metrics.horizontalAdvance(ToQString(candidate)) <= width;
    };
    return ToQString(fits(drawn) ? drawn : FitNumber(text, drawn, format, forms, fits));
}

}  // namespace

bool PrintSheet(QPagedPaintDevice& device, const TPaperSheet& sheet, const TPrintOptions& options) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The sheet's pixels as the device's: a column prints as wide as it shows.
    const double scale = device.logicalDpiX() / sheet.Dpi;
    painter.scale(scale, scale);
    const double pageWidth = device.width() / scale;
    const double pageHeight = device.height() / scale;
    const TCellFormat general;
    const int headerWidth = options.Headers ? sheet.HeaderWidth : 0;
    const int headerHeight = options.Headers ? sheet.HeaderHeight : 0;
    const auto width = [&](int col) { return static_cast<double>(sheet.ColumnWidth(col)); };
    const auto height = [&](int row) { return static_cast<double>(sheet.RowHeight(row)); };
    const auto across = Runs(options.Area.Left, options.Area.Right, pageWidth - headerWidth, width);
    const auto down =
        Runs(options.Area.Top, options.Area.Bottom, pageHeight - headerHeight, height);
    // The sheet's font at its size in pixels, which the scale turns into the
    // device's.
    QFont font = sheet.Font;
    font.setPixelSize(QFontInfo(sheet.Font).pixelSize());
    painter.setFont(font);
    const QPen line(Qt::gray, 0);
    bool first = true;
    for (const auto& [left, right] : across) {
        for (const auto& [top, bottom] : down) {
            if (!first) {
                device.newPage();
            }
            first = false;
            // 1. The cells, each within its grid lines, a number at the
            // right, a text at the left and cut at its cell's edge.
            int y = headerHeight;
            for (int row = top; row <= bottom; ++row) {
                int x = headerWidth;
                const int h = sheet.RowHeight(row);
                for (int col = left; col <= right; ++col) {
                    const int w = sheet.ColumnWidth(col);
                    const QRect cell(x, y, w, h);
                    painter.setPen(line);
                    painter.drawRect(cell);
                    const std::string_view text = sheet.Text(col, row);
                    if (!text.empty()) {
                        const QRect inside = cell.adjusted(kPadding, 0, -kPadding, 0);
                        const TCellFormat& format =
                            options.Formats != nullptr ? options.Formats->Shown(col, row) : general;
                        const bool number =
                            uniFonksiyon::IsNumberText(text, options.Forms.DecimalSeparator) &&
                            format.Kind != FormatKind::Text;
                        painter.setPen(Qt::black);
                        painter.drawText(
                            inside, Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft),
                            number ? DrawnNumber(text, format, options.Forms, painter.fontMetrics(),
                                                 inside.width())
                                   : WithLineBreakMarks(ToQString(text)));
                    }
                    x += w;
                }
                y += h;
            }
            // 2. The column letters and row numbers of this page.
            if (!options.Headers) {
                continue;
            }
            int x = headerWidth;
            for (int col = left; col <= right; ++col) {
                const QRect cell(x, 0, sheet.ColumnWidth(col), headerHeight);
                painter.setPen(line);
                painter.drawRect(cell);
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, ToQString(sheet.Text(col, 0)));
                x += cell.width();
            }
            y = headerHeight;
            for (int row = top; row <= bottom; ++row) {
                const QRect cell(0, y, headerWidth, sheet.RowHeight(row));
                painter.setPen(line);
                painter.drawRect(cell);
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, ToQString(sheet.Text(0, row)));
                y += cell.height();
            }
        }
    }
    return painter.end();
}
