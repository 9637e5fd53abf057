// The pages: the area's columns are cut into runs that fit a page's width and
// its rows into runs that fit its height (the headers, when printed, taking
// their share of each page); every pair of runs is one page, down first.
#include "SheetPrinter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/QtText.h"
#include "grid/StyleLooks.h"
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

// Whether the sheet hides the cell's column or row.
bool Hidden(const TPrintOptions& options, int col, int row) {
    return options.Layout != nullptr && (options.Layout->HiddenColumns.count(col) != 0 ||
                                         options.Layout->HiddenRows.count(row) != 0);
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

// Where a cell's text stands on paper: as its style says, a text in a row of
// about its own height in the middle.
Qt::Alignment PaperAlignment(const TCellStyle& style, bool number, bool tall) {
    const Qt::Alignment alignment = StyleAlignment(style, number);
    if (!tall && style.Vertical == VerticalAlign::Bottom) {
        return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    return alignment;
}

// Draws text in box, turned as the style says: 90 reads upwards, -90
// downwards.
void DrawTurned(QPainter& painter, const QRect& box, int rotation, int alignment,
                const QString& text) {
    if (rotation == 0) {
        painter.drawText(box, alignment, text);
        return;
    }
    painter.save();
    painter.translate(box.center());
    painter.rotate(-rotation);
    const QRect turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    painter.drawText(turned, alignment, text);
    painter.restore();
}

// The pixels from line from up to line to (not included), each size(line)
// long; negative when to comes first.
int Between(int from, int to, const std::function<int(int)>& size) {
    int pixels = 0;
    for (int line = std::min(from, to); line < std::max(from, to); ++line) {
        pixels += size(line);
    }
    return to >= from ? pixels : -pixels;
}

// The pictures crossing the page of columns left..right and rows top..bottom,
// drawn where they stand, cut at the page's cells (whose corner is at
// origin).
void DrawPictures(QPainter& painter, const TPaperSheet& sheet, QPoint origin, int left, int right,
                  int top, int bottom) {
    const QRect cells(origin, QSize(Between(left, right + 1, sheet.ColumnWidth),
                                    Between(top, bottom + 1, sheet.RowHeight)));
    for (const TPaperPicture& picture : sheet.Pictures) {
        const uniFonksiyon::CellBlock& at = picture.Cells;
        if (at.Right < left || at.Left > right || at.Bottom < top || at.Top > bottom) {
            continue;
        }
        const QRect target(origin.x() + Between(left, at.Left, sheet.ColumnWidth),
                           origin.y() + Between(top, at.Top, sheet.RowHeight),
                           Between(at.Left, at.Right + 1, sheet.ColumnWidth),
                           Between(at.Top, at.Bottom + 1, sheet.RowHeight));
        painter.save();
        painter.setClipRect(cells);
        picture.Draw(painter, target);
        painter.restore();
    }
}

}  // namespace

namespace {

// Paints options.Area of sheet with painter, begun on device, from a new page
// unless first.
void PaintSheet(QPainter& painter, QPagedPaintDevice& device, const TPaperSheet& sheet,
                const TPrintOptions& options, bool& first) {
    painter.save();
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
    const TCellStyle plain;
    const bool gridLines = options.Layout == nullptr || options.Layout->GridLines;
    for (const auto& [left, right] : across) {
        for (const auto& [top, bottom] : down) {
            if (!first) {
                device.newPage();
            }
            first = false;
            // 1. The cells, each within its grid lines, a number at the
            // right, a text at the left and cut at its cell's edge, unless
            // the cell's style says otherwise; a merged block as one cell.
            int y = headerHeight;
            for (int row = top; row <= bottom; ++row) {
                int x = headerWidth;
                const int h = sheet.RowHeight(row);
                for (int col = left; col <= right; ++col) {
                    const int w = sheet.ColumnWidth(col);
                    const int atX = x;
                    x += w;
                    if (w <= 0 || h <= 0 || Hidden(options, col, row)) {
                        continue;
                    }
                    QRect cell(atX, y, w, h);
                    const std::optional<uniFonksiyon::CellBlock> merged =
                        options.Layout != nullptr ? options.Layout->MergedAt(col, row)
                                                  : std::nullopt;
                    if (merged && (merged->Left != col || merged->Top != row) &&
                        merged->Left >= left && merged->Top >= top) {
                        continue;  // drawn with its block's first cell on this page
                    }
                    if (merged && merged->Left == col && merged->Top == row) {
                        for (int c = col + 1; c <= std::min(merged->Right, right); ++c) {
                            cell.setWidth(cell.width() + sheet.ColumnWidth(c));
                        }
                        for (int r = row + 1; r <= std::min(merged->Bottom, bottom); ++r) {
                            cell.setHeight(cell.height() + sheet.RowHeight(r));
                        }
                    }
                    const TCellStyle& style =
                        options.Styles != nullptr ? options.Styles->At(col, row) : plain;
                    if (style.FillColor != kAutomaticColor) {
                        painter.fillRect(cell, ToQColor(style.FillColor));
                    }
                    if (gridLines) {
                        painter.setPen(line);
                        painter.drawRect(cell);
                    }
                    const bool covered = merged && (merged->Left != col || merged->Top != row);
                    const std::string_view text =
                        covered ? std::string_view() : sheet.Text(col, row);
                    if (!text.empty()) {
                        const QRect inside = cell.adjusted(kPadding, 0, -kPadding, 0);
                        const TCellFormat& format =
                            options.Formats != nullptr ? options.Formats->Shown(col, row) : general;
                        const bool number =
                            uniFonksiyon::IsNumberText(text, options.Forms.DecimalSeparator) &&
                            format.Kind != FormatKind::Text;
                        if (HasOwnFont(style)) {
                            QFont own = StyleFont(style, sheet.Font);
                            own.setPixelSize(std::max(1, static_cast<int>(std::lround(
                                                             own.pointSizeF() * sheet.Dpi / 72))));
                            painter.setFont(own);
                        }
                        painter.setPen(style.TextColor != kAutomaticColor
                                           ? ToQColor(style.TextColor)
                                           : QColor(Qt::black));
                        const QFontMetrics metrics = painter.fontMetrics();
                        const int alignment =
                            static_cast<int>(PaperAlignment(style, number,
                                                            cell.height() > 2 * metrics.height())) |
                            (style.Wrap && !number ? Qt::TextWordWrap : 0);
                        DrawTurned(painter, inside, style.Rotation, alignment,
                                   number ? DrawnNumber(text, format, options.Forms, metrics,
                                                        inside.width())
                                          : WithLineBreakMarks(ToQString(text)));
                        painter.setFont(font);
                    }
                    if (style.HasBorders()) {
                        DrawStyleBorders(painter, style, cell, Qt::black);
                    }
                }
                y += h;
            }
            // 2. The pictures over the cells.
            DrawPictures(painter, sheet, QPoint(headerWidth, headerHeight), left, right, top,
                         bottom);
            // 3. The column letters and row numbers of this page.
            if (!options.Headers) {
                continue;
            }
            int x = headerWidth;
            for (int col = left; col <= right; ++col) {
                const QRect cell(x, 0, sheet.ColumnWidth(col), headerHeight);
                if (cell.width() <= 0 || Hidden(options, col, 0)) {
                    x += cell.width();
                    continue;
                }
                painter.setPen(line);
                painter.drawRect(cell);
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, ToQString(sheet.Text(col, 0)));
                x += cell.width();
            }
            y = headerHeight;
            for (int row = top; row <= bottom; ++row) {
                const QRect cell(0, y, headerWidth, sheet.RowHeight(row));
                if (cell.height() <= 0 || Hidden(options, 0, row)) {
                    y += cell.height();
                    continue;
                }
                painter.setPen(line);
                painter.drawRect(cell);
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, ToQString(sheet.Text(0, row)));
                y += cell.height();
            }
        }
    }
    painter.restore();
}

}  // namespace

bool PrintSheet(QPagedPaintDevice& device, const TPaperSheet& sheet, const TPrintOptions& options) {
    return PrintSheets(device, 1,
                       [&](int, const TPrintSheetPart& print) { print(sheet, options); });
}

bool PrintSheets(QPagedPaintDevice& device, int count, const TPrintSheetAt& each) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    bool first = true;
    for (int index = 0; index < count; ++index) {
        each(index, [&](const TPaperSheet& sheet, const TPrintOptions& options) {
            PaintSheet(painter, device, sheet, options, first);
        });
    }
    return painter.end();
}

uniFonksiyon::CellBlock WithMergedBlocks(uniFonksiyon::CellBlock area, const TSheetLayout& layout) {
    for (const uniFonksiyon::CellBlock& block : layout.Merged) {
        if (block.Left <= area.Right && block.Top <= area.Bottom) {
            area.Right = std::max(area.Right, block.Right);
            area.Bottom = std::max(area.Bottom, block.Bottom);
        }
    }
    return area;
}
